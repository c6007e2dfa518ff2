/*
 * Reads an array of JSON shape descriptions and draws them into a mesh. `Build` takes the elements
 * in order: `ReadShape` parses one into a plain `Shape`, and `Draw` hands it to the canvas if
 * nothing was wrong with it. Problems go to the shared `JsonReport`, and readers compare its count
 * before and after their work to learn whether they succeeded. Reading a shape completely before
 * drawing keeps a faulty one from leaving half its geometry in the mesh.
 */
#include "engine/art/ShapeJson.h"

#include <vector>

#include "engine/art/Canvas.h"
#include "engine/json/JsonReader.h"

namespace engine::art {
namespace {

using Range = JsonRange;

// Offsets, radii and angles share the bound of coordinates; sizes and widths are not negative.
const Range kAny = Range::Between(-1e6, 1e6);
const Range kSize = Range::Between(0, 1e6);

// The order must match `Kind` below, because `ReadShape` casts the index of the matched name
// straight to the enum. A new kind needs an entry at the same position in both, plus cases in
// `ReadKind` and `Draw`.
constexpr const char* kKinds[] = {"ellipse", "circle", "rrect", "poly", "star",
                                  "stroke",  "ring",   "arc",   "glow"};
enum class Kind { Ellipse, Circle, RRect, Poly, Star, Stroke, Ring, Arc, Glow };

/// One shape as read, before it is drawn: a shape with any problem is not drawn at all.
struct Shape {
    Kind kind = Kind::Ellipse;
    Vec2 t{}, scale{1, 1};
    float rot = 0;
    Paint paint = Paint::Solid(Color::White());
    FillStyle style{.rings = 2};
    int segments = 32;
    Vec2 c{}, r{}, size{};
    // A negative `width1` means the stroke has one width throughout; 0 is a real end width,
    // tapering to nothing.
    float radius = 0, start = 90, width = 0.05f, width1 = -1, from = 0, to = 180;
    int n = 5;
    Path points;
    bool smooth = false, closed = false;
};

/// A point, or one number meaning the same on both axes ("r": 1).
void ReadVec(JsonObject& o, const std::string& key, Vec2& out, bool required = false) {
    if (required) o.Require(key);
    const Json* v = o.Take(key);
    // An absent field leaves `out` alone, so the defaults in `Shape` stay in force.
    if (!v) return;
    if (v->is_number()) {
        float f = 0;
        if (JsonReadFloat(o.report, *v, o.At(key), f, kAny)) out = {f, f};
        return;
    }
    JsonReadVec2(o.report, *v, o.At(key), out);
}

void ReadPoints(JsonObject& o, Path& out, size_t least, const char* what) {
    o.Require("points");
    const size_t before = o.report.Count();
    o.Array(
        "points",
        [&](const Json& p, const std::string& path) {
            Vec2 v;
            if (JsonReadVec2(o.report, p, path, v)) out.push_back(v);
        },
        ShapeJson::MAX_POINTS);
    // The length is checked just when the points themselves raised no problem. Bad points are not
    // stored, so three points with one malformed would otherwise also be reported as too few.
    if (o.report.Count() == before && out.size() < least)
        o.report.Error(o.At("points"), std::string(what) + " needs at least " + std::to_string(least) +
                                           " points (has " + std::to_string(out.size()) + ")");
}

// Accepts a colour string for a solid paint, or an object for a gradient. `out` is assigned on
// success alone, so after a failure the caller still has its earlier paint.
bool ReadPaint(JsonReport& r, const Json& j, const std::string& path, Paint& out,
               const ShapeJson::Palette* palette) {
    if (j.is_string()) {
        Color c;
        if (!ShapeJson::ReadColor(r, j, path, c, palette)) return false;
        out = Paint::Solid(c);
        return true;
    }
    if (!j.is_object()) {
        r.Error(path,
                "expected a colour or {\"linear\"|\"radial\": ..., \"colors\": [...]}, got " + j.Describe());
        return false;
    }
    const size_t before = r.Count();
    JsonObject o(r, j, path);
    std::vector<Color> colors;
    o.Require("colors");
    o.Array(
        "colors",
        [&](const Json& c, const std::string& p) {
            Color col;
            if (ShapeJson::ReadColor(r, c, p, col, palette)) colors.push_back(col);
        },
        ShapeJson::MAX_COLORS);
    // Reports an empty list only if no colour was rejected, as rejected colours have their own
    // message.
    if (o.Has("colors") && colors.empty() && r.Count() == before)
        r.Error(o.At("colors"), "needs at least one colour");
    std::vector<float> at;
    o.Array(
        "stops",
        [&](const Json& s, const std::string& p) {
            float t = 0;
            JsonReadFloat(r, s, p, t, kAny);
            // Pushed even if the number could not be read, which keeps later entries lined up with
            // their colours; the count check below drops the paint in that case.
            at.push_back(t);
        },
        ShapeJson::MAX_COLORS);
    Paint p;
    // Tested before either key is taken, because the branches below would use `linear` and pass
    // over `radial`.
    if (o.Has("linear") && o.Has("radial")) {
        r.Error(path, "takes \"linear\" or \"radial\", not both");
    } else if (const Json* lin = o.Take("linear")) {
        p.kind = Paint::Kind::Linear;
        if (!lin->is_array() || lin->size() != 2)
            r.Error(o.At("linear"), "expected [[x, y], [x, y]], got " + lin->Brief());
        else if (JsonReadVec2(r, (*lin)[0], JsonIndex(o.At("linear"), 0), p.p0))
            JsonReadVec2(r, (*lin)[1], JsonIndex(o.At("linear"), 1), p.p1);
    } else if (const Json* rad = o.Take("radial")) {
        p.kind = Paint::Kind::Radial;
        float v[4] = {0, 0, 0, 0};
        if (!rad->is_array() || rad->size() != 4) {
            r.Error(o.At("radial"), "expected [cx, cy, rx, ry], got " + rad->Brief());
        } else {
            for (size_t i = 0; i < 4; ++i)
                JsonReadFloat(r, (*rad)[i], JsonIndex(o.At("radial"), i), v[i], kAny);
        }
        p.p0 = {v[0], v[1]};
        p.radius = {v[2], v[3]};
    } else if (o.valid()) {
        r.Error(path, "expected \"linear\" or \"radial\" beside \"colors\"");
    }
    // Covers colours, stops and geometry at once, so the code below works on complete data.
    if (r.Count() != before) return false;
    // A new `Paint` starts with one white stop, which would otherwise come ahead of the colours
    // read.
    p.stops.clear();
    for (size_t i = 0; i < colors.size(); ++i) {
        GradientStop s;
        s.color = colors[i];
        // Colours without a stop of their own fall back to even spacing by index: three colours
        // and no stops give 0, 0.5 and 1, while stops of [0.2] give 0.2, 0.5 and 1. The size test
        // avoids 0 / 0 for a single colour.
        s.t = i < at.size()       ? at[i]
              : colors.size() > 1 ? static_cast<float>(i) / static_cast<float>(colors.size() - 1)
                                  : 0.0f;
        p.stops.push_back(s);
    }
    out = std::move(p);
    return true;
}

void ReadKind(JsonObject& o, Shape& s) {
    switch (s.kind) {
        case Kind::Ellipse:
        case Kind::Circle:
        case Kind::Glow:
            ReadVec(o, "c", s.c);
            // One number here sets both radii, which is how a circle shares the ellipse path.
            ReadVec(o, "r", s.r, true);
            break;
        case Kind::RRect:
            ReadVec(o, "c", s.c);
            ReadVec(o, "size", s.size, true);
            o.Float("radius", s.radius, kSize);
            break;
        case Kind::Poly:
            ReadPoints(o, s.points, 3, "a polygon");
            o.Bool("smooth", s.smooth);
            break;
        case Kind::Star:
            ReadVec(o, "c", s.c);
            // For a star the two components are not axes: `Draw` passes x as the outer radius and
            // y as the inner one.
            ReadVec(o, "r", s.r, true);
            // Half of `MAX_POINTS`, because `Paths::Star` makes two corners per point.
            o.Int("n", s.n, Range::Between(2, ShapeJson::MAX_POINTS / 2));
            o.Float("start", s.start, kAny);
            break;
        case Kind::Stroke:
            ReadPoints(o, s.points, 2, "a stroke");
            o.Float("width", s.width, kSize);
            // Uses the range that admits negatives, since a negative value selects the untapered
            // stroke.
            o.Float("width1", s.width1, kAny);
            o.Bool("closed", s.closed);
            o.Bool("smooth", s.smooth);
            break;
        case Kind::Ring:
            ReadVec(o, "c", s.c);
            ReadVec(o, "r", s.r, true);
            o.Float("width", s.width, kSize);
            break;
        case Kind::Arc:
            ReadVec(o, "c", s.c);
            ReadVec(o, "r", s.r, true);
            o.Float("from", s.from, kAny);
            o.Float("to", s.to, kAny);
            o.Float("width", s.width, kSize);
            break;
    }
}

/// Reads one shape; false (with every problem reported) when it must not be drawn.
bool ReadShape(JsonReport& r, const Json& j, const std::string& path, const ShapeJson::Palette* palette,
               Shape& s) {
    const size_t before = r.Count();
    {
        // The inner block destroys `o` before the count is compared at the end, so whatever its
        // destructor reports still counts against this shape.
        JsonObject o(r, j, path);
        if (!o.valid()) return false;
        size_t kind = 0;
        o.Require("shape");
        // An unknown name ends the reading here, as the kind decides which other fields apply.
        // Without the key `kind` stays 0, and reading carries on with the ellipse fields.
        if (const Json* k = o.Take("shape"); k && !JsonReadName(r, *k, o.At("shape"), kKinds, kind)) {
            o.AllowAll();  // the fields of a shape of no known kind say nothing more
            return false;
        }
        s.kind = static_cast<Kind>(kind);
        ReadVec(o, "t", s.t);
        o.Float("rot", s.rot, kAny);
        ReadVec(o, "s", s.scale);
        if (const Json* f = o.Take("fill")) {
            // The result can be ignored: a failure has raised the report count, which the final
            // comparison sees.
            ReadPaint(r, *f, o.At("fill"), s.paint, palette);
            o.Allow("color");  // the fill wins over a plain colour
        } else if (const Json* c = o.Take("color")) {
            Color col;
            if (ShapeJson::ReadColor(r, *c, o.At("color"), col, palette)) s.paint = Paint::Solid(col);
        }
        o.Object("outline", [&](JsonObject& ol) {
            ol.Require("color");
            ol.Require("width");
            if (const Json* c = ol.Take("color"))
                ShapeJson::ReadColor(r, *c, ol.At("color"), s.style.outline, palette);
            ol.Float("width", s.style.outlineWidth, kSize);
        });
        o.Int("rings", s.style.rings, Range::Between(0, ShapeJson::MAX_RINGS));
        o.Int("segments", s.segments, Range::Between(3, ShapeJson::MAX_SEGMENTS));
        ReadKind(o, s);
    }
    return r.Count() == before;
}

void Draw(Canvas& cv, const Shape& s) {
    // Set for each shape, because the canvas keeps its transform and would apply the previous
    // shape's to this one.
    cv.SetTransform(Affine2::TRS(s.t, s.rot, s.scale));
    switch (s.kind) {
        case Kind::Ellipse:
        case Kind::Circle:
            cv.Fill(Paths::Ellipse(s.c, s.r, s.segments), s.paint, s.style);
            break;
        case Kind::RRect:
            cv.Fill(Paths::RoundedRect({s.c, s.size}, s.radius), s.paint, s.style);
            break;
        case Kind::Poly:
            // The spline is built closed, matching a fill, and turns each point into 8: a smooth
            // triangle has 24 corners.
            cv.Fill(s.smooth ? Paths::CatmullRom(s.points, true, 8) : s.points, s.paint, s.style);
            break;
        case Kind::Star:
            cv.Fill(Paths::Star(s.c, s.r.x, s.r.y, s.n, s.start), s.paint, s.style);
            break;
        case Kind::Stroke: {
            const Path pts = s.smooth ? Paths::CatmullRom(s.points, s.closed, 8) : s.points;
            // The tapered call takes no `closed` flag, so there `closed` affects just how the
            // points are smoothed.
            if (s.width1 >= 0)
                cv.StrokeTapered(pts, s.width, s.width1, s.paint);
            else
                cv.Stroke(pts, s.width, s.paint, s.closed);
            break;
        }
        case Kind::Ring:
            cv.Ring(s.c, s.r, s.width, s.paint, s.segments);
            break;
        case Kind::Arc:
            // An arc is drawn as an open stroke along its points, with half the segment count: the
            // default 32 gives 16, and the smallest allowed value, 3, still gives 1.
            cv.Stroke(Paths::Arc(s.c, s.r, s.from, s.to, s.segments / 2), s.width, s.paint, false);
            break;
        case Kind::Glow:
            // A glow takes a single colour, so a gradient is reduced to its value at the centre of
            // the glow.
            cv.Glow(s.c, s.r, s.paint.At(s.c), s.segments);
            break;
    }
}

}  // namespace

// Returns false without reporting anything and leaves `out` unchanged; `ReadColor` adds the
// messages.
bool ShapeJson::ParseColor(const Json& j, Color& out, const Palette* palette) {
    if (!j.is_string()) return false;
    const std::string& s = j.AsString();
    // A leading $ means a palette name: "$ink" looks up "ink". Without a palette such names fail.
    if (!s.empty() && s[0] == '$') {
        if (!palette) return false;
        auto it = palette->find(s.substr(1));
        if (it == palette->end()) return false;
        out = it->second;
        return true;
    }
    // Lengths include the # sign, so these are six digits, or eight with alpha.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        char ch = s[i];
        int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
        if (d < 0) return false;
        // Each digit shifts the value by four bits: "1a" becomes 1, then 1 * 16 + 10 = 26. Eight
        // digits exactly fill the 32 bits.
        v = v * 16 + static_cast<uint32_t>(d);
    }
    // With eight digits the lowest byte is alpha: "#ff000080" splits into ff0000 and 128 / 255,
    // about 0.5.
    if (s.size() == 7)
        out = Color::Hex(v);
    else
        out = Color::Hex(v >> 8, static_cast<float>(v & 255) / 255.0f);
    return true;
}

bool ShapeJson::ReadColor(JsonReport& report, const Json& j, const std::string& path, Color& out,
                          const Palette* palette) {
    if (ParseColor(j, out, palette)) return true;
    // A string starting with $ was meant as a name, so the message speaks of the palette rather
    // than the hex format.
    if (j.is_string() && !j.AsString().empty() && j.AsString()[0] == '$')
        report.Error(path, palette ? "no colour named " + j.Brief() + " in the palette"
                                   : "palette names (" + j.Brief() + ") cannot be used here");
    else
        report.Error(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.Describe());
    return false;
}

// Returns true when all shapes were drawn, which includes an empty array. False does not mean
// `out` is untouched: shapes that read well are drawn even if others fail.
bool ShapeJson::Build(JsonReport& report, const Json& shapes, const std::string& path, Mesh& out,
                      const Palette* palette, float fringe) {
    if (!shapes.is_array()) {
        report.Error(path, "expected an array of shapes, got " + shapes.Describe());
        return false;
    }
    if (shapes.size() > MAX_SHAPES) {
        report.Error(path, "too many shapes (" + std::to_string(shapes.size()) + "; at most " +
                               std::to_string(MAX_SHAPES) + ")");
        return false;
    }
    // The canvas copies the coarse settings of this thread on construction, so a `CoarseScope` has
    // to be alive when `Build` is called to have an effect.
    Canvas cv(out, fringe);
    bool ok = true;
    for (size_t i = 0; i < shapes.size(); ++i) {
        // Declared inside the loop so that fields left out of one shape get defaults, not values
        // from the shape before.
        Shape s;
        if (ReadShape(report, shapes[i], JsonIndex(path, i), palette, s))
            Draw(cv, s);
        else
            ok = false;
    }
    return ok;
}

}  // namespace engine::art
