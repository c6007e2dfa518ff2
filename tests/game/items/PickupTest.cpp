// Boosts, decreases and pearls: what eating them does to the player's points and the level's pearls,
// their labels, their mutant variants, and taps on them.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/TextLabel.h"
#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"
#include "game/items/ItemTemplates.h"
#include "game/items/PearlItem.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerWorld.h"

namespace reefbite::testing {
namespace {

/// A pickup as a level file would place it: a boost or a decrease of one type and coefficient.
struct Pickup {
    bool boost = true;
    BoostType boostType = BoostType::Multiply;
    DecreaseType decreaseType = DecreaseType::Divide;
    int coef = 2;
    ItemEffect effect = ItemEffect::Normal;
};

// The empty braces fill the type that a boost does not use, and the effect left out falls back to
// Normal, so these four helpers make pickups that are not left to chance.
Pickup Mul(int c) {
    return {true, BoostType::Multiply, {}, c};
}
Pickup Add(int c) {
    return {true, BoostType::Add, {}, c};
}
Pickup Div(int c) {
    return {false, {}, DecreaseType::Divide, c};
}
Pickup Sub(int c) {
    return {false, {}, DecreaseType::Subtract, c};
}

std::string Describe(const Pickup& p) {
    const std::string type = p.boost ? ToString(p.boostType) : ToString(p.decreaseType);
    return type + " " + std::to_string(p.coef);
}

// Runs the pickups against a player that starts with 10 points. Tests either call Eat for the
// arithmetic alone or Touch for the whole path through physics and bite.
class Pickups : public ::testing::Test {
protected:
    explicit Pickups(const char* fixture = "items_move.json") : world(LoadFixture(fixture)) {
        world.WaitForPlay();
    }
    PlayerController& player() { return *world.player(); }

    /// A new pickup, far from the player, created at once.
    engine::GameObject* Place(const Pickup& p) {
        // Goes through the same kind of template for both sorts of pickup. The fields must be set
        // before the template is made, as it is built from this data.
        std::shared_ptr<engine::Template> t;
        if (p.boost) {
            BoostData d;
            d.boostType = p.boostType;
            d.coef = p.coef;
            d.effect = p.effect;
            t = ItemTemplates::Boost(d);
        } else {
            DecreaseData d;
            d.decreaseType = p.decreaseType;
            d.coef = p.coef;
            d.effect = p.effect;
            t = ItemTemplates::Decrease(d);
        }
        // The distance keeps the new item from being touched by accident, so nothing changes the
        // points until a test eats it.
        return engine::Instantiate(*t, nullptr, {9, 6, 0});
    }
    /// Eats `g` as the bite does.
    void Eat(engine::GameObject* g) {
        // A pickup carries one of the two components, so one of these lines does the work and the
        // other finds null and is skipped.
        if (auto* b = g->GetComponent<BoostItem>()) b->GetPoint(&player());
        if (auto* d = g->GetComponent<DecreaseItem>()) d->GetPoint(&player());
    }
    template <class T>
    T* Placed(const std::string& id) {
        // Includes inactive objects and matches on the level file's id, so the result is null when
        // no item of type T has that id.
        for (T* item : world.game->level->GetComponentsInChildren<T>(true))
            if (auto* e = item->template GetComponent<LevelEntity>(); e && e->id == id) return item;
        return nullptr;
    }
    /// Moves a placed object onto the player fish, so they touch at the next physics step.
    void Touch(engine::Component* c) { c->transform().SetPosition(player().transform().position()); }
    template <class F>
    bool RunUntil(F done, float seconds = 3) {
        // Counts 60 frames to a second, so the default of 3 allows 180 steps. The condition is
        // tested before each step, and an already true one costs no frame; it is called once more
        // for the result, so it must bear repeated calls.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) world.engine.Step(1);
        return done();
    }

    PlayerWorld world;
};

TEST_F(Pickups, NormalPickupsChangeThePointsByTheirTypeAndStopAtTheLargestValue) {
    // Products and sums that would pass INT_MAX stop there: INT_MAX / 2 times 3 does not wrap to a
    // negative number. Division drops the remainder, so 10 / 3 gives 3. Taking 9 from 10 leaves 1,
    // which the fish survives.
    const struct {
        Pickup pickup;
        int before, after;
    } cases[] = {
        {Mul(3), 10, 30},
        {Add(5), 10, 15},
        {Mul(2), INT_MAX - 1, INT_MAX},
        {Add(100), INT_MAX - 50, INT_MAX},
        {Mul(3), INT_MAX / 2, INT_MAX},
        {Div(3), 10, 3},
        {Div(1), 10, 10},
        {Sub(9), 10, 1},
        {Sub(4), 10, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.pickup) + " at " + std::to_string(c.before));
        // Sets the starting points afresh for each case, since all the cases share one player and
        // the previous one has changed its points.
        player().SetPoint(c.before, 0, false, SetPointType::None);
        engine::GameObject* item = Place(c.pickup);
        Eat(item);
        EXPECT_EQ(player().point, c.after);
        EXPECT_FALSE(item->activeSelf()) << "an eaten item is gone";
        EXPECT_FALSE(world.canvas->dialogLose());
    }
}

TEST_F(Pickups, AMultiplyBoostTestsTheWinAndShowsTheNewPointsOnTheLabel) {
    // The mode is set on both the level manager and the game so that the two agree, and the target
    // of 25 lies between the 10 points before and the 30 after: only the boost can reach it.
    world.game->levelManage->miniMode = MiniMode::Classic2;
    world.game->miniMode = MiniMode::Classic2;
    world.game->levelManage->targetPoint = 25;
    Eat(Place(Mul(3)));
    EXPECT_EQ(player().point, 30);
    EXPECT_TRUE(world.game->isWin());
    // The label catches up after the points, so its text is read half a second later.
    world.Seconds(0.5f);
    EXPECT_EQ(player().GetTextPointText(), "30");
}

// A lost run cannot be taken up again for the next case, so each pickup gets its own world.
// Against 10 points the cases sit at the edge and beyond it: Sub(10) leaves 0, and Div(10) ends
// the run too, although 10 / 10 is 1. The mutant one must lose at once, without a mutation to wait
// for.
TEST(PickupDeath, ADecreaseThatTakesTooMuchEndsTheRun) {
    for (const Pickup& p : {Div(10), Div(12), Sub(10), Sub(11),
                            Pickup{false, {}, DecreaseType::Subtract, 40, ItemEffect::Mutant}}) {
        SCOPED_TRACE(Describe(p));
        PlayerWorld world(LoadFixture("items_move.json"));
        world.WaitForPlay();
        PlayerController& player = *world.player();
        DecreaseData d;
        d.decreaseType = p.decreaseType;
        d.coef = p.coef;
        d.effect = p.effect;
        engine::GameObject* item = engine::Instantiate(*ItemTemplates::Decrease(d), nullptr, {9, 6, 0});
        item->GetComponent<DecreaseItem>()->GetPoint(&player);
        EXPECT_TRUE(world.canvas->dialogLose());
        EXPECT_FALSE(player.gameObject()->activeSelf());
        // The losing decrease is not subtracted first: the fish keeps the points it had when it
        // met the item.
        EXPECT_EQ(player.point, 10);
        EXPECT_FALSE(item->activeSelf());
    }
}

TEST_F(Pickups, LabelsShowTheCoefficientAfterItsCorrection) {
    // Negative coefficients become 1 for both kinds. Zero is kept for a boost, where it is a
    // deadly item, but becomes 1 for a decrease, which also rules out a division by zero.
    const struct {
        Pickup pickup;
        const char* label;
        int coef;
    } cases[] = {
        {Mul(3), "x 3", 3},    {Add(40), "+ 40", 40}, {Mul(0), "x 0", 0},
        {Add(0), "+ 0", 0},    {Mul(-3), "x 1", 1},   {Div(3), "1 / 3", 3},
        {Sub(20), "- 20", 20}, {Div(0), "1 / 1", 1},  {Sub(-5), "- 1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.pickup));
        engine::GameObject* g = Place(c.pickup);
        engine::TextLabel* label = g->Find("TextCoef")->GetComponent<engine::TextLabel>();
        EXPECT_EQ(label->text, c.label);
        // The label and the stored coefficient are checked apart, because a corrected label over
        // an uncorrected value would show one thing and do another.
        const int coef = c.pickup.boost ? g->GetComponent<BoostItem>()->GetCoef()
                                        : g->GetComponent<DecreaseItem>()->GetCoef();
        EXPECT_EQ(coef, c.coef);
    }
}

// A zero multiplier kills the fish by the hunger death, and the points stay at 10 instead of being
// multiplied down to 0.
TEST_F(Pickups, AZeroBoostKillsTheFish) {
    Eat(Place(Mul(0)));
    EXPECT_TRUE(world.canvas->animHungerDead());
    EXPECT_EQ(player().point, 10);
}

TEST_F(Pickups, ItemsLeftToChanceBecomeMutantsAtTheirOwnRates) {
    // A fixed seed makes the draws, and so the result, the same on each run.
    engine::Random::InitState(99);
    const int n = 1500;
    int boostMutants = 0, decreaseMutants = 0;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* b = Place({true, BoostType::Add, {}, 1, ItemEffect::Random});
        engine::GameObject* d = Place({false, {}, DecreaseType::Subtract, 1, ItemEffect::Random});
        const ItemEffect be = b->GetComponent<BoostItem>()->effect;
        const ItemEffect de = d->GetComponent<DecreaseItem>()->effect;
        // The choice is made when the item is created: by now Random must have been replaced by a
        // definite effect.
        ASSERT_NE(be, ItemEffect::Random);
        ASSERT_NE(de, ItemEffect::Random);
        boostMutants += be == ItemEffect::Mutant;
        decreaseMutants += de == ItemEffect::Mutant;
        // Removes the pair at once, so that 3000 pickups do not pile up in the world.
        engine::Destroy(b);
        engine::Destroy(d);
    }
    // Out of 1500 items, about 45 boosts and 225 decreases should be mutants. The tolerances
    // accept 23 to 67 boosts and 180 to 270 decreases, ranges that do not overlap, so swapped
    // rates would fail.
    EXPECT_NEAR(boostMutants / double(n), 0.03, 0.015);
    EXPECT_NEAR(decreaseMutants / double(n), 0.15, 0.03);
}

TEST_F(Pickups, AnItemStillLeftToChanceChangesNothing) {
    engine::GameObject* g = Place(Mul(3));
    // Creation has already settled the effect, so Random is put back by hand to reach this state.
    // The item is still used up, although it gives nothing.
    g->GetComponent<BoostItem>()->effect = ItemEffect::Random;
    Eat(g);
    EXPECT_EQ(player().point, 10);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(Pickups, MutantPickupsChangeThePointsThroughTheMutation) {
    // Starting from 10 each time: 10 x 2 = 20, 10 + 7 = 17, 10 / 2 = 5 and 10 - 4 = 6, the same
    // arithmetic as for normal pickups.
    const struct {
        Pickup pickup;
        int after;
    } cases[] = {
        {{true, BoostType::Multiply, {}, 2, ItemEffect::Mutant}, 20},
        {{true, BoostType::Add, {}, 7, ItemEffect::Mutant}, 17},
        {{false, {}, DecreaseType::Divide, 2, ItemEffect::Mutant}, 5},
        {{false, {}, DecreaseType::Subtract, 4, ItemEffect::Mutant}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.pickup));
        player().SetPoint(10, 0, false, SetPointType::None);
        engine::GameObject* g = Place(c.pickup);
        Eat(g);
        EXPECT_FALSE(world.game->isPlay()) << "the mutation holds the play";
        EXPECT_TRUE(player().isStop);
        // The points are read after play resumes, since the mutation applies them on its way. The
        // wait also keeps the next case from starting while this mutation still holds the player.
        ASSERT_TRUE(RunUntil([&] { return world.game->isPlay(); }, 6));
        EXPECT_EQ(player().point, c.after);
        EXPECT_FALSE(g->activeSelf());
    }
}

TEST_F(Pickups, TouchingABoostEatsItAtTheBite) {
    BoostItem* boost = Placed<BoostItem>("mul3");
    ASSERT_NE(boost, nullptr);
    Touch(boost);
    // Contact alone does not finish the meal: the boost stays active until the bite, so the test
    // waits for it to vanish before reading 10 x 3 = 30.
    ASSERT_TRUE(RunUntil([&] { return !boost->gameObject()->activeSelf(); }));
    EXPECT_EQ(player().point, 30);
    EXPECT_FALSE(player().boost) << "the eaten boost is forgotten";
    world.Seconds(0.5f);
    EXPECT_EQ(player().GetTextPointText(), "30");
}

TEST_F(Pickups, TouchingTwoPickupsAtOnceEatsBoth) {
    BoostItem* boost = Placed<BoostItem>("mul3");
    DecreaseItem* sub = Placed<DecreaseItem>("sub4");
    Touch(boost);
    // A few steps let physics report the first contact, which fixes the order. If both items
    // arrived together, either could become the pending one.
    world.engine.Step(3);  // the boost is touched and waits for the bite
    ASSERT_TRUE(player().boost);
    Touch(sub);
    ASSERT_TRUE(
        RunUntil([&] { return !boost->gameObject()->activeSelf() && !sub->gameObject()->activeSelf(); }));
    // The second contact, while the boost is pending, goes at once; the boost follows at the bite.
    EXPECT_EQ(player().point, 18);
}

TEST_F(Pickups, TouchingAPearlAddsItToTheLevelsExtraPearls) {
    PearlItem* pearl = Placed<PearlItem>("p3");
    ASSERT_NE(pearl, nullptr);
    // Compared with the value before, so the test does not depend on the level starting with no
    // extra pearls.
    const int before = world.game->levelManage->extraPearl;
    Touch(pearl);
    ASSERT_TRUE(RunUntil([&] { return !pearl->gameObject()->activeSelf(); }));
    EXPECT_EQ(world.game->levelManage->extraPearl, before + 3);
    EXPECT_EQ(player().point, 10);
}

TEST(PearlLevel, TheLastPearlWinsAndItsWorthIsPaidWithTheReward) {
    PlayerWorld world(LoadFixture("items_pearl.json"));
    world.WaitForPlay();
    PearlItem* pearl = world.game->levelManage->pearlParent->GetComponentInChildren<PearlItem>();
    ASSERT_NE(pearl, nullptr);
    EXPECT_EQ(pearl->textPearl->text, "4");
    // Read before the pearl is eaten, because winning adds the pearl's 4 to this same field.
    const int reward = world.game->levelPearl;
    pearl->transform().SetPosition(world.player()->transform().position());
    // Gives the bite and the win sequence up to 600 frames, and stops as soon as the dialog shows.
    for (int i = 0; i < 600 && !world.canvas->dialogWin(); ++i) world.engine.Step(1);
    ASSERT_TRUE(world.canvas->dialogWin());
    EXPECT_EQ(world.game->levelPearl, reward + 4);
}

TEST_F(Pickups, ATapOnAnItemInAMoveLevelDoesNothing) {
    BoostItem* boost = Placed<BoostItem>("mul3");
    const engine::Vec3 before = player().position;
    // OnTap is called directly, so the test does not depend on the camera or on hitting the item
    // on screen.
    boost->OnTap();
    world.Seconds(0.5f);
    EXPECT_EQ(player().position, before);
    EXPECT_EQ(player().point, 10);
}

// The same helpers on a level where the fish waits for taps, with its items spread over layers.
class StayPickups : public Pickups {
protected:
    StayPickups() : Pickups("items_stay.json") {}
};

TEST_F(StayPickups, ATapSendsTheFishToAnItemOfTheOpenLayerAndShowsTheLimitBeyondIt) {
    BoostItem* far = Placed<BoostItem>("far");
    BoostItem* near = Placed<BoostItem>("near");
    ASSERT_EQ(far->GetLayer(), 1);
    ASSERT_EQ(near->GetLayer(), 0);
    // The far item is on layer 1, not yet open, so the tap raises the notice and sends the fish
    // nowhere. The order matters: the next tap must also take the notice down.
    far->OnTap();
    EXPECT_TRUE(world.canvas->noticeTapFish()) << "the limit notice";
    near->OnTap();
    EXPECT_FALSE(world.canvas->noticeTapFish());
    ASSERT_TRUE(RunUntil([&] { return !near->gameObject()->activeSelf(); }));
    EXPECT_EQ(player().point, 15);
}

}  // namespace
}  // namespace reefbite::testing
