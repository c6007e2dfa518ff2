/*
 * Checks the component that turns an attack state into a skeleton animation. SetState picks the
 * animation and its speed and fires listeners; the end of that animation brings the state back to
 * idle, and events inside an animation are passed by name to a list of actions. Tests either let
 * the engine run for a while or call the completion and event handlers directly, which separates
 * the rules from the timing. Each test builds its own world, so nothing carries over between them.
 */
#include "game/enemies/BaseAnimSpine.h"

#include <gtest/gtest.h>

#include "EnemyTestWorld.h"
#include "engine/anim/SkeletonAnimation.h"

namespace reefbite {
namespace {

using test::EnemyWorld;

// Plain pointers into a world: the holder doesn't delete them and must not use them after that
// EnemyWorld is gone.
struct Body {
    engine::GameObject* object;
    BaseAnimSpine* anim;
};

Body MakeBody(EnemyWorld& w) {
    // A copy of the shared fish body without a parent, so a test can change it without touching
    // the original.
    engine::GameObject* g = engine::Instantiate(*w.fishBody, nullptr);
    return {g, g->GetComponent<BaseAnimSpine>()};
}

TEST(BaseAnimSpine, AttackStartsOnceAndReturnsToLoopingIdleWhenItsAnimationCompletes) {
    EnemyWorld w;
    Body b = MakeBody(w);
    int started = 0;
    b.anim->onStartAttack.AddListener([&] { ++started; });
    w.engine.Step(1);
    b.anim->SetState(AttackState::Attack, false);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(b.anim->CheckAttack());
    w.Seconds(0.6);  // the 0.5 s attack at speed 2 is long over
    EXPECT_EQ(b.anim->GetState(), AttackState::Idle);
    auto* entry = b.anim->GetSkelektonAnim()->state()->GetCurrent(b.anim->animLayer);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationName(), "idle");
    EXPECT_TRUE(entry->loop);
    // The return to idle must not count as another start of an attack.
    EXPECT_EQ(started, 1);
}

TEST(BaseAnimSpine, CompletionOfAnotherAnimationKeepsTheAttackState) {
    EnemyWorld w;
    Body b = MakeBody(w);
    w.engine.Step(1);
    b.anim->SetState(AttackState::Attack, false);
    // An animation that was cut off may report its end late; if that ended the current state, the
    // attack would stop too early. A state therefore ends only on the animation that belongs to
    // it, as the hit case shows next.
    b.anim->OnAnimationComplete("move");
    EXPECT_EQ(b.anim->GetState(), AttackState::Attack);
    b.anim->SetState(AttackState::Hit, false);
    b.anim->OnAnimationComplete("attack");
    EXPECT_EQ(b.anim->GetState(), AttackState::Hit);
    b.anim->OnAnimationComplete("hit");
    EXPECT_EQ(b.anim->GetState(), AttackState::Idle);
}

TEST(BaseAnimSpine, StatesPlayTheirAnimationsAtTheirSpeeds) {
    struct Case {
        AttackState state;
        const char* anim;
        float speed;
        int onAttack;
    };
    // Despite its name, onAttack stays silent for Attack and fires for Skill and Hit. Move and
    // Attack run at double speed.
    const Case cases[] = {{AttackState::Move, "move", 2, 0},
                          {AttackState::Idle, "idle", 1, 0},
                          {AttackState::Attack, "attack", 2, 0},
                          {AttackState::Skill, "skill", 1, 1},
                          {AttackState::Hit, "hit", 1, 1}};
    for (const Case& c : cases) {
        // A new world per case keeps the previous state's animation and listener count out of the
        // result.
        EnemyWorld w;
        Body b = MakeBody(w);
        int onAttack = 0;
        b.anim->onAttack.AddListener([&] { ++onAttack; });
        b.anim->SetState(c.state, true);
        auto* entry = b.anim->GetSkelektonAnim()->state()->GetCurrent(b.anim->animLayer);
        ASSERT_NE(entry, nullptr) << c.anim;
        EXPECT_EQ(entry->animationName(), c.anim);
        EXPECT_FLOAT_EQ(entry->timeScale, c.speed) << c.anim;
        EXPECT_EQ(onAttack, c.onAttack) << c.anim;
    }
}

TEST(BaseAnimSpine, NoneAndAMissingSkeletonPlayNothing) {
    EnemyWorld w;
    Body b = MakeBody(w);
    b.anim->SetState(AttackState::Move, true);
    // None doesn't clear the track: the move animation simply goes on.
    b.anim->SetState(AttackState::None, true);
    EXPECT_EQ(b.anim->GetSkelektonAnim()->state()->GetCurrent(0)->animationName(), "move");

    engine::GameObject* bare = w.engine.scene().CreateObject("Bare");
    auto* anim = bare->AddComponent<BaseAnimSpine>();
    // Without a skeleton the state isn't even stored, so it stays None; otherwise it would wait
    // for a completion that can't come.
    anim->SetState(AttackState::Attack, false);
    anim->SetSortingLayerView(3);
    EXPECT_EQ(anim->GetState(), AttackState::None);
    EXPECT_EQ(anim->GetNumberSkinInData(), 0);
}

TEST(BaseAnimSpine, AnEventNamedTwiceInvokesBothEntriesInListOrder) {
    EnemyWorld w;
    Body b = MakeBody(w);
    std::string order;
    // Entries are filled in the order 1, 2, 0, so the result "01" shows that the position in the
    // list decides, not the order of adding listeners.
    b.anim->listAnimEventAction.resize(3);
    b.anim->listAnimEventAction[1].animEvent = "attack";
    b.anim->listAnimEventAction[1].action.AddListener([&] { order += "1"; });
    b.anim->listAnimEventAction[2].animEvent = "Attack";  // names compare exactly
    b.anim->listAnimEventAction[2].action.AddListener([&] { order += "x"; });
    b.anim->listAnimEventAction[0].animEvent = "attack";
    b.anim->listAnimEventAction[0].action.AddListener([&] { order += "0"; });
    b.anim->HandleSpineEvent("attack");
    EXPECT_EQ(order, "01");
}

TEST(BaseAnimSpine, TheAttackAnimationFiresTheBiteOncePerAttack) {
    EnemyWorld w;
    Body b = MakeBody(w);
    int bites = 0;
    b.anim->listAnimEventAction.resize(2);
    b.anim->listAnimEventAction[1].animEvent = "attack";
    b.anim->listAnimEventAction[1].action.AddListener([&] { ++bites; });
    w.engine.Step(1);
    b.anim->SetState(AttackState::Attack, false);
    // At double speed the 0.5 s attack ends after 0.25 s, so most of this time is looping idle.
    w.Seconds(2);  // back to idle long before: no further bites
    EXPECT_EQ(bites, 1);
    b.anim->SetState(AttackState::Attack, false);
    w.Seconds(1);
    EXPECT_EQ(bites, 2);
}

TEST(BaseAnimSpine, InitTwiceWiresTheEnemyBiteOnce) {
    EnemyWorld w;
    Enemy* e = w.SpawnEnemy(20);
    e->Init();
    ASSERT_NE(e->baseAnim, nullptr);
    e->baseAnim->Init();
    e->baseAnim->Init();
    const auto& bite = e->baseAnim->listAnimEventAction[0];
    EXPECT_EQ(bite.animEvent, "attack");
    // Adding the listeners again on each Init would give more than two, and one bite would then
    // eat several times.
    EXPECT_EQ(bite.action.listenerCount(), 2);  // EatEnemy, then EatPlayer
    EXPECT_EQ(e->baseAnim->GetState(), AttackState::Idle);
}

TEST(BaseAnimSpine, SkinsAreChosenByLevelNumber) {
    EnemyWorld w;
    Body b = MakeBody(w);
    // The count includes the default skin besides the numbered ones.
    EXPECT_EQ(b.anim->GetNumberSkinInData(), 4);
    b.anim->SetNewSkinSkeelekton(2);
    auto* skin = b.anim->GetSkelektonAnim()->skeleton()->skin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name, "2");
}

TEST(BaseAnimSpine, SkeletonLayerMovesEveryRendererBetweenDefaultAndPlayer) {
    EnemyWorld w;
    Body b = MakeBody(w);
    auto* renderer = b.anim->GetSkelektonAnim();
    b.anim->SetSkeletonLayer(1);
    EXPECT_EQ(renderer->sortingLayerName(), "Player");
    // A number other than 0 or 1 is ignored. Starting from "Player" makes this visible, as a
    // fallback to the default layer would change the name.
    b.anim->SetSkeletonLayer(7);
    EXPECT_EQ(renderer->sortingLayerName(), "Player");
    b.anim->SetSkeletonLayer(0);
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
}

}  // namespace
}  // namespace reefbite
