// A long file on purpose: every part of a fish (body, fins, tail, pattern, spikes, eye, jaw, mouth)
// is drawn by its own short function, and they all share the look and layout types local to this
// file; split, those types would have to become public for no other user.
#include "art/FishBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "art/ArtRng.h"
#include "engine/anim/Animation.h"
#include "engine/art/Canvas.h"
#include "engine/art/ShapeJson.h"
#include "engine/json/JsonReader.h"

namespace reefbite {

using engine::Color;
using engine::Mesh;
using engine::PI;
using engine::Vec2;
using engine::art::Canvas;
using engine::art::FillStyle;
using engine::art::Paint;
using engine::art::Path;
namespace Paths = engine::art::Paths;
namespace Colors = engine::art::Colors;

Color FishLook::Col(const std::string& key, Color fallback) const {
    auto it = colors.find(key);
    return it == colors.end() ? fallback : it->second;
}

bool FishLook::Has(const std::string& extra) const {
    return std::find(extras.begin(), extras.end(), extra) != extras.end();
}

namespace {

// What a fish description may name; FishBuilder draws each of them.
constexpr const char* kTails[] = {"fan", "fork", "round", "lunate", "flowing", "pointed"};
// "none" is handled in Build, which then draws no fin. "sail" has no branch of its own in
// DorsalShape: it is what is drawn when nothing else matches, as are "fan", "small" and "round" in
// the other shape functions. A name added here without a branch there would quietly draw that
// default.
constexpr const char* kDorsals[] = {"sail", "spiky", "shark", "tall", "low", "none"};
constexpr const char* kVentrals[] = {"small", "tall", "long", "none"};
constexpr const char* kPectorals[] = {"round", "long", "wing"};
constexpr const char* kPatterns[] = {"none",  "bands",  "stripes", "spots", "dots",
                                     "lines", "scales", "patch",   "tiger", "gradient"};
constexpr const char* kEyes[] = {"big", "small", "huge", "angry", "sleepy"};
constexpr const char* kColorNames[] = {"top",     "mid",         "belly", "fin",     "finEdge",
                                       "pattern", "patternEdge", "eye",   "outline", "accent"};
constexpr const char* kExtras[] = {"bill", "blush", "crest", "lure", "spiny", "teeth", "whiskers"};

using Rng = ArtRng;

// The side profile of a fish body: u runs from the tail joint (0) to the nose (1).
struct Body {
    // topH and botH are the body's reach above and below its centre line at `peak`, the u where it
    // is fullest; ped is the whole thickness at the tail joint. With height 1, hump 0.1 and belly
    // 1, topH is 0.6 and botH is 0.5.
    float L, topH, botH, ped, nose, blunt, peak;

    explicit Body(const FishLook& f)
        : L(f.length),
          topH(f.height * 0.5f + f.hump),
          botH(f.height * 0.5f * f.belly),
          ped(f.peduncle),
          nose(f.nose),
          blunt(f.blunt),
          peak(f.peak) {}

    float X(float u) const { return -L * 0.5f + u * L; }
    // The cube keeps the rear of the body level and bends mainly the front: halfway along, the
    // centre line has moved by only an eighth of `nose`.
    float Center(float u) const { return nose * u * u * u; }
    // Fullness along the body: 0 at the tail joint, 1 at the peak, back to 0 at the nose. Both
    // formulas give 1 at the peak, so the outline has no step there. A larger `blunt` stays full
    // for longer: halfway from peak to nose, blunt 2 gives 0.87 and blunt 8 gives 0.998. u must
    // not be negative, because the sine would be too and its fractional power is not a number.
    float F(float u) const {
        if (u <= peak) return std::pow(std::sin(u / peak * PI * 0.5f), 0.8f);
        float v = std::min(1.0f, (u - peak) / (1 - peak));
        return std::pow(std::max(0.0f, 1 - std::pow(v, blunt)), 1.0f / std::min(blunt, 2.5f));
    }
    // Behind the peak the thickness grows from half the peduncle to h; ahead of it, h tapers to a
    // point. With ped 0.3 and h 0.5 this gives 0.15 at the joint, 0.5 at the peak and 0 at the
    // nose.
    float Half(float u, float h) const {
        float f = F(u);
        return u <= peak ? ped * 0.5f + (h - ped * 0.5f) * f : h * f;
    }
    float Top(float u) const { return Center(u) + Half(u, topH); }
    float Bot(float u) const { return Center(u) - Half(u, botH); }
    Vec2 TopAt(float u) const { return {X(u), Top(u)}; }
    Vec2 BotAt(float u) const { return {X(u), Bot(u)}; }

    Path Outline(int n = 18) const {
        Path p;
        for (int i = 0; i <= n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n);
            // Cosine spacing crowds the points at the tail and nose, where the outline turns
            // fastest. With n = 18 the first step in u is about 0.008, while those in the middle
            // are about 0.087.
            float u = 0.5f - 0.5f * std::cos(PI * t);
            p.push_back(TopAt(u));
        }
        // The way back along the belly skips i = n, because top and bottom meet at the nose and
        // the point would be there twice. It also stops before the joint, where the closing edge
        // runs up to the first point.
        for (int i = n - 1; i >= 1; --i) {
            float t = static_cast<float>(i) / static_cast<float>(n);
            float u = 0.5f - 0.5f * std::cos(PI * t);
            p.push_back(BotAt(u));
        }
        return p;
    }
    // The part of the body between u0 and u1, inset a little from the edge.
    Path Band(float u0, float u1, float bow, float inset = 0.985f) const {
        Path p;
        const int n = 10;
        // Sideways shift that turns a straight band into a curved one: the full `bow` at y = 0,
        // fading to none at the larger half-height. With h 0.6, a point at y 0.3 moves by three
        // quarters of `bow`. A positive bow bulges towards the nose.
        auto bowAt = [&](float y) {
            float h = std::max(topH, botH);
            float k = y / h;
            return bow * (1 - k * k);
        };
        // The points go round in one direction: along the back, down the front edge, back along
        // the belly, up the rear edge. The two side runs use only the inner sevenths, since the
        // corners already come from the runs along the top and bottom.
        for (int i = 0; i <= n; ++i) {
            float u = u0 + (u1 - u0) * static_cast<float>(i) / n;
            float y = Center(u) + (Top(u) - Center(u)) * inset;
            p.push_back({X(u) + bowAt(y), y});
        }
        for (int i = 1; i <= 6; ++i) {  // down the front edge
            float y = Top(u1) + (Bot(u1) - Top(u1)) * static_cast<float>(i) / 7.0f;
            p.push_back({X(u1) + bowAt(y), y * inset});
        }
        for (int i = n; i >= 0; --i) {
            float u = u0 + (u1 - u0) * static_cast<float>(i) / n;
            float y = Center(u) + (Bot(u) - Center(u)) * inset;
            p.push_back({X(u) + bowAt(y), y});
        }
        for (int i = 1; i <= 6; ++i) {  // up the back edge
            float y = Bot(u0) + (Top(u0) - Bot(u0)) * static_cast<float>(i) / 7.0f;
            p.push_back({X(u0) + bowAt(y), y * inset});
        }
        // The bow moves points along x: keep every point inside the body where it ended up.
        for (Vec2& q : p) {
            float u = std::clamp((q.x + L * 0.5f) / L, 0.0f, 1.0f);
            float c = Center(u);
            q.y = std::clamp(q.y, c + (Bot(u) - c) * inset, c + (Top(u) - c) * inset);
        }
        return p;
    }
    // Tests whether a point lies at least `margin` inside the body, measured vertically. The ends
    // are turned away first, which also keeps u in the range that Top and Bot can take.
    bool Inside(Vec2 p, float margin) const {
        float u = (p.x + L * 0.5f) / L;
        if (u <= 0.02f || u >= 0.98f) return false;
        return p.y < Top(u) - margin && p.y > Bot(u) + margin;
    }
};

struct Look {
    Color top, mid, belly, fin, finEdge, pattern, patternEdge, eye, ink, accent;
    explicit Look(const FishLook& f) {
        // The order matters, because later fallbacks are mixed from colours resolved above them:
        // mid, belly and fin from top, finEdge from fin, ink from both top and fin. A description
        // that gives only "top" therefore still gets a matching set.
        top = f.Col("top", Color::Hex(0xff8a1f));
        mid = f.Col("mid", Colors::Mix(top, Color::White(), 0.3f));
        belly = f.Col("belly", Colors::Mix(top, Color::White(), 0.75f));
        fin = f.Col("fin", top);
        finEdge = f.Col("finEdge", Colors::Shade(fin, 0.45f));
        pattern = f.Col("pattern", Color::White());
        patternEdge = f.Col("patternEdge", Colors::Shade(top, -0.6f));
        eye = f.Col("eye", Color::Hex(0x2b2b40));
        ink = f.Col("outline", Colors::Shade(Colors::Mix(top, fin, 0.3f), -0.62f));
        accent = f.Col("accent", Color::Hex(0xffe066));
    }
};

constexpr float kOutline = 0.05f;

FillStyle Outlined(const Look& lk, float w = kOutline) {
    return {lk.ink, w, 1};
}

// A fin: a closed outline painted from its root colour to its edge colour, with faint rays.
void Fin(Canvas& c, const Path& outline, Vec2 root, Vec2 tip, const Look& lk, bool rays = true,
         float alpha = 1) {
    Paint p = Paint::Linear(root, lk.fin.WithAlpha(alpha), tip, lk.finEdge.WithAlpha(alpha));
    c.Fill(outline, p, Outlined(lk, kOutline * 0.85f));
    if (!rays) return;
    Color ray = Colors::Shade(lk.fin, -0.35f).WithAlpha(0.35f * alpha);
    // Rays fan from the root towards points of the outline's far half.
    const size_t n = outline.size();
    float far = 0;
    for (Vec2 v : outline) far = std::max(far, (v - root).Length());
    // Tries roughly every fifth of the outline: 27 points give a step of 5 and six candidates. The
    // lower limit of 1 matters for outlines of under five points, where n / 5 is 0 and the loop
    // would never advance.
    for (size_t i = 0; i < n; i += std::max<size_t>(1, n / 5)) {
        Vec2 v = outline[i];
        float d = (v - root).Length();
        // Points close to the root would give short stubs, so those nearer than 55% of the
        // farthest point are passed over. The rays that remain cover 15% to 85% of the way, which
        // keeps them clear of the root and the outline.
        if (d < far * 0.55f) continue;
        c.StrokeTapered({root + (v - root) * 0.15f, root + (v - root) * 0.85f}, 0.035f, 0.012f,
                        Paint::Solid(ray));
    }
}

// Rounds a closed outline through its points. The lunate tail and the spiky dorsal fin do not go
// through it, so that their tips stay sharp.
Path Smooth(const Path& p) {
    return Paths::CatmullRom(p, true, 3);
}

// The outline is in the tail bone's space: the joint is at the origin and the tail spreads towards
// -x, scaled by T. Its front points sit at x 0.08, inside the body, so that no gap opens at the
// joint. With ped 0.3, r is 0.135 and the root is 0.27 tall, a little less than the body there.
Path TailShape(const std::string& kind, float T, float ped) {
    const float r = ped * 0.45f;
    if (kind == "fork")
        return Smooth({{0.08f, r},
                       {-T * 0.55f, T * 0.55f},
                       {-T * 1.15f, T * 1.05f},
                       {-T * 0.85f, T * 0.35f},
                       {-T * 0.55f, 0},
                       {-T * 0.85f, -T * 0.35f},
                       {-T * 1.15f, -T * 1.05f},
                       {-T * 0.55f, -T * 0.55f},
                       {0.08f, -r}});
    if (kind == "round")
        return Smooth({{0.08f, r},
                       {-T * 0.35f, T * 0.6f},
                       {-T * 0.9f, T * 0.7f},
                       {-T * 1.2f, 0},
                       {-T * 0.9f, -T * 0.7f},
                       {-T * 0.35f, -T * 0.6f},
                       {0.08f, -r}});
    if (kind == "lunate")
        return {{0.08f, r},
                {-T * 0.45f, T * 0.35f},
                {-T * 0.8f, T * 0.8f},
                {-T * 1.05f, T * 1.15f},
                {-T * 0.85f, T * 0.6f},
                {-T * 0.7f, T * 0.25f},
                {-T * 0.66f, 0},
                {-T * 0.7f, -T * 0.25f},
                {-T * 0.85f, -T * 0.6f},
                {-T * 1.05f, -T * 1.15f},
                {-T * 0.8f, -T * 0.8f},
                {-T * 0.45f, -T * 0.35f},
                {0.08f, -r}};
    if (kind == "flowing")
        return Smooth({{0.08f, r},
                       {-T * 0.7f, T * 1.05f},
                       {-T * 1.5f, T * 1.05f},
                       {-T * 1.35f, T * 0.35f},
                       {-T * 1.75f, -T * 0.15f},
                       {-T * 1.3f, -T * 0.85f},
                       {-T * 0.55f, -T * 0.8f},
                       {0.08f, -r}});
    if (kind == "pointed")
        return Smooth({{0.08f, r * 1.2f},
                       {-T * 0.6f, T * 0.45f},
                       {-T * 1.3f, 0},
                       {-T * 0.6f, -T * 0.45f},
                       {0.08f, -r * 1.2f}});
    // fan
    return Smooth({{0.08f, r},
                   {-T * 0.6f, T * 0.8f},
                   {-T * 1.05f, T * 0.85f},
                   {-T * 0.85f, T * 0.2f},
                   {-T * 0.82f, 0},
                   {-T * 0.85f, -T * 0.2f},
                   {-T * 1.05f, -T * 0.85f},
                   {-T * 0.6f, -T * 0.8f},
                   {0.08f, -r}});
}

// D scales the height and `base` the length; the origin is the fin's bone on the back. y0 is below
// zero so that the foot of the fin stays buried in the body.
Path DorsalShape(const std::string& kind, float D, float base) {
    const float y0 = -0.16f;
    if (kind == "spiky") {
        Path p{{base * 0.7f, y0}};
        const int spines = 5;
        // Each spine adds a notch and then a tip set 0.18 D further back, so the spines lean
        // towards the tail. Height peaks at t = 0.35, which makes the second of the five (t =
        // 0.25) the tallest at 1.115 D, while the last reaches about 0.92 D.
        for (int i = 0; i < spines; ++i) {
            float t = static_cast<float>(i) / (spines - 1);
            float x = base * 0.6f - t * base * 1.6f;
            float h = D * (1.15f - 0.35f * std::fabs(t - 0.35f));
            p.push_back({x + D * 0.08f, D * 0.35f});
            p.push_back({x - D * 0.1f, h});
        }
        p.push_back({-base * 1.1f, D * 0.25f});
        p.push_back({-base * 1.0f, y0});
        return p;
    }
    if (kind == "shark")
        return Smooth({{base * 0.5f, y0},
                       {base * 0.2f, D * 0.55f},
                       {-base * 0.25f, D * 1.25f},
                       {-base * 0.3f, D * 0.6f},
                       {-base * 0.55f, y0}});
    if (kind == "tall")
        return Smooth({{base * 0.6f, y0},
                       {base * 0.1f, D * 1.1f},
                       {-base * 0.6f, D * 2.1f},
                       {-base * 0.85f, D * 1.2f},
                       {-base * 0.9f, y0}});
    if (kind == "low")
        return Smooth({{base * 0.8f, y0},
                       {base * 0.3f, D * 0.4f},
                       {-base * 0.6f, D * 0.45f},
                       {-base * 1.2f, D * 0.25f},
                       {-base * 1.3f, y0}});
    // sail
    return Smooth({{base * 0.6f, y0},
                   {base * 0.2f, D * 0.75f},
                   {-base * 0.35f, D * 1.05f},
                   {-base * 0.95f, D * 0.55f},
                   {-base * 1.0f, y0}});
}

// Belly counterpart of DorsalShape: the fin hangs towards -y by a multiple of V, and its root
// points have a positive y so that they are hidden in the body. Build does not call it for "none".
Path VentralShape(const std::string& kind, float V, float base) {
    Path p;
    if (kind == "tall") {
        p = Smooth({{base * 0.4f, 0.16f},
                    {0, -V * 1.0f},
                    {-base * 0.7f, -V * 2.0f},
                    {-base * 0.8f, -V * 1.0f},
                    {-base * 0.9f, 0.16f}});
    } else if (kind == "long") {
        p = Smooth({{base * 0.6f, 0.16f},
                    {base * 0.2f, -V * 0.45f},
                    {-base * 0.7f, -V * 0.55f},
                    {-base * 1.3f, -V * 0.2f},
                    {-base * 1.2f, 0.16f}});
    } else {
        p = Smooth({{base * 0.3f, 0.14f},
                    {-base * 0.05f, -V * 0.6f},
                    {-base * 0.55f, -V * 0.9f},
                    {-base * 0.45f, -V * 0.3f},
                    {-base * 0.5f, 0.14f}});
    }
    return p;
}

// The root is at the origin and the fin trails towards -x: its farthest points are at 1.4 P for
// "long", 1.2 P for "wing" and P otherwise. Build uses the same shape for the near fin and,
// smaller, for the far one.
Path PectoralShape(const std::string& kind, float P) {
    if (kind == "long")
        return Smooth({{0.05f, 0.05f},
                       {-P * 0.5f, P * 0.1f},
                       {-P * 1.4f, -P * 0.35f},
                       {-P * 0.5f, -P * 0.3f},
                       {0.05f, -0.05f}});
    if (kind == "wing")
        return Smooth({{0.05f, 0.06f},
                       {-P * 0.6f, P * 0.35f},
                       {-P * 1.2f, -P * 0.1f},
                       {-P * 0.8f, -P * 0.6f},
                       {-P * 0.2f, -P * 0.35f},
                       {0.05f, -0.06f}});
    return Smooth({{0.05f, 0.05f},
                   {-P * 0.45f, P * 0.25f},
                   {-P * 1.0f, -P * 0.05f},
                   {-P * 0.7f, -P * 0.45f},
                   {-P * 0.2f, -P * 0.3f},
                   {0.05f, -0.05f}});
}

struct Layout {
    float uHead = 0.75f;
    // Places for the bones of the same names. `jaw` and `eye` are measured from `head`, the others
    // from the body's origin. Build copies them into the bones unchanged, so the rig's bone
    // parents must agree with this split.
    Vec2 head, tail, finTop, finBottom, finSide, finBack, jaw, eye;
    float eyeR;
};

Layout Place(const Body& b, const FishLook& f) {
    Layout l;
    l.head = {b.X(l.uHead), b.Center(l.uHead)};
    l.tail = {b.X(0) + 0.02f, 0};
    float ud = f.dorsal == "shark" ? 0.5f : 0.48f;
    // The fin bones sit 0.04 inside the edge, here and on the belly, so that the roots stay
    // covered when the fins swing.
    l.finTop = {b.X(ud), b.Top(ud) - 0.04f};
    float uv = 0.42f;
    l.finBottom = {b.X(uv), b.Bot(uv) + 0.04f};
    float up = 0.6f;
    l.finSide = {b.X(up), b.Center(up) - b.botH * 0.28f};
    // The far fin is set slightly forward of and above the near one, so that part of it can show.
    l.finBack = l.finSide + Vec2{0.08f, 0.1f};
    float uj = 0.9f;
    l.jaw = Vec2{b.X(uj), b.Center(uj) - b.Half(uj, b.botH) * 0.35f} - l.head;
    float ue = 0.82f;
    float scale = f.eye == "small" ? 0.11f : f.eye == "huge" ? 0.23f : 0.17f;
    // "big", "angry" and "sleepy" share the 0.17 size. At height 1 that gives a radius of 0.2.
    // Height counts only up to 1.4, so a huge eye never passes 0.352.
    l.eyeR = scale * std::min(f.height, 1.4f) + 0.03f;
    float ey = b.Center(ue) + b.Half(ue, b.topH) * 0.32f;
    l.eye = Vec2{b.X(ue) - l.eyeR * 0.2f, ey} - l.head;
    return l;
}

// Draws the eye around its own bone, from back to front: white, iris, pupil, then two shines. The
// order is what keeps the smaller parts visible. The iris sits a little towards the nose, so the
// fish looks ahead.
void Eye(Canvas& c, const FishLook& f, const Look& lk, float r, int growth) {
    c.Fill(Paths::Ellipse({0, 0}, {r, r}, 22),
           Paint::Radial({-r * 0.2f, r * 0.3f}, {r * 1.2f, r * 1.2f}, Color::White(), Color::Hex(0xd8e4f0)),
           {lk.ink, kOutline * 0.9f, 1});
    const float ir = r * 0.64f;
    Vec2 ic{r * 0.16f, -r * 0.02f};
    c.Fill(Paths::Ellipse(ic, {ir, ir}, 18),
           Paint::Radial(ic + Vec2{0, -ir * 0.3f}, {ir, ir}, Colors::Shade(lk.eye, 0.35f),
                         Colors::Shade(lk.eye, -0.35f)));
    c.Fill(Paths::Ellipse(ic + Vec2{r * 0.04f, 0}, {ir * 0.55f, ir * 0.55f}, 14),
           Paint::Solid(Color::Hex(0x10131c)));
    c.Fill(Paths::Ellipse(ic + Vec2{-ir * 0.25f, ir * 0.35f}, {ir * 0.32f, ir * 0.32f}, 10),
           Paint::Solid(Color::White()));
    c.Fill(Paths::Ellipse(ic + Vec2{ir * 0.35f, -ir * 0.35f}, {ir * 0.14f, ir * 0.14f}, 8),
           Paint::Solid(Color::White().WithAlpha(0.85f)));
    // Growth 3 wins over the eye kind: a sleepy fish shows its lid at growth 1 and 2, and a brow
    // instead of it at growth 3.
    if (f.eye == "angry" || growth >= 3) {
        // A determined brow: a thick dark stroke slanting down to the front.
        c.StrokeTapered({{-r * 1.05f, r * 1.05f}, {0, r * 1.05f}, {r * 1.05f, r * 0.7f}}, 0.05f + r * 0.18f,
                        0.04f, Paint::Solid(lk.ink));
    } else if (f.eye == "sleepy") {
        // The arc runs over the top of the eye, and the two added points bring the lid's lower
        // edge to 0.15 r above the centre. The radius is 2% larger than the eye's so that no white
        // shows around the lid.
        Path lid = Paths::Arc({0, 0}, {r * 1.02f, r * 1.02f}, 0, 180, 16);
        lid.push_back({-r * 1.02f, r * 0.15f});
        lid.push_back({r * 1.02f, r * 0.15f});
        c.Fill(lid, Paint::Solid(lk.top), {lk.ink, kOutline * 0.9f, 1});
    }
}

Mesh BodyMesh(const Body& b, const FishLook& f, const Look& lk, int growth) {
    Mesh m;
    Canvas c(m, 0.02f);
    // The bill comes before the body so that the body covers its base, which starts well behind
    // the nose.
    if (f.Has("bill")) {
        float u = 0.97f;
        Vec2 n{b.X(1), b.Center(1)};
        c.Fill({{b.X(u) - 0.2f, b.Center(u) + 0.05f},
                {n.x + b.L * 0.55f, n.y + 0.02f},
                {b.X(u) - 0.2f, b.Center(u) - 0.06f}},
               Paint::Linear({n.x, 0}, lk.mid, {n.x + b.L * 0.5f, 0}, lk.belly), Outlined(lk, 0.04f));
    }
    Path outline = b.Outline();
    Paint body;
    body.kind = Paint::Kind::Linear;
    body.p0 = {0, b.topH};
    body.p1 = {0, -b.botH};
    // Stops run from the top of the back (0) to the bottom of the belly (1). With topH 0.6 and
    // botH 0.5, the pure mid colour lies at y 0.105 and the belly blend begins to take over by
    // about y -0.08.
    body.stops = {{0, lk.top}, {0.45f, lk.mid}, {0.62f, Colors::Mix(lk.mid, lk.belly, 0.6f)}, {1, lk.belly}};
    c.Fill(outline, body, {lk.ink, kOutline, 2});
    // Gill line and a cheek blush.
    float ug = 0.66f;
    Vec2 gTop{b.X(ug) + 0.05f, b.Center(ug) + b.Half(ug, b.topH) * 0.5f};
    Vec2 gBot{b.X(ug) + 0.05f, b.Center(ug) - b.Half(ug, b.botH) * 0.45f};
    c.StrokeTapered(Paths::CatmullRom({gTop, {b.X(ug) + 0.12f, b.Center(ug)}, gBot}, false, 3), 0.045f,
                    0.015f, Paint::Solid(lk.ink.WithAlpha(0.45f)));
    if (f.Has("blush"))
        c.Glow({b.X(0.84f), b.Center(0.84f) - b.botH * 0.2f}, {0.16f, 0.1f}, Color::Hex(0xff6f91, 0.55f), 14);
    // Mouth line at the nose.
    Vec2 nose{b.X(0.995f), b.Center(0.995f)};
    c.StrokeTapered({nose + Vec2{-0.02f, -0.02f}, nose + Vec2{-0.1f, -0.05f}, nose + Vec2{-0.16f, -0.03f}},
                    0.035f, 0.015f, Paint::Solid(lk.ink.WithAlpha(0.8f)));
    if (f.Has("whiskers")) {
        // The second whisker starts at the same point but hangs lower and further back, so the
        // pair does not overlap.
        for (int i = 0; i < 2; ++i) {
            float k = static_cast<float>(i);
            c.StrokeTapered(Paths::CatmullRom(
                                {nose + Vec2{-0.05f, -0.05f}, nose + Vec2{0.1f - 0.1f * k, -0.25f - 0.1f * k},
                                 nose + Vec2{0.02f - 0.15f * k, -0.5f - 0.08f * k}},
                                false, 6),
                            0.05f, 0.01f, Paint::Solid(lk.ink));
        }
    }
    // Glossy highlight along the back.
    Vec2 hc{b.X(0.58f), b.Center(0.58f) + b.Half(0.58f, b.topH) * 0.55f};
    // The shine fades from 55% white at its upper edge to nothing at its lower edge, so only the
    // top of the ellipse has a visible rim.
    c.Fill(Paths::Ellipse(hc, {b.L * 0.2f, b.topH * 0.16f}, 16),
           Paint::Linear(hc + Vec2{0, b.topH * 0.16f}, Color::White().WithAlpha(0.55f),
                         hc - Vec2{0, b.topH * 0.16f}, Color::White().WithAlpha(0.0f)));
    c.Fill(Paths::Ellipse(hc + Vec2{b.L * 0.24f, -b.topH * 0.02f}, {0.045f, 0.035f}, 8),
           Paint::Solid(Color::White().WithAlpha(0.6f)));
    (void)growth;
    return m;
}

Mesh PatternMesh(const Body& b, const FishLook& f, const Look& lk, int growth) {
    Mesh m;
    Canvas c(m, 0.02f);
    // The random numbers depend on the fish and its growth alone: seed 3 at growth 2 always starts
    // from 233215. Build draws the pattern again for each level of detail, and spots or patches
    // would jump between levels if the sequence differed.
    Rng rng{static_cast<uint32_t>(f.seed * 7919 + growth * 104729)};
    const std::string& kind = f.pattern;
    const float g = static_cast<float>(growth);
    if (kind == "bands") {
        // Wide bands with dark edges, one more as the fish grows (clownfish style).
        const float us[4] = {0.72f, 0.42f, 0.16f, 0.57f};
        // Growth 1, 2 and 3 give two, three and four bands. Positions are taken from `us` in
        // order, so a growing fish keeps the bands it had and gains one. The limit of 4 is the
        // length of `us`.
        int n = std::min(4, growth + 1);
        for (int i = 0; i < n; ++i) {
            // The band width is a share of body length. Even at the largest patternScale, 3, the
            // band at 0.16 with its edge begins at u 0.0075, just above zero, below which the body
            // profile has no value. Moving that band back or allowing a larger scale would break
            // this.
            float w = 0.085f * f.patternScale * (i == 0 ? 1.15f : 1.0f);
            float u = us[i];
            // The edge is a wider band painted first. The pattern band over it is narrower by
            // 0.025 on each side and inset further, which leaves a dark rim all round.
            c.Fill(b.Band(u - w * 0.5f - 0.025f, u + w * 0.5f + 0.025f, 0.05f), Paint::Solid(lk.patternEdge));
            c.Fill(b.Band(u - w * 0.5f, u + w * 0.5f, 0.05f, 0.96f),
                   Paint::Linear({0, b.topH}, lk.pattern, {0, -b.botH}, Colors::Shade(lk.pattern, -0.1f)));
        }
    } else if (kind == "stripes") {
        // Five, seven or nine thin stripes, spread evenly from u 0.12 to 0.74 whatever their
        // number.
        int n = 3 + 2 * growth;
        for (int i = 0; i < n; ++i) {
            float u = 0.12f + 0.62f * static_cast<float>(i) / static_cast<float>(n - 1);
            float w = 0.028f * f.patternScale;
            c.Fill(b.Band(u - w, u + w, -0.06f, 0.9f), Paint::Solid(lk.pattern.WithAlpha(0.85f)));
        }
    } else if (kind == "spots" || kind == "dots") {
        bool dots = kind == "dots";
        int n = dots ? 8 + 8 * growth : 3 + 3 * growth;
        int placed = 0;
        // Draws random places and keeps those that fit inside the body. The cap on tries ends the
        // loop when large spots cannot fit a slim body; such a fish simply gets fewer of them. The
        // goal is 6, 9 or 12 spots, or 16, 24 or 32 dots.
        for (int tries = 0; tries < 400 && placed < n; ++tries) {
            float r = (dots ? rng.Range(0.025f, 0.045f) : rng.Range(0.06f, 0.12f)) * f.patternScale;
            Vec2 p{rng.Range(b.X(0.12f), b.X(0.72f)), rng.Range(-b.botH, b.topH)};
            // The margin is wider than the spot itself, which leaves room for its outline and for
            // the slope of the body's edge.
            if (!b.Inside(p, r * 1.4f)) continue;
            if (!dots)
                c.Fill(Paths::Ellipse(p, {r, r * 0.9f}, 12),
                       Paint::Radial(p + Vec2{-r * 0.3f, r * 0.3f}, {r * 1.3f, r * 1.3f},
                                     Colors::Shade(lk.pattern, 0.3f), lk.pattern),
                       {lk.patternEdge.WithAlpha(0.7f), 0.02f, 2});
            else
                c.Fill(Paths::Ellipse(p, {r, r}, 8), Paint::Solid(lk.pattern));
            ++placed;
        }
    } else if (kind == "lines") {
        int n = growth + 1;
        for (int i = 0; i < n; ++i) {
            // k is the line's height as a share of the body's half-thickness: positive on the
            // back, negative on the belly. Growth 1 draws lines at 0.45 and -0.25; growth 2 adds
            // one between them at 0.1. Following the thickness makes the lines converge where the
            // body narrows.
            float k = n == 1 ? 0.1f : 0.45f - 0.7f * static_cast<float>(i) / static_cast<float>(n - 1);
            Path p;
            for (int s = 0; s <= 8; ++s) {
                float u = 0.08f + 0.8f * static_cast<float>(s) / 8.0f;
                float h = k >= 0 ? b.Half(u, b.topH) : b.Half(u, b.botH);
                p.push_back({b.X(u), b.Center(u) + h * k});
            }
            c.StrokeTapered(p, 0.03f, 0.09f * f.patternScale, Paint::Solid(lk.pattern));
        }
    } else if (kind == "scales") {
        int rows = 2 + growth;
        for (int r = 0; r < rows; ++r) {
            for (int s = 0; s < 9; ++s) {
                // Every other row moves forward by 0.035, half the spacing between scales, so the
                // rows interlock. Rows run from k 0.6 on the back to -0.5 on the belly.
                float u = 0.12f + 0.07f * static_cast<float>(s) + (r % 2) * 0.035f;
                float k = 0.6f - 1.1f * static_cast<float>(r) / static_cast<float>(std::max(1, rows - 1));
                float h = k >= 0 ? b.Half(u, b.topH) : b.Half(u, b.botH);
                Vec2 p{b.X(u), b.Center(u) + h * k};
                if (!b.Inside(p, 0.08f)) continue;
                c.Stroke(Paths::Arc(p, {0.07f, 0.08f}, 100, 260, 4), 0.025f,
                         Paint::Solid(lk.pattern.WithAlpha(0.6f)));
            }
        }
    } else if (kind == "patch") {
        // One patch per growth step, up to the three places in `us`. The first is the largest, the
        // others 70% of its size.
        int n = std::min(3, growth);
        const float us[3] = {0.45f, 0.22f, 0.66f};
        for (int i = 0; i < n; ++i) {
            float u = us[i];
            Vec2 p{b.X(u), b.Center(u) + b.Half(u, b.topH) * 0.45f};
            float r = 0.22f * f.patternScale * (i == 0 ? 1.0f : 0.7f);
            Path blob;
            // Nine points around an ellipse, each at a random 75% to 110% of the radius, give an
            // uneven edge that the spline then rounds.
            for (int k = 0; k < 9; ++k) {
                float a = 2 * PI * static_cast<float>(k) / 9.0f;
                float rr = r * rng.Range(0.75f, 1.1f);
                blob.push_back(p + Vec2{std::cos(a) * rr * 1.2f, std::sin(a) * rr * 0.8f});
            }
            Path sm = Paths::CatmullRom(blob, true, 5);
            // Keep the patch on the body: squash points that stray over the edge.
            for (Vec2& q : sm) {
                float uu = std::clamp((q.x + b.L * 0.5f) / b.L, 0.03f, 0.97f);
                q.y = std::clamp(q.y, b.Bot(uu) * 0.95f, b.Top(uu) * 0.97f);
                q.x = std::clamp(q.x, b.X(0.05f), b.X(0.9f));
            }
            c.Fill(sm, Paint::Solid(lk.pattern));
        }
    } else if (kind == "tiger") {
        int n = 3 + growth;
        // n is at least 4 here, so the division by n - 1 is sound. The stripes spread from u 0.15
        // to 0.7.
        for (int i = 0; i < n; ++i) {
            float u = 0.15f + 0.55f * static_cast<float>(i) / static_cast<float>(n - 1);
            Path p;
            for (int s = 0; s <= 6; ++s) {
                float t = static_cast<float>(s) / 6.0f;
                // Each stripe starts just under the back and ends a little below the centre line:
                // with the top at 0.6 and the centre at 0 it runs from 0.552 to -0.168. The index
                // in the sine below gives neighbouring stripes different waves.
                float y = b.Top(u) * 0.92f - t * (b.Top(u) - b.Center(u)) * 1.2f;
                p.push_back({b.X(u) + 0.05f * std::sin(t * 7.0f + static_cast<float>(i)), y});
            }
            c.StrokeTapered(p, 0.1f * f.patternScale, 0.02f, Paint::Solid(lk.pattern));
        }
    } else if (kind == "gradient") {
        c.Glow({b.X(0.3f), b.Center(0.3f)}, {b.L * 0.35f, b.topH * 0.9f}, lk.pattern.WithAlpha(0.7f));
        if (growth >= 2)
            c.Glow({b.X(0.72f), b.Center(0.72f) + b.topH * 0.3f}, {b.L * 0.2f, b.topH * 0.5f},
                   lk.accent.WithAlpha(0.5f));
    }
    // Bigger fish shimmer: a few sparkles along the back.
    if (growth >= 3) {
        for (int i = 0; i < 3; ++i) {
            float u = 0.3f + 0.15f * static_cast<float>(i);
            Vec2 p{b.X(u), b.Center(u) + b.Half(u, b.topH) * 0.6f};
            c.Fill(Paths::Star(p, 0.07f, 0.022f, 4, 90), Paint::Solid(Color::White().WithAlpha(0.85f)));
        }
    }
    (void)g;
    return m;
}

Mesh SpikesMesh(const Body& b, const FishLook& f, const Look& lk, int growth, const Layout& lay) {
    Mesh m;
    Canvas c(m, 0.02f);
    const bool spiny = f.Has("spiny");
    // Spiny fish get spikes from growth 2 on, others only at growth 3. Their size is 0.16 at
    // growth 2 and 0.21 at growth 3.
    if (growth >= 3 || (spiny && growth >= 2)) {
        const float size = 0.16f + 0.05f * static_cast<float>(growth - 2);
        if (spiny) {
            // All around the body, as a puffer's.
            for (int i = 0; i < 14; ++i) {
                // The first seven spikes stand on the back and the other seven on the belly, at
                // the same u values from 0.12 to 0.92.
                float u = 0.12f + 0.8f * static_cast<float>(i % 7) / 6.0f;
                bool top = i < 7;
                Vec2 p = top ? b.TopAt(u) : b.BotAt(u);
                // A second point slightly nearer the nose gives the direction of the edge, t.
                // Turning it a quarter gives the outward direction n: for a level edge, t is (1,
                // 0), and n is (0, 1) on the back and (0, -1) on the belly.
                float uu = std::min(u + 0.01f, 0.99f);
                Vec2 q = top ? b.TopAt(uu) : b.BotAt(uu);
                Vec2 t = (q - p).Normalized();
                Vec2 n = top ? Vec2{-t.y, t.x} : Vec2{t.y, -t.x};
                Vec2 tip = p + n * size + t * (-size * 0.35f);
                // The spike's foot is sunk 0.05 into the body, and its tip, set above, leans back
                // along the edge by 35% of its size.
                c.Fill({p + t * (size * 0.3f) - n * 0.05f, tip, p - t * (size * 0.3f) - n * 0.05f},
                       Paint::Linear(p, lk.belly, tip, lk.finEdge), {lk.ink, 0.035f, 1});
            }
        } else {
            // A row of spines on the back behind the dorsal fin, growing towards the head.
            for (int i = 0; i < 4; ++i) {
                float u = 0.1f + 0.075f * static_cast<float>(i);
                Vec2 p = b.TopAt(u);
                Vec2 tip = p + Vec2{-size * 0.55f, size * (0.7f + 0.1f * static_cast<float>(i))};
                c.Fill({p + Vec2{size * 0.3f, -0.06f}, tip, p + Vec2{-size * 0.35f, -0.06f}},
                       Paint::Linear(p, lk.fin, tip, lk.accent), {lk.ink, 0.035f, 1});
            }
        }
    }
    if (f.Has("lure")) {
        // The stalk starts from the head's place, but in the same space as the body outline,
        // because the whole mesh goes into one slot. The lure is there at every growth, unlike
        // spikes and crest.
        Vec2 base = lay.head + Vec2{0.05f, b.Half(lay.uHead, b.topH) * 0.9f};
        Vec2 bulb = base + Vec2{0.55f, 0.45f};
        c.StrokeTapered(
            Paths::CatmullRom({base, base + Vec2{0.15f, 0.5f}, bulb + Vec2{0.05f, 0.12f}, bulb}, false, 6),
            0.06f, 0.03f, Paint::Solid(lk.ink));
        c.Glow(bulb, {0.35f, 0.35f}, lk.accent.WithAlpha(0.7f));
        c.Fill(Paths::Ellipse(bulb, {0.09f, 0.09f}),
               Paint::Radial(bulb, {0.09f, 0.09f}, Color::White(), lk.accent), {lk.ink, 0.03f, 2});
    }
    if (growth >= 2 && f.Has("crest")) {
        Vec2 p = b.TopAt(0.78f);
        for (int i = 0; i < 3; ++i) {
            // The three feathers point at 100, 75 and 50 degrees, so the first tips slightly back
            // and the others lean forward.
            float a = 100.0f - 25.0f * static_cast<float>(i);
            Vec2 d{std::cos(a * engine::Deg2Rad), std::sin(a * engine::Deg2Rad)};
            c.StrokeTapered({p, p + d * (0.25f + 0.05f * static_cast<float>(growth))}, 0.06f, 0.01f,
                            Paint::Solid(lk.accent));
        }
    }
    return m;
}

// Points are relative to the jaw bone, so the head's and the jaw's own offsets are both taken off
// the nose position. The hinge is at the origin, and turning the bone swings the front of the jaw.
Mesh JawMesh(const Body& b, const FishLook& f, const Look& lk, const Layout& lay) {
    Mesh m;
    Canvas c(m, 0.02f);
    // The lower jaw: a rounded wedge under the nose, pivoting at its back.
    Vec2 nose = Vec2{b.X(1), b.Center(1)} - lay.head - lay.jaw;
    // On a body 2 long the nose is 0.2 ahead of the hinge, so len is 0.22, then 0.198 after the
    // cut below. Very short fish keep a jaw of at least 0.108.
    float len = std::max(0.12f, nose.x + 0.02f);
    float h = b.Half(0.9f, b.botH) * 0.38f + 0.03f;
    len *= 0.9f;
    Path jaw = Smooth({{-0.04f, 0.02f},
                       {len * 0.6f, 0.04f},
                       {len, nose.y * 0.5f + 0.02f},
                       {len * 0.8f, -h * 0.5f},
                       {len * 0.2f, -h * 0.75f},
                       {-0.06f, -h * 0.3f}});
    c.Fill(jaw, Paint::Linear({0, 0}, Colors::Mix(lk.mid, lk.belly, 0.5f), {0, -h}, lk.belly),
           Outlined(lk, 0.04f));
    if (f.Has("teeth")) {
        for (int i = 0; i < 3; ++i) {
            float x = len * (0.35f + 0.2f * static_cast<float>(i));
            c.Fill({{x - 0.035f, 0.02f}, {x, 0.1f}, {x + 0.035f, 0.02f}}, Paint::Solid(Color::White()),
                   {lk.ink, 0.02f, 1});
        }
    }
    return m;
}

// Drawn relative to the head bone, just behind and below the nose. The dark cavity comes first,
// then the tongue, then the teeth, so each shows over the last.
Mesh MouthMesh(const Body& b, const FishLook& f, const Look& lk, const Layout& lay) {
    Mesh m;
    Canvas c(m, 0.02f);
    Vec2 nose = Vec2{b.X(1), b.Center(1)} - lay.head;
    Vec2 mc = nose + Vec2{-0.1f, -0.08f};
    float r = std::max(0.12f, b.Half(0.9f, b.botH) * 0.6f);
    c.Fill(Paths::Ellipse(mc, {r * 0.9f, r}),
           Paint::Radial(mc, {r, r}, Color::Hex(0x5a0d1e), Color::Hex(0x2a0410)), {lk.ink, 0.04f, 2});
    c.Fill(Paths::Ellipse(mc + Vec2{-r * 0.1f, -r * 0.45f}, {r * 0.55f, r * 0.32f}),
           Paint::Solid(Color::Hex(0xff6f8a)));
    int teeth = f.Has("teeth") ? 4 : 2;
    for (int i = 0; i < teeth; ++i) {
        // Splits a width of 1.2 r into equal cells with a tooth in the middle of each: two teeth
        // stand at -0.3 r and 0.3 r from the centre. They point down from the upper part of the
        // mouth.
        float x = mc.x - r * 0.6f + r * 1.2f * (static_cast<float>(i) + 0.5f) / static_cast<float>(teeth);
        c.Fill({{x - 0.04f, mc.y + r * 0.85f}, {x, mc.y + r * 0.45f}, {x + 0.04f, mc.y + r * 0.85f}},
               Paint::Solid(Color::White()));
    }
    return m;
}

}  // namespace

bool FishBuilder::ReadLook(engine::JsonReport& report, const engine::Json& j, const std::string& path,
                           FishLook& out) {
    using Range = engine::JsonRange;
    // Starts from the defaults, so keys absent from the description keep their default values and
    // nothing is left over from an earlier fish.
    out = FishLook{};
    // The report is shared by all the fish of a file, so success means that this fish added no
    // problem, not that the report is empty. On failure `out` may be partly filled.
    const size_t before = report.Count();
    engine::JsonObject o(report, j, path);
    if (!o.valid()) return false;
    o.String("name", out.name);
    struct NumField {
        const char* key;
        float* v;
        float lo, hi;
    };
    // The limits also protect the drawing code: `peak` between 0.2 and 0.85 keeps both divisions
    // in Body::F away from zero. Check the profile and the pattern positions before widening any
    // of them.
    const NumField nums[] = {{"length", &out.length, 0.5f, 6},
                             {"height", &out.height, 0.3f, 3},
                             {"hump", &out.hump, -0.5f, 1},
                             {"belly", &out.belly, 0.3f, 2},
                             {"peduncle", &out.peduncle, 0.05f, 1.5f},
                             {"nose", &out.nose, -0.6f, 0.6f},
                             {"blunt", &out.blunt, 1.2f, 8},
                             {"peak", &out.peak, 0.2f, 0.85f},
                             {"patternScale", &out.patternScale, 0.3f, 3}};
    for (const NumField& nf : nums) o.Float(nf.key, *nf.v, Range::Between(nf.lo, nf.hi));
    struct Choice {
        const char* key;
        std::string* v;
        std::span<const char* const> allowed;
    };
    const Choice choices[] = {
        {"tail", &out.tail, kTails},          {"dorsal", &out.dorsal, kDorsals},
        {"ventral", &out.ventral, kVentrals}, {"pectoral", &out.pectoral, kPectorals},
        {"pattern", &out.pattern, kPatterns}, {"eye", &out.eye, kEyes},
    };
    // A missing choice or an unknown name leaves the default in place; only a name from the
    // allowed list is copied.
    for (const Choice& ch : choices) {
        size_t i = 0;
        if (const engine::Json* v = o.Take(ch.key);
            v && engine::JsonReadName(report, *v, o.At(ch.key), ch.allowed, i))
            *ch.v = ch.allowed[i];
    }
    o.Object("colors", [&](engine::JsonObject& c) {
        for (const char* key : kColorNames)
            if (const engine::Json* v = c.Take(key)) {
                Color col;
                if (engine::art::ShapeJson::ReadColor(report, *v, c.At(key), col)) out.colors[key] = col;
            }
    });
    o.Array(
        "extras",
        [&](const engine::Json& v, const std::string& at) {
            size_t i = 0;
            if (engine::JsonReadName(report, v, at, kExtras, i)) out.extras.push_back(kExtras[i]);
        },
        std::size(kExtras));
    return report.Count() == before;
}

std::vector<FishLook> FishBuilder::ReadLooks(const std::string& relativePath,
                                             std::vector<engine::JsonError>& problems) {
    std::vector<FishLook> looks;
    engine::JsonReport report(relativePath, problems);
    auto j = engine::JsonLoadAsset(relativePath, report);
    if (!j) return looks;
    engine::JsonObject root(report, *j, "");
    root.Require("fish");
    root.Array("fish", [&](const engine::Json& e, const std::string& path) {
        FishLook look;
        // A fish with any problem is replaced whole by the default look instead of being dropped,
        // so the fish after it keep their indices.
        if (!ReadLook(report, e, path, look)) look = FishLook{};
        // The seed comes from the position in the list, so moving a fish within the file changes
        // its random spots and patches. The third entry gets seed 3.
        look.seed = static_cast<int>(looks.size()) + 1;
        if (look.name.empty()) look.name = "Fish " + std::to_string(looks.size());
        looks.push_back(look);
    });
    return looks;
}

// The spot is on top of the body just behind the head bone, sunk by 0.03 so the hat does not
// float. It is relative to the head, the bone the anchor names: on a body 2 long, x is 0.4 - 0.5 =
// -0.1.
engine::Vec2 FishBuilder::HatPosition(const FishLook& look) {
    Body b(look);
    Layout l = Place(b, look);
    float u = 0.7f;
    return Vec2{b.X(u), b.Top(u) - 0.03f} - l.head;
}

// Copies the rig, moves the copied bones to fit this body and draws the skins "1" to "3" plus
// "default". The rig itself stays unchanged, so one rig serves every fish.
std::shared_ptr<engine::SkeletonData> FishBuilder::Build(const FishLook& look,
                                                         const engine::SkeletonData& rig) {
    auto d = std::make_shared<engine::SkeletonData>();
    d->name = look.name;
    d->bones = rig.bones;
    d->slots = rig.slots;
    d->events = rig.events;
    d->animations = rig.animations;  // shared: they only name bones and slots by index

    const Body b(look);
    const Look lk(look);
    const Layout lay = Place(b, look);
    // Changes only the bone's position; its other setup values stay as the rig has them. A bone
    // the rig lacks is skipped.
    auto setBone = [&](const char* name, Vec2 p) {
        int i = d->FindBone(name);
        if (i >= 0) {
            d->bones[static_cast<size_t>(i)].x = p.x;
            d->bones[static_cast<size_t>(i)].y = p.y;
        }
    };
    setBone("tail", lay.tail);
    setBone("finTop", lay.finTop);
    setBone("finBottom", lay.finBottom);
    setBone("finSide", lay.finSide);
    setBone("finBack", lay.finBack);
    setBone("head", lay.head);
    setBone("jaw", lay.jaw);
    setBone("eye", lay.eye);

    // Every skin is built in full and then again at coarser levels of detail, from the same curves
    // with fewer points, for fish seen smaller (a crowd, a far shoal, an icon). Fish are about 2
    // units long; each level is drawn only below `below` pixels a unit, where its outlines stray under
    // tolerance x below (1.1 to 1.2 px) from the full ones and fringes hide it: switching levels as a
    // fish grows or the camera zooms shows no pop. A fish 40 px long draws its coarsest level.
    // The coarsest level also lets small shapes (spots, scales, an eye's shine) stray further and
    // keep fewer corners: there they are two or three pixels wide.
    struct Detail {
        float below, tolerance, shapeShare;
        size_t minCorners;
    };
    // Ordered from finer to coarser. Entry k belongs to both detailBelow[k] and coarse[k] of every
    // attachment, so the order must stay the same for both.
    constexpr Detail kDetails[] = {{55.0f, 0.02f, 0.1f, 8}, {24.0f, 0.05f, 0.3f, 6}};
    d->detailBelow.clear();
    for (const Detail& detail : kDetails) d->detailBelow.push_back(detail.below);
    // The attachments of the growth being built, by slot name. The full pass and the coarse passes
    // meet here, each filling its own mesh of the same attachment.
    std::map<std::string, std::shared_ptr<engine::Attachment>> made;
    size_t pass = 0;  // 0: full detail; k: coarse[k - 1]
    // Stores a finished mesh according to `pass`. Parts whose slot the rig lacks are dropped here,
    // which also means that every name in `made` is a valid slot.
    auto attach = [&](engine::Skin&, const char* slot, Mesh mesh) {
        if (d->FindSlot(slot) < 0) return;
        std::shared_ptr<engine::Attachment>& a = made[slot];
        if (!a) {
            a = std::make_shared<engine::Attachment>();
            a->name = slot;
            // Makes room for all the coarse levels at once, so that the later passes can index by
            // pass - 1.
            a->coarse.resize(std::size(kDetails));
        }
        (pass == 0 ? a->mesh : a->coarse[pass - 1]) = std::move(mesh);
    };
    for (int growth = 1; growth <= 3; ++growth) {
        // Fins grow to 1, 1.2 and 1.4 times their size. Height counts only up to 1.5, which keeps
        // the fins of very tall fish in proportion: at height 1 and growth 3 the tail size T is
        // 0.77.
        const float fs = 1.0f + 0.2f * static_cast<float>(growth - 1);
        const float hs = std::min(look.height, 1.5f);
        // Draws every part once. It runs three times for each growth, so what it draws must depend
        // only on the look and the growth; otherwise the levels of detail would not match.
        auto buildInto = [&](engine::Skin& skin) {
            {
                Mesh m;
                Canvas c(m, 0.02f);
                float T = hs * 0.55f * fs;
                Path tail = TailShape(look.tail, T, look.peduncle);
                Fin(c, tail, {0, 0}, {-T, 0}, lk);
                // The canvas draws into `m`, so the mesh is handed over only after the last
                // stroke. The other parts follow the same order.
                attach(skin, "tail", std::move(m));
            }
            // With "none" nothing is attached, so the skin has no entry at all for this slot; the
            // belly fin works the same way.
            if (look.dorsal != "none") {
                Mesh m;
                Canvas c(m, 0.02f);
                float D = hs * 0.38f * fs;
                float base = b.L * 0.22f;
                Path fin = DorsalShape(look.dorsal, D, base);
                Fin(c, fin, {0, 0}, {-base * 0.3f, D}, lk);
                attach(skin, "finTop", std::move(m));
            }
            if (look.ventral != "none") {
                Mesh m;
                Canvas c(m, 0.02f);
                float V = hs * 0.3f * fs;
                float base = b.L * 0.16f;
                Fin(c, VentralShape(look.ventral, V, base), {0, 0}, {-base * 0.3f, -V}, lk);
                attach(skin, "finBottom", std::move(m));
            }
            {
                float P = hs * 0.36f * fs;
                Mesh m;
                Canvas c(m, 0.02f);
                Fin(c, PectoralShape(look.pectoral, P), {0, 0}, {-P, 0}, lk, true, 0.95f);
                attach(skin, "finSide", std::move(m));
                Mesh back;
                Canvas cb(back, 0.02f);
                // The far fin is 15% smaller and has no rays, which makes it look further away
                // than the near one.
                Fin(cb, PectoralShape(look.pectoral, P * 0.85f), {0, 0}, {-P, 0}, lk, false);
                attach(skin, "finBack", std::move(back));
            }
            attach(skin, "body", BodyMesh(b, look, lk, growth));
            attach(skin, "pattern", PatternMesh(b, look, lk, growth));
            attach(skin, "spikes", SpikesMesh(b, look, lk, growth, lay));
            attach(skin, "jaw", JawMesh(b, look, lk, lay));
            attach(skin, "mouth", MouthMesh(b, look, lk, lay));
            {
                Mesh m;
                // The eye is drawn with a smaller canvas setting than the 0.02 of the other parts.
                Canvas c(m, 0.015f);
                Eye(c, look, lk, lay.eyeR, growth);
                attach(skin, "eye", std::move(m));
            }
        };
        engine::Skin& skin = d->AddSkin(std::to_string(growth));
        // Without this, the next growth would find the previous attachments still in the map and
        // overwrite the meshes that the earlier skin shares.
        made.clear();
        pass = 0;
        buildInto(skin);
        for (const Detail& detail : kDetails) {
            // buildInto takes no detail setting; this object carries it for as long as it lives.
            // It ends with each turn of the loop, so the next growth's full pass is not drawn
            // coarsely.
            engine::art::Canvas::CoarseScope coarse(detail.tolerance, detail.shapeShare, detail.minCorners);
            // Must come before the build: pass 1 fills coarse[0] and pass 2 fills coarse[1]. Left
            // at 0, it would replace the full mesh with a coarse one.
            ++pass;
            buildInto(skin);
        }
        // The attachments go into the skin only once all three passes have filled them.
        for (auto& [slot, a] : made) skin.SetAttachment(d->FindSlot(slot), slot, a);
        // The default skin shows the first growth look; it shares that skin's meshes.
        if (growth == 1) d->AddSkin("default").attachments = skin.attachments;
    }
    return d;
}

}  // namespace reefbite
