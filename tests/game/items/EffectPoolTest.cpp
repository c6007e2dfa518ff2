// The scene's effect pools: they lend what they made when the scene started and nothing more, and
// their effects end by themselves after 2.5 s of game time.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Engine.h"
#include "engine/time/Time.h"
#include "game/items/EffectPools.h"
#include "game/items/PoolingBlast.h"
#include "game/items/PoolingFishSoul.h"
#include "game/items/PoolingPoint.h"
#include "game/items/PoolingRipples.h"
#include "game/items/PoolingVfxEat.h"

namespace reefbite {
namespace {

using engine::GameObject;

// Each test builds its own world, so effects lent or left running in one test do not carry over to
// the next. Frames are rounded to the nearest whole one: 1.1 s becomes 66 steps of 1/60 s.
struct PoolWorld {
    engine::Engine engine;
    GameObject* root = nullptr;
    explicit PoolWorld(EffectPoolSizes sizes = {}) { root = EffectPools::Create(engine.scene(), sizes); }
    void Seconds(double s) { engine.Step(static_cast<int>(s * 60 + 0.5)); }
    /// Every object under the pools, counted.
    int Objects() const { return Count(root); }
    // The object itself counts as 1 before its children are added, so the total includes the root.
    static int Count(GameObject* g) {
        int n = 1;
        for (int i = 0; i < g->childCount(); ++i) n += Count(g->GetChild(i));
        return n;
    }
};

/// Takes effects from `lend` and activates them until it has none.
template <class F>
std::vector<GameObject*> LendAll(F lend) {
    std::vector<GameObject*> out;
    // Activation comes before the next request because an inactive effect counts as free; without
    // it the same one could be lent again. The cap of 100 keeps a pool that never runs out from
    // looping forever, and the object fetched after the hundredth is dropped without being
    // activated.
    for (GameObject* g = lend(); g && out.size() < 100; g = lend()) {
        g->SetActive(true);
        out.push_back(g);
    }
    return out;
}

// Small, mostly different sizes show that each pool follows its own setting. The slash row expects
// 2 as well, although no slash size is set here.
TEST(EffectPools, EveryPoolPublishesItselfAndLendsOnlyWhatItMade) {
    EffectPoolSizes sizes;
    sizes.eat = 2;
    sizes.fishSoul = 3;
    sizes.point = 2;
    sizes.ripple = 1;
    sizes.blast = 2;
    PoolWorld w(sizes);
    const int objects = w.Objects();
    ASSERT_NE(PoolingVfxEat::instance, nullptr);
    const struct {
        const char* pool;
        std::function<GameObject*()> lend;
        size_t size;
    } pools[] = {
        {"eat", [] { return PoolingVfxEat::instance->GetPooledVfx(); }, 2},
        {"soul", [] { return PoolingFishSoul::instance->GetPooledFishSoul(); }, 3},
        {"point", [] { return PoolingPoint::instance->GetPooledPoint(); }, 2},
        {"slash", [] { return PoolingPoint::instance->GetPooledSlash(); }, 2},
        {"ripple", [] { return PoolingRipples::instance->GetPooledRipple(); }, 1},
        {"blast", [] { return PoolingBlast::instance->GetPooledBlast(); }, 2},
    };
    for (const auto& p : pools) {
        SCOPED_TRACE(p.pool);
        const std::vector<GameObject*> lent = LendAll(p.lend);
        EXPECT_EQ(lent.size(), p.size);
        EXPECT_EQ(p.lend(), nullptr) << "an exhausted pool answers none";
    }
    // One second is shorter than the 2.5 s an effect lasts, so the lent effects are still playing
    // when the objects are counted again.
    w.Seconds(1);
    EXPECT_EQ(w.Objects(), objects) << "nothing is created while the effects play";
}

TEST(EffectPools, TheFightCloudIsOneObjectApart) {
    PoolWorld w;
    GameObject* cloud = PoolingVfxEat::instance->GetVfxFight();
    ASSERT_NE(cloud, nullptr);
    EXPECT_FALSE(cloud->activeSelf());
    for (GameObject* g : LendAll([] { return PoolingVfxEat::instance->GetPooledVfx(); })) EXPECT_NE(g, cloud);
    cloud->SetActive(true);
    // Five seconds is twice the life of a pooled effect, so a cloud on the same timer would be off
    // by now.
    w.Seconds(5);
    EXPECT_TRUE(cloud->activeSelf()) << "the fight hides its cloud itself";
}

TEST(EffectPools, EffectsReturnToTheirPool2Point5SecondsOfGameTimeAfterEachActivation) {
    const struct {
        float timeScale;
        // Wall-clock seconds on either side of the end. At scale 0.2 the 2.5 game seconds take 2.5
        // / 0.2 = 12.5 s, hence 12.3 and 12.7.
        double stillOn, off;
    } cases[] = {{1, 2.4, 2.6}, {0.2f, 12.3, 12.7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        PoolWorld w;
        // As the game's slow motion does: time scale and physics step together.
        engine::Time::Current().timeScale = c.timeScale;
        engine::Time::Current().fixedDeltaTime = 0.02f * c.timeScale;
        std::vector<GameObject*> lent = LendAll([] { return PoolingVfxEat::instance->GetPooledVfx(); });
        ASSERT_FALSE(lent.empty());
        w.Seconds(c.stillOn);
        EXPECT_TRUE(lent[0]->activeSelf());
        EXPECT_EQ(PoolingVfxEat::instance->GetPooledVfx(), nullptr);
        // Steps just the remainder, since the world has already run for stillOn seconds.
        w.Seconds(c.off - c.stillOn);
        EXPECT_FALSE(lent[0]->activeSelf());
        EXPECT_NE(PoolingVfxEat::instance->GetPooledVfx(), nullptr) << "free again";
    }
}

// The first timer ends at 2.5 s, so the effect is off at 1.5 + 1.1 = 2.6 s; one restarted at 1.5 s
// would have kept it on until 4.0 s. The last check also catches a leftover second timer, which
// would end the new run after 1.4 s.
TEST(EffectPools, ActivatingAnEffectInUseStartsNoSecondTimer) {
    PoolWorld w;
    GameObject* soul = PoolingFishSoul::instance->GetPooledFishSoul();
    soul->SetActive(true);
    w.Seconds(1.5);
    soul->SetActive(true);
    w.Seconds(1.1);
    EXPECT_FALSE(soul->activeSelf()) << "the first activation's timer ends it";
    // Lent again, it gets a full 2.5 s.
    soul->SetActive(true);
    w.Seconds(2.4);
    EXPECT_TRUE(soul->activeSelf());
}

}  // namespace
}  // namespace reefbite
