/*
 * Pins down when component hooks run and how objects relate to parents, templates and the scene.
 * Recorder components write each hook they receive to a log shared through gLog; a test acts on
 * objects, steps the engine, then calls Take to compare what was logged since the last call. Awake
 * and OnEnable come at once when a component is added to an active object, while Start waits for a
 * frame and destruction for the frame's end, so the placing of steps between checks matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Engine.h"

using namespace engine;

namespace {

// Points at the running test's log and is null outside SetUp and TearDown. Components are created
// by the engine and cannot be handed the log directly.
std::vector<std::string>* gLog = nullptr;

// Records every hook it receives as "<object>.<Hook>".
class Recorder : public Component {
public:
    int value = 0;
    // Stays -1 until Awake runs, then holds what value was at that moment.
    int valueSeenInAwake = -1;
    void Awake() override {
        valueSeenInAwake = value;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (gLog) gLog->push_back(gameObject()->name + "." + hook);
    }
};

class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    // The fixture's members are destroyed after this, log before engine. Clearing the pointer
    // makes hooks that run while the engine shuts down skip the log instead of writing to a
    // destroyed vector.
    void TearDown() override { gLog = nullptr; }
    // Empties the log as it returns it, so each check sees only the hooks since the previous one.
    // Calling it without using the result discards setup noise.
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(GameObjectTest, HooksRunInEngineOrderAcrossTheFirstFrames) {
    GameObject* a = engine.scene().CreateObject("a");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    // Deactivating runs OnDisable immediately, without waiting for a frame.
    a->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable"}));
    engine.Frame(0.02f);
    EXPECT_TRUE(Take().empty()) << "an inactive object gets no frame hooks";
    Destroy(a);
    // A frame of zero length still carries out pending destruction. OnDisable is not repeated,
    // because the object was already inactive.
    engine.Frame(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDestroy"}));
}

TEST_F(GameObjectTest, DestroyTakesEffectAtFrameEnd) {
    GameObject* a = engine.scene().CreateObject("a");
    a->AddComponent<Recorder>();
    // A Ref turns false once its object is gone, so it can be tested after the frame, when the raw
    // pointer a may no longer be used.
    Ref<GameObject> ref = a->ref();
    engine.Step();
    Take();
    Destroy(a);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(engine.scene().objectCount(), 1);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.scene().objectCount(), 0);
    // The object was still active here, so OnDisable comes before OnDestroy.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(GameObjectTest, DeactivatingAParentDisablesTheWholeSubtreeAndReactivationRestoresIt) {
    GameObject* root = engine.scene().CreateObject("root");
    GameObject* mid = engine.scene().CreateObject("mid", root);
    GameObject* leaf = engine.scene().CreateObject("leaf", mid);
    leaf->AddComponent<Recorder>();
    GameObject* off = engine.scene().CreateObject("off", mid);
    // Switched off before its Recorder is added, so this object stays silent throughout the test.
    off->SetActive(false);
    off->AddComponent<Recorder>();
    Take();
    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // The object's own flag is untouched by its parent; activeInHierarchy combines it with those
    // of the ancestors.
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"leaf.OnDisable"}));
    root->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_FALSE(off->activeInHierarchy()) << "a child that is itself inactive stays inactive";
    // Awake is not repeated on reactivation; only OnEnable is.
    EXPECT_EQ(Take(), (std::vector<std::string>{"leaf.OnEnable"}));
}

TEST_F(GameObjectTest, InstantiateUnderAnInactiveParentWaitsForFirstActivationAfterSpawnerValues) {
    Template t("fish");
    // This initialiser runs for each copy as it is built, so the copy starts with value 1, not the
    // member's default 0.
    t.Add<Recorder>([](Recorder& r) { r.value = 1; });
    GameObject* pool = engine.scene().CreateObject("pool");
    pool->SetActive(false);
    GameObject* copy = Instantiate(t, pool);
    EXPECT_TRUE(Take().empty()) << "no creation step under an inactive parent";
    copy->GetComponent<Recorder>()->value = 7;  // the spawner sets its values
    pool->SetActive(true);
    // Seeing 7 rather than the template's 1 shows that Awake waited for the activation, after the
    // spawner's assignment.
    EXPECT_EQ(copy->GetComponent<Recorder>()->valueSeenInAwake, 7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"fish.Awake", "fish.OnEnable"}));
}

TEST_F(GameObjectTest, InstantiateBuildsTheWholeTreeBeforeAnyHookAndNeverChangesTheTemplate) {
    auto child = std::make_shared<Template>("child");
    child->Add<Recorder>();
    child->position = {1, 0, 0};
    Template t("parent");
    t.Add<Recorder>();
    t.AddChild(child);
    std::string seenChild;
    // A link receives the root of the new copy. Finding the child by name shows that the children
    // are already attached when links run.
    t.links.push_back([&](GameObject& root) { seenChild = root.Find("child") ? "found" : "missing"; });
    GameObject* a = Instantiate(t, nullptr, {5, 5, 0});
    GameObject* b = Instantiate(t, nullptr, {-5, 0, 0});
    EXPECT_EQ(seenChild, "found");
    // Within one copy the parent gets both Awake and OnEnable before the child gets either, and
    // the first copy is finished before the second starts.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable",
                                        "parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
    // The child's template offset of 1 is added to each root's position: 5 + 1 = 6 here and -5 + 1
    // = -4 for the other copy.
    EXPECT_EQ(a->Find("child")->transform().position(), (Vec3{6, 5, 0}));
    EXPECT_EQ(b->Find("child")->transform().position(), (Vec3{-4, 0, 0}));
    // The positions passed to Instantiate belong to the copies, so the template's own position and
    // child list stay as they were.
    EXPECT_EQ(t.position, (Vec3{0, 0, 0}));
    EXPECT_EQ(t.children.size(), 1u);
}

TEST_F(GameObjectTest, InactiveTemplateRootStaysDormant) {
    Template t("dormant");
    t.active = false;
    t.Add<Recorder>();
    GameObject* g = Instantiate(t);
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    g->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dormant.Awake", "dormant.OnEnable"}));
}

TEST_F(GameObjectTest, LookupsByNameTypeChildrenAndParents) {
    GameObject* level = engine.scene().CreateObject("Level 7");
    GameObject* layers = engine.scene().CreateObject("Layers", level);
    GameObject* layer0 = engine.scene().CreateObject("Layer0", layers);
    GameObject* enemies = engine.scene().CreateObject("Enemies", layer0);
    Recorder* r = enemies->AddComponent<Recorder>();
    Recorder* top = level->AddComponent<Recorder>();
    EXPECT_EQ(level->Find("Layers"), layers);
    // A slash steps down one level of direct children at a time.
    EXPECT_EQ(level->Find("Layers/Layer0/Enemies"), enemies);
    EXPECT_EQ(level->Find("Enemies"), nullptr) << "Find looks at direct children only";
    EXPECT_EQ(layers->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(enemies->GetComponentInParent<Recorder>(), r) << "self first";
    // Neither layer0 nor layers has a Recorder, so the search climbs to level.
    EXPECT_EQ(layer0->GetComponentInParent<Recorder>(), top);
    // The object the search starts from counts too: one on level and one on enemies.
    EXPECT_EQ(level->GetComponentsInChildren<Recorder>().size(), 2u);
    enemies->SetActive(false);
    EXPECT_EQ(layers->GetComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects.
    EXPECT_EQ(layers->GetComponentInChildren<Recorder>(true), r);
}

TEST_F(GameObjectTest, ReparentingKeepsWorldPoseAndActiveState) {
    GameObject* p = engine.scene().CreateObject("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 1});
    p->transform().SetRotation(90);
    GameObject* c = engine.scene().CreateObject("c");
    c->transform().SetPosition({10, 4, 0});
    // The world pose is kept by recomputing the local one. The offset (0, 4) turned back by 90
    // degrees is (4, 0), and dividing by the scale of 2 gives local (2, 0).
    c->SetParent(p);
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 4, 1e-4);
    EXPECT_NEAR(c->transform().lossyScale().x, 1, 1e-5);
    Vec3 l = c->transform().localPosition();
    EXPECT_NEAR(l.x, 2, 1e-4) << "4 units up in a parent turned 90 degrees and scaled 2 is local x 2";
    EXPECT_NEAR(l.y, 0, 1e-4);
    p->SetActive(false);
    GameObject* other = engine.scene().CreateObject("other");
    c->SetParent(other);
    // Only the old parent was inactive. The object's own flag never changed, so moving it under an
    // active parent makes it active again.
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(GameObjectTest, MirroredScaleFlipsChildrenAndRotation) {
    GameObject* fish = engine.scene().CreateObject("fish");
    fish->transform().SetLocalScale({-1, 1, 1});
    GameObject* mouth = engine.scene().CreateObject("mouth", fish);
    mouth->transform().SetLocalPosition({0.5f, 0, 0});
    mouth->transform().SetLocalRotation(30);
    // The parent's x scale of -1 negates both the child's x offset and its turning direction: 0.5
    // becomes -0.5 and 30 degrees becomes -30.
    EXPECT_NEAR(mouth->transform().position().x, -0.5f, 1e-5);
    EXPECT_NEAR(mouth->transform().rotation(), -30, 1e-4);
    // Setting a world rotation undoes the mirror, so -10 is stored locally as 10.
    mouth->transform().SetRotation(-10);
    EXPECT_NEAR(mouth->transform().localRotation(), 10, 1e-4);
}

TEST_F(GameObjectTest, DisablingAComponentOnlyStopsItsOwnHooks) {
    GameObject* a = engine.scene().CreateObject("a");
    Recorder* r = a->AddComponent<Recorder>();
    // Gets Start out of the way before the component is disabled.
    engine.Step();
    Take();
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable"}));
    engine.Step();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    engine.Step();
    auto got = Take();
    // Stops the test here if nothing was logged, since front() on an empty vector is undefined.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "a.OnEnable");
}

TEST_F(GameObjectTest, SceneFindsByNameTagAndType) {
    GameObject* cam = engine.scene().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    GameObject* z = engine.scene().CreateObject("zone");
    z->tag = "CameraZone";
    z->AddComponent<Recorder>();
    EXPECT_EQ(engine.scene().Find("Main Camera"), cam);
    EXPECT_EQ(engine.scene().FindWithTag("CameraZone"), z);
    EXPECT_NE(engine.scene().FindObjectOfType<Recorder>(), nullptr);
    // Tag and type lookups skip inactive objects unless, as in the last check, true is passed.
    z->SetActive(false);
    EXPECT_EQ(engine.scene().FindWithTag("CameraZone"), nullptr);
    EXPECT_EQ(engine.scene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine.scene().FindObjectOfType<Recorder>(true), nullptr);
}

}  // namespace
