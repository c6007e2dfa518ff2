/*
 * Drives the UI's touch handling from fed finger input to button callbacks, and checks what each
 * stage reports. Each test starts with a panel, a button on it and a label on the button; it then
 * changes component flags or parents, feeds input and steps the engine so that the change can take
 * effect. Results are read back as hit lists, click counts, pressed state and tints. Input
 * positions are screen pixels, while element sizes are canvas units, two to a pixel on the 540x960
 * screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A full-screen panel with a button (and a label on it) in the middle.
class UiTouch : public uitest::UiScene {
protected:
    // The base SetUp must run first: it resets the input and creates the canvas that ImageAt uses
    // when the parent is null. The label has the same size as the button and covers it completely,
    // so a label that took raycasts would show up in the hit lists at the centre.
    void SetUp() override {
        UiScene::SetUp();
        EventSystem::Install(engine);
        panel = ImageAt("panel", nullptr, {0.5f, 0.5f}, {1000, 1800});
        buttonImage = ImageAt("btnReplay", panel->gameObject(), {0.5f, 0.5f}, {300, 120});
        button = buttonImage->gameObject()->AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        label = Element("label", buttonImage->gameObject(), {0.5f, 0.5f}, {300, 120})->AddComponent<Text>();
        label->text = "Replay";
    }
    // Keeps the order in which RaycastAll returns its hits, so the tests can compare stacking as
    // well as membership.
    std::vector<std::string> NamesAt(Vec2 screen) {
        std::vector<std::string> out;
        for (const auto& hit : EventSystem::RaycastAll(screen)) out.push_back(hit.gameObject->name);
        return out;
    }
    // Presses at `down`, holds a frame, moves to `up` and lets go there.
    void Tap(Vec2 down, Vec2 up) {
        // A frame runs after each input change, so press, move and release are seen one at a time.
        // When `down` equals `up` the move changes nothing and this is a plain tap.
        Input::FeedPress(down);
        engine.Step();
        Input::FeedMove(up);
        engine.Step();
        Input::FeedRelease();
        engine.Step();
        engine.Step();
    }
    // Screen pixels. The 300x120 button covers 150x60 pixels around (270, 480), so y runs from 450
    // to 510 and `offButton` at 700 misses it. The 1000x1800 panel reaches from y 30 to 930, so
    // `offButton` still lands on the panel.
    const Vec2 centre{270, 480};
    const Vec2 offButton{270, 700};
    Image* panel = nullptr;
    Image* buttonImage = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    int clicks = 0;
};

TEST_F(UiTouch, HitTestListsElementsTopmostFirst) {
    EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"btnReplay", "panel"}))
        << "the label is no raycast target; the button is above the panel";
    EXPECT_EQ(NamesAt(offButton), (std::vector<std::string>{"panel"}));
    EXPECT_TRUE(NamesAt({2, 2}).empty()) << "outside the panel";

    // A canvas sorted above the first one comes first.
    GameObject* top = engine.scene().CreateObject("TopCanvas");
    // The popup hangs under this second canvas, not under the fixture's, so its place at the front
    // of the list has to come from sortingOrder.
    top->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* popup = engine.scene().CreateObject("popup", top);
    popup->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {200, 200});
    popup->AddComponent<Image>();
    EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"popup", "btnReplay", "panel"}));
}

TEST_F(UiTouch, HiddenElementsAndGroupsThatLetRaycastsThroughAreNotHit) {
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the panel, yet the button below it vanishes from the hits too: the flag
    // covers the whole subtree.
    group->blocksRaycasts = false;
    EXPECT_TRUE(NamesAt(centre).empty());
    group->blocksRaycasts = true;
    buttonImage->gameObject()->SetActive(false);
    EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"panel"}));
    // The button is already inactive here, so hiding the panel removes the last hit.
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(NamesAt(centre).empty());
}

TEST_F(UiTouch, TouchesOnTheUiDoNotReachTheWorld) {
    // The hook is tested before it is called, so an unset one ends the test here.
    ASSERT_TRUE(engine.uiTakesTouch);
    EXPECT_TRUE(engine.uiTakesTouch(centre));
    EXPECT_FALSE(engine.uiTakesTouch({2, 2}));
}

// One row of the tap table: the two switches, where the finger goes down and comes up, and the
// clicks that one tap must add.
struct TapCase {
    const char* what;
    bool interactable;
    bool groupInteractable;
    bool downOnButton;
    bool upOnButton;
    int clicks;
};

TEST_F(UiTouch, ButtonClicksWhenPressedAndReleasedOnIt) {
    const TapCase cases[] = {
        {"press and release on it", true, true, true, true, 1},
        {"slide off before release", true, true, true, false, 0},
        {"press elsewhere, release on it", true, true, false, true, 0},
        {"not interactable", false, true, true, true, 0},
        {"group not interactable", true, false, true, true, 0},
    };
    // One group serves all the rows. Every row sets both interactable flags and clears the
    // counter, so nothing carries over from the row before.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        clicks = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        Tap(c.downOnButton ? centre : offButton, c.upOnButton ? centre : offButton);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Holds for refused and abandoned presses as well: once the finger is up, no row may leave
        // the button pressed.
        EXPECT_FALSE(button->isPressed()) << c.what;
    }
}

TEST_F(UiTouch, PressShrinksTheButtonUntilReleased) {
    Input::FeedPress(centre);
    // The scale is compared with its end value to within 1e-4, so enough frames must pass for the
    // shrink to finish; the same goes for growing back after the release.
    engine.Step(20);
    EXPECT_TRUE(button->isPressed());
    EXPECT_NEAR(buttonImage->rectTransform()->feedbackScale, button->pressedScale, 1e-4f);
    Input::FeedRelease();
    engine.Step(20);
    EXPECT_NEAR(buttonImage->rectTransform()->feedbackScale, 1.0f, 1e-4f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTouch, CodeRunsHandlersWithInvokeAndPressesLikeAPlayerWithClick) {
    // Click reports through its return value whether the press was accepted, and runs no click
    // handler when it was not. Invoke skips that check, which is why the count goes up while the
    // button is still switched off.
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 0);
    button->Invoke();
    EXPECT_EQ(clicks, 1) << "Invoke triggers the handlers whatever the state";
    button->interactable = true;
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);
    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(button->Click()) << "a hidden button cannot be pressed";
}

TEST_F(UiTouch, ButtonsAreFoundByObjectName) {
    EXPECT_EQ(Button::Find("btnReplay"), button);
    EXPECT_EQ(Button::Find("panel"), nullptr) << "no button there";
    EXPECT_EQ(Button::Find("nothing"), nullptr);
    // The button's own object stays active; hiding its parent is enough to drop it from the
    // default search. Passing true as the second argument finds it again.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(Button::Find("btnReplay"), nullptr);
    EXPECT_EQ(Button::Find("btnReplay", true), button);
}

TEST_F(UiTouch, ANotInteractableButtonLooksDimmed) {
    button->interactable = false;
    engine.Step();
    EXPECT_LT(buttonImage->stateTint.r, 1.0f);
    button->interactable = true;
    engine.Step();
    EXPECT_EQ(buttonImage->stateTint, Color::White());
}

TEST_F(UiTouch, TheDimFollowsGroupsAndImagesThatComeGoOrMoveAfterTheFirstFrame) {
    // Each step changes the objects above the button after it has been drawn at least once.
    auto dimmed = [&](Image* image) {
        // The tint is read after a frame has run, because a change of flag or parent has to be
        // picked up by the update first.
        engine.Step();
        return image->stateTint.r < 1.0f;
    };
    // The undimmed start also makes sure a frame has passed before the first change, so a state
    // worked out once and then kept would fail the checks below.
    ASSERT_FALSE(dimmed(buttonImage));
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_TRUE(dimmed(buttonImage)) << "a locked group added to the panel";
    Destroy(group);
    EXPECT_FALSE(dimmed(buttonImage)) << "the group destroyed";
    Image* locked = ImageAt("locked", nullptr, {0.5f, 0.5f}, {200, 200});
    locked->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    buttonImage->gameObject()->SetParent(locked->gameObject());
    EXPECT_TRUE(dimmed(buttonImage)) << "moved under a locked group";
    buttonImage->gameObject()->SetParent(panel->gameObject());
    EXPECT_FALSE(dimmed(buttonImage)) << "moved back";
    panel->gameObject()->SetParent(locked->gameObject());
    EXPECT_TRUE(dimmed(buttonImage)) << "its parent moved under the locked group";
    panel->gameObject()->SetParent(nullptr);
    // The panel has just left the locked group, so from here the dim comes from the button's own
    // flag. The new image must take it on although it joined after the button was set up.
    button->interactable = false;
    Image* second = buttonImage->gameObject()->AddComponent<Image>();
    EXPECT_TRUE(dimmed(second)) << "an image added to the button's object later";
}

TEST_F(UiTouch, ASwitchedOffButtonIsDrawnGreyWithItsLabel) {
    // Both colours have a spread of 0.9 between their strongest and weakest channel, which clears
    // the 0.8 threshold when drawn undimmed.
    buttonImage->color = Color(1, 0.1f, 0.1f, 1);
    label->color = Color(0.1f, 1, 0.1f, 1);
    // The most saturated colour drawn: how far any vertex is from grey.
    auto mostColour = [&] {
        // Takes the maximum over all vertices drawn, so one element left in colour is enough to
        // break the 0.2 limit. A pure grey vertex gives 0; red at (255, 26, 26) gives 229 / 255,
        // about 0.9.
        DrawList list;
        Canvas::DrawAll(list, 540, 960);
        float most = 0;
        for (const DrawItem& it : list.items())
            list.Place(it, Affine2{}, [&](uint32_t, Vec2, Color32 c, Vec2) {
                const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                most = std::max(most, (hi - lo) / 255.0f);
            });
        return most;
    };
    engine.Step();
    EXPECT_GT(mostColour(), 0.8f) << "switched on: red button, green label";
    button->interactable = false;
    engine.Step();
    EXPECT_LT(mostColour(), 0.2f) << "switched off: the button and what is on it turn grey";
    button->disabledDim = 1;  // a button that keeps its colours when off
    engine.Step();
    EXPECT_GT(mostColour(), 0.8f);
}

TEST_F(UiTouch, ASwitchedOffButtonCanSayWhyThroughItsRefusedListeners) {
    int refused = 0;
    button->AddRefusedListener([&] { ++refused; });
    // The last two columns are the counts expected from one press. A refusal is reported when the
    // button itself is off but could otherwise be reached; a locked group or a hidden button gives
    // neither a click nor a refusal.
    const struct {
        const char* what;
        bool interactable, groupInteractable, shown;
        int clicks, refused;
    } cases[] = {
        {"switched on", true, true, true, 1, 0},
        {"switched off", false, true, true, 0, 1},
        {"switched off under a group that takes no touches", false, false, true, 0, 0},
        {"switched off and hidden", false, true, false, 0, 0},
    };
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        clicks = refused = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        buttonImage->gameObject()->SetActive(c.shown);
        Tap(centre, centre);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(refused, c.refused) << c.what;
        // Cleared again so that the scripted press is counted apart from the tap and must give the
        // same numbers.
        clicks = refused = 0;
        button->Click();  // a script's press takes the same road
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(refused, c.refused) << c.what;
    }
}

}  // namespace
