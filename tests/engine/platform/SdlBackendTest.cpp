#include "engine/platform/SdlBackend.h"

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>

#include "../render/RenderFixture.h"
#include "engine/platform/HeadlessBackend.h"

using namespace engine;
using namespace rendertest;

namespace {

class SdlBackendTest : public RenderScene {};

// The video driver's own libraries (EGL and Mesa under SDL's offscreen driver) keep allocations for
// the life of the process and are unloaded when SDL quits, so the leak checker sees blocks from an
// unknown module that no code of ours can free. Allocations made while one of these lives are not
// counted as leaks; everything else in the test process still is.
struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};

// A window needs a video driver; SDL's offscreen driver runs with no display at all.
TEST_F(SdlBackendTest, AWindowedPictureIsTheSameAsTheHeadlessOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    [[maybe_unused]] DriverAllocationsIgnored driver;
    SdlBackend window;
    BackendConfig config;
    config.width = 270;
    config.height = 480;
    if (!window.Init(config)) GTEST_SKIP() << "no video driver here: " << window.lastError();
    EXPECT_EQ(Screen::width, 270);
    EXPECT_EQ(Screen::height, 480);

    AddSquare("square", {1, 1}, 1, kRed);
    SpriteRenderer* ghost = AddSquare("ghost", {0, 0}, 2, kGreen);
    ghost->color.a = 0.5f;
    window.Render(BuildFrame());
    FramePixels fromWindow;
    ASSERT_TRUE(window.ReadPixels(fromWindow)) << window.lastError();
    window.Shutdown();

    HeadlessBackend headless;
    config.headless = true;
    ASSERT_TRUE(headless.Init(config));
    headless.Render(BuildFrame());
    FramePixels fromHeadless;
    ASSERT_TRUE(headless.ReadPixels(fromHeadless));
    ASSERT_EQ(fromWindow.width, 270);
    EXPECT_TRUE(fromWindow.pixels == fromHeadless.pixels);
}

}  // namespace
