/*
 * Draws one scene through a windowed SdlBackend and then through HeadlessBackend, and expects
 * identical pixels with no tolerance. The window is shut down before the headless backend starts,
 * and the scene is left untouched between the two frames.
 */
#include "engine/platform/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../render/RenderFixture.h"
#include "DriverAllocationsIgnored.h"
#include "engine/platform/HeadlessBackend.h"

using namespace engine;
using namespace rendertest;

namespace {

class SdlBackendTest : public RenderScene {};

// A window needs a video driver; SDL's offscreen driver runs with no display at all.
TEST_F(SdlBackendTest, AWindowedPictureIsTheSameAsTheHeadlessOne) {
    // Must be set before Init, where SDL picks its driver; the 0 keeps a driver already chosen in
    // the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    [[maybe_unused]] DriverAllocationsIgnored driver;
    SdlBackend window;
    BackendConfig config;
    config.width = 270;
    config.height = 480;
    if (!window.Init(config)) GTEST_SKIP() << "no video driver here: " << window.lastError();
    EXPECT_EQ(Screen::Current().width, 270);
    EXPECT_EQ(Screen::Current().height, 480);

    AddSquare("square", {1, 1}, 1, kRed);
    SpriteRenderer* ghost = AddSquare("ghost", {0, 0}, 2, kGreen);
    ghost->color.a = 0.5f;
    window.Render(BuildFrame());
    FramePixels fromWindow;
    ASSERT_TRUE(window.ReadPixels(fromWindow)) << window.lastError();
    window.Shutdown();

    HeadlessBackend headless;
    // The rest of the config is reused, so both pictures are 270 by 480.
    config.headless = true;
    ASSERT_TRUE(headless.Init(config));
    headless.Render(BuildFrame());
    FramePixels fromHeadless;
    ASSERT_TRUE(headless.ReadPixels(fromHeadless));
    ASSERT_EQ(fromWindow.width, 270);
    EXPECT_TRUE(fromWindow.pixels == fromHeadless.pixels);
}

}  // namespace
