// Points labels a player reads while fish move: each on its plate, kept apart from the others ("+2"
// beside "1" never reads "+ 12") and inside the part of the screen the HUD and the phone's edges
// leave free; and the survival HUD, which starts a run at zero.
#include <gtest/gtest.h>

#include "HudGame.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/LabelPlate.h"
#include "game/play/LevelBuilder.h"
#include "game/play/PlayDisplay.h"
#include "game/player/PlayerController.h"

namespace reefbite::testing {
namespace {

using engine::Rect;
using engine::Vec2;

/// The world rectangle the screen's free part shows.
Rect FreeWorld() {
    const Rect s = PlayDisplay::current->FreeScreen();
    const engine::Camera* cam = engine::Camera::main();
    const Vec2 lo = cam->ScreenToWorldPoint({s.Min().x, s.Min().y, 0}).xy();
    const Vec2 hi = cam->ScreenToWorldPoint({s.Max().x, s.Max().y, 0}).xy();
    return Rect{(lo + hi) * 0.5f, hi - lo};
}

LabelPlate* PlateOf(HudGame& game, const std::string& id) {
    for (LevelEntity* e : game.gm().level->GetComponentsInChildren<LevelEntity>(true))
        if (e->id == id)
            if (auto* p = e->GetComponentInChildren<LabelPlate>()) return p;
    return nullptr;
}

TEST(Labels, LabelsSideBySideMoveApartAndEachStaysOnItsPlate) {
    HudGame game(Options("labels_near.json", 4));
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    LabelPlate* plus = PlateOf(game, "plus");
    LabelPlate* one = PlateOf(game, "one");
    ASSERT_TRUE(plus && one);
    // Where they would stand alone: the two texts run into each other.
    const Rect plusHome{plus->Box().center - plus->Offset(), plus->Box().size};
    const Rect oneHome{one->Box().center - one->Offset(), one->Box().size};
    ASSERT_TRUE(plusHome.Overlaps(oneHome)) << "the fixture puts the labels side by side";
    game.StepSeconds(0.5);
    EXPECT_FALSE(plus->Box().Overlaps(one->Box())) << "the labels stand apart";
    // Every label of the level is apart from every other.
    const auto& all = LabelPlate::All();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i]->Box().size.x > 0 && all[j]->Box().size.x > 0) {
                EXPECT_FALSE(all[i]->Box().Overlaps(all[j]->Box())) << i << " and " << j;
            }
}

TEST(Labels, ALabelUnderTheHudComesDownIntoTheFreePartOfTheScreen) {
    HudGame game(Options("labels_near.json", 4));
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    game.StepSeconds(0.5);
    LabelPlate* high = PlateOf(game, "high");
    ASSERT_NE(high, nullptr);
    const Rect free = FreeWorld();
    const Rect home{high->Box().center - high->Offset(), high->Box().size};
    ASSERT_GT(home.Max().y, free.Max().y) << "the fixture's fish swims under the HUD";
    EXPECT_LE(high->Box().Max().y, free.Max().y + 0.01f) << "its label reads below the HUD";
}

TEST(SurvivalHud, ARunStartsAtZeroWhateverTheNormalLevelAndTheLastRun) {
    auto kv = engine::KeyValueStore::OpenInMemory();
    kv->SetInt(DataGame::LEVEL, 12);
    CommandLine o = Options("play_move_zone.json", 12);
    o.mode = "survival";
    HudGame game(o, std::move(kv));
    ASSERT_TRUE(game.built) << game.session.error();
    game.ui().SetLevelProgress(40, 10, 50, 3);  // what a last run could have left
    ASSERT_TRUE(game.StepUntil([&] { return game.gm().isPlay(); }, 5));
    const auto texts = game.Dump()["texts"];
    EXPECT_EQ(texts["txtLevel"], "Level 0");
    EXPECT_EQ(texts["levelSkinProgress"], "0%");
    EXPECT_EQ(texts["curLevelSkin"], "Level 0");
}

}  // namespace
}  // namespace reefbite::testing

namespace reefbite::testing {
namespace {

// Level 1's banner ("Clear a layer to open the next") shows half-way down the sea for a few seconds.
// It is no edge of the screen: the labels of the fish below it stay on their fish, while the HUD along
// the top still keeps them under it.
TEST(Labels, TheLevelsBannerInTheSeaLeavesTheLabelsBelowItOnTheirFish) {
    CommandLine o = Options("", 1);
    o.autoplay = true;  // played as a player does, while the banner shows
    HudGame game(o);
    ASSERT_TRUE(game.built) << game.session.error();
    engine::GameObject* banner = game.ui().Ui("dialogCustomLevel");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return banner->activeInHierarchy() && game.gm().isPlay(); }, 10));
    game.StepSeconds(1.5);  // grown to its place
    ASSERT_TRUE(banner->activeInHierarchy()) << "the banner stays 5 s";
    const Rect shown = banner->GetComponent<engine::ui::RectTransform>()->screenRect();
    const float height = static_cast<float>(engine::Screen::Current().height);
    ASSERT_LT(shown.Min().y, height * 0.6f) << "the fixture's banner stands out in the sea";
    const Rect free = PlayDisplay::current->FreeScreen();
    EXPECT_LT(free.Min().y, shown.Min().y) << "the free part reaches below the banner";
    // ... and stops under the level's title at the top (a piece as tall as the screen, the layer of
    // the HUD's buttons, is no edge either).
    const Rect title = game.ui().Ui("levelLabel")->GetComponent<engine::ui::RectTransform>()->screenRect();
    EXPECT_LE(free.Max().y, title.Min().y + 0.5f) << "the free part ends under the level's title";
    int below = 0;
    for (const LabelPlate* p : LabelPlate::All()) {
        if (p->Box().size.x <= 0) continue;
        const Rect home{p->Box().center - p->Offset(), p->Box().size};
        const engine::Camera* cam = engine::Camera::main();
        if (cam->WorldToScreenPoint({home.center.x, home.center.y, 0}).y >= shown.Min().y) continue;
        ++below;
        EXPECT_LT(p->Offset().Length(), 0.3f) << "a label below the banner was moved off its fish";
    }
    EXPECT_GT(below, 0) << "level 1 has fish below its banner";
}

}  // namespace
}  // namespace reefbite::testing
