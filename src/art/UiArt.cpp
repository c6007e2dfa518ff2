/*
 * Draws the user interface pictures by name and size: buttons, panels, bars, a ribbon and round
 * icon badges. Mesh() picks the drawing from the name and sends most of them to a few shared
 * helpers, which work out outlines and corners from the requested size. Icon symbols are small
 * functions in a table, drawn in a unit box that Badge() scales to fit. Pictures are centred on
 * the origin with y pointing up, and later shapes cover earlier ones, so the order of the drawing
 * calls matters. Names() must be kept in step with the branches of Mesh().
 */
#include "art/UiArt.h"

#include <functional>
#include <map>

#include "art/ItemArt.h"
#include "engine/art/Canvas.h"

namespace reefbite {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Rect;
using engine::Vec2;
using engine::art::Canvas;
using engine::art::FillStyle;
using engine::art::Paint;
using engine::art::Path;
namespace Paths = engine::art::Paths;
namespace Colors = engine::art::Colors;

const Color kInk = Color::Hex(0x2a1d3a);

// A candy button: a darker base under a glossy face.
void Button(Canvas& c, Vec2 size, Color face) {
    // For a 200 by 100 button, r is 32, ow is 3.5 and lip is 9. `all` is inset by ow on each side
    // to leave room for the outline, giving 193 by 93. Base and top are both 84 high, centred at
    // -4.5 and 4.5, so the base shows as a 9 unit lip under the face while together they fill
    // `all` exactly.
    const float r = std::min(size.x, size.y) * 0.32f;
    const float ow = std::max(2.0f, size.y * 0.035f);
    const float lip = size.y * 0.09f;
    Rect all{{0, 0}, size - Vec2{ow * 2, ow * 2}};
    Rect base{{0, -lip * 0.5f}, {all.size.x, all.size.y - lip}};
    Rect top{{0, lip * 0.5f}, {all.size.x, all.size.y - lip}};
    c.Fill(Paths::RoundedRect(base, r), Paint::Solid(Colors::Shade(face, -0.35f)), {kInk, ow, 1});
    c.Fill(Paths::RoundedRect(top, r),
           Paint::Linear({0, top.Max().y}, Colors::Shade(face, 0.25f), {0, top.Min().y}, face),
           {kInk, ow, 3});
    // On the same 200 by 100 button the gloss is about 27 high and centred near y 21, which keeps
    // it inside the upper half of the face, whose top is at 46.5.
    Rect gloss{{0, top.center.y + top.size.y * 0.2f}, {top.size.x - r * 0.9f, top.size.y * 0.32f}};
    c.Fill(Paths::RoundedRect(gloss, gloss.size.y * 0.5f),
           Paint::Linear({0, gloss.Max().y}, Color::White().WithAlpha(0.55f), {0, gloss.Min().y},
                         Color::White().WithAlpha(0.1f)));
}

void Panel(Canvas& c, Vec2 size, Color fill, Color rim) {
    // At 400 by 300, r is 36 and ow is 7.5, so the outer plate is 385 by 285. The inner plate is
    // ow * 3 smaller in both directions, which leaves a rim of 11.25 on each side. The smaller
    // inner radius, 28.8, keeps the corners of the two plates roughly parallel.
    const float r = std::min(size.x, size.y) * 0.12f;
    const float ow = std::max(3.0f, std::min(size.x, size.y) * 0.025f);
    Rect outer{{0, 0}, size - Vec2{ow * 2, ow * 2}};
    c.Fill(Paths::RoundedRect(outer, r),
           Paint::Linear({0, outer.Max().y}, Colors::Shade(rim, 0.2f), {0, outer.Min().y}, rim),
           {kInk, ow, 2});
    Rect inner{{0, 0}, outer.size - Vec2{ow * 3, ow * 3}};
    c.Fill(Paths::RoundedRect(inner, r * 0.8f),
           Paint::Linear({0, inner.Max().y}, Colors::Shade(fill, 0.15f), {0, inner.Min().y}, fill),
           {Colors::Shade(rim, -0.4f), ow * 0.5f, 2});
}

// `a` is the colour at the top edge and `b` the one at the bottom. The corner radius r - ow is
// exactly half the height of the inset rectangle, so the ends are full half circles: a height of
// 40 gives ow 3.2, a rectangle 33.6 high and a radius of 16.8.
void Bar(Canvas& c, Vec2 size, Color a, Color b, bool back) {
    const float r = size.y * 0.5f;
    const float ow = std::max(2.0f, size.y * 0.08f);
    Rect rect{{0, 0}, size - Vec2{ow * 2, ow * 2}};
    c.Fill(Paths::RoundedRect(rect, r - ow), Paint::Linear({0, rect.Max().y}, a, {0, rect.Min().y}, b),
           {kInk, ow, 2});
    // A background track ends here without the gloss, so it looks flat beside the fill.
    if (back) return;
    Rect gloss{{0, rect.center.y + rect.size.y * 0.18f}, {rect.size.x - r, rect.size.y * 0.28f}};
    c.Fill(Paths::RoundedRect(gloss, gloss.size.y * 0.5f), Paint::Solid(Color::White().WithAlpha(0.45f)));
}

// A round badge; `symbol` draws on it in a unit box (-1..1).
void Badge(Canvas& c, Vec2 size, Color face, const std::function<void(Canvas&, float)>& symbol) {
    // The shorter side sets the size, so the badge stays round in an oblong area. At 100 by 100, R
    // is 50, ow is 3.5 and r is 46.5.
    float R = std::min(size.x, size.y) * 0.5f;
    float ow = std::max(2.0f, R * 0.07f);
    float r = R - ow;
    // The darker disc reaches down to -1.02r and the face drawn over it to -0.9r, which leaves a
    // crescent of shade at the bottom, about 5.6 units for r 46.5.
    c.Fill(Paths::Ellipse({0, -r * 0.06f}, {r, r * 0.96f}), Paint::Solid(Colors::Shade(face, -0.35f)),
           {kInk, ow, 1});
    c.Fill(Paths::Ellipse({0, r * 0.04f}, {r * 0.98f, r * 0.94f}),
           Paint::Radial({-r * 0.3f, r * 0.4f}, {r * 1.5f, r * 1.5f}, Colors::Shade(face, 0.35f), face),
           {kInk, ow, 3});
    c.Fill(Paths::Ellipse({0, r * 0.5f}, {r * 0.6f, r * 0.3f}), Paint::Solid(Color::White().WithAlpha(0.3f)));
    // The symbol is drawn under its own scale and a slight upward shift, then the caller's
    // transform is put back so later drawing on this canvas is not affected. With r 46.5, one
    // symbol unit is about 25.6 units.
    engine::Affine2 keep = c.transform();
    c.SetTransform(engine::Affine2{r * 0.55f, 0, 0, r * 0.55f, 0, r * 0.02f});
    symbol(c, 0.06f);
    c.SetTransform(keep);
}

const Paint kWhite = Paint::Solid(Color::White());
// The width is in the units being drawn in: symbols pass the 0.06 they get from Badge(), while the
// ribbon, drawn at full size without a badge transform, passes 3.
FillStyle Ink(float w) {
    return {kInk, w, 2};
}

using Sym = std::function<void(Canvas&, float)>;

// Maps an icon name to its badge colour and symbol. The map is built on the first call and not
// changed afterwards, so references to its entries stay valid. An icon added here is picked up by
// Names() and Mesh() without further changes. Some symbols paint details in the badge colour to
// look cut out; that colour is written again inside the symbol, so change both together.
const std::map<std::string, std::pair<Color, Sym>>& Icons() {
    static const std::map<std::string, std::pair<Color, Sym>> icons = {
        {"iconPlay",
         {Color::Hex(0x4fd63a),
          [](Canvas& c, float w) {
              c.Fill({{-0.55f, -0.8f}, {0.85f, 0}, {-0.55f, 0.8f}}, kWhite, Ink(w));
          }}},
        {"iconNext",
         {Color::Hex(0x4fd63a),
          [](Canvas& c, float w) {
              c.Fill({{-0.8f, 0.22f},
                      {0.1f, 0.22f},
                      {0.1f, 0.65f},
                      {0.85f, 0},
                      {0.1f, -0.65f},
                      {0.1f, -0.22f},
                      {-0.8f, -0.22f}},
                     kWhite, Ink(w));
          }}},
        {"iconHome",
         {Color::Hex(0x2f9bff),
          [](Canvas& c, float w) {
              c.Fill({{-0.7f, -0.75f},
                      {-0.7f, 0.1f},
                      {-0.95f, 0.1f},
                      {0, 0.9f},
                      {0.95f, 0.1f},
                      {0.7f, 0.1f},
                      {0.7f, -0.75f}},
                     kWhite, Ink(w));
              // The door uses the badge's blue and no outline, so it looks like a hole through the
              // house.
              c.Fill(Paths::RoundedRect({{0, -0.42f}, {0.36f, 0.66f}}, 0.1f),
                     Paint::Solid(Color::Hex(0x2f9bff)));
          }}},
        {"iconSettings",
         {Color::Hex(0x8a8aa8),
          [](Canvas& c, float w) {
              c.Fill(Paths::Star({0, 0}, 0.9f, 0.68f, 8, 0), kWhite, Ink(w));
              c.Fill(Paths::Ellipse({0, 0}, {0.3f, 0.3f}), Paint::Solid(Color::Hex(0x8a8aa8)), Ink(w));
          }}},
        {"iconMusic",
         {Color::Hex(0xb06aff),
          [](Canvas& c, float w) {
              c.Fill(Paths::Ellipse({-0.35f, -0.5f}, {0.3f, 0.24f}), kWhite, Ink(w));
              c.Fill(Paths::Ellipse({0.45f, -0.35f}, {0.3f, 0.24f}), kWhite, Ink(w));
              // One outline holds both stems and the sloping beam. It is drawn after the note
              // heads and overlaps their right sides, so the note reads as a single piece.
              c.Fill({{-0.12f, -0.5f},
                      {-0.12f, 0.65f},
                      {0.7f, 0.85f},
                      {0.7f, -0.35f},
                      {0.58f, -0.35f},
                      {0.58f, 0.5f},
                      {0, 0.38f},
                      {0, -0.5f}},
                     kWhite, Ink(w));
          }}},
        {"iconSound",
         {Color::Hex(0xff9a2e),
          [](Canvas& c, float w) {
              c.Fill({{-0.85f, -0.3f},
                      {-0.85f, 0.3f},
                      {-0.45f, 0.3f},
                      {0.05f, 0.75f},
                      {0.05f, -0.75f},
                      {-0.45f, -0.3f}},
                     kWhite, Ink(w));
              // Both sound waves are centred on the mouth of the speaker at x 0.05 and span 45
              // degrees to either side of it.
              c.Stroke(Paths::Arc({0.05f, 0}, {0.4f, 0.4f}, -45, 45, 8), 0.16f, kWhite);
              c.Stroke(Paths::Arc({0.05f, 0}, {0.72f, 0.72f}, -45, 45, 10), 0.16f, kWhite);
          }}},
        {"iconShop",
         {Color::Hex(0xff5ab0),
          [](Canvas& c, float w) {
              c.Fill(Paths::RoundedRect({{0, -0.2f}, {1.4f, 1.1f}}, 0.15f), kWhite, Ink(w));
              // The handle is a half circle whose ends sit at y 0.35, exactly the top edge of the
              // bag (-0.2 plus half of 1.1).
              c.Stroke(Paths::Arc({0, 0.35f}, {0.38f, 0.45f}, 0, 180, 12), 0.16f, kWhite);
          }}},
        {"iconMap",
         {Color::Hex(0x2fc8a0),
          [](Canvas& c, float w) {
              c.Fill({{-0.85f, -0.65f},
                      {-0.85f, 0.75f},
                      {-0.3f, 0.55f},
                      {0.3f, 0.75f},
                      {0.85f, 0.55f},
                      {0.85f, -0.85f},
                      {0.3f, -0.65f},
                      {-0.3f, -0.85f}},
                     kWhite, Ink(w));
              // The creases lie at x -0.3 and 0.3, where the map's edge changes direction, and
              // stop a little short of the edge so that they do not cross its outline.
              c.Stroke({{-0.3f, 0.5f}, {-0.3f, -0.75f}}, 0.06f, Paint::Solid(Color::Hex(0x2fc8a0)));
              c.Stroke({{0.3f, 0.7f}, {0.3f, -0.55f}}, 0.06f, Paint::Solid(Color::Hex(0x2fc8a0)));
              c.Fill(Paths::Star({0.55f, 0.15f}, 0.22f, 0.09f, 5), Paint::Solid(Color::Hex(0xff3a3a)));
          }}},
        {"iconClose",
         {Color::Hex(0xff4a3a),
          [](Canvas& c, float w) {
              c.Fill(Paths::Transformed(Paths::RoundedRect({{0, 0}, {1.7f, 0.4f}}, 0.2f),
                                        engine::Affine2::TRS({}, 45, {1, 1})),
                     kWhite, Ink(w));
              c.Fill(Paths::Transformed(Paths::RoundedRect({{0, 0}, {1.7f, 0.4f}}, 0.2f),
                                        engine::Affine2::TRS({}, -45, {1, 1})),
                     kWhite, Ink(w));
          }}},
        {"iconLock",
         {Color::Hex(0x8a8aa8),
          [](Canvas& c, float w) {
              // The shackle goes first so that the body hides its ends: they stop at y 0.1 and the
              // body reaches up to 0.125.
              c.Stroke(Paths::Arc({0, 0.1f}, {0.42f, 0.55f}, 0, 180, 12), 0.2f, kWhite);
              c.Fill(Paths::RoundedRect({{0, -0.35f}, {1.3f, 0.95f}}, 0.15f),
                     Paint::Solid(Color::Hex(0xffd23a)), Ink(w));
              c.Fill(Paths::Ellipse({0, -0.3f}, {0.13f, 0.13f}), Paint::Solid(kInk));
          }}},
        {"iconVideo",
         {Color::Hex(0xff9a2e),
          [](Canvas& c, float w) {
              c.Fill(Paths::RoundedRect({{-0.15f, 0}, {1.2f, 0.95f}}, 0.18f), kWhite, Ink(w));
              c.Fill({{0.45f, 0}, {0.95f, 0.45f}, {0.95f, -0.45f}}, kWhite, Ink(w));
              c.Fill({{-0.4f, -0.25f}, {0.1f, 0}, {-0.4f, 0.25f}}, Paint::Solid(Color::Hex(0xff9a2e)));
          }}},
        {"iconReplay",
         {Color::Hex(0x2f9bff),
          [](Canvas& c, float w) {
              (void)w;
              c.Stroke(Paths::Arc({0, 0}, {0.62f, 0.62f}, 60, 330, 20), 0.24f, kWhite);
              // The arrowhead sits on the arc's 60 degree end, which lies at about (0.31, 0.54).
              // The arc leaves a gap of 90 degrees ahead of it.
              c.Fill({{0.2f, 0.95f}, {0.6f, 0.35f}, {-0.1f, 0.3f}}, kWhite);
          }}},
        {"iconSkip",
         {Color::Hex(0xff5ab0),
          [](Canvas& c, float w) {
              c.Fill({{-0.9f, -0.7f}, {0, 0}, {-0.9f, 0.7f}}, kWhite, Ink(w));
              c.Fill({{0, -0.7f}, {0.9f, 0}, {0, 0.7f}}, kWhite, Ink(w));
          }}},
        {"iconStar",
         {Color::Hex(0xffc21a),
          [](Canvas& c, float w) {
              c.Fill(Paths::Star({0, 0.05f}, 0.95f, 0.42f, 5), kWhite, Ink(w));
          }}},
        {"iconCheck",
         {Color::Hex(0x4fd63a),
          [](Canvas& c, float w) {
              (void)w;
              c.Stroke({{-0.65f, 0.05f}, {-0.15f, -0.5f}, {0.7f, 0.55f}}, 0.32f, kWhite);
          }}},
        {"iconHand",
         {Color::Hex(0xffc9a0),
          [](Canvas& c, float w) {
              // The finger reaches down to y -0.15 and the palm up to 0.025, so the palm, drawn
              // second, covers the finger's lower end.
              c.Fill(Paths::RoundedRect({{-0.05f, 0.35f}, {0.34f, 1.0f}}, 0.17f), kWhite, Ink(w));
              c.Fill(Paths::RoundedRect({{0.1f, -0.4f}, {1.15f, 0.85f}}, 0.3f), kWhite, Ink(w));
          }}},
        {"iconHunger",
         {Color::Hex(0xff6a3a),
          [](Canvas& c, float w) {
              c.Fill(Paths::Ellipse({0.2f, 0.2f}, {0.55f, 0.48f}), Paint::Solid(Color::Hex(0xc8783a)),
                     Ink(w));
              // The bone is drawn over the meat, starting inside it, and the knob then covers the
              // bone's outer end.
              c.Stroke({{-0.2f, -0.15f}, {-0.65f, -0.6f}}, 0.22f, kWhite);
              c.Fill(Paths::Ellipse({-0.72f, -0.67f}, {0.16f, 0.16f}), kWhite, Ink(w));
          }}},
        {"iconBoss",
         {Color::Hex(0xb02a3a),
          [](Canvas& c, float w) {
              c.Fill({{-0.8f, -0.5f},
                      {-0.9f, 0.55f},
                      {-0.45f, 0.15f},
                      {0, 0.75f},
                      {0.45f, 0.15f},
                      {0.9f, 0.55f},
                      {0.8f, -0.5f}},
                     Paint::Solid(Color::Hex(0xffd23a)), Ink(w));
          }}},
        {"iconFish",
         {Color::Hex(0x2f9bff),
          [](Canvas& c, float w) {
              c.Fill(Paths::Ellipse({0.15f, 0}, {0.65f, 0.45f}), kWhite, Ink(w));
              // The tail's point at x -0.45 lies just inside the body, whose left end is at -0.5,
              // so no gap shows between them.
              c.Fill({{-0.45f, 0}, {-0.95f, 0.45f}, {-0.95f, -0.45f}}, kWhite, Ink(w));
              c.Fill(Paths::Ellipse({0.45f, 0.1f}, {0.09f, 0.09f}), Paint::Solid(kInk));
          }}},
        {"iconSurvival",
         {Color::Hex(0xff4a3a),
          [](Canvas& c, float w) {
              c.Fill(
                  Paths::CatmullRom(
                      {{0, 0.9f}, {0.75f, 0.6f}, {0.6f, -0.3f}, {0, -0.9f}, {-0.6f, -0.3f}, {-0.75f, 0.6f}},
                      true, 5),
                  kWhite, Ink(w));
              c.Fill(Paths::Star({0, 0.05f}, 0.4f, 0.18f, 5), Paint::Solid(Color::Hex(0xff4a3a)));
          }}},
    };
    return icons;
}

// Maps a button name to its face colour; Button() derives the lighter and darker shades, so a new
// colour needs just one entry here.
const std::map<std::string, Color>& Buttons() {
    static const std::map<std::string, Color> b = {
        {"buttonGreen", Color::Hex(0x4fd63a)},  {"buttonBlue", Color::Hex(0x2f9bff)},
        {"buttonOrange", Color::Hex(0xff9a2e)}, {"buttonRed", Color::Hex(0xff4a3a)},
        {"buttonPurple", Color::Hex(0xb06aff)}, {"buttonGray", Color::Hex(0x9aa4b4)}};
    return b;
}

}  // namespace

// Lists the buttons, then the fixed names, then the icons; the two map groups come out in key
// order. The fixed names are typed by hand and must match the branches in Mesh(). One listed
// without a branch would pass Has() and yet give an empty mesh, and a branch left out here would
// draw while Has() denies it.
std::vector<std::string> UiArt::Names() {
    std::vector<std::string> n;
    for (auto& [k, _] : Buttons()) n.push_back(k);
    for (const char* k : {"panel", "panelDark", "ribbon", "barBack", "barFill", "barFillHunger", "sliderKnob",
                          "iconPearl", "iconMusicOff", "iconSoundOff"})
        n.push_back(k);
    for (auto& [k, _] : Icons()) n.push_back(k);
    return n;
}

bool UiArt::Has(const std::string& name) {
    // The whole list is built again for each call and searched from the start, so keep the result
    // rather than asking repeatedly in a busy loop.
    auto n = Names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

// Branches are tried in order and the first match draws. A name that matches none falls through to
// the end and returns an empty mesh, with no error.
Mesh UiArt::Mesh(const std::string& name, Vec2 size) {
    engine::Mesh m;
    Canvas c(m, std::max(1.0f, std::min(size.x, size.y) * 0.012f));
    if (auto b = Buttons().find(name); b != Buttons().end()) {
        Button(c, size, b->second);
    } else if (name == "panel") {
        Panel(c, size, Color::Hex(0xfff6e0), Color::Hex(0x7ac8ff));
    } else if (name == "panelDark") {
        Panel(c, size, Color::Hex(0x2a4a7a), Color::Hex(0x1a2a4a));
    } else if (name == "ribbon") {
        float h = size.y * 0.7f, w = size.x;
        Color red = Color::Hex(0xff4a6a);
        // The two tails come first so that the banner covers their inner ends. At 400 by 100, w is
        // 400 and h is 70: a tail runs from 120 to 200 out from the centre and the banner reaches
        // 144, which hides 24 units. The point at 0.38w cuts the notch in the tail's end.
        c.Fill({{-w * 0.5f, -h * 0.3f},
                {-w * 0.38f, h * 0.1f},
                {-w * 0.5f, h * 0.45f},
                {-w * 0.3f, h * 0.45f},
                {-w * 0.3f, -h * 0.3f}},
               Paint::Solid(Colors::Shade(red, -0.3f)), Ink(3));
        c.Fill({{w * 0.5f, -h * 0.3f},
                {w * 0.38f, h * 0.1f},
                {w * 0.5f, h * 0.45f},
                {w * 0.3f, h * 0.45f},
                {w * 0.3f, -h * 0.3f}},
               Paint::Solid(Colors::Shade(red, -0.3f)), Ink(3));
        // The gradient's ends are the banner's own edges: its centre 0.15h plus or minus half of
        // 0.7h gives 0.5h and -0.2h.
        c.Fill(Paths::RoundedRect({{0, h * 0.15f}, {w * 0.72f, h * 0.7f}}, h * 0.12f),
               Paint::Linear({0, h * 0.5f}, Colors::Shade(red, 0.25f), {0, -h * 0.2f}, red), Ink(3));
    } else if (name == "barBack") {
        Bar(c, size, Color::Hex(0x1a2a4a), Color::Hex(0x2a3e66), true);
    } else if (name == "barFill") {
        Bar(c, size, Color::Hex(0x9dff7a), Color::Hex(0x2fb84a), false);
    } else if (name == "barFillHunger") {
        Bar(c, size, Color::Hex(0xffd23a), Color::Hex(0xff5a1a), false);
    } else if (name == "sliderKnob") {
        // The knob has no symbol, but Badge() calls the function unconditionally and an empty
        // std::function would throw, so a function that does nothing is passed.
        Badge(c, size, Color::Hex(0xffd23a), [](Canvas&, float) {});
    } else if (name == "iconPearl") {
        // The scale makes a shape 0.52 wide in the pearl mesh cover 85% of the shorter side: for
        // 100 units s is about 163, and 0.52 * 163 is about 85. The mesh is appended directly,
        // without a badge behind it.
        float s = std::min(size.x, size.y) * 0.85f / 0.52f;
        m.Append(ItemArt::Mesh("pearl"), engine::Affine2{s, 0, 0, s, 0, 0});
    } else if (name == "iconMusicOff" || name == "iconSoundOff") {
        // at() throws when the key is absent, so "iconMusic" and "iconSound" must stay in the
        // table. Capturing the entry by reference is fine because the table is static and Badge()
        // calls the symbol before it returns.
        const auto& icon = Icons().at(name == "iconMusicOff" ? "iconMusic" : "iconSound");
        Badge(c, size, Color::Hex(0x9aa4b4), [&icon](Canvas& cv, float w) {
            icon.second(cv, w);
            // The red slash follows the symbol so that it lies on top. The two symbols reused here
            // paint in white and ink, so they carry no trace of their usual badge colour onto the
            // grey one.
            cv.Stroke({{-0.9f, -0.9f}, {0.9f, 0.9f}}, 0.28f, Paint::Solid(Color::Hex(0xff3a3a)));
        });
    } else if (auto it = Icons().find(name); it != Icons().end()) {
        Badge(c, size, it->second.first, it->second.second);
    }
    return m;
}

}  // namespace reefbite
