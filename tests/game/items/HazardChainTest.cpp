// Chains between the layers of a stay level: breaking starts one link a frame, each link shakes and
// then drifts, turns and fades; the break sound follows 0.6 s after the last link. A warning shakes
// and flushes the links red, and a second warning while one runs is ignored.
#include <gtest/gtest.h>

#include <vector>

#include "HazardWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/BreakChain.h"

namespace reefbite::testing {
namespace {

class HazardChain : public ::testing::Test {
protected:
    HazardChain() : world(LoadFixture("hazards_chain.json")) {
        EXPECT_EQ(world.game->chainsList.size(), 1u);
        GameObject* limit = world.game->limitList.at(0);
        chain = limit->GetChild(0)->GetComponent<BreakChain>();
        for (int i = 0; i < chain->chainBody->childCount(); ++i)
            links.push_back(chain->chainBody->GetChild(i));
    }
    /// The links that have left their place.
    int Moved() const {
        int n = 0;
        for (engine::Transform* l : links) n += l->localPosition().y != 0 ? 1 : 0;
        return n;
    }
    engine::SpriteRenderer& Sprite(int i) const {
        return *links[i]->gameObject()->GetComponent<engine::SpriteRenderer>();
    }

    using GameObject = engine::GameObject;
    HazardWorld world;
    BreakChain* chain = nullptr;
    std::vector<engine::Transform*> links;
};

TEST_F(HazardChain, BreaksOneLinkAFrameAndSoundsTheBreakAfterTheLast) {
    ASSERT_EQ(links.size(), 5u);
    world.Watch(&MusicsManager::instance->chainBreak);
    chain->BreakChainBody();
    for (int frame = 1; frame <= 5; ++frame) {
        world.engine.Step(1);
        EXPECT_EQ(Moved(), std::min(frame + 1, 5)) << "frame " << frame;
    }
    // The last link started in frame 4; its break sound 0.6 s (36 frames) later.
    int soundFrame = 0;
    for (int frame = 6; frame <= 60 && !soundFrame; ++frame) {
        world.engine.Step(1);
        if (world.Playing() > 0) soundFrame = frame;
    }
    EXPECT_NEAR(soundFrame, 4 + 36, 1);

    world.Seconds(1.5f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Sprite(i).color.a, 0) << "link " << i << " faded away";
        EXPECT_NE(links[i]->localRotation(), 0) << "link " << i << " turned";
        EXPECT_GE(links[i]->localPosition().y, 0);
        EXPECT_LE(links[i]->localPosition().y, 0.5f + 1e-4f);
    }
    EXPECT_TRUE(chain->IsBroken());
}

TEST_F(HazardChain, AWarningShakesAndFlushesTheLinksAndIgnoresASecondOne) {
    world.Watch(&MusicsManager::instance->chainUnstable);
    const engine::Color own = Sprite(0).color;
    chain->Notice();
    EXPECT_EQ(world.Playing(), 1);
    world.Seconds(0.15f);
    EXPECT_LT(Sprite(0).color.g, own.g) << "flushed red";
    EXPECT_EQ(Moved(), 5);
    chain->Notice();
    EXPECT_EQ(world.Playing(), 1) << "a warning already runs";
    world.Seconds(1.2f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(links[i]->localPosition().y, 0, 1e-4f) << "link " << i << " back in place";
        EXPECT_NEAR(Sprite(i).color.g, own.g, 1e-4f) << "link " << i << " in its own colour";
    }
    EXPECT_FALSE(chain->noticeIE.running());
    chain->Notice();
    EXPECT_EQ(world.Playing(), 2) << "once it has ended, a new warning plays";
}

}  // namespace
}  // namespace reefbite::testing
