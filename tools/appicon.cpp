// appicon: draws the game's desktop icon, the player's first fish on a rounded square of reef water,
// with the game's own art, to a square PNG.
//   appicon [--maskable] OUT.png [SIZE]        (SIZE in pixels, 256 by default)
// --maskable fills the whole square with the water and keeps the fish inside the middle circle
// (80% of the side) that a phone's launcher may cut any icon shape out of.
// packaging/reefbite.png and the web page's icons (web/icons/) are its output; draw them again when
// the fish art changes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/FishArt.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/art/Canvas.h"
#include "engine/platform/OffscreenCanvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/system/Assets.h"

int main(int argc, char** argv) {
    using namespace engine;
    const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
    char** args = argv + (maskable ? 1 : 0);
    const int argCount = argc - (maskable ? 1 : 0);
    if (argCount < 2 || argCount > 3) {
        std::fprintf(stderr, "usage: appicon [--maskable] OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argCount == 3 ? std::atoi(args[2]) : 256;
    if (size < 16 || size > 2048) {
        std::fprintf(stderr, "appicon: SIZE must be 16 to 2048 pixels, not '%s'\n", args[2]);
        return 2;
    }
    Assets::SetExecutablePath(argv[0]);

    // The icon is laid out in units of one tenth of its side, y up, centred on the origin.
    DrawList list;
    Mesh water;
    art::Canvas canvas(water, 0.02f);
    const Rect square{{0, 0}, maskable ? Vec2{10, 10} : Vec2{9.4f, 9.4f}};
    const art::Paint sea =
        art::Paint::Linear({0, 4.7f}, Color::Hex(0x4fc3e8), {0, -4.7f}, Color::Hex(0x0d4c7a));
    if (maskable)
        canvas.Fill(art::Paths::RoundedRect(square, 0.0f), sea);
    else
        canvas.Fill(art::Paths::RoundedRect(square, 2.0f), sea, {Color::Hex(0x0a3558), 0.18f, 1});
    for (const Vec2 bubble : {Vec2{2.9f, 2.6f}, Vec2{3.6f, 1.3f}, Vec2{2.4f, 0.6f}}) {
        const float r = bubble.y > 2 ? 0.45f : 0.3f;
        canvas.Ring(bubble, {r, r}, 0.1f, art::Paint::Solid(Color::White().WithAlpha(0.6f)));
    }
    list.Add(0, 0, water);

    auto data = reefbite::FishArt::Skeleton(0);
    Skeleton fish(data);
    fish.SetSkin("1");
    fish.SetSlotsToSetupPose();
    AnimationState pose(data);
    if (pose.SetAnimation(0, "idle", true)) pose.Update(0.3f);
    fish.SetBonesToSetupPose();
    pose.Apply(fish);
    fish.UpdateWorldTransform();
    const Rect b = reefbite::FishArt::Bounds(0);
    // Inside the safe circle the fish is a little smaller (its box's corners stay within 4 units).
    const float scale = (maskable ? 6.0f : 7.0f) / std::max(b.size.x, b.size.y);
    SkeletonRenderer::DrawSkeleton(
        list, fish, Affine2{scale, 0, 0, scale, -b.center.x * scale - 0.4f, -b.center.y * scale - 0.5f}, 1, 1,
        Color::White());
    list.Sort();

    FrameView view;
    view.width = size;
    view.height = size;
    const float px = static_cast<float>(size) / 10.0f;
    view.worldToPixel = Affine2{px, 0, 0, -px, size * 0.5f, size * 0.5f};
    view.background = Color{0, 0, 0, 0};
    view.worldBounds = Rect{{0, 0}, {10, 10}};
    OffscreenCanvas out;
    std::string error;
    if (!out.Draw(list, view, error) || !out.SavePng(args[1], error)) {
        std::fprintf(stderr, "appicon: %s: %s\n", args[1], error.c_str());
        return 1;
    }
    return 0;
}
