// Every screen keeps the controls a player presses clear of a phone's notch and gesture bar and of
// the banner ad: on the reference shape and on a tall phone, with the banner showing, each shown
// button of the home, the shop's two pages, the map chooser, the settings, the win and lose screens
// and the in-play and survival HUDs lies inside the part of the screen nothing covers.
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "HudGame.h"
#include "data/Choices.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/SettingChoices.h"

namespace reefbite::testing {
namespace {

using engine::Rect;
using engine::ScreenInsets;
using engine::Vec2;
namespace ui = engine::ui;

struct Phone {
    const char* name;
    int width, height;
    ScreenInsets safe;
};
// The banner: 50 dp, 150 units of a 1080-wide canvas.
constexpr float BANNER_UNITS = 150;
const Phone PHONES[] = {
    {"Reference", 540, 960, {}},
    {"ReferenceWithNotch", 540, 960, {66, 32, 0, 0}},
    {"TallPhone", 1080, 2340, {132, 63, 0, 0}},
    {"WideWindow", 1600, 900, {0, 0, 40, 40}},
};

struct ScreenCase {
    const char* name;
    /// Brings the game to the screen; false when it could not.
    std::function<bool(HudGame&)> open;
    CommandLine options;
};

CommandLine HomeAt(int level) {
    CommandLine o = Options("", level);
    o.home = true;
    return o;
}

bool PressAndWait(HudGame& game, const std::string& button, double seconds) {
    // The screens bind their buttons when they start, in the first frame: a player presses after it.
    game.Step();
    auto shown = [&] {
        ui::Button* b = ui::Button::Find(button);
        return b && b->gameObject()->activeInHierarchy();
    };
    if (!game.StepUntil(shown, 6)) return false;
    if (!game.Press(button)) return false;
    game.StepSeconds(seconds);
    return true;
}

bool Until(HudGame& game, const char* screen, double seconds) {
    return game.StepUntil([&] { return game.Dump()["screens"][screen].get<bool>(); }, seconds);
}

std::vector<ScreenCase> Screens() {
    CommandLine survival = Options("", 0);
    survival.mode = "survival";
    return {
        {"Home", [](HudGame& g) { return Until(g, "mainHome", 2); }, HomeAt(60)},
        {"ShopFish",
         [](HudGame& g) { return PressAndWait(g, "btnShop", 1.5) && PressAndWait(g, "btnFish", 1); },
         HomeAt(60)},
        {"ShopHats",
         [](HudGame& g) { return PressAndWait(g, "btnShop", 1.5) && PressAndWait(g, "btnHat", 1); },
         HomeAt(60)},
        {"Maps", [](HudGame& g) { return PressAndWait(g, "btnMap", 1.5); }, HomeAt(60)},
        {"SettingsFromHome", [](HudGame& g) { return PressAndWait(g, "btnSettingHome", 1); }, HomeAt(60)},
        {"StayHud", [](HudGame& g) { return g.StepUntil([&] { return g.Shown("btnSkip"); }, 5); },
         Options("play_stay_two.json", 4)},
        {"SettingsInPlay", [](HudGame& g) { return PressAndWait(g, "btnSetting", 1); },
         Options("play_stay_two.json", 4)},
        {"Win",
         [](HudGame& g) {
             g.Script(
                 R"({ "events": [ { "t": 2.0, "tapObject": "f1" }, { "t": 4.0, "tapObject": "f2" } ] })");
             return Until(g, "dialogWin", 10) && g.StepUntil([&] { return g.Shown("btnNext"); }, 8);
         },
         Options("play_stay_two.json", 4)},
        {"Lose",
         [](HudGame& g) {
             g.Script(R"({ "events": [ { "t": 2.0, "tapObject": "big" } ] })");
             return Until(g, "dialogLose", 12) && g.StepUntil([&] { return g.Shown("btnReplayLose"); }, 4);
         },
         Options("hud_lose.json", 2)},
        {"Survival", [](HudGame& g) { return g.StepUntil([&] { return g.Shown("levelBar"); }, 5); },
         survival},
    };
}

class SafeArea : public ::testing::TestWithParam<std::tuple<ScreenCase, Phone>> {
protected:
    void TearDown() override {
        engine::Screen::Current().width = 540;
        engine::Screen::Current().height = 960;
        engine::Screen::Current().safeInsets = {};
        engine::Screen::Current().overlayInsets = {};
    }
};

TEST_P(SafeArea, ShownButtonsStayClearOfTheNotchTheGestureBarAndTheBanner) {
    const auto& [screen, phone] = GetParam();
    engine::Screen::Current().width = phone.width;
    engine::Screen::Current().height = phone.height;
    CommandLine o = screen.options;
    o.safeTop = phone.safe.top;
    o.safeBottom = phone.safe.bottom;
    o.safeLeft = phone.safe.left;
    o.safeRight = phone.safe.right;
    HudGame game(o);
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(screen.open(game)) << "could not open " << screen.name;

    engine::GameObject* root = game.ui().Ui("Canvas");
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<ui::Canvas>();
    const Vec2 size{static_cast<float>(phone.width), static_cast<float>(phone.height)};
    // The banner shows, as the house ad reports it: its height on the ad canvas, which scales alike.
    engine::Screen::Current().overlayInsets.bottom =
        BANNER_UNITS *
        ui::Canvas::ScaleFactorFor(canvas->referenceResolution, size,
                                   ui::Canvas::MatchForRect(size, canvas->referenceResolution));
    game.Step(2);
    canvas->Layout(phone.width, phone.height);
    const Rect free = ui::RectTransform::UncoveredScreen(ui::SafeArea::Clear, size);

    int checked = 0;
    for (ui::Button* b : root->GetComponentsInChildren<ui::Button>()) {
        if (!b->gameObject()->activeInHierarchy() || !b->enabled()) continue;
        const Rect r = b->GetComponent<ui::RectTransform>()->screenRect();
        // A backdrop that closes its dialog when tapped beside it covers the screen by design.
        if (r.size.x >= size.x * 0.95f && r.size.y >= size.y * 0.8f) continue;
        ++checked;
        const float slack = 1;
        EXPECT_TRUE(r.Min().x >= free.Min().x - slack && r.Max().x <= free.Max().x + slack &&
                    r.Min().y >= free.Min().y - slack && r.Max().y <= free.Max().y + slack)
            << b->gameObject()->name << " at x " << r.Min().x << ".." << r.Max().x << ", y " << r.Min().y
            << ".." << r.Max().y << " leaves the free part x " << free.Min().x << ".." << free.Max().x
            << ", y " << free.Min().y << ".." << free.Max().y;
    }
    EXPECT_GT(checked, 0) << "no button shown on " << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, SafeArea,
                         ::testing::Combine(::testing::ValuesIn(Screens()), ::testing::ValuesIn(PHONES)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "On" +
                                    std::get<1>(info.param).name;
                         });

// Every text of each screen fits its box at each text size, on the reference phone and on a tall one:
// the lines it lays out, at the size it ends up with, stay inside the box it is given, and the box
// stays on the screen. A label whose box is too small shrinks (its font says so); one that cannot
// (a wrapping text without shrinking) fails here.
class TextSizes : public ::testing::TestWithParam<std::tuple<ScreenCase, int, Phone>> {
protected:
    void TearDown() override {
        engine::Screen::Current().width = 540;
        engine::Screen::Current().height = 960;
        engine::TextCache::textScale = 1;
    }
};

TEST_P(TextSizes, EveryTextFitsItsBoxAndTheScreen) {
    const auto& [screen, textSize, phone] = GetParam();
    engine::Screen::Current().width = phone.width;
    engine::Screen::Current().height = phone.height;
    auto kv = engine::KeyValueStore::OpenInMemory();
    kv->SetInt(Choices::TEXT_SIZE, textSize);
    HudGame game(screen.options, std::move(kv));
    ASSERT_TRUE(game.built) << game.session.error();
    ASSERT_TRUE(screen.open(game)) << "could not open " << screen.name;
    ASSERT_FLOAT_EQ(engine::TextCache::textScale, Choices::TEXT_SCALES[textSize]);
    engine::GameObject* root = game.ui().Ui("Canvas");
    ASSERT_NE(root, nullptr);
    auto* canvas = root->GetComponent<ui::Canvas>();
    game.Step(2);
    canvas->Layout(phone.width, phone.height);
    const float ppu = canvas->scaleFactor();
    int checked = 0, grown = 0;
    for (ui::Text* t : root->GetComponentsInChildren<ui::Text>()) {
        if (!t->gameObject()->activeInHierarchy() || t->text.empty() || t->color.a <= 0) continue;
        const Rect box = t->GetComponent<ui::RectTransform>()->rect();
        const engine::TextMesh& m = t->mesh(ppu);
        ++checked;
        if (m.fontSize > t->style.fontSize * 1.05f) ++grown;
        const float slack = 0.5f + t->style.fontSize * 0.02f;
        EXPECT_TRUE(m.size.x <= box.size.x + slack && m.size.y <= box.size.y + slack)
            << t->gameObject()->name << " \"" << t->text << "\" takes " << m.size.x << " x " << m.size.y
            << " in a box of " << box.size.x << " x " << box.size.y << " (font " << m.fontSize << ")";
        const Rect r = t->GetComponent<ui::RectTransform>()->screenRect();
        EXPECT_TRUE(r.Min().x >= -1 && r.Max().x <= phone.width + 1 && r.Min().y >= -1 &&
                    r.Max().y <= phone.height + 1)
            << t->gameObject()->name << " \"" << t->text << "\" leaves the screen";
    }
    EXPECT_GT(checked, 0) << "no text shown on " << screen.name;
    // For looking at them: REEFBITE_SHOTS=<dir> keeps a picture of each case.
    if (const char* dir = std::getenv("REEFBITE_SHOTS")) {
        EXPECT_TRUE(game.Screenshot(std::string(dir) + "/text-" + screen.name + "-" +
                                    SettingChoices::TextSizeName(textSize) + "-" + phone.name + ".png"));
    }
    if (textSize > 0) {
        EXPECT_GT(grown, 0) << "nothing grew on " << screen.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextSizes,
                         ::testing::Combine(::testing::ValuesIn(Screens()), ::testing::Values(0, 1, 2),
                                            ::testing::Values(PHONES[0], PHONES[2])),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    SettingChoices::TextSizeName(std::get<1>(info.param)) + "On" +
                                    std::get<2>(info.param).name;
                         });

}  // namespace
}  // namespace reefbite::testing
