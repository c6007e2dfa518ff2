/*
 * Loads animation clips from JSON, plays them on UI elements and checks the resulting position,
 * scale, rotation and tint. The clip library is shared by all tests in the process, so they clear
 * it around their own loads. Playback is moved on either by engine frames or by calling Advance
 * with an exact time. The later tests cover error messages for bad clip data and the clips that
 * come with the game's assets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIAnimationClip.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UIAnimationTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        std::vector<std::string> errors;
        // "pop" ends and has a different value at each end of every track; "spin" loops with one
        // full turn per second. Keys are written as time first, then the value or, for a colour,
        // four values.
        const std::string json = R"({ "clips": [
          { "name": "pop", "length": 1.0, "tracks": [
              { "property": "posX", "keys": [[0, -100], [0.5, 50], [1, 20]] },
              { "property": "scale", "keys": [[0, 0], [1, 2]] },
              { "property": "color", "keys": [[0, 1, 1, 1, 1], [1, 0.5, 0.25, 0, 1]] },
              { "property": "alpha", "keys": [[0, 0], [1, 0.75]] } ] },
          { "name": "spin", "length": 1.0, "loop": true, "tracks": [
              { "property": "rotation", "keys": [[0, 0], [1, 360]] } ] } ] })";
        // The return value is the number of clips loaded. A failed ASSERT in SetUp keeps the test
        // body from running, so no test plays a clip that did not load.
        ASSERT_EQ(UIAnimationLibrary::LoadFromText(json, "test.json", errors), 2);
        ASSERT_TRUE(errors.empty());
        target = Element("banner", nullptr, {0.5f, 0.5f}, {200, 100}, {10, 30});
        anim = target->AddComponent<UIAnimation>();
    }
    void TearDown() override {
        // Drops the test clips so that they cannot be found by later tests.
        UIAnimationLibrary::Clear();
        UiScene::TearDown();
    }
    GameObject* target = nullptr;
    UIAnimation* anim = nullptr;
};

TEST_F(UIAnimationTest, ClipEndsAtItsLastFrameAndStops) {
    anim->Play("pop");
    EXPECT_TRUE(anim->IsPlaying("pop"));
    // Ninety frames are about 1.5 seconds, past the clip's one-second length, so the values below
    // are those of the last keys.
    engine.Step(90);
    EXPECT_FALSE(anim->IsPlaying());
    auto* rt = target->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition().x, 10 + 20, 1e-4f) << "offsets are from the resting position";
    EXPECT_NEAR(rt->anchoredPosition().y, 30, 1e-4f);
    EXPECT_NEAR(target->transform().localScale().x, 2, 1e-4f);
    EXPECT_NEAR(rt->tint.g, 0.25f, 1e-4f);
    EXPECT_NEAR(rt->tint.a, 0.75f, 1e-4f) << "alpha wins over the colour's alpha";
}

TEST_F(UIAnimationTest, PlayStartsFromTheBeginningEveryTime) {
    anim->Play("pop");
    engine.Step(90);
    anim->Play("pop");
    // No frame has run since Play, so the first key is applied at once. The first run left x at
    // 30, yet the result is 10 - 100 = -90: offsets still count from the original rest position
    // and do not add up over replays.
    EXPECT_NEAR(target->GetComponent<RectTransform>()->anchoredPosition().x, 10 - 100, 1e-4f);
    anim->Advance(0.5f);
    EXPECT_NEAR(target->GetComponent<RectTransform>()->anchoredPosition().x, 10 + 50, 1e-4f);
}

TEST_F(UIAnimationTest, LoopingClipKeepsPlayingUntilStopped) {
    anim->Play("spin");
    // Two full loops and a quarter: 0.25 of 360 degrees is 90. After Stop the element keeps that
    // angle, and further time has no effect.
    anim->Advance(2.25f);
    EXPECT_TRUE(anim->IsPlaying("spin"));
    EXPECT_NEAR(target->transform().localRotation(), 90, 1e-3f);
    anim->Stop();
    anim->Advance(0.25f);
    EXPECT_NEAR(target->transform().localRotation(), 90, 1e-3f);
}

TEST_F(UIAnimationTest, UnknownClipDoesNothing) {
    anim->Play("nope");
    EXPECT_FALSE(anim->IsPlaying());
    // A frame must also pass without trouble when the component has no clip to play.
    engine.Step();
}

// Each row holds one mistake and a part of the message it must produce. Messages name the file and
// the path to the field, such as clips[0].tracks[0].property.
TEST(UIAnimationData, BadClipsAreReportedWithFileAndFieldAndSkipped) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"clips": [{"length": 1}]})", "f.json: clips[0].name: missing"},
        {R"({"clips": [{"name": "a", "length": 0}]})",
         "f.json: clips[0].length: must be greater than 0 and at most 1000000 (is 0)"},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"property": "wobble", "keys": [[0, 1]]}]}]})",
         "clips[0].tracks[0].property: unknown value \"wobble\"; expected one of posX"},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"property": "color", "keys": [[0, 1]]}]}]})",
         "tracks[0].keys[0]: expected [time, r, g, b, a]"},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"property": "posX", "keys": [[1, 0], [0, 1]]}]}]})",
         "keys[1]: time goes backwards"},
        {"{ not json", "f.json: not valid JSON: line 1, column 3"},
        {R"({"clips": [{"name": "a", "length": 1, "loop": "yes", "tracks": []}]})",
         "f.json: clips[0].loop: expected true or false"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(UIAnimationLibrary::LoadFromText(c.json, "f.json", errors), 0) << c.json;
        // Must be an ASSERT, because errors[0] is read next and would be out of range on an empty
        // list.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    UIAnimationLibrary::Clear();
}

TEST(UIAnimationData, TheGameClipsAreDefinedInTheAssets) {
    // Starts from an empty library, so the names found below come from LoadDefault.
    UIAnimationLibrary::Clear();
    EXPECT_TRUE(UIAnimationLibrary::LoadDefault().empty());
    for (const char* name : {"WarningAnim", "flashScreenAnim", "TutorialFreeMoveAnim", "btnMapAnim1",
                             "btnMapAnim2", "shineAnim", "burnedAnim"})
        EXPECT_NE(UIAnimationLibrary::Find(name), nullptr) << name;
}

using GameClips = uitest::UiScene;

TEST_F(GameClips, WarningEndsInPlaceAndBurnedEndsDarkAndStill) {
    UIAnimationLibrary::Clear();
    GameObject* warning = Element("warning", nullptr, {0.5f, 0.5f}, {800, 200}, {0, 300});
    GameObject* item = Element("item", nullptr, {0.5f, 0.5f}, {200, 200}, {-100, 0});
    auto* w = warning->AddComponent<UIAnimation>();
    auto* b = item->AddComponent<UIAnimation>();
    w->Play("WarningAnim");
    b->Play("burnedAnim");
    // About 2.5 seconds, enough for both clips to end.
    engine.Step(150);
    EXPECT_FALSE(w->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_NEAR(warning->GetComponent<RectTransform>()->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(warning->GetComponent<RectTransform>()->anchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(item->GetComponent<RectTransform>()->anchoredPosition().x, -100, 1e-3f)
        << "the shake settles";
    // IsPlaying is also false for an unknown clip, so this dark tint is what proves that
    // "burnedAnim" was found and ran, although the test cleared the library and loads nothing
    // itself.
    EXPECT_LT(item->GetComponent<RectTransform>()->tint.r, 0.5f) << "burned items stay dark";
    EXPECT_NEAR(item->GetComponent<RectTransform>()->tint.a, 1.0f, 1e-4f);
}

}  // namespace
