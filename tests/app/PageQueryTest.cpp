// The browser page's scripts (and the browser test) touch the game where PageQuery says things are:
// a touch at an answered point must reach that button or fish.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "app/PageQuery.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace reefbite::testing {
namespace {

using nlohmann::json;

json Ask(const GameHarness& game, const std::string& question) {
    return json::parse(PageQuery::Answer(question, game.frame));
}

// A finger down and up at a viewport point (0..1, y up), as the page's touch events arrive.
void TouchAt(GameHarness& game, const json& viewport) {
    const engine::Vec2 screen{
        viewport[0].get<float>() * static_cast<float>(engine::Screen::Current().width),
        viewport[1].get<float>() * static_cast<float>(engine::Screen::Current().height)};
    engine::Input::FeedPress(screen);
    game.Step();
    engine::Input::FeedRelease();
    game.Step();
}

TEST(PageQuery, TouchingTheAnsweredButtonAndFishPlaysTheFirstLevel) {
    GameHarness game(Options("", std::nullopt));
    ASSERT_TRUE(game.built) << game.session.error();
    engine::ui::EventSystem::Install(*game.engine);  // touches reach the UI as in the app
    ASSERT_TRUE(game.StepUntil([&] { return Ask(game, "state")["screens"]["mainHome"] == true; }, 10));
    game.StepSeconds(1);

    json a = Ask(game, "state btnPlay noSuchButton");
    EXPECT_EQ(a["page"]["screen"],
              json::array({engine::Screen::Current().width, engine::Screen::Current().height}));
    EXPECT_FALSE(a["page"]["paused"]);
    EXPECT_FALSE(a["page"]["buttons"].contains("noSuchButton"));
    ASSERT_TRUE(a["page"]["buttons"].contains("btnPlay")) << a["page"].dump();
    const json play = a["page"]["buttons"]["btnPlay"];
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(play[i].get<double>(), 0) << i;
        EXPECT_LT(play[i].get<double>(), 1) << i;
    }
    TouchAt(game, json::array({play[0], play[1]}));
    ASSERT_TRUE(game.StepUntil(
        [&] {
            const json s = Ask(game, "state");
            return s["level"]["isPlay"] == true && s["screens"]["mainHome"] == false;
        },
        5));

    // Level 0's three fish, in the order its tutorial asks; each answered point is where the fish is.
    for (const char* id : {"t1", "t2", "t3"}) {
        json s;
        size_t i = 0;
        ASSERT_TRUE(game.StepUntil(
            [&] {
                s = Ask(game, "state");
                for (i = 0; i < s["enemies"].size(); ++i)
                    if (s["enemies"][i]["id"] == id) break;
                return i < s["enemies"].size() && s["enemies"][i]["active"] == true &&
                       s["player"]["isMove"] == false;
            },
            10))
            << id;
        ASSERT_EQ(s["page"]["enemies"].size(), s["enemies"].size());
        TouchAt(game, s["page"]["enemies"][i]);
        EXPECT_TRUE(game.StepUntil(
            [&] {
                const json t = Ask(game, "state");
                return t["enemies"][i]["active"] == false || t["level"]["isWin"] == true;
            },
            5))
            << id;
    }
    EXPECT_TRUE(game.StepUntil([&] { return Ask(game, "state")["level"]["isWin"] == true; }, 10));
}

// "*" answers every button a player can press now (the browser test checks them against the notch and
// the gesture bar), and the answer carries the covered edges the page passed.
TEST(PageQuery, TheStarAnswersEveryShownButtonWithTheCoveredEdges) {
    GameHarness game(Options("", std::nullopt));
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(game.StepUntil([&] { return Ask(game, "state")["screens"]["mainHome"] == true; }, 10));
    game.StepSeconds(1);
    engine::Screen::Current().safeInsets = {120, 60, 4, 8};
    const json a = Ask(game, "state *");
    engine::Screen::Current().safeInsets = {};
    EXPECT_EQ(a["page"]["safeInsets"], json::array({120, 60, 4, 8}));
    const json& buttons = a["page"]["buttons"];
    for (const char* name : {"btnPlay", "btnSettingHome", "btnShop"})
        EXPECT_TRUE(buttons.contains(name)) << name << " missing from " << buttons.dump();
    for (const auto& [name, rect] : buttons.items()) {
        const engine::ui::Button* b = engine::ui::Button::Find(name.substr(0, name.find('#')));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << name << " is answered but hidden";
        EXPECT_EQ(rect.size(), 4u) << name;
    }
    // The dialog buttons of screens not on show are left out.
    EXPECT_FALSE(buttons.contains("btnNext")) << buttons.dump();
}

TEST(PageQuery, OtherQuestionsGetAnError) {
    GameHarness game(Options("", std::nullopt));
    ASSERT_TRUE(game.built) << game.session.error();
    for (const char* question : {"", "dump", "State btnPlay"}) {
        const json a = Ask(game, question);
        EXPECT_TRUE(a.contains("error")) << question;
    }
}

}  // namespace
}  // namespace reefbite::testing
