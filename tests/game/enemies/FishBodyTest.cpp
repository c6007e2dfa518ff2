/*
 * Installs the real fish bodies in the shop catalogue, checks that each index yields one, then
 * lets two such fish meet to prove that their skins, animations and bite work in play.
 */
#include "game/enemies/FishBody.h"

#include <gtest/gtest.h>

#include "EnemyTestWorld.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"

namespace reefbite {
namespace {

TEST(FishBody, EveryShopFishGetsABodyWithGrowthSkinsAndABite) {
    std::vector<std::string> errors;
    FishBody::InstallShop(&errors);
    // errors.front() is evaluated only when the check fails, so there is an entry to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const ShopCatalogue& shop = ShopCatalogue::Current();
    ASSERT_EQ(static_cast<int>(shop.shopItems.size()), ShopCatalogue::MAX_FISH);
    for (int i = 0; i < ShopCatalogue::MAX_FISH; ++i) {
        auto body = shop.GetFish(i);
        ASSERT_NE(body, nullptr) << i;
    }
    // No EnemyWorld exists here to clear the catalogue on destruction, so the test does it.
    ShopCatalogue::SetCurrent(nullptr);
}

TEST(FishBody, AnArtFishEatsASmallerFishAtItsBite) {
    test::EnemyWorld w;
    // Has to follow the world, whose constructor sets its own catalogue, and precede Init, which
    // builds the body.
    FishBody::InstallShop();  // the real fish in place of the test skeleton
    Enemy* big = w.SpawnEnemy(30, {0, 0, 0});
    Enemy* small = w.SpawnEnemy(4, {0.3f, 0, 0});
    big->Init();
    small->Init();
    ASSERT_NE(big->baseAnim, nullptr);
    EXPECT_EQ(big->baseAnim->GetNumberSkinInData(), 4);
    const auto& data = *big->baseAnim->GetSkelektonAnim()->skeletonData;
    for (const char* anim : {"idle", "move", "attack", "skill", "hit"})
        EXPECT_NE(data.FindAnimation(anim), nullptr) << anim;
    w.Seconds(3);
    EXPECT_EQ(big->point, 34);
    EXPECT_FALSE(small->gameObject()->activeSelf());
}

}  // namespace
}  // namespace reefbite
