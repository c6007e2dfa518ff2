/*
 * Places circles and boxes in a scene, steps the engine and checks which trigger events and ray
 * hits result. Circle and Box build an object with a collider and a ContactLog, and Events reads
 * that log back, so a test can compare the whole history of an object in order. Contacts change
 * only as the engine steps, so each test steps after moving, disabling or deactivating something
 * and before it looks at the log. Raycasts are asked of the physics world directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Engine.h"

using namespace engine;

namespace {

// Records enter and leave events as "+other" / "-other".
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D* other) override { events.push_back("+" + other->gameObject()->name); }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("-" + other->gameObject()->name); }
};

class Physics2DTest : public ::testing::Test {
protected:
    // The position is set before the collider is added, and radius is the true radius, so two
    // default circles touch when their centres are less than 1 apart.
    GameObject* Circle(const std::string& name, Vec2 at, float radius = 0.5f) {
        GameObject* g = engine.scene().CreateObject(name);
        g->transform().SetPosition({at.x, at.y, 0});
        g->AddComponent<CircleCollider2D>()->radius = radius;
        logs.push_back(g->AddComponent<ContactLog>());
        return g;
    }
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size) {
        GameObject* g = engine.scene().CreateObject(name);
        g->transform().SetPosition({at.x, at.y, 0});
        g->AddComponent<BoxCollider2D>()->size = size;
        logs.push_back(g->AddComponent<ContactLog>());
        return g;
    }
    // Relies on the ContactLog that Circle and Box add, so it suits only objects made by those
    // two.
    static std::vector<std::string>& Events(GameObject* g) { return g->GetComponent<ContactLog>()->events; }
    Engine engine;
    std::vector<ContactLog*> logs;
};

TEST_F(Physics2DTest, TwoMovingTriggersEnterOnceAndLeaveOnce) {
    GameObject* a = Circle("a", {-3, 0});
    GameObject* b = Box("b", {3, 0}, {1, 1});
    // Swim towards each other, pass through, swim apart: one enter, one leave, on both sides.
    for (int i = 0; i < 120; ++i) {
        // The centres start 6 apart and close by 0.1 a round. Each shape reaches 0.5 from its
        // centre, so they meet after about 50 rounds, part after about 70 and end up on swapped
        // sides.
        a->transform().Translate({0.05f, 0, 0});
        b->transform().Translate({-0.05f, 0, 0});
        engine.Step();
    }
    EXPECT_EQ(Events(a), (std::vector<std::string>{"+b", "-b"}));
    EXPECT_EQ(Events(b), (std::vector<std::string>{"+a", "-a"}));
}

TEST_F(Physics2DTest, DeactivatingAnObjectReportsItsLeaves) {
    GameObject* a = Circle("a", {0, 0});
    GameObject* b = Circle("b", {0.5f, 0});
    engine.Step(2);
    ASSERT_EQ(Events(a), (std::vector<std::string>{"+b"}));
    // The circles still overlap, so the leave comes from the deactivation and not from any
    // movement.
    b->SetActive(false);
    engine.Step();
    EXPECT_EQ(Events(a), (std::vector<std::string>{"+b", "-b"}));
    // Coming back is a new enter.
    b->SetActive(true);
    engine.Step(2);
    EXPECT_EQ(Events(a), (std::vector<std::string>{"+b", "-b", "+b"}));
}

TEST_F(Physics2DTest, DisablingTheColliderReportsALeave) {
    GameObject* a = Circle("a", {0, 0});
    GameObject* b = Circle("b", {0.5f, 0});
    engine.Step(2);
    // Only the collider is switched off; the object and its log stay active.
    b->GetComponent<CircleCollider2D>()->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(Events(a), (std::vector<std::string>{"+b", "-b"}));
}

TEST_F(Physics2DTest, RotatedBoxesTouchByTheirTrueShape) {
    GameObject* a = Box("a", {0, 0}, {4, 0.2f});
    GameObject* b = Circle("b", {0, 1.2f}, 0.3f);
    engine.Step(2);
    // The flat box reaches up to y = 0.1 and the circle down to 1.2 - 0.3 = 0.9, so they are clear
    // of each other.
    EXPECT_TRUE(Events(a).empty());
    a->transform().SetRotation(90);  // the long box now stands up through the circle
    engine.Step(2);
    // Upright, the box spans y from -2 to 2 and takes in the circle's centre at 1.2.
    EXPECT_EQ(Events(a), (std::vector<std::string>{"+b"}));
    (void)b;
}

TEST_F(Physics2DTest, RaycastOnANamedLayerIgnoresOthersAndReturnsTheHitPoint) {
    const int zone = 8;
    LayerMask::SetName(zone, "PlayZone");
    GameObject* fish = Circle("fish", {3, 0}, 0.5f);  // on the default layer, nearer
    GameObject* edge = Box("edge", {6, 0}, {1, 10});
    edge->layer = zone;
    (void)fish;
    engine.Step();
    // The mask is looked up by the name given to layer 8 above, and the edge is on that layer. The
    // fish starts at x = 2.5 and would be hit first without the mask.
    RaycastHit2D hit = engine.physics().Raycast({0, 0}, {1, 0}, 100, LayerMask::GetMask({"PlayZone"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), edge);
    // The edge is 1 wide around x = 6, so its near side is at 5.5. The ray starts at 0 with a
    // direction of length 1, so the distance is the same number.
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    // Pointing the other way finds nothing: a ray does not reach behind its origin.
    EXPECT_FALSE(engine.physics().Raycast({0, 0}, {-1, 0}, 100, LayerMask::GetMask({"PlayZone"})));
    EXPECT_FALSE(engine.physics().Raycast({0, 0}, {1, 0}, 4, LayerMask::GetMask({"PlayZone"})))
        << "the edge lies beyond the ray's length";
}

TEST_F(Physics2DTest, IgnoredLayerPairsNeverTouch) {
    GameObject* a = Circle("a", {0, 0});
    GameObject* b = Circle("b", {0.2f, 0});
    a->layer = 3;
    b->layer = 4;
    // The rule has to be in place before the first step, since circles 0.2 apart would touch at
    // once.
    engine.physics().IgnoreLayerCollision(3, 4);
    engine.Step(2);
    EXPECT_TRUE(Events(a).empty());
}

TEST_F(Physics2DTest, ALeaveHandlerThatDeactivatesTheOtherObjectIsSafe) {
    // An eaten fish deactivates itself from inside a contact handler; the next events must not
    // reach freed or inactive components.
    class Eater : public Component {
    public:
        void OnTriggerEnter2D(Collider2D* other) override { other->gameObject()->SetActive(false); }
    };
    // Both neighbours overlap a from the start, so its Eater switches them off one after the other
    // while contacts are still being handled.
    GameObject* a = Circle("a", {0, 0});
    a->AddComponent<Eater>();
    GameObject* b = Circle("b", {0.3f, 0});
    GameObject* c = Circle("c", {-0.3f, 0});
    engine.Step(3);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    const auto& ea = Events(a);
    // Exactly one leave for each neighbour: none lost because it was deactivated in a handler, and
    // none reported again in later steps.
    EXPECT_EQ(std::count(ea.begin(), ea.end(), "-b"), 1);
    EXPECT_EQ(std::count(ea.begin(), ea.end(), "-c"), 1);
}

}  // namespace
