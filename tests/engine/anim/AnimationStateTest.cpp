/*
 * Plays, poses and draws a small rig parsed from JSON text, checking the chain from loading to
 * triangles. An AnimationState advances its tracks with Update, which fires event and completion
 * notices on the way, and Apply then writes the resulting pose into a Skeleton. Drawing needs the
 * world transforms computed first, since SkeletonRenderer adds the posed slots to a DrawList. The
 * tests rely on the times written in the rig, so changing a duration or a key there changes the
 * expected counts below.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

// A two-bone fish: "bite" loops in 1 s with an "attack" event at 0.5; "flash" is 0.4 s with an event at 0.
const char* kRig = R"({
  "name": "rig",
  "bones": [ {"name": "root"}, {"name": "tail", "parent": "root", "x": -1, "rotation": 10} ],
  "slots": [ {"name": "body", "bone": "root", "attachment": "body"},
             {"name": "tail", "bone": "tail", "attachment": "tail"} ],
  "skins": {
    "default": { "body": { "body": [ {"shape": "circle", "r": 1, "fill": "#ff0000"} ] },
                 "tail": { "tail": [ {"shape": "circle", "r": 0.5, "fill": "#00ff00"} ] } },
    "2": { "tail": { "tail": [ {"shape": "circle", "r": 0.8, "fill": "#0000ff"} ] } }
  },
  "events": { "attack": {}, "blink": {"int": 3} },
  "animations": {
    "bite": { "duration": 1,
              "bones": { "tail": { "rotate": [ {"time": 0, "value": 0}, {"time": 1, "value": 40} ] } },
              "events": [ {"time": 0.5, "name": "attack"} ] },
    "flash": { "duration": 0.4,
               "slots": { "body": { "color": [ {"time": 0, "color": "#ffffff"}, {"time": 0.4, "color": "#000000"} ] } },
               "events": [ {"time": 0, "name": "blink"} ] },
    "hide": { "duration": 0.2, "slots": { "tail": { "attachment": [ {"time": 0.1, "name": ""} ] } } }
  }
})";

// Parses the rig anew on each call, so a test may alter its data without touching another's. A
// parse error is reported here, but null is still returned.
std::shared_ptr<SkeletonData> LoadRig() {
    std::string err;
    auto d = SkeletonJson::ReadText(kRig, "rig.json", err);
    EXPECT_TRUE(d) << err;
    return d;
}

// Keeps events and completions in one list, in the order they fire, so tests can check order as
// well as counts. The listeners hold a pointer to this object: it must stay in place for as long
// as the state is updated.
struct Recorder {
    std::vector<std::string> log;
    void Attach(AnimationState& s) {
        s.AddEventListener(
            [this](TrackEntry& e, const EventData& ev) { log.push_back(e.animationName() + ":" + ev.name); });
        s.AddCompleteListener([this](TrackEntry& e) { log.push_back(e.animationName() + ":complete"); });
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

// The order of the fields matters: members are initialised as declared, and the state is built
// from the data.
class AnimationStateTest : public ::testing::Test {
protected:
    std::shared_ptr<SkeletonData> data = LoadRig();
    AnimationState state{data};
    Recorder rec;
    void SetUp() override { rec.Attach(state); }
};

}  // namespace

TEST_F(AnimationStateTest, LoopedEventFiresOncePerLoopWhateverTheStepSize) {
    struct Case {
        float dt;
        int steps;
        float timeScale;
        int events, completes;
    };
    // A step must report everything it passes. From 0 to 3.2 it crosses the event at 0.5, 1.5 and
    // 2.5 and the loop's end at 1, 2 and 3, giving three of each. Eight steps of 0.25 end exactly
    // on 2, and that second completion counts too.
    const Case cases[] = {
        {0.25f, 8, 1, 2, 2},  // small steps over two loops
        {3.2f, 1, 1, 3, 3},   // one big step over three loops
        {0.1f, 10, 2, 2, 2},  // time scale doubles the speed
        {0.4f, 1, 1, 0, 0},   // stops short of the event
        {0.5f, 1, 1, 1, 0},   // lands exactly on the event
    };
    for (const Case& c : cases) {
        // A state and recorder of its own for each case, so no time or log entries carry over from
        // the one before.
        AnimationState s(data);
        Recorder r;
        r.Attach(s);
        s.timeScale = c.timeScale;
        s.SetAnimation(0, "bite", true);
        for (int i = 0; i < c.steps; ++i) s.Update(c.dt);
        EXPECT_EQ(r.Count("bite:attack"), c.events) << "dt " << c.dt << " x" << c.steps;
        EXPECT_EQ(r.Count("bite:complete"), c.completes) << "dt " << c.dt << " x" << c.steps;
    }
}

TEST_F(AnimationStateTest, EventFiresBeforeTheCompletionOfItsLoop) {
    state.SetAnimation(0, "bite", true);
    // A single step over both 0.5 and 1.0, so the order in the log comes from the state and not
    // from separate updates.
    state.Update(1.2f);
    ASSERT_EQ(rec.log.size(), 2u);
    EXPECT_EQ(rec.log[0], "bite:attack");
    EXPECT_EQ(rec.log[1], "bite:complete");
}

TEST_F(AnimationStateTest, EventAtTimeZeroFiresAtTheStartOfEveryLoop) {
    state.SetAnimation(0, "flash", true);
    // The track starts right on the event's time, so the first step has to include its own
    // starting point.
    state.Update(0.01f);
    EXPECT_EQ(rec.Count("flash:blink"), 1);
    // Now at 0.46, past the loop's end at 0.4, where the event at time 0 comes round again.
    state.Update(0.45f);  // into the second loop
    EXPECT_EQ(rec.Count("flash:blink"), 2);
}

TEST_F(AnimationStateTest, OneShotCompletesOnceAndHoldsItsLastFrame) {
    TrackEntry* e = state.SetAnimation(0, "bite", false);
    ASSERT_TRUE(e);
    // Three seconds in all, well past the one-second end, so a repeated notice or a time running
    // on would show.
    for (int i = 0; i < 30; ++i) state.Update(0.1f);
    EXPECT_EQ(rec.Count("bite:attack"), 1);
    EXPECT_EQ(rec.Count("bite:complete"), 1);
    EXPECT_FLOAT_EQ(e->animationTime(), 1.0f);
    Skeleton sk(data);
    state.Apply(sk);
    EXPECT_NEAR(sk.bones()[1].rotation, 50.0f, 1e-4f);  // setup 10 + keyed 40
}

TEST_F(AnimationStateTest, CompletionHandlerCanStartTheNextAnimation) {
    // The fish's way back to idle: on completion of the one-shot, loop another animation.
    state.AddCompleteListener([&](TrackEntry& e) {
        // The listener hears completions of every animation, including the one it starts, hence
        // the check on the name. Replacing the entry here happens in the middle of Update, which
        // must cope with that.
        if (e.animationName() == "flash") state.SetAnimation(0, "bite", true);
    });
    state.SetAnimation(0, "flash", false);
    state.Update(0.5f);
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "bite");
    EXPECT_TRUE(state.GetCurrent(0)->loop);
    // Enough to pass the event at 0.5 but not the loop's end at 1, whether or not the 0.1 s left
    // over from the first animation was carried across.
    state.Update(0.6f);
    EXPECT_EQ(rec.Count("bite:attack"), 1);
}

TEST_F(AnimationStateTest, ReplacedEntryGetsNoMoreNotices) {
    int ended = 0;
    TrackEntry* first = state.SetAnimation(0, "bite", true);
    first->onEnd = [&](TrackEntry&) { ++ended; };
    state.Update(0.2f);
    state.SetAnimation(0, "flash", true);
    // The end notice comes from within SetAnimation, with no Update in between.
    EXPECT_EQ(ended, 1);
    // Had the old entry gone on from 0.2, this would have taken it past its event twice.
    state.Update(2.0f);
    EXPECT_EQ(rec.Count("bite:attack"), 0);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenThePreviousCompletes) {
    state.SetAnimation(0, "flash", false);
    state.AddAnimation(0, "bite", true);
    state.Update(0.3f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "flash");
    state.Update(0.2f);
    ASSERT_EQ(state.GetCurrent(0)->animationName(), "bite");
    // The first animation ends at 0.4 and the track has run 0.5, so the remaining 0.1 goes to the
    // queued one and no time is lost at the change.
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, UnknownAnimationLeavesTheTrackAsItWas) {
    state.SetAnimation(0, "bite", true);
    // A failed call returns null, so callers must check before they use the entry.
    EXPECT_EQ(state.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "bite");
}

TEST_F(AnimationStateTest, EventCarriesItsData) {
    int value = 0;
    state.AddEventListener([&](TrackEntry&, const EventData& ev) { value = ev.intValue; });
    state.SetAnimation(0, "flash", false);
    state.Update(0.1f);
    EXPECT_EQ(value, 3);
}

TEST(Animation, KeyInterpolation) {
    // Each key's curve governs the stretch from that key to the next: the Stepped key at 1 holds
    // 10 until time 2.
    std::vector<FloatKey> keys = {{0, 0, CurveType::Linear},
                                  {1, 10, CurveType::Stepped},
                                  {2, 20, CurveType::Smooth},
                                  {3, 30, CurveType::Linear}};
    struct Case {
        float t, expected;
    };
    // Times outside the keys take the nearest end's value. On the smooth stretch, a quarter of the
    // way gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, so 20 + 10 * 0.15625 = 21.5625.
    const Case cases[] = {{-1, 0}, {0, 0},     {0.5f, 5},         {1, 10}, {1.9f, 10},
                          {2, 20}, {2.5f, 25}, {2.25f, 21.5625f}, {3, 30}, {9, 30}};
    for (const Case& c : cases)
        EXPECT_NEAR(Animation::SampleFloat(keys, c.t, -1), c.expected, 1e-4f) << "t=" << c.t;
    // The last argument is returned only when there are no keys; the case at -1 above gets the
    // first key's value instead.
    EXPECT_EQ(Animation::SampleFloat({}, 1, -1), -1);
}

TEST(Skeleton, SkinSwitchShowsAtOnceAndUnknownSkinChangesNothing) {
    auto data = LoadRig();
    EXPECT_EQ(data->skinCount(), 2);
    Skeleton sk(data);
    const Attachment* before = sk.slots()[1].attachment;
    ASSERT_TRUE(before);
    EXPECT_TRUE(sk.SetSkin("2"));
    // The slot changes with the skin itself, with no call to reset the pose.
    EXPECT_NE(sk.slots()[1].attachment, before);
    // Skin "2" has a tail but no body.
    EXPECT_EQ(sk.slots()[0].attachment,
              data->defaultSkin()->GetAttachment(0, "body"));  // falls back to default
    EXPECT_FALSE(sk.SetSkin("9"));
    EXPECT_EQ(sk.skinName(), "2");
}

TEST(Skeleton, SetupPoseUndoesAnAnimation) {
    auto data = LoadRig();
    Skeleton sk(data);
    AnimationState st(data);
    st.SetAnimation(0, "flash", false);
    // On a second track, so both animations act on the same pose: one fades the body while the
    // other hides the tail.
    st.SetAnimation(1, "hide", false);
    // Halfway through the fade and past the key at 0.1 that removes the tail.
    st.Update(0.2f);
    st.Apply(sk);
    EXPECT_EQ(sk.slots()[1].attachment, nullptr);
    EXPECT_LT(sk.slots()[0].color.r, 0.9f);
    sk.SetToSetupPose();
    EXPECT_NE(sk.slots()[1].attachment, nullptr);
    EXPECT_EQ(sk.slots()[0].color, Color::White());
    // Neither animation turns a bone, so this checks that the reset keeps the rig's own 10
    // degrees.
    EXPECT_FLOAT_EQ(sk.bones()[1].rotation, 10);
}

TEST(Skeleton, WorldTransformComposesBonesAndMirrors) {
    auto data = LoadRig();
    Skeleton sk(data);
    sk.bones()[1].rotation = 90;
    sk.scaleX = -1;
    // Needed after changing a bone or the scale, as the world matrices are not read from them
    // directly. The point (1, 0) turns to (0, 1), moves to (-1, 1) with the bone, then mirrors to
    // (1, 1).
    sk.UpdateWorldTransform();
    Vec2 p = sk.bones()[1].world.Apply({1, 0});
    EXPECT_NEAR(p.x, 1, 1e-5f);  // bone at x = -1 mirrored to +1; its +x rotated to +y
    EXPECT_NEAR(p.y, 1, 1e-5f);
}

TEST(SkeletonJson, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // One fault in each text, with the path the message must give. Names that refer to a missing
    // bone or event are refused at load, not when the animation plays.
    const Case cases[] = {
        {R"({"bones": []})", "bones"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})", "bones[1].parent"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "q"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "bones[0].x"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"m": [{"shape": "blob"}]}}}})",
         "skins.default.s.m[0].shape"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"nob": {"rotate": []}}}}})",
         "animations.x.bones.nob"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 1, "name": "boom"}]}}})",
         "animations.x.events[0].name"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0}]}}}}})",
         "animations.x.bones.a.rotate[0].value"},
        {"{not json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(SkeletonJson::ReadText(c.json, "bad.json", err), nullptr) << c.json;
        EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

// Skeletons hand their attachments' triangles to the frame without copying them; a kept frame (the
// one a screenshot is taken from) must still read them after the fish and its data are gone.
TEST(SkeletonDrawing, AKeptFrameOutlivesTheSkeletonItDrew) {
    // Declared outside the block so that it is all that remains once the data, the skeleton and
    // the first list are destroyed.
    DrawList kept;
    size_t triangles = 0;
    {
        auto data = LoadRig();
        ASSERT_TRUE(data);
        Skeleton sk(data);
        sk.SetSlotsToSetupPose();
        sk.UpdateWorldTransform();
        DrawList frame;
        SkeletonRenderer::DrawSkeleton(frame, sk, Affine2{}, 1, 0, Color::White());
        // One item for each of the rig's two slots.
        ASSERT_EQ(frame.items().size(), 2u);
        triangles = frame.triangleCount();
        kept = frame;
    }
    EXPECT_EQ(kept.triangleCount(), triangles);
    for (const DrawItem& item : kept.items()) {
        // Indices count from the item's own first vertex, so each must be below its vertex count.
        for (uint32_t i : kept.Indices(item)) EXPECT_LT(i, item.vertexCount);  // read under ASan
        float far = 0;
        kept.Place(item, Affine2{},
                   [&](uint32_t, Vec2 p, Color32, Vec2) { far = std::max(far, p.Length()); });
        // Both circles reach well beyond this; vertices lost or zeroed would not.
        EXPECT_GT(far, 0.1f);
    }
}

// A skeleton seen small draws its attachments' coarser meshes, if they have them: the level drawn
// follows the pixels a unit the camera and the skeleton's own scale give.
TEST(SkeletonDrawing, SmallOnScreenDrawsTheCoarserLevels) {
    auto data = LoadRig();
    ASSERT_TRUE(data);
    const int body = data->FindSlot("body");
    // A copy, so the full mesh stays as loaded and only the coarser levels are added.
    auto withCoarse = std::make_shared<Attachment>(*data->defaultSkin()->GetAttachment(body, "body"));
    // Level 1 is a triangle of three vertices, level 2 the same triangle with a fourth, unused vertex.
    withCoarse->coarse.resize(2);
    withCoarse->coarse[0].vertices = {
        {{0, 0}, Color::White(), {}}, {{1, 0}, Color::White(), {}}, {{0, 1}, Color::White(), {}}};
    withCoarse->coarse[0].indices = {0, 1, 2};
    withCoarse->coarse[1] = withCoarse->coarse[0];
    // The extra vertex is what lets the checks tell level 2 from level 1.
    withCoarse->coarse[1].vertices.push_back({{1, 1}, Color::White(), {}});
    // Done before the skeleton is made, so that its slots pick up the new attachment.
    data->defaultSkin()->SetAttachment(body, "body", withCoarse);
    // Pixels per unit: below 40 the first coarser level is drawn, below 15 the second.
    data->detailBelow = {40, 15};
    Skeleton sk(data);
    sk.SetSlotsToSetupPose();
    sk.UpdateWorldTransform();
    const uint32_t full = static_cast<uint32_t>(withCoarse->mesh.vertices.size());
    struct Case {
        float pixelsPerUnit, scale;
        bool screenSpace;
        uint32_t vertices;
    };
    // 100 * 0.3 = 30 lies between the thresholds and draws three vertices; 100 * 0.1 = 10 is under
    // both and draws four. In screen space the scale alone is compared, so 30 and 10 choose the
    // same levels with no camera.
    const Case cases[] = {
        {100, 1, false, full}, {100, 0.3f, false, 3},  // the camera and the skeleton's scale multiply
        {100, 0.1f, false, 4},                         // under the second threshold
        {0, 1, false, full},                           // no camera known: full detail
        {0, 30, true, 3},      {0, 50, true, full},    // on the UI, the transform is in pixels
        {0, 10, true, 4},
    };
    for (const Case& c : cases) {
        DrawList l;
        l.pixelsPerUnit = c.pixelsPerUnit;
        SkeletonRenderer::DrawSkeleton(l, sk, Affine2{c.scale, 0, 0, c.scale, 0, 0}, 1, 0, Color::White(), 0,
                                       100, c.screenSpace);
        ASSERT_FALSE(l.items().empty());
        // The body is the rig's first slot, so its item comes first.
        EXPECT_EQ(l.items()[0].vertexCount, c.vertices) << c.pixelsPerUnit << " x" << c.scale;
    }
    // A level that is missing or empty falls back to the finest coarser one there is.
    withCoarse->coarse[1].Clear();
    DrawList l;
    l.pixelsPerUnit = 100;
    // Again 10 pixels per unit, which calls for level 2. The data shares this attachment, so the
    // level just cleared is empty for the skeleton too, and the three vertices of level 1 are
    // drawn.
    SkeletonRenderer::DrawSkeleton(l, sk, Affine2{0.1f, 0, 0, 0.1f, 0, 0}, 1, 0, Color::White());
    ASSERT_FALSE(l.items().empty());
    EXPECT_EQ(l.items()[0].vertexCount, 3u);
}
