// A picture shows the layout of the frame it is of: the UI is laid out every frame, drawn or not, so
// what places itself by it (the tutorial hand on its fish) stands where it should when a headless run
// takes its first picture; and --screenshot draws the frame it saves, even from a run of no frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "HudGame.h"
#include "ToolRun.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/Tutorial.h"

namespace reefbite::testing {
namespace {

namespace fs = std::filesystem;

TEST(PictureLayout, TheTutorialHandStandsOnItsFishBeforeAnyFrameIsDrawn) {
    HudGame game(Options("", 0));  // level 0: the guided first level
    ASSERT_TRUE(game.built) << game.session.error();
    game.StepSeconds(3);  // headless: no frame is drawn
    Tutorial* tutor = game.ui().tutorial();
    ASSERT_TRUE(tutor && tutor->hand && tutor->hand->activeInHierarchy());
    auto* hand = tutor->hand->GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 placed = hand->anchoredPosition();
    // Laid out again and placed again, as a drawn frame would: nothing moves.
    engine::ui::Canvas::LayoutAll(engine::Screen::Current().width, engine::Screen::Current().height);
    tutor->LateUpdate();
    EXPECT_NEAR(hand->anchoredPosition().x, placed.x, 0.5f);
    EXPECT_NEAR(hand->anchoredPosition().y, placed.y, 0.5f);
}

TEST(PictureLayout, AScreenshotOfARunOfNoFramesIsDrawnAndSaved) {
    const fs::path dir = fs::temp_directory_path() / ("reefbite-picture-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string png = (dir / "shot.png").string();
    const ToolRun r =
        RunCommand("'" + std::string(REEFBITE_BIN_DIR) + "/reefbite' --headless --seconds 0 --level 3" +
                   " --data-dir '" + (dir / "data").string() + "' --screenshot '" + png + "' 2>&1");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(png)) << r.out;
    EXPECT_GT(fs::exists(png) ? fs::file_size(png) : 0, 1000u) << "a picture, not an empty file";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace reefbite::testing
