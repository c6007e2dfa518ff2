// What the player sees of a level: stay layers on screen and clear of the HUD strips of their mode,
// points labels clear of each other, pans that keep the player's fish in view, and move-level lanes
// that cross the camera zone. Tiny levels, one fault each.
#include "game/play/LevelViewCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/LevelLoader.h"
#include "game/play/StayView.h"

namespace reefbite {
namespace {

// Since it returns a level it cannot use ASSERT_TRUE: text the loader refuses fails the test with
// the errors and the JSON, and the test goes on with the level as it stands. The name view.json is
// the file that the errors of the later check must carry.
LevelData Parse(const std::string& text) {
    LevelData level;
    std::vector<LevelError> errors;
    EXPECT_TRUE(LevelLoader::Parse(text, "view.json", level, errors)) << FormatErrors(errors) << text;
    return level;
}

/// A stay level of the given mode and layers; the player (scale 0.45) starts at [0, -3.5].
LevelData Stay(const std::string& layers, const std::string& mode = "Stay") {
    // The mode is put in as text, so two cases can share one layout and differ in the mode alone:
    // "StayCarnage" brings the hunger bar, "Stay" has none.
    return Parse(R"({ "mode": ")" + mode +
                 R"(", "miniMode": "Classic1", "cameraZone": { "center": [0, 0], "size": [5.6, 40] },
        "player": { "position": [0, -3.5], "point": 5, "scale": 0.45 }, "layers": )" +
                 layers + " }");
}

// Puts entities, separated by commas, into one layer at the origin, so the positions given are
// also their places in the world. With no further layer there is nothing to pan to, and the camera
// keeps its first position.
std::string One(const std::string& entities) {
    return R"([{ "position": [0, 0], "enemies": [)" + entities + "] }]";
}

std::string FishAt(float x, float y, int point = 2) {
    // std::to_string writes six decimals (1.5 becomes 1.500000), which JSON reads as the same
    // number.
    return R"({ "kind": "fish", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "point": )" + std::to_string(point) + R"(, "scale": 0.45 })";
}

/// Three layers whose groups stand `pan` apart: the camera pans once, into layer 1. `alsoFirst` adds
/// entities to layer 0.
std::string ThreeLayers(float pan, float firstY, float lastY = 1.5f, const std::string& alsoFirst = "") {
    // Entity positions count from the group's own y: in a group at 2, a fish at 2.7 stands at 4.7.
    auto layer = [](float groupY, const std::string& fish, bool limit) {
        return R"({ "position": [0, )" + std::to_string(groupY) + R"(], "enemies": [)" + fish + "]" +
               (limit ? R"(, "limit": { "position": [0, 0], "size": [5.6, 0.3] })" : "") + " }";
    };
    // Layers 1 and 2 both stand at y = `pan`, and only the last has no limit. `alsoFirst` is
    // joined straight onto the first fish, so it has to be empty or begin with a comma.
    return "[" + layer(0, FishAt(0, firstY, 1) + alsoFirst, true) + "," +
           layer(pan, FishAt(0, -0.3, 2), true) + "," + layer(pan, FishAt(0, lastY, 3), false) + "]";
}

// The zone spans x from -6 to 6 and y from -10 to 10, and the cases are placed against these
// edges. A lane at y = 12 runs above it, and a lane starting at x = -7.5 is 1.5 to its left, so
// only a swim to the right enters it.
LevelData Move(const std::string& spawners) {
    return Parse(R"({ "mode": "Move", "miniMode": "Classic1", "targetEnemies": 3,
        "cameraZone": { "center": [0, 0], "size": [12, 20] }, "player": { "position": [0, 0] },
        "spawners": )" +
                 spawners + " }");
}

// A lane without a fault: it starts left of the zone and crosses it at y = 2. The item and bomb
// cases carry it too, so that the fault they name lies in their own spawner.
const char* LANE =
    R"({ "position": [-7.5, 2], "direction": "Right", "amountToPool": 2, "enemiesPerTime": 1, "spawnData": "default" })";

// One level and the fault it must give. The level is parsed while the table is being built, so
// JSON that does not load fails before the loop, without a case name in the trace.
struct Case {
    const char* name;
    LevelData level;
    std::string path;    // empty: the level is clean
    std::string reason;  // a part of the reason
};

// The path has to match in full, while the reason only has to contain `part`, so a case can quote
// just the words that tell its fault apart. One matching error is enough.
bool Has(const std::vector<LevelError>& errors, const std::string& path, const std::string& part) {
    for (const auto& e : errors)
        if (e.path == path && e.reason.find(part) != std::string::npos) return true;
    return false;
}

TEST(LevelViewCheckTest, EachFaultIsNamedWithItsPlaceAndReason) {
    // Many faults stand beside a near twin that is clean, which holds a limit from both sides. For
    // the pans, the view reaches 5 up and down from the camera. A pan of 4 puts its lower edge at
    // 4 - 5 = -1, so a player left at y = -1.5 is out of view; a pan of 2 puts it at -3 and the
    // player stays in view. Likewise lastY = 2.7 puts a fish at 2 + 2.7 = 4.7, under the buttons,
    // while the default of 1.5 gives 3.5, which is clear.
    const std::vector<Case> cases = {
        {"a clean stay level", Stay(One(FishAt(-1.5, 0) + "," + FishAt(1.5, 1, 3))), "", ""},
        {"under the buttons", Stay(One(FishAt(0, 3.8))), "layers[0].enemies[0].position",
         "is under the buttons and the level label at the top while layer 0 is played"},
        {"under the hunger bar, though clear of the buttons", Stay(One(FishAt(0, 3.2)), "StayCarnage"),
         "layers[0].enemies[0].position", "is under the hunger bar at the top"},
        {"the same fish in a level without hunger", Stay(One(FishAt(0, 3.2))), "", ""},
        // The label's top at 3.37: below the bar itself (3.40) but touching its icon and clearance.
        {"a label touching the hunger bar's icon", Stay(One(FishAt(0, 2.85)), "StayCarnage"),
         "layers[0].enemies[0].position", "is under the hunger bar at the top"},
        {"the same fish with no hunger bar", Stay(One(FishAt(0, 2.85))), "", ""},
        {"a fish clear of the hunger bar", Stay(One(FishAt(0, 2.6)), "StayCarnage"), "", ""},
        // Fish of 1000 points grow six steps: their four-digit labels are about 1.4 wide.
        {"two labels that meet", Stay(One(FishAt(-0.6, 0, 1000) + "," + FishAt(0.6, 0.1, 1000))),
         "layers[0].enemies[1].position",
         "its points label overlaps the label of the fish at layers[0].enemies[0]"},
        {"the same fish further apart", Stay(One(FishAt(-1.4, 0, 1000) + "," + FishAt(1.4, 1.2, 1000))), "",
         ""},
        // Contact circles 2 apart with radii of 0.23, but each body is drawn about 1.3 long.
        {"two fish drawn over each other", Stay(One(FishAt(-0.5, 0) + "," + FishAt(0.5, 0.1))),
         "layers[0].enemies[1].position",
         "the drawn body of the fish at layers[0].enemies[1] overlaps that of the fish at "
         "layers[0].enemies[0] by "
         "0.31"},
        {"the same fish a body apart", Stay(One(FishAt(-0.7, 0) + "," + FishAt(0.7, 0.1))), "", ""},
        // Larger text grows the labels half as wide again (2.1): 1.9 apart they meet in it alone.
        {"labels that meet only in the largest text",
         Stay(One(FishAt(-0.95, 0, 1000) + "," + FishAt(0.95, 0.1, 1000))), "layers[0].enemies[1].position",
         "overlaps the label of the fish at layers[0].enemies[0] while layer 0 is played at the Larger text "
         "size"},
        {"a label of the layer ahead on the label of the layer played",
         Stay(R"([{ "position": [0, 0], "enemies": [)" + FishAt(0, 0, 1000) +
              R"(], "limit": { "position": [0, 0.3], "size": [5.6, 0.3] } },
              { "position": [0, 0], "enemies": [)" +
              FishAt(0.9, 0.4, 1000) + "] }]"),
         "layers[1].enemies[0].position",
         "overlaps the label of the fish at layers[0].enemies[0] while layer 0"},
        {"under the banner", Stay(One(FishAt(0, -4.1))), "layers[0].enemies[0].position",
         "is under the banner at the bottom"},
        {"past the side", Stay(One(FishAt(2.6, 0))), "layers[0].enemies[0].position",
         "past the side of the screen"},
        {"an item's label under the banner", Stay(One(R"({ "kind": "pearl", "position": [0, -3.7] })")),
         "layers[0].enemies[0].position", "the pearl at [0, -3.7] is under the banner"},
        {"the player starts off screen",
         Parse(R"({ "mode": "Stay", "miniMode": "Classic1",
            "cameraZone": { "center": [0, 0], "size": [5.6, 20] }, "player": { "position": [0, -6], "scale": 0.45 },
            "layers": )" +
               One(FishAt(0, 0, 1)) + " }"),
         "player.position", "is below the screen"},
        {"a pan that leaves the player behind", Stay(ThreeLayers(4.0, -1.5)), "layers[0].enemies[0].position",
         "the pan to layer 1 leaves the player's fish below the screen when it ate this fish at [0, -1.5] "
         "last"},
        {"a short pan keeps it in view", Stay(ThreeLayers(2.0, -1.5)), "", ""},
        {"a layer to come half under the HUD", Stay(ThreeLayers(2.0, -1.5, 2.7)),
         "layers[2].enemies[0].position",
         "peeks out under the buttons and the level label at the top while layer 0 is played"},
        {"a trap left on layer 0 half under the banner after the pan",
         Stay(
             ThreeLayers(2.0, -1.5, 1.5, R"(, { "kind": "decrease", "position": [-1.5, -2.0], "coef": 1 })")),
         "layers[0].enemies[1].position",
         "the decrease at [-1.5, -2], left on layer 0, peeks out under the banner at the bottom while layer "
         "1"},
        {"the same trap a little higher stays in view",
         Stay(
             ThreeLayers(2.0, -1.5, 1.5, R"(, { "kind": "decrease", "position": [-1.5, -1.2], "coef": 1 })")),
         "", ""},
        {"a clean move level", Move(std::string(R"({ "enemies": [)") + LANE + "] }"), "", ""},
        {"a lane above the zone",
         Move(
             R"({ "enemies": [{ "position": [-7.5, 12], "direction": "Right", "amountToPool": 2, "enemiesPerTime": 1, "spawnData": "default" }] })"),
         "spawners.enemies[0].position", "its fish swim along y = 12, outside the camera zone"},
        {"a lane swimming away",
         Move(
             R"({ "enemies": [{ "position": [-7.5, 2], "direction": "Left", "amountToPool": 2, "enemiesPerTime": 1, "spawnData": "default" }] })"),
         "spawners.enemies[0].direction", "start at x = -7.5 and swim left, away from the camera zone"},
        {"items spawned beside the zone",
         Move(
             std::string(R"({ "enemies": [)") + LANE +
             R"(], "items": [{ "position": [20, -11], "spawnArea": [4, 1], "direction": "Up", "spawnData": "items_default" }] })"),
         "spawners.items[0].position", "lies beside the camera zone"},
        {"bombs drifting away",
         Move(std::string(R"({ "enemies": [)") + LANE +
              R"(], "bombs": [{ "position": [0, 11], "spawnArea": [10, 1], "direction": "Up" }] })"),
         "spawners.bombs[0].direction", "drifts up, away from the camera zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, so that errors of one level cannot satisfy or spoil the
        // next.
        std::vector<LevelError> errors;
        LevelViewCheck::Check(c.level, errors);
        if (c.path.empty()) {
            // A clean level must give no error at all, so any new rule in the checker has to let
            // these levels pass as well.
            EXPECT_TRUE(errors.empty()) << FormatErrors(errors);
        } else {
            // Further errors beside the expected one are accepted here, but each of them must name
            // the file given to Parse().
            EXPECT_TRUE(Has(errors, c.path, c.reason)) << FormatErrors(errors);
            for (const auto& e : errors) EXPECT_EQ(e.file, "view.json");
        }
    }
}

TEST(LevelViewCheckTest, TheCameraPansIntoEveryLayerButTheLast) {
    // The layers can be empty because only the group positions count here. The gaps of 3, 2 and 4
    // differ, so a camera moving by a fixed step would not pass.
    LevelData level =
        Stay(R"([{ "position": [0, 0], "enemies": [], "limit": { "position": [0, 0], "size": [5.6, 0.3] } },
        { "position": [0, 3], "enemies": [], "limit": { "position": [0, 0], "size": [5.6, 0.3] } },
        { "position": [0, 5], "enemies": [], "limit": { "position": [0, 0], "size": [5.6, 0.3] } },
        { "position": [0, 9], "enemies": [] }])");
    // One camera position for each layer, valid while that layer is played. The first three follow
    // their groups to 0, 3 and 5; the fourth group stands at 9, but the camera keeps the 5.
    const auto cam = StayView::CameraPerLayer(level);
    ASSERT_EQ(cam.size(), 4u);
    EXPECT_FLOAT_EQ(cam[0].y, 0);
    EXPECT_FLOAT_EQ(cam[1].y, 3);
    EXPECT_FLOAT_EQ(cam[2].y, 5);
    EXPECT_FLOAT_EQ(cam[3].y, 5);  // no pan into the last layer
}

TEST(LevelViewCheckTest, TheScreenGrowsWithThePlayersSizeSteps) {
    LevelData level = Stay(One(FishAt(0, 0)));
    // The last argument is the player's points. At 5 points there is no size step yet, so the half
    // height is 5 and the half width 5 x ASPECT.
    const auto small = StayView::Visible(level, {0, 0}, 5);
    const auto grown = StayView::Visible(level, {0, 0}, 100);  // three steps: 5 x 1.075^3
    EXPECT_FLOAT_EQ(small.maxX, 5 * StayView::ASPECT);
    // 1.075^3 = 1.242297, so the half height grows from 5 to about 6.21 and the half width by the
    // same factor.
    EXPECT_NEAR(grown.maxX, 5 * 1.242297f * StayView::ASPECT, 1e-4f);
    // The view grows both ways from the camera: its upper edge goes up and its lower edge goes
    // down.
    EXPECT_GT(grown.maxY, small.maxY);
    EXPECT_LT(grown.minY, small.minY);
}

}  // namespace
}  // namespace reefbite
