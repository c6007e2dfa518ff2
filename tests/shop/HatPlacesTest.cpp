// Where hats sit: one table (ScriptableDataHats) of a hat's place on each fish, read past its ends
// with the catalogue's error text, and the place every hat is put from: the play body's seat, the
// worn hats of the shop catalogue and the shop and home icons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ScriptableDataHats.h"
#include "data/ShopCatalogue.h"
#include "engine/anim/BoneFollower.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/platform/Engine.h"
#include "game/enemies/FishBody.h"
#include "ui/FishIcon.h"

namespace reefbite {
namespace {

std::shared_ptr<engine::Template> Place(float x, float y) {
    auto t = std::make_shared<engine::Template>("place");
    t->position = {x, y, 0};
    return t;
}

// Each lookup goes through two indexes, the fish and then the hat, and either can miss. A found
// place must log nothing, and a miss must return null and log one line that carries both numbers.
TEST(HatPlaces, LookupsPastEitherTableLogTheCatalogueTextAndGiveNothing) {
    ScriptableDataHats hats;
    hats.fishes.resize(2);
    // Fish 0 keeps an empty hat list, so 0/0 misses on the hat index, while 2/0 misses on the fish
    // index.
    hats.fishes[1].hatTransform = {Place(1, 2), Place(3, 4)};
    std::vector<std::string> lines;
    // The switch is global, so its value is kept here and put back at the end for the tests that
    // follow.
    const bool wasLogging = engine::Debug::logEnabled;
    engine::Debug::logEnabled = true;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    struct Case {
        int fish, hat;
        bool found;
    };
    // With two fish and two hats on fish 1, index 2 is the first one past either end, and -1
    // checks the lower bound of both.
    for (const Case& c : {Case{1, 1, true}, Case{1, 0, true}, Case{1, 2, false}, Case{0, 0, false},
                          Case{2, 0, false}, Case{-1, 0, false}, Case{1, -1, false}}) {
        lines.clear();
        const auto place = hats.GetHatsPos(c.fish, c.hat);
        const std::string where = std::to_string(c.fish) + "/" + std::to_string(c.hat);
        EXPECT_EQ(place != nullptr, c.found) << where;
        if (c.found) {
            EXPECT_TRUE(lines.empty()) << where;
        } else {
            // Comparing the whole list, rather than searching it, also fails when a miss logs
            // twice.
            EXPECT_EQ(lines, std::vector<std::string>{"Hat " + std::to_string(c.hat) + " of fish " +
                                                      std::to_string(c.fish) + " not found!"})
                << where;
        }
    }
    // Hat 1 of fish 1 is Place(3, 4), so an x of 3 shows that the hat index picks the entry; hat 0
    // would give 1.
    EXPECT_EQ(hats.GetHatsPos(1, 1)->position.x, 3);
    // The sink holds a reference to the local `lines`, so it has to go before this function
    // returns.
    engine::Debug::SetSink(nullptr);
    engine::Debug::logEnabled = wasLogging;
}

TEST(HatPlaces, TheBodySeatTheWornHatsAndTheIconsAllTakeTheTablesPlace) {
    engine::Engine engine;
    FishBody::InstallShop();
    const ScriptableDataHats& hats = ScriptableDataHats::Current();
    const ShopCatalogue& shop = ShopCatalogue::Current();
    ASSERT_EQ(static_cast<int>(hats.fishes.size()), ShopCatalogue::MAX_FISH);
    // The first fish, one in between and the last one, so an index error at either end of the
    // table shows.
    for (int fish : {0, 7, ShopCatalogue::MAX_FISH - 1}) {
        const auto seatPlace = hats.GetHatsPos(fish, 0);
        ASSERT_NE(seatPlace, nullptr) << fish;
        engine::GameObject* body = engine::Instantiate(*shop.GetFish(fish));
        engine::GameObject* seat = body->Find("Hat");
        ASSERT_NE(seat, nullptr) << fish;
        const auto* follower = seat->GetComponent<engine::BoneFollower>();
        ASSERT_NE(follower, nullptr) << fish;
        EXPECT_EQ(follower->boneName, ScriptableDataHats::HAT_BONE);
        EXPECT_EQ(follower->offset.x, seatPlace->position.x) << fish;
        EXPECT_EQ(follower->offset.y, seatPlace->position.y) << fish;
        // The seat already follows the bone at the offset of hat 0's place, so a worn hat brings
        // only its own rotation and scale. A position on the hat as well would be added to the
        // seat's and push the hat off the head.
        for (int hat = 0; hat < ShopCatalogue::MAX_HAT; ++hat) {
            const auto place = hats.GetHatsPos(fish, hat);
            const auto worn = shop.GetHat(fish, hat);
            ASSERT_TRUE(place && worn) << fish << "/" << hat;
            EXPECT_EQ(worn->rotation, place->rotation) << fish << "/" << hat;
            EXPECT_EQ(worn->scale, place->scale) << fish << "/" << hat;
            EXPECT_EQ(worn->position, engine::Vec3{}) << "the seat stands at the place already";
        }
    }

    // An icon's hat follows the table: a place moved in the table moves the icon's seat.
    engine::GameObject* root = engine.scene().CreateObject("icons");
    engine::GameObject* icon = FishIcon::Build(root, 3, 2, 300);
    FishIcon* seat = icon->GetComponentInChildren<FishIcon>(true);
    ASSERT_NE(seat, nullptr);
    // Follow is called by hand because no frame is stepped here; it sets the local position that
    // is compared below.
    seat->Follow();
    const engine::Vec3 before = seat->transform().localPosition();
    auto moved = std::make_shared<ScriptableDataHats>(hats);
    // Copying the table copies pointers, so both tables share their places. A new Template is
    // needed, or the shift would also change the table in use. Entry 0 is the one moved, though
    // the icon is built with 2, because the seat goes by hat 0's place.
    auto shifted = std::make_shared<engine::Template>(*hats.GetHatsPos(3, 0));
    shifted->position.x += 0.5f;
    moved->fishes[3].hatTransform[0] = shifted;
    ScriptableDataHats::SetCurrent(moved);
    seat->Follow();
    EXPECT_NE(seat->transform().localPosition().x, before.x) << "the icon reads the table";
    // Both tables are global; clearing them keeps the moved place from reaching later tests.
    ScriptableDataHats::SetCurrent(nullptr);
    ShopCatalogue::SetCurrent(nullptr);
}

}  // namespace
}  // namespace reefbite
