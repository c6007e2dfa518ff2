/*
 * Draws the HUD's buttons, panels, bars and icons as vector shapes on a canvas that writes into a
 * mesh, and returns that mesh by value. Button, Panel and Icon first ask the shared UI art through
 * Shared and draw their own version only when it yields nothing; the other shapes are drawn here
 * in every case. Later shapes cover earlier ones, so the order of the fills and strokes is part of
 * each picture. Nothing is cached here: each call builds a new mesh, and the one lasting effect is
 * what RegisterIcons puts into the icon sheets.
 */
#include "ui/HudArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "art/ItemArt.h"
#include "art/UiArt.h"
#include "engine/art/Canvas.h"
#include "engine/art/Paint.h"
#include "engine/art/Path.h"
#include "engine/render/IconSheet.h"

namespace reefbite {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Rect;
using engine::Vec2;
namespace art = engine::art;
namespace Paths = engine::art::Paths;

constexpr Color INK = Color::Hex(0x2b2340);
constexpr Color WHITE = Color::White();

// A positive amount lightens the colour and a negative one darkens it, which is how one base tone
// yields its gradient, its thickness and its ink.
Color Shade(Color c, float amount) {
    return art::Colors::Shade(c, amount);
}

/// The shared art's mesh of that name, when it has one.
bool Shared(const std::string& name, Vec2 size, Mesh& out) {
    if (!UiArt::Has(name)) return false;
    // `out` is overwritten even when the result is empty and false is returned. Panel relies on
    // that: it goes on drawing into the same mesh, which must then hold no vertices.
    out = UiArt::Mesh(name, size);
    return !out.empty();
}

Rect Box(Vec2 center, Vec2 size) {
    return Rect{center, size};
}

void FillOutlined(art::Canvas& c, const art::Path& p, const art::Paint& paint, float outline,
                  Color ink = INK) {
    art::FillStyle style;
    style.outline = ink;
    style.outlineWidth = outline;
    c.Fill(p, paint, style);
}

/// A stroke with a dark rim: the ink line first, the white line on top.
void InkStroke(art::Canvas& c, const art::Path& p, float width, float rim, Color fill = WHITE,
               bool closed = false) {
    // The rim shows because the ink line is wider by `rim` on both sides: width 10 with rim 3 lays
    // a 16-wide ink line under the 10-wide one. The picture therefore reaches width / 2 + rim
    // beyond the path, which callers must leave room for.
    c.Stroke(p, width + 2 * rim, art::Paint::Solid(INK), closed);
    c.Stroke(p, width, art::Paint::Solid(fill), closed);
}

// Stacks two equal bodies shifted by half of `depth` down and up, so a strip of the lower one
// stays visible. For size 300 x 100, w is 4.5, depth 10 and the body 291 x 81; the lower body
// spans y -45.5 to 35.5 and the upper -35.5 to 45.5, and the 4.5 outlines bring the total to
// exactly 100. With `round` the shapes are ellipses and the radius is ignored.
Mesh CandyBody(HudTone tone, Vec2 size, bool round) {
    Mesh m;
    art::Canvas c(m, 1.5f);
    const Color base = HudArt::ToneColor(tone);
    const Color ink = Shade(base, -0.65f);
    const float w = std::max(3.0f, std::min(size.x, size.y) * 0.045f);
    const float depth = size.y * 0.1f;
    const Vec2 inner{size.x - 2 * w, size.y - 2 * w - depth};
    const float radius = round ? inner.y * 0.5f : std::min(inner.y * 0.38f, 40.0f);
    auto shape = [&](Vec2 center, Vec2 s, float r) {
        return round ? Paths::Ellipse(center, s * 0.5f, 56) : Paths::RoundedRect(Box(center, s), r);
    };
    // The darker base shows under the body as the button's thickness.
    FillOutlined(c, shape({0, -depth * 0.5f}, inner, radius), art::Paint::Solid(Shade(base, -0.35f)), w, ink);
    FillOutlined(c, shape({0, depth * 0.5f}, inner, radius),
                 art::Paint::Linear({0, depth * 0.5f + inner.y * 0.5f}, Shade(base, 0.28f),
                                    {0, depth * 0.5f - inner.y * 0.5f}, base),
                 w, ink);
    // Gloss over the top half.
    const Vec2 glossSize{inner.x - 2.2f * w, inner.y * 0.42f};
    // Hangs the gloss 0.8 w below the face's top edge. In the 300 x 100 example it is 34 high and
    // spans y 7.9 to 41.9, staying above the face's middle at y 5.
    const Vec2 glossCenter{0, depth * 0.5f + inner.y * 0.5f - w * 0.8f - glossSize.y * 0.5f};
    c.Fill(shape(glossCenter, glossSize, std::min(radius, glossSize.y * 0.5f)),
           art::Paint::Linear({0, glossCenter.y + glossSize.y * 0.5f}, WHITE.WithAlpha(0.45f),
                              {0, glossCenter.y - glossSize.y * 0.5f}, WHITE.WithAlpha(0.08f)));
    return m;
}

// Draws the icon called `name` in a square of side `s` centred on the origin, y up. An icon is one
// branch of the chain, laid out in multiples of `h`, so it scales with `s`. A name that matches no
// branch draws nothing.
Mesh IconMesh(const std::string& name, float s) {
    Mesh m;
    art::Canvas c(m, std::max(1.0f, s * 0.012f));
    const float w = s * 0.06f;  // outline
    const art::Paint white = art::Paint::Solid(WHITE);
    // Half the side less the outline, so a shape reaching `h` still fits with its outline: for s =
    // 100, w is 6, h is 44 and the outline ends at 50.
    const float h = s * 0.5f - w;
    if (name == "pearl") {
        art::Paint p =
            art::Paint::Radial({-h * 0.3f, h * 0.3f}, {h * 1.5f, h * 1.5f}, WHITE, Color::Hex(0xc9b6f2));
        FillOutlined(c, Paths::Ellipse({0, 0}, {h, h}), p, w, Color::Hex(0x4b3a78));
        c.Fill(Paths::Ellipse({-h * 0.35f, h * 0.38f}, {h * 0.28f, h * 0.18f}),
               art::Paint::Solid(WHITE.WithAlpha(0.9f)));
    } else if (name == "home") {
        FillOutlined(c, {{-h, h * 0.05f}, {0, h}, {h, h * 0.05f}}, white, w);
        FillOutlined(c, Paths::RoundedRect(Box({0, -h * 0.45f}, {h * 1.3f, h * 1.05f}), h * 0.08f), white, w);
        c.Fill(Paths::RoundedRect(Box({0, -h * 0.62f}, {h * 0.42f, h * 0.7f}), h * 0.1f),
               art::Paint::Solid(INK));
    } else if (name == "settings") {
        art::Path gear;
        const int teeth = 8;
        // Four points make one tooth: two at the full radius, then two at 0.76 of it. The 32
        // points are 11.25 degrees apart, and the half-step offset puts the first tooth's corners
        // at about 5.6 and 16.9 degrees.
        for (int i = 0; i < teeth * 4; ++i) {
            const float a = (static_cast<float>(i) + 0.5f) * 6.2831853f / (teeth * 4);
            const float r = (i % 4 < 2) ? h : h * 0.76f;
            gear.push_back({r * std::cos(a), r * std::sin(a)});
        }
        FillOutlined(c, gear, white, w);
        c.Fill(Paths::Ellipse({0, 0}, {h * 0.34f, h * 0.34f}), art::Paint::Solid(INK));
    } else if (name == "replay") {
        const float r = h * 0.72f;
        // The arc runs from 60 to 340 degrees, leaving an 80-degree gap at the right for the
        // arrowhead.
        InkStroke(c, Paths::Arc({0, 0}, {r, r}, 60, 340), h * 0.3f, w);
        // Arc takes degrees but cos and sin take radians, so the start angle is converted here. It
        // must stay equal to the arc's 60, or the arrowhead comes off the end of the line.
        const float a = 60 * 0.0174533f;
        const Vec2 tip{r * std::cos(a), r * std::sin(a)};
        FillOutlined(c,
                     {tip + Vec2{h * 0.45f, h * 0.12f}, tip + Vec2{-h * 0.3f, h * 0.42f},
                      tip + Vec2{-h * 0.12f, -h * 0.4f}},
                     white, w);
    } else if (name == "skip") {
        // Drawn from left to right, so the second triangle covers the tip of the first, which ends
        // at -0.05 h while the second begins at -0.15 h.
        FillOutlined(c, {{-h, h * 0.75f}, {-h * 0.05f, 0}, {-h, -h * 0.75f}}, white, w);
        FillOutlined(c, {{-h * 0.15f, h * 0.75f}, {h * 0.75f, 0}, {-h * 0.15f, -h * 0.75f}}, white, w);
        FillOutlined(c, Paths::RoundedRect(Box({h * 0.88f, 0}, {h * 0.22f, h * 1.5f}), h * 0.06f), white, w);
    } else if (name == "video") {
        FillOutlined(c, Paths::RoundedRect(Box({-h * 0.12f, 0}, {h * 1.4f, h * 1.1f}), h * 0.2f), white, w);
        FillOutlined(c, {{h * 0.6f, h * 0.05f}, {h, h * 0.45f}, {h, -h * 0.45f}, {h * 0.6f, -h * 0.05f}},
                     white, w);
        c.Fill({{-h * 0.38f, h * 0.3f}, {h * 0.18f, 0}, {-h * 0.38f, -h * 0.3f}}, art::Paint::Solid(INK));
    } else if (name == "music") {
        // One polygon traces both stems and the slanted beam; the two note heads are drawn
        // afterwards so that they cover the stems' feet.
        FillOutlined(c,
                     {{-h * 0.45f, -h * 0.55f},
                      {-h * 0.45f, h * 0.75f},
                      {h * 0.75f, h},
                      {h * 0.75f, -h * 0.3f},
                      {h * 0.55f, -h * 0.3f},
                      {h * 0.55f, h * 0.62f},
                      {-h * 0.25f, h * 0.42f},
                      {-h * 0.25f, -h * 0.55f}},
                     white, w);
        FillOutlined(c, Paths::Ellipse({-h * 0.62f, -h * 0.62f}, {h * 0.36f, h * 0.27f}), white, w);
        FillOutlined(c, Paths::Ellipse({h * 0.38f, -h * 0.38f}, {h * 0.36f, h * 0.27f}), white, w);
    } else if (name == "sound") {
        FillOutlined(c,
                     {{-h, h * 0.32f},
                      {-h * 0.45f, h * 0.32f},
                      {h * 0.1f, h * 0.85f},
                      {h * 0.1f, -h * 0.85f},
                      {-h * 0.45f, -h * 0.32f},
                      {-h, -h * 0.32f}},
                     white, w);
        // Both waves are centred on the speaker's front edge at x = 0.1 h, so they reach 0.55 h
        // and 0.92 h to the right before their stroke width is added.
        InkStroke(c, Paths::Arc({h * 0.1f, 0}, {h * 0.45f, h * 0.45f}, -45, 45, 10), h * 0.16f, w * 0.8f);
        InkStroke(c, Paths::Arc({h * 0.1f, 0}, {h * 0.82f, h * 0.82f}, -45, 45, 12), h * 0.16f, w * 0.8f);
    } else if (name == "close") {
        InkStroke(c, {{-h * 0.7f, -h * 0.7f}, {h * 0.7f, h * 0.7f}}, h * 0.36f, w);
        InkStroke(c, {{-h * 0.7f, h * 0.7f}, {h * 0.7f, -h * 0.7f}}, h * 0.36f, w);
        // The second bar's ink rim has just cut across the first bar. Repeating the first bar's
        // white without a rim joins the two into one cross.
        c.Stroke({{-h * 0.7f, -h * 0.7f}, {h * 0.7f, h * 0.7f}}, h * 0.36f, white);
    } else if (name == "check") {
        InkStroke(c, {{-h * 0.75f, 0}, {-h * 0.2f, -h * 0.55f}, {h * 0.8f, h * 0.6f}}, h * 0.34f, w);
    } else if (name == "hand") {
        const art::Paint skin = art::Paint::Solid(Color::Hex(0xffe0c2));
        FillOutlined(c, Paths::RoundedRect(Box({-h * 0.28f, h * 0.32f}, {h * 0.42f, h * 1.25f}), h * 0.21f),
                     skin, w);
        FillOutlined(c, Paths::RoundedRect(Box({h * 0.08f, -h * 0.38f}, {h * 1.25f, h * 1.05f}), h * 0.36f),
                     skin, w);
        // Repaints the inside of the finger without an outline, because the palm drawn after it
        // has left its top edge across the finger at about y = 0.15 h. It is narrower than the
        // finger (0.3 h against 0.42 h), so the finger's own outline stays.
        c.Fill(Paths::RoundedRect(Box({-h * 0.28f, h * 0.32f}, {h * 0.3f, h * 1.13f}), h * 0.15f), skin);
    } else if (name == "boss") {
        const art::Paint gold =
            art::Paint::Linear({0, h}, Color::Hex(0xffe36b), {0, -h}, Color::Hex(0xf29a1f));
        FillOutlined(c,
                     {{-h, -h * 0.6f},
                      {-h, h * 0.55f},
                      {-h * 0.5f, h * 0.05f},
                      {0, h * 0.85f},
                      {h * 0.5f, h * 0.05f},
                      {h, h * 0.55f},
                      {h, -h * 0.6f}},
                     gold, w);
        c.Fill(Paths::Ellipse({0, -h * 0.2f}, {h * 0.17f, h * 0.17f}),
               art::Paint::Solid(Color::Hex(0xe8413c)));
    } else if (name == "fish" || name == "hunger") {
        const Color body = name == "fish" ? Color::Hex(0xffb13b) : Color::Hex(0xff7a4d);
        // The tail goes first: its point at x = 0.2 h lies inside the body, which extends to 0.56
        // h, so the body hides the joint.
        FillOutlined(c, {{h * 0.2f, 0}, {h, h * 0.62f}, {h, -h * 0.62f}},
                     art::Paint::Solid(Shade(body, -0.15f)), w);
        FillOutlined(c, Paths::Ellipse({-h * 0.22f, 0}, {h * 0.78f, h * 0.55f}),
                     art::Paint::Linear({0, h * 0.55f}, Shade(body, 0.3f), {0, -h * 0.55f}, body), w);
        c.Fill(Paths::Ellipse({-h * 0.58f, h * 0.12f}, {h * 0.12f, h * 0.12f}), art::Paint::Solid(INK));
        if (name == "hunger")  // the open mouth of a hungry fish
            c.Fill({{-h * 1.0f, h * 0.05f}, {-h * 0.68f, -h * 0.12f}, {-h * 1.0f, -h * 0.3f}},
                   art::Paint::Solid(INK));
    } else if (name == "star") {
        FillOutlined(c, Paths::Star({0, -h * 0.05f}, h, h * 0.48f, 5),
                     art::Paint::Linear({0, h}, Color::Hex(0xfff07a), {0, -h}, Color::Hex(0xf7a21b)), w);
    } else if (name == "arrow") {
        FillOutlined(c, {{h, 0}, {-h * 0.6f, h * 0.75f}, {-h * 0.25f, 0}, {-h * 0.6f, -h * 0.75f}},
                     art::Paint::Solid(Color::Hex(0xff4b4b)), w, WHITE);
    } else if (name == "none") {  // nothing chosen: a ring crossed out
        const Color soft = Color::Hex(0xc9d2e3);
        const float r = h * 0.72f;
        InkStroke(c, Paths::Ellipse({0, 0}, {r, r}, 32), h * 0.22f, w * 0.8f, soft, true);
        InkStroke(c, {{-r * 0.7f, -r * 0.7f}, {r * 0.7f, r * 0.7f}}, h * 0.22f, w * 0.8f, soft);
    } else if (name == "danger") {  // the open jaws of the danger mark
        const Color gold = Color::Hex(0xffd23f);
        art::Path head;
        const float gape = 0.7f;
        for (int i = 0; i <= 24; ++i) {
            // Sweeps from 0.7 radians round the back of the head to 0.7 short of a full turn. The
            // centre point added after the loop closes the outline as a wedge, a mouth of 1.4
            // radians (about 80 degrees) open to the right.
            const float a = gape + (6.2831853f - 2 * gape) * static_cast<float>(i) / 24;
            head.push_back({h * 0.9f * std::cos(a), h * 0.9f * std::sin(a)});
        }
        head.push_back({0, 0});
        FillOutlined(c, head, art::Paint::Solid(gold), w);
        for (int i = 0; i < 2; ++i) {
            // `x` already contains `h`, so the `x * 0.5f` terms below scale with the icon too. For
            // i = 0, x is 0.25 h and the upper tooth runs from (0.25 h, 0.325 h) and (0.45 h,
            // 0.4375 h) to its tip at (0.33 h, 0); the lower tooth mirrors it and their tips meet.
            const float x = h * (0.25f + 0.3f * static_cast<float>(i));
            c.Fill({{x, h * 0.2f + x * 0.5f}, {x + h * 0.2f, h * 0.3f + x * 0.55f}, {x + h * 0.08f, 0}},
                   art::Paint::Solid(WHITE));
            c.Fill({{x, -h * 0.2f - x * 0.5f}, {x + h * 0.2f, -h * 0.3f - x * 0.55f}, {x + h * 0.08f, 0}},
                   art::Paint::Solid(WHITE));
        }
        c.Fill(Paths::Ellipse({-h * 0.1f, h * 0.45f}, {h * 0.14f, h * 0.14f}), art::Paint::Solid(INK));
    } else if (name == "gentle") {  // a heart
        art::Path heart;
        for (int i = 0; i < 48; ++i) {
            const float t = 6.2831853f * static_cast<float>(i) / 48;
            // The exponent must stay a whole odd number: the sine is negative for half of the
            // turn, and pow keeps its sign for 3 but gives NaN for a fractional exponent.
            const float x = 16 * std::pow(std::sin(t), 3.0f);
            const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            // The curve spans x from -16 to 16 and has its lowest point at y = -17. Adding 2 moves
            // it nearer the middle, and dividing by 17 puts that lowest point at about -0.88 h and
            // the sides at 0.94 h.
            heart.push_back({x * h / 17, (y + 2) * h / 17});
        }
        FillOutlined(c, heart, art::Paint::Solid(Color::Hex(0xff6b8a)), w);
    } else if (name == "vibrate") {  // a phone between two pairs of wave marks
        FillOutlined(c, Paths::RoundedRect(Box({0, 0}, {h * 0.8f, h * 1.6f}), h * 0.14f), white, w);
        c.Fill(Paths::RoundedRect(Box({0, h * 0.08f}, {h * 0.52f, h * 1.1f}), h * 0.06f),
               art::Paint::Solid(INK));
        for (float side : {-1.0f, 1.0f})
            for (int i = 0; i < 2; ++i) {
                // The marks stand at 0.62 h and 0.86 h on both sides, clear of the phone's half
                // width of 0.4 h. `side` also turns their bend outward, so the outer ones reach
                // 0.96 h.
                const float x = side * h * (0.62f + 0.24f * static_cast<float>(i));
                InkStroke(c, {{x, h * 0.4f}, {x + side * h * 0.1f, 0}, {x, -h * 0.4f}}, h * 0.1f, w * 0.5f);
            }
    } else if (name == "calm") {  // a slow wave under a half moon
        // The sweep covers 320 degrees: 520 is the same direction as 160, so the gap lies between
        // 160 and 200 degrees, at the left.
        InkStroke(c, Paths::Arc({0, h * 0.25f}, {h * 0.5f, h * 0.5f}, 200, 520, 24), h * 0.14f, w * 0.7f);
        art::Path wave;
        for (int i = 0; i <= 20; ++i) {
            // x runs from -h to h, which takes the sine through two full periods with ten segments
            // each.
            const float x = -h + 2 * h * static_cast<float>(i) / 20;
            wave.push_back({x, -h * 0.55f + h * 0.16f * std::sin(x / h * 6.2831853f)});
        }
        InkStroke(c, wave, h * 0.16f, w * 0.7f);
    } else if (name == "text") {  // a big A beside a small one
        InkStroke(c, {{-h * 0.95f, -h * 0.8f}, {-h * 0.3f, h * 0.85f}, {h * 0.35f, -h * 0.8f}}, h * 0.2f,
                  w * 0.7f);
        InkStroke(c, {{-h * 0.65f, -h * 0.2f}, {h * 0.05f, -h * 0.2f}}, h * 0.16f, w * 0.6f);
        InkStroke(c, {{h * 0.45f, -h * 0.8f}, {h * 0.7f, -h * 0.05f}, {h * 0.95f, -h * 0.8f}}, h * 0.13f,
                  w * 0.5f);
    } else if (name == "wifi") {
        for (int i = 0; i < 3; ++i) {
            // The radii are 0.45 h, 0.83 h and 1.21 h. The last may exceed `h` because the arcs
            // are centred at y = -0.7 h and span only 45 to 135 degrees, so its path peaks at 0.51
            // h.
            const float r = h * (0.45f + 0.38f * static_cast<float>(i));
            InkStroke(c, Paths::Arc({0, -h * 0.7f}, {r, r}, 45, 135, 12), h * 0.17f, w * 0.8f);
        }
        FillOutlined(c, Paths::Ellipse({0, -h * 0.7f}, {h * 0.16f, h * 0.16f}), white, w * 0.8f);
    }
    return m;
}

}  // namespace

Color HudArt::ToneColor(HudTone tone) {
    switch (tone) {
        case HudTone::Green:
            return Color::Hex(0x4cd04a);
        case HudTone::Blue:
            return Color::Hex(0x39a8f2);
        case HudTone::Orange:
            return Color::Hex(0xff9b2e);
        case HudTone::Red:
            return Color::Hex(0xf2514b);
        case HudTone::Purple:
            return Color::Hex(0xa25cf0);
        case HudTone::Gray:
            return Color::Hex(0x9aa3b5);
        case HudTone::Yellow:
            return Color::Hex(0xffcf2e);
    }
    // Reached only by a value that is none of the enumerators. Leaving out a default case lets the
    // compiler warn when a new tone has no colour.
    return WHITE;
}

Mesh HudArt::Button(HudTone tone, Vec2 size) {
    // Indexed by the numeric value of HudTone, so the order must match the enum and a new tone
    // needs an entry, or the lookup runs past the end. Yellow shares the orange mesh here; its own
    // colour appears only when CandyBody draws the button.
    static const char* names[] = {"buttonGreen",  "buttonBlue", "buttonOrange", "buttonRed",
                                  "buttonPurple", "buttonGray", "buttonOrange"};
    Mesh shared;
    if (Shared(names[static_cast<int>(tone)], size, shared)) return shared;
    return CandyBody(tone, size, false);
}

// The mesh is 6 percent taller than wide to make room for the thickness below the face. For
// diameter 100 it is 100 x 106 and the face is an ellipse of 91 x 86.4.
Mesh HudArt::RoundButton(HudTone tone, float diameter) {
    return CandyBody(tone, {diameter, diameter * 1.06f}, true);
}

Mesh HudArt::Panel(Vec2 size) {
    Mesh m;
    if (Shared("panel", size, m)) return m;
    art::Canvas c(m, 1.5f);
    const float w = 9;
    const Vec2 inner{size.x - 2 * w, size.y - 2 * w};
    FillOutlined(c, Paths::RoundedRect(Box({0, 0}, inner), 46),
                 art::Paint::Linear({0, inner.y * 0.5f}, Color::Hex(0xfffaf0), {0, -inner.y * 0.5f},
                                    Color::Hex(0xf4dfbb)),
                 w, Color::Hex(0x4a3557));
    c.Stroke(Paths::RoundedRect(Box({0, 0}, {inner.x - 26, inner.y - 26}), 36), 5,
             art::Paint::Solid(Color::Hex(0xe8cfa3)), true);
    return m;
}

Mesh HudArt::Disc(float diameter, Color fill, Color rim) {
    Mesh m;
    art::Canvas c(m, 1.5f);
    const float r = diameter * 0.5f, w = std::max(4.0f, diameter * 0.025f);
    c.Fill(Paths::Ellipse({0, 0}, {r - w, r - w}, 64), art::Paint::Solid(fill));
    // The fill stops where the ring begins, so translucent colours don't blend twice at the rim.
    // For diameter 100, w is 4, the fill ends at radius 46 and the ring covers 46 to 50.
    c.Ring({0, 0}, {r - w * 0.5f, r - w * 0.5f}, w, art::Paint::Solid(rim), 64);
    return m;
}

Mesh HudArt::Pill(Vec2 size, float alpha) {
    Mesh m;
    art::Canvas c(m, 1.5f);
    const float w = 3;
    // The corner radius is half the inner height, which makes the ends full semicircles. `alpha`
    // sets the backing's opacity and, halved, the rim's, so the two fade together.
    FillOutlined(c,
                 Paths::RoundedRect(Box({0, 0}, {size.x - 2 * w, size.y - 2 * w}), (size.y - 2 * w) * 0.5f),
                 art::Paint::Solid(Color::Hex(0x10223d, alpha)), w, Color::Hex(0xffffff, alpha * 0.5f));
    return m;
}

Mesh HudArt::SoftShadow(Vec2 size, float alpha) {
    Mesh m;
    art::Canvas c(m, 0);
    c.Glow({0, 0}, size * 0.5f, Color::Hex(0x061a33, alpha), 40);
    return m;
}

Mesh HudArt::Ribbon(Vec2 size, Color color) {
    Mesh m;
    art::Canvas c(m, 1.5f);
    // `W` and `H` are half extents with the outline already taken off: 194 and 44 for a 400 x 100
    // ribbon.
    const float w = 6, W = size.x * 0.5f - w, H = size.y * 0.5f - w;
    const Color dark = Shade(color, -0.35f);
    // Folded tails behind the band.
    FillOutlined(
        c, {{-W, -H}, {-W * 0.72f, -H * 0.1f}, {-W, H * 0.55f}, {-W * 0.66f, H * 0.55f}, {-W * 0.66f, -H}},
        art::Paint::Solid(dark), w);
    // The right tail mirrors the left one, with its points listed so that both outlines run
    // clockwise; negating x alone would reverse the direction.
    FillOutlined(c,
                 {{W, -H}, {W * 0.66f, -H}, {W * 0.66f, H * 0.55f}, {W, H * 0.55f}, {W * 0.72f, -H * 0.1f}},
                 art::Paint::Solid(dark), w);
    // The band reaches 0.78 W to either side and so covers the tails' inner ends at 0.66 W. It
    // spans y from -0.64 H to H, which is why the gradient ends at -0.64 H, and the tails hang
    // below it to -H.
    FillOutlined(c, Paths::RoundedRect(Box({0, H * 0.18f}, {W * 1.56f, H * 1.64f}), 14),
                 art::Paint::Linear({0, H}, Shade(color, 0.25f), {0, -H * 0.64f}, color), w);
    return m;
}

Mesh HudArt::Bar(Vec2 size, Color color) {
    Mesh m;
    art::Canvas c(m, 1.5f);
    const float r = size.y * 0.5f;
    c.Fill(Paths::RoundedRect(Box({0, 0}, size), r),
           art::Paint::Linear({0, r}, Shade(color, 0.3f), {0, -r}, Shade(color, -0.12f)));
    // A highlight in the upper half: for a 200 x 40 bar, r is 20 and the strip is 176 x 8.4, from
    // y 3.4 to 11.8. Its width stays positive only while the bar is wider than 0.6 of its height.
    c.Fill(Paths::RoundedRect(Box({0, r * 0.38f}, {size.x - r * 1.2f, r * 0.42f}), r * 0.21f),
           art::Paint::Solid(WHITE.WithAlpha(0.35f)));
    return m;
}

Mesh HudArt::BarBack(Vec2 size) {
    Mesh m;
    art::Canvas c(m, 1.5f);
    const float w = 4;
    FillOutlined(c,
                 Paths::RoundedRect(Box({0, 0}, {size.x - 2 * w, size.y - 2 * w}), (size.y - 2 * w) * 0.5f),
                 art::Paint::Solid(Color::Hex(0x0d1b33, 0.6f)), w, Color::Hex(0xffffff, 0.85f));
    return m;
}

Mesh HudArt::Frame(Vec2 size, Color color, float width) {
    Mesh m;
    art::Canvas c(m, 1.5f);
    // A stroke spreads half its width to either side of its path, so the path is inset by that
    // half: size 100 with width 6 gives a 94-wide path whose outer edge lands on 100.
    const Vec2 inner{size.x - width, size.y - width};
    c.Stroke(Paths::RoundedRect(Box({0, 0}, inner), std::min(inner.y * 0.5f, 40.0f)), width,
             art::Paint::Solid(color), true);
    return m;
}

Mesh HudArt::Vignette(Vec2 size, Color color) {
    Mesh m;
    art::Canvas c(m, 0);
    art::Paint p = art::Paint::Radial({0, 0}, size * 0.62f, color.WithAlpha(0), color);
    // Replaces the gradient's stops so the view stays clear out to 0.55 of the radii instead of
    // being tinted from the centre on. With radii of 0.62 of the size, the middle of an edge lies
    // at about 0.81 and gets a partial tint, while the corners lie beyond 1. The clear stops keep
    // the colour's own hue, so only the opacity changes.
    p.stops = {{0, color.WithAlpha(0)}, {0.55f, color.WithAlpha(0)}, {1, color}};
    art::FillStyle style;
    style.rings = 8;
    c.Fill(Paths::RoundedRect(Box({0, 0}, size), 1), p, style);
    return m;
}

Mesh HudArt::Icon(const std::string& name, float size) {
    std::string shared = "icon" + name;
    // Index 4 is the first letter after "icon", so "pearl" looks up "iconPearl". An empty name has
    // no such letter, hence the check. The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    if (!name.empty()) shared[4] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    Mesh m;
    if (Shared(shared, {size, size}, m)) return m;
    return IconMesh(name, size);
}

void HudArt::RegisterIcons() {
    // Looking first keeps a picture that is already registered and makes repeated calls harmless.
    // IconMesh is called directly, so the pearl and the fish in texts are the ones drawn here even
    // where the shared art has its own.
    if (!engine::IconSheet::Find(engine::IconSheet::kDefault, 0))
        engine::IconSheet::Register(engine::IconSheet::kDefault, 0, IconMesh("pearl", 64));
    if (!engine::IconSheet::Find(FISH_SHEET, 0))
        engine::IconSheet::Register(FISH_SHEET, 0, IconMesh("fish", 64));
    // Each emoji is checked separately, so a partly filled sheet gets only its gaps filled, with
    // "emoji0" to "emoji6" from the item art.
    for (int i = 0; i < 7; ++i)
        if (!engine::IconSheet::Find("emoji", i))
            engine::IconSheet::Register("emoji", i, ItemArt::Mesh("emoji" + std::to_string(i)));
}

}  // namespace reefbite
