/*
 * Draws level backgrounds as coloured triangles in one mesh, from a theme's colours and
 * pseudo-random shapes. Themes are loaded from a JSON file once, on first use, and a theme index
 * wraps around their count. Build lays the layers back to front: water, far hills, rays, bubbles,
 * side walls on tall levels, sand and plants. One generator feeds them all, so the same arguments
 * give the same picture, while a draw added, dropped or moved changes what is drawn after it.
 * Skirt extends the picture's edges outwards using the same sand line and water gradient.
 */
#include "art/BackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtFile.h"
#include "art/ArtRng.h"
#include "engine/art/Canvas.h"
#include "engine/art/ShapeJson.h"
#include "engine/json/JsonReader.h"

namespace reefbite {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec2;
using engine::art::Canvas;
using engine::art::Paint;
using engine::art::Path;
namespace Paths = engine::art::Paths;

// The defaults make a complete theme by themselves: it stands in when the file can't be read or
// yields no themes, and a field that a theme leaves out keeps its value from here.
struct Theme {
    std::string name = "Reef";
    Color water[3] = {Color::Hex(0x5fd6f0), Color::Hex(0x1f9ad0), Color::Hex(0x0b4f8a)};
    Color far = Color::Hex(0x0e5c8a), ray = Color::White();
    Color sand[2] = {Color::Hex(0xffe4a8), Color::Hex(0xe8b86a)};
    Color weed[2] = {Color::Hex(0x3fcf6a), Color::Hex(0x1f8a4a)};
    Color coral[3] = {Color::Hex(0xff6f91), Color::Hex(0xffa94a), Color::Hex(0xb06aff)};
    Color rock = Color::Hex(0x6a7a9a);
};

/// The colours `key` of a theme: one colour, or an array of `n`.
void ReadColors(engine::JsonObject& o, const char* key, Color* dst, size_t n) {
    const engine::Json* v = o.Take(key);
    if (!v) return;
    if (n == 1) {
        engine::art::ShapeJson::ReadColor(o.report, *v, o.At(key), dst[0]);
        return;
    }
    // An array of the wrong length is reported and none of it is read, so `dst` keeps the colours
    // it had.
    if (!v->is_array() || v->size() != n) {
        o.report.Error(o.At(key), "expected an array of " + std::to_string(n) + " colours, got " +
                                      (v->is_array() ? std::to_string(v->size()) : v->Describe()));
        return;
    }
    for (size_t k = 0; k < n; ++k)
        engine::art::ShapeJson::ReadColor(o.report, (*v)[k], engine::JsonIndex(o.At(key), k), dst[k]);
}

// The result holds at least one theme in every case, which the callers rely on: they take an index
// modulo the count, and a count of zero would divide by zero.
std::vector<Theme> LoadThemes() {
    ArtFile file("art/backgrounds.json");
    if (!file.readable()) return {Theme{}};
    std::vector<Theme> out;
    engine::JsonObject root(file.report(), file.root(), "");
    root.Require("themes");
    root.Array("themes", [&](const engine::Json& j, const std::string& path) {
        Theme t;
        engine::JsonObject o(file.report(), j, path);
        o.String("name", t.name);
        ReadColors(o, "water", t.water, 3);
        ReadColors(o, "far", &t.far, 1);
        ReadColors(o, "ray", &t.ray, 1);
        ReadColors(o, "sand", t.sand, 2);
        ReadColors(o, "weed", t.weed, 2);
        ReadColors(o, "coral", t.coral, 3);
        ReadColors(o, "rock", &t.rock, 1);
        out.push_back(t);
    });
    if (out.empty()) out.push_back(Theme{});
    return out;
}

const std::vector<Theme>& Themes() {
    static const std::vector<Theme> t = LoadThemes();
    return t;
}

using Rng = ArtRng;

// The water's colour at fraction t (0 top, 1 bottom) of its height.
Color WaterAt(const Color* c, float t) {
    // The middle colour sits at 0.45, where both branches give c[1]; t = 0.725 gives (0.725 -
    // 0.45) / 0.55 = 0.5, halfway between c[1] and c[2].
    return t < 0.45f ? Color::Lerp(c[0], c[1], t / 0.45f) : Color::Lerp(c[1], c[2], (t - 0.45f) / 0.55f);
}

// A rectangle whose colour runs through the gradient from top to bottom, in exact horizontal strips.
// The gradient spans gradTop..gradBottom (the rectangle itself unless given), so a piece of a column
// takes the colours of the whole column at its rows.
void WaterColumn(Mesh& m, Vec2 mn, Vec2 mx, const Color* c, float gradTop = NAN, float gradBottom = NAN) {
    if (std::isnan(gradTop)) gradTop = mx.y;
    if (std::isnan(gradBottom)) gradBottom = mn.y;
    const int strips = 16;
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= strips; ++i) {
        float f = static_cast<float>(i) / strips;
        float y = mx.y + (mn.y - mx.y) * f;
        const float span = gradTop - gradBottom;
        // Clamping holds rows outside the gradient at its end colours, and a gradient without a
        // positive height falls back to the fraction down the rectangle.
        const float t = span > 0 ? std::clamp((gradTop - y) / span, 0.0f, 1.0f) : f;
        Color col = WaterAt(c, t);
        m.vertices.push_back({{mn.x, y}, col, {}});
        m.vertices.push_back({{mx.x, y}, col, {}});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(strips); ++i) {
        // Each row holds a left and a right vertex, so a and a + 1 are the strip's top and a + 2
        // and a + 3 its bottom; 17 rows make 16 strips.
        uint32_t a = base + i * 2;
        m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void Seaweed(Canvas& c, Vec2 root, float h, const Theme& t, Rng& rng, float sway) {
    Path p;
    for (int k = 0; k <= 6; ++k) {
        float f = static_cast<float>(k) / 6.0f;
        // The sideways offset is scaled by f, so the root stays put and the bend can grow to 0.18
        // of the height at the tip.
        p.push_back(root + Vec2{std::sin(f * 4.0f + sway) * 0.18f * h * f, f * h});
    }
    p = Paths::CatmullRom(p, false, 4);
    Color col = Color::Lerp(t.weed[0], t.weed[1], rng.Next());
    // The stalk narrows to a fixed 0.04 while its foot grows with the height: h = 2.5 starts at
    // 0.28 + 0.1 = 0.38.
    c.StrokeTapered(p, 0.28f * h / 2.5f + 0.1f, 0.04f,
                    Paint::Linear(root, engine::art::Colors::Shade(col, -0.3f), root + Vec2{0, h},
                                  engine::art::Colors::Shade(col, 0.2f)));
}

void Coral(Canvas& c, Vec2 root, float h, Color col) {
    Color dark = engine::art::Colors::Shade(col, -0.35f), light = engine::art::Colors::Shade(col, 0.3f);
    Paint paint = Paint::Linear(root, dark, root + Vec2{0, h}, light);
    c.StrokeTapered({root, root + Vec2{0.05f * h, 0.55f * h}, root + Vec2{-0.05f * h, h}}, 0.22f * h,
                    0.1f * h, paint);
    c.StrokeTapered({root + Vec2{0.02f * h, 0.35f * h}, root + Vec2{0.3f * h, 0.6f * h},
                     root + Vec2{0.35f * h, 0.85f * h}},
                    0.15f * h, 0.08f * h, paint);
    c.StrokeTapered(
        {root + Vec2{0, 0.25f * h}, root + Vec2{-0.3f * h, 0.45f * h}, root + Vec2{-0.38f * h, 0.7f * h}},
        0.14f * h, 0.07f * h, paint);
}

void Rock(Canvas& c, Vec2 at, float r, Color col) {
    // The outline's points start at at.y and rise to 0.75 r above it, so `at` is the middle of the
    // base, not the centre.
    Path p = Paths::CatmullRom({at + Vec2{-r, 0}, at + Vec2{-r * 0.7f, r * 0.6f}, at + Vec2{0, r * 0.75f},
                                at + Vec2{r * 0.8f, r * 0.45f}, at + Vec2{r, 0}},
                               true, 6);
    c.Fill(p,
           Paint::Linear(at + Vec2{0, r}, engine::art::Colors::Shade(col, 0.25f), at,
                         engine::art::Colors::Shade(col, -0.3f)),
           {engine::art::Colors::Shade(col, -0.6f), 0.05f, 2});
}

const Theme& ThemeOf(int theme) {
    const auto& themes = Themes();
    const int n = static_cast<int>(themes.size());
    // In C++ the result of % takes the sign of the dividend, so the count is added before a second
    // modulo: with 4 themes, -1 gives -1, then 3, and stays 3.
    return themes[static_cast<size_t>(((theme % n) + n) % n)];
}

// Where the sand begins, from the bottom of a picture of this size.
float SandTop(Vec2 size) {
    // The sand takes 16% of the height but at most 2.2 units: a 40 x 10 picture gets 1.6 and y =
    // -3.4, a 10 x 40 one gets 2.2 and y = -17.8.
    return size.y * -0.5f + std::min(size.y * 0.16f, 2.2f);
}

}  // namespace

int BackgroundArt::ThemeCount() {
    return static_cast<int>(Themes().size());
}

std::string BackgroundArt::ThemeName(int theme) {
    const auto& t = Themes();
    int n = static_cast<int>(t.size());
    return t[static_cast<size_t>(((theme % n) + n) % n)].name;
}

Mesh BackgroundArt::Build(int theme, bool horizontal) {
    return Build(theme, horizontal, DefaultSize(horizontal));
}

// Covers a frame around the picture with four sides that leave the picture's own rectangle empty;
// the top and bottom strips also take the corners.
Mesh BackgroundArt::Skirt(int theme, Vec2 size, float pad) {
    const Theme& t = ThemeOf(theme);
    Mesh m;
    const Vec2 mn = size * -0.5f, mx = size * 0.5f;
    const float sandTop = SandTop(size);
    auto rect = [&m](Vec2 a, Vec2 b, Color top, Color bottom) {
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{a.x, b.y}, top, {}});
        m.vertices.push_back({{b.x, b.y}, top, {}});
        m.vertices.push_back({{a.x, a.y}, bottom, {}});
        m.vertices.push_back({{b.x, a.y}, bottom, {}});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    };
    // Above: the surface light; below: the deep sand.
    rect({mn.x - pad, mx.y}, {mx.x + pad, mx.y + pad}, t.water[0], t.water[0]);
    rect({mn.x - pad, mn.y - pad}, {mx.x + pad, mn.y}, t.sand[1], t.sand[1]);
    // Beside: the water's own gradient down to the sand, then the sand, so each row meets the
    // picture's edge in its colour.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side < 0 ? mn.x - pad : mx.x, x1 = side < 0 ? mn.x : mx.x + pad;
        // The piece stops at the sand line but is given the whole picture's top and bottom for its
        // gradient. Beside a 40 x 10 picture its last row is at t = (5 + 3.4) / 10 = 0.84, not at
        // 1, as in the picture itself.
        WaterColumn(m, {x0, sandTop}, {x1, mx.y}, t.water, mx.y, mn.y);
        rect({x0, mn.y}, {x1, sandTop}, t.sand[0], t.sand[1]);
    }
    return m;
}

Mesh BackgroundArt::Build(int theme, bool horizontal, Vec2 size) {
    const Theme& t = ThemeOf(theme);
    Mesh m;
    const Vec2 mn = size * -0.5f, mx = size * 0.5f;
    WaterColumn(m, mn, mx, t.water);
    Canvas c(m, 0.04f);
    // The seed uses the index before wrapping, so two indices that share a theme's colours start
    // from different seeds; the direction adds 1 or 2. Theme 3 horizontal seeds with 3 * 7717 + 1
    // = 23152.
    Rng rng{static_cast<uint32_t>(theme * 7717 + (horizontal ? 1 : 2))};

    // Far reef silhouettes, fading into the water.
    const float sandTop = SandTop(size);
    // The first layer is taller and fainter, with points 1.04 to 2.86 above the sand line; the
    // second, at 0.64 to 1.76, is drawn over it.
    for (int layer = 0; layer < 2; ++layer) {
        Path hills{{mn.x, mn.y}};
        const int bumps = std::max(4, static_cast<int>(size.x / 2.5f));
        for (int i = 0; i <= bumps; ++i) {
            float x = mn.x + size.x * static_cast<float>(i) / bumps;
            float h = rng.Range(0.8f, 2.2f) * (layer == 0 ? 1.3f : 0.8f);
            hills.push_back({x, sandTop + h});
        }
        hills.push_back({mx.x, mn.y});
        Path sm = Paths::CatmullRom(hills, false, 6);
        sm.push_back({mx.x, mn.y});
        Color col = t.far.WithAlpha(layer == 0 ? 0.45f : 0.7f);
        c.Fill(sm, Paint::Linear({0, sandTop + 2}, col.WithAlpha(0.0f), {0, sandTop}, col));
    }

    // Light rays from the surface.
    const int rays = std::max(3, static_cast<int>(size.x / 4.0f));
    for (int i = 0; i < rays; ++i) {
        float x = mn.x + size.x * (static_cast<float>(i) + rng.Range(0.1f, 0.9f)) / rays;
        float w0 = rng.Range(0.4f, 1.2f), w1 = w0 * 2.6f;
        float len = std::min(size.y, 14.0f) * rng.Range(0.6f, 0.95f);
        float slant = len * 0.35f;
        // The lower right corner reaches x + slant + w1 / 2. With len = 9.5 and w0 = 1.2 that is x
        // + 3.325 + 1.56, so on a 40-wide picture x is held to 15.115.
        x = std::min(x, mx.x - slant - w1 * 0.5f);  // rays stay inside the picture
        Path ray{{x - w0 * 0.5f, mx.y},
                 {x + w0 * 0.5f, mx.y},
                 {x + slant + w1 * 0.5f, mx.y - len},
                 {x + slant - w1 * 0.5f, mx.y - len}};
        c.Fill(ray, Paint::Linear({0, mx.y}, t.ray.WithAlpha(0.22f), {0, mx.y - len}, t.ray.WithAlpha(0.0f)),
               {{}, 0, 1});
    }
    // Surface shimmer.
    c.Fill(Paths::RoundedRect({{0, mx.y - 0.15f}, {size.x, 0.3f}}, 0),
           Paint::Linear({0, mx.y}, t.ray.WithAlpha(0.35f), {0, mx.y - 0.3f}, t.ray.WithAlpha(0)),
           {{}, 0, 1});

    // Rising bubbles.
    const int bubbles = static_cast<int>(size.x * size.y / 12.0f);
    for (int i = 0; i < bubbles; ++i) {
        // Braces evaluate their items left to right, so x is drawn before y with every compiler,
        // which function arguments would not promise.
        Vec2 p{rng.Range(mn.x, mx.x), rng.Range(sandTop, mx.y - 0.5f)};
        float r = rng.Range(0.05f, 0.16f);
        c.Ring(p, {r, r}, 0.03f, Paint::Solid(Color::White().WithAlpha(0.45f)), 16);
        c.Fill(Paths::Ellipse(p + Vec2{-r * 0.3f, r * 0.3f}, {r * 0.25f, r * 0.25f}, 8),
               Paint::Solid(Color::White().WithAlpha(0.6f)));
    }

    if (!horizontal) {
        // Rock walls on both sides of a tall level, with weed hanging from them.
        for (int side = 0; side < 2; ++side) {
            float sx = side == 0 ? mn.x : mx.x;
            float dir = side == 0 ? 1.0f : -1.0f;
            Path wall{{sx, mn.y}};
            // Points every 1.6 units reach 0.3 to 1.1 inwards; dir turns the same range to the
            // left for the right wall.
            for (float y = mn.y; y <= mx.y; y += 1.6f) wall.push_back({sx + dir * rng.Range(0.3f, 1.1f), y});
            wall.push_back({sx, mx.y});
            Path sm = Paths::CatmullRom(wall, false, 5);
            sm.push_back({sx, mx.y});
            c.Fill(sm,
                   Paint::Linear({sx, 0}, engine::art::Colors::Shade(t.rock, -0.35f), {sx + dir * 1.2f, 0},
                                 t.rock),
                   {engine::art::Colors::Shade(t.rock, -0.6f), 0.06f, 1});
            // Roots stop 2 below the top because the weed grows up to 2.0 high. The gap to the
            // next one is drawn after the weed's own numbers.
            for (float y = mn.y + 3; y < mx.y - 2; y += rng.Range(3.0f, 6.0f)) {
                // One draw per statement: the order of a call's arguments differs between compilers.
                const float sway = rng.Range(0, 6);
                const float height = rng.Range(1.0f, 2.0f);
                Seaweed(c, {sx + dir * 0.5f, y}, height, t, rng, sway);
            }
        }
    }

    // Sand with a wavy top, ripples and pebbles.
    Path sand{{mn.x, mn.y}};
    for (float x = mn.x; x <= mx.x + 0.01f; x += 1.5f)
        sand.push_back({x, sandTop + rng.Range(-0.25f, 0.25f)});
    sand.push_back({mx.x, mn.y});
    Path ssm = Paths::CatmullRom(sand, false, 5);
    ssm.push_back({mx.x, mn.y});
    c.Fill(ssm, Paint::Linear({0, sandTop}, t.sand[0], {0, mn.y}, t.sand[1]), {{}, 0, 1});
    for (int i = 0; i < static_cast<int>(size.x / 1.2f); ++i) {
        // The upper bound lies below the deepest point given to the sand's edge, sandTop - 0.25,
        // so ripples start within the sand.
        Vec2 p{rng.Range(mn.x, mx.x), rng.Range(mn.y + 0.2f, sandTop - 0.4f)};
        c.Stroke(Paths::Arc(p, {0.35f, 0.08f}, 200, 340, 8), 0.04f,
                 Paint::Solid(engine::art::Colors::Shade(t.sand[1], -0.2f).WithAlpha(0.5f)));
    }
    // Plants, coral and rocks along the sand.
    const int plants = std::max(3, static_cast<int>(size.x / 1.8f));
    for (int i = 0; i < plants; ++i) {
        float x = mn.x + size.x * (static_cast<float>(i) + rng.Range(0.0f, 0.8f)) / plants;
        // One draw picks the kind by cumulative limits: about 45% weed, 30% coral, 15% rock and
        // 10% stars.
        float kind = rng.Next();
        Vec2 root{x, sandTop - 0.15f};
        if (kind < 0.45f) {
            for (int k = 0; k < 3; ++k) {
                const float sway = rng.Range(0, 6);
                const float height = rng.Range(1.2f, 2.8f);
                Seaweed(c, root + Vec2{0.2f * static_cast<float>(k), 0}, height, t, rng, sway);
            }
        } else if (kind < 0.75f) {
            // Next() can return exactly 1, so 2.99 rather than 3 keeps the index at 2 or below,
            // inside the three colours.
            const Color colour = t.coral[static_cast<size_t>(rng.Next() * 2.99f)];
            const float height = rng.Range(0.8f, 1.6f);
            Coral(c, root, height, colour);
        } else if (kind < 0.9f) {
            Rock(c, root + Vec2{0, -0.1f}, rng.Range(0.4f, 0.9f), t.rock);
        } else {
            Vec2 s = root + Vec2{0, -0.3f};
            c.Fill(Paths::CatmullRom(Paths::Star(s, 0.32f, 0.13f, 5, 90), true, 3),
                   Paint::Radial(s, {0.32f, 0.32f}, Color::Hex(0xffd08a), Color::Hex(0xff7a4a)),
                   {Color::Hex(0x8a3a1a), 0.04f, 2});
        }
    }
    return m;
}

}  // namespace reefbite
