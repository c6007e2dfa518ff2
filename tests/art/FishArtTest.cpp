/*
 * Checks the drawn content of the game: fish skeletons with their skins, animations and coarser
 * meshes, then item pieces, trail particles and hats. Fish are fetched by catalogue index, and the
 * tests either read the skeleton data directly or hand it to a Skeleton or AnimationState to see
 * it in use. Items are looked up by name and hats by number, and in both cases an absent drawing
 * shows as an empty mesh. There is no fixture: each test fetches what it needs from these
 * catalogues.
 */
#include <gtest/gtest.h>

#include <vector>

#include "art/FishArt.h"
#include "art/HatArt.h"
#include "art/ItemArt.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

using namespace reefbite;

// The errors are compared as text rather than as a flag, so a failure prints what went wrong in
// loading.
TEST(FishArt, ShippedArtLoadsWithoutErrors) {
    EXPECT_EQ(FishArt::LoadErrors(), "");
}

TEST(FishArt, EveryFishHasFourSkinsAndTheGameAnimations) {
    for (int i = 0; i < FishArt::Count(); ++i) {
        auto data = FishArt::Skeleton(i);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->skinCount(), 4) << i;
        for (const char* skin : {"default", "1", "2", "3"})
            EXPECT_TRUE(data->FindSkin(skin)) << i << " " << skin;
        for (const char* anim : {"idle", "move", "attack", "skill", "hit"})
            EXPECT_TRUE(data->FindAnimation(anim)) << anim;
        // Finding a skin by name does not show that it can be worn, so the largest look is put on
        // a live skeleton and its body slot must then hold an attachment.
        engine::Skeleton sk(data);
        ASSERT_TRUE(sk.SetSkin("3"));
        EXPECT_TRUE(sk.slots()[static_cast<size_t>(sk.FindSlot("body"))].attachment) << i;
    }
}

TEST(FishArt, GrowthLooksDiffer) {
    auto data = FishArt::Skeleton(0);
    int tail = data->FindSlot("tail");
    const auto* small = data->FindSkin("1")->GetAttachment(tail, "tail");
    const auto* big = data->FindSkin("3")->GetAttachment(tail, "tail");
    ASSERT_TRUE(small && big);
    // The tail of look 3 must be over 1.2 times as high as that of look 1: if the small one is 10
    // high, the big one must exceed 12.
    EXPECT_GT(big->mesh.Bounds().size.y, small->mesh.Bounds().size.y * 1.2f);
}

TEST(FishArt, EveryLevelOfDetailIsLighterAndOfTheSameSize) {
    for (int i = 0; i < FishArt::Count(); ++i) {
        auto data = FishArt::Skeleton(i);
        // Counts only the coarser levels; the full mesh is kept apart from them. With two
        // thresholds there are therefore three triangle totals, and entry 0 is full detail.
        const size_t levels = data->detailBelow.size();
        ASSERT_GE(levels, 2u) << i;
        for (size_t k = 1; k < levels; ++k)
            EXPECT_LT(data->detailBelow[k], data->detailBelow[k - 1]) << i << ": thresholds fall";
        for (const auto& skin : data->skins) {
            // Triangles of the whole look at each level: full detail, then each coarser level.
            std::vector<size_t> triangles(levels + 1, 0);
            for (const auto& [key, a] : skin->attachments) {
                if (a->mesh.empty()) continue;  // a part this fish does not have
                // Must stop the test on a mismatch, because the loop below indexes `coarse` up to
                // `levels`.
                ASSERT_EQ(a->coarse.size(), levels) << i << " " << a->name;
                triangles[0] += a->mesh.indices.size() / 3;
                for (size_t k = 0; k < levels; ++k) {
                    const engine::Mesh& coarse = a->coarse[k];
                    ASSERT_FALSE(coarse.empty()) << i << " " << skin->name << " " << a->name;
                    // A single part may keep its triangle count, but the total for the skin must
                    // fall strictly at each level, which is checked after the parts are summed.
                    EXPECT_LE(coarse.indices.size(), a->mesh.indices.size()) << i << " " << a->name;
                    triangles[k + 1] += coarse.indices.size() / 3;
                    const engine::Rect full = a->mesh.Bounds(), level = coarse.Bounds();
                    // The allowed drift in size grows with coarseness: 0.05 for the first coarser
                    // level, 0.10 for the second.
                    EXPECT_NEAR(level.size.x, full.size.x, 0.05f * static_cast<float>(k + 1))
                        << i << " " << a->name;
                    EXPECT_NEAR(level.size.y, full.size.y, 0.05f * static_cast<float>(k + 1))
                        << i << " " << a->name;
                }
            }
            for (size_t k = 1; k <= levels; ++k)
                EXPECT_LT(triangles[k], triangles[k - 1]) << i << " " << skin->name << " level " << k;
        }
    }
}

TEST(FishArt, AttackBitesOnceAtItsEvent) {
    auto data = FishArt::Skeleton(3);
    engine::AnimationState st(data);
    int bites = 0, completes = 0;
    st.AddEventListener(
        [&](engine::TrackEntry&, const engine::EventData& e) { bites += e.name == "attack"; });
    st.AddCompleteListener([&](engine::TrackEntry&) { ++completes; });
    st.SetAnimation(0, "attack", false);
    // 120 steps of 1/60 s make two seconds. The animation does not loop, so one completion shows
    // that it ran to its end in that time, and a second bite could only come from a duplicate
    // event.
    for (int f = 0; f < 120; ++f) st.Update(1.0f / 60.0f);
    EXPECT_EQ(bites, 1);
    EXPECT_EQ(completes, 1);
}

TEST(FishArt, IndexOutsideTheCatalogueGivesTheNearestFish) {
    EXPECT_EQ(FishArt::Skeleton(99), FishArt::Skeleton(FishArt::Count() - 1));
    EXPECT_EQ(FishArt::Skeleton(-1), FishArt::Skeleton(0));
}

TEST(ItemArt, EveryNamedPieceExists) {
    for (const char* n : {"pearl",
                          "shell0",
                          "shell3",
                          "boostAdd",
                          "boostMul",
                          "boostAddMutant",
                          "boostMulMutant",
                          "decreaseSub",
                          "decreaseDiv",
                          "decreaseSubMutant",
                          "decreaseDivMutant",
                          "bomb",
                          "bombBoundary",
                          "chainLink",
                          "scrollBlack",
                          "scrollBlue",
                          "scrollRed",
                          "scrollYellow",
                          "glowBlack",
                          "glowYellow",
                          "poisonCloud",
                          "shield",
                          "fishSoul",
                          "eatBurst",
                          "fightCloud",
                          "ripple",
                          "lightning",
                          "lightBall",
                          "confetti0",
                          "explosion",
                          "chatBubble0",
                          "chatBubble1",
                          "emoji0",
                          "emoji6"}) {
        EXPECT_FALSE(ItemArt::Mesh(n).empty()) << n;
    }
    // An unknown name yields an empty mesh instead of a failure, which is why the loop above tests
    // for emptiness: a misspelt or dropped piece would otherwise go unnoticed.
    EXPECT_TRUE(ItemArt::Mesh("noSuchThing").empty());
    for (int t = 0; t < TrailArt::TRAIL_COUNT; ++t)
        EXPECT_TRUE(ItemArt::Has(TrailArt::Look(t).particle)) << t;
}

// Valid drawn hats run from 1 to Count() - 1; both 0 and the first number past the end give an
// empty mesh.
TEST(HatArt, HatZeroIsNoHatAndTheOthersAreDrawn) {
    EXPECT_TRUE(HatArt::Mesh(0).empty());
    for (int h = 1; h < HatArt::Count(); ++h) EXPECT_FALSE(HatArt::Mesh(h).empty()) << h;
    EXPECT_TRUE(HatArt::Mesh(HatArt::Count()).empty());
}
