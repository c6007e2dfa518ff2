/*
 * Checks two stages of turning art into triangles. The JSON tests pass short texts through Parse
 * into ShapeJson and look at what is refused, how the message locates the mistake and which colour
 * comes out. The geometry tests skip JSON: they build paths directly, draw them through a Canvas
 * into a Mesh owned by the test, then measure vertices and indices. Expected values come from
 * simple geometry, so a changed fringe width or tolerance needs its bounds worked out again.
 */
#include <gtest/gtest.h>

#include "engine/art/Canvas.h"
#include "engine/art/ShapeJson.h"
#include "engine/json/JsonReader.h"

using namespace engine;

namespace {

// A syntax error is recorded as a test failure together with the parser's message, and a default
// Json is returned so the calling test can carry on with its other cases.
Json Parse(const char* text) {
    JsonSyntaxError error;
    auto j = JsonParser::Parse(text, error);
    EXPECT_TRUE(j) << text << ": " << error.ToString();
    return j ? *j : Json();
}

}  // namespace

TEST(ShapeJson, BadShapesNameTheFileAndTheField) {
    struct Case {
        const char* shapes;
        const char* mentions;
    };
    // Each entry pairs one bad input with a fragment that must occur in the collected error text.
    // Array positions count from zero, so the short second point in [[0, 0], [1]] is reported as
    // points[1].
    const Case cases[] = {
        {R"({"shape": "circle"})", "hat.json: h: expected an array"},
        {R"([{"r": 1}])", "h[0].shape"},
        {R"([{"shape": "blob"}])", "h[0].shape: unknown value \"blob\""},
        {R"([{"shape": "circle"}])", "h[0].r"},
        {R"([{"shape": "circle", "r": 1, "fill": "#12"}])", "h[0].fill"},
        {R"([{"shape": "circle", "r": 1, "fill": "$skin"}])", "h[0].fill"},
        {R"([{"shape": "poly", "points": [[0, 0], [1]]}])", "h[0].points[1]"},
        {R"([{"shape": "poly", "points": [[0, 0], [1, 1]]}])", "at least 3 points"},
        {R"([{"shape": "ring", "r": 1, "outline": {"color": "#ffffff"}}])", "h[0].outline.width"},
        {R"([{"shape": "circle", "r": 1, "rot": "left"}])", "h[0].rot"},
    };
    for (const Case& c : cases) {
        Mesh m;
        std::vector<JsonError> errors;
        {
            // The report is destroyed at the end of this block, before errors is read, so even
            // what it hands over in its destructor is counted.
            JsonReport report("hat.json", errors);
            EXPECT_FALSE(art::ShapeJson::Build(report, Parse(c.shapes), "h", m)) << c.shapes;
        }
        const std::string err = JsonErrorText(errors);
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

TEST(ShapeJson, ColoursAndPaletteNames) {
    art::ShapeJson::Palette pal{{"body", Color::Hex(0x336699)}};
    struct Case {
        const char* text;
        bool ok;
        Color expected;
    };
    // Six digits leave alpha at 1, while eight carry it in the last pair: 80 is 128, so alpha is
    // 128/255. A "$" name is looked up in the palette and fails when absent.
    const Case cases[] = {
        {"\"#ff0000\"", true, Color(1, 0, 0, 1)},
        {"\"#00ff0080\"", true, Color(0, 1, 0, 128.0f / 255.0f)},
        {"\"$body\"", true, Color::Hex(0x336699)},
        {"\"$nope\"", false, {}},
        {"\"ff0000\"", false, {}},
        {"\"#gg0000\"", false, {}},
        {"12", false, {}},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(art::ShapeJson::ParseColor(Parse(c.text), out, &pal), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.text;
        }
    }
}

TEST(Canvas, FillHasAnOpaqueInsideAndATransparentFringeOutside) {
    Mesh m;
    // The second argument is the fringe width: a circle of radius 1 with a fringe of 0.1 reaches
    // radius 1.1, which the maxR check below expects within 0.02.
    art::Canvas c(m, 0.1f);
    c.Fill(art::Paths::Ellipse({0, 0}, {1, 1}, 16), art::Paint::Solid(Color(1, 0, 0, 1)));
    ASSERT_FALSE(m.empty());
    float maxR = 0;
    for (const Vertex& v : m.vertices) {
        float r = v.pos.Length();
        maxR = std::max(maxR, r);
        // Vertices between 0.99 and 1.05 lie on the edge itself and are left unchecked; only those
        // clearly inside or clearly outside have a fixed alpha.
        if (r < 0.99f) {
            EXPECT_EQ(v.color.a, 255);
        }
        if (r > 1.05f) {
            EXPECT_EQ(v.color.a, 0);
        }
    }
    EXPECT_NEAR(maxR, 1.1f, 0.02f);
    for (uint32_t i : m.indices) EXPECT_LT(i, m.vertices.size());
}

TEST(Canvas, ConcaveOutlineStaysInsideItsOutline) {
    // An L shape is not star-shaped from its centroid; its triangles must not cover the notch.
    art::Path l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    Mesh m;
    // A fringe of 0 keeps the mesh from reaching past the outline, which would fail the
    // containment check.
    art::Canvas c(m, 0);
    c.Fill(l, art::Paint::Solid(Color::White()));
    // Testing each triangle's centre is enough to catch a filled notch: the triangle (2,1), (1,1),
    // (1,2) has its centre near (1.33, 1.33), outside the L.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec2 centre = (m.vertices[m.indices[t]].pos + m.vertices[m.indices[t + 1]].pos +
                       m.vertices[m.indices[t + 2]].pos) /
                      3;
        EXPECT_TRUE(art::Paths::Contains(l, centre)) << centre.x << "," << centre.y;
    }
}

// Distance from p to the closed polyline `path`.
float DistanceToOutline(Vec2 p, const art::Path& path) {
    float best = 1e9f;
    for (size_t i = 0; i < path.size(); ++i) {
        // The modulo joins the last point back to the first, closing the outline.
        const Vec2 a = path[i], b = path[(i + 1) % path.size()], ab = b - a;
        // Projects p onto the segment and clamps to its ends. The small floor avoids dividing by
        // zero when two neighbouring points coincide; the distance is then taken to that point.
        const float t = std::clamp(Vec2::Dot(p - a, ab) / std::max(ab.SqrLength(), 1e-12f), 0.0f, 1.0f);
        best = std::min(best, (p - (a + ab * t)).Length());
    }
    return best;
}

TEST(Paths, SimplifiedOutlinesStayWithinTheToleranceAndSmallShapesStayRound) {
    struct Case {
        art::Path path;
        float tolerance;
        size_t minPoints;
        size_t atMost, atLeast;
    };
    // A chord spanning one of n equal steps on a unit circle sags by 1 - cos(pi/n). At n = 16 that
    // is about 0.019, just under the 0.02 tolerance, hence the range 12 to 20. The dot's radius is
    // smaller than its tolerance, so minPoints has to hold it at eight.
    const Case cases[] = {
        {art::Paths::Ellipse({0, 0}, {1, 1}, 64), 0.02f, 8, 20, 12},         // a big circle loses most points
        {art::Paths::Ellipse({0, 0}, {1, 1}, 64), 0, 8, 64, 64},             // tolerance 0 keeps them all
        {art::Paths::Ellipse({0, 0}, {0.01f, 0.01f}, 22), 0.02f, 8, 11, 8},  // a dot keeps eight corners
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}, 0.01f, 3, 4, 4},  // points on a straight edge go
    };
    for (const Case& c : cases) {
        const art::Path out = art::Paths::Simplified(c.path, c.tolerance, true, c.minPoints);
        EXPECT_LE(out.size(), c.atMost) << c.path.size() << " points at " << c.tolerance;
        EXPECT_GE(out.size(), c.atLeast) << c.path.size() << " points at " << c.tolerance;
        for (Vec2 p : c.path) EXPECT_LE(DistanceToOutline(p, out), c.tolerance + 1e-5f);
    }
    // An open line keeps both ends.
    const art::Path line = art::Paths::Simplified({{0, 0}, {1, 0.001f}, {2, 0}}, 0.01f, false);
    // The middle point is only 0.001 off the straight line, within the 0.01 tolerance, so it is
    // dropped.
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line.back(), (Vec2{2, 0}));
}

TEST(Canvas, CoarseDrawingUsesFewerVerticesForTheSameShape) {
    auto draw = [](float tolerance) {
        // The scope must be alive while the canvas is made and used; being a local, it ends when
        // the lambda returns.
        art::Canvas::CoarseScope scope(tolerance);
        Mesh m;
        art::Canvas c(m, 0.02f);
        c.Fill(art::Paths::Ellipse({0, 0}, {1, 0.6f}, 48),
               art::Paint::Radial({0, 0}, {1, 1}, Color::White(), Color::Black()),
               {.outline = Color::Black(), .outlineWidth = 0.05f, .rings = 3});
        c.StrokeTapered(art::Paths::CatmullRom({{-1, 0}, {0, 0.3f}, {1, 0}}, false, 12), 0.1f, 0.02f,
                        art::Paint::Solid(Color::White()));
        return m;
    };
    const Mesh full = draw(0), coarse = draw(0.02f);
    EXPECT_LT(coarse.vertices.size() * 2, full.vertices.size());
    EXPECT_NEAR(coarse.Bounds().size.x, full.Bounds().size.x, 0.03f);
    EXPECT_NEAR(coarse.Bounds().size.y, full.Bounds().size.y, 0.03f);
    for (uint32_t i : coarse.indices) EXPECT_LT(i, coarse.vertices.size());
    Mesh after;
    art::Canvas c(after, 0.02f);
    EXPECT_EQ(c.tolerance(), 0.0f) << "the scope ends with its block";
}

TEST(Paint, GradientStops) {
    art::Paint p = art::Paint::Linear({0, 0}, Color(0, 0, 0, 1), {0, 2}, Color(1, 1, 1, 1));
    // The gradient runs along y from 0 to 2, so x = 5 has no effect and y = 1 is halfway. Points
    // before the start or past the end take the nearest end colour.
    EXPECT_FLOAT_EQ(p.At({5, 1}).r, 0.5f);
    EXPECT_FLOAT_EQ(p.At({0, -3}).r, 0.0f);
    EXPECT_FLOAT_EQ(p.At({0, 9}).r, 1.0f);
    art::Paint r = art::Paint::Radial({0, 0}, {2, 1}, Color(1, 1, 1, 1), Color(0, 0, 0, 1));
    // Each axis has its own radius, 2 and 1, so (1, 0) and (0, 0.5) are both halfway out.
    EXPECT_FLOAT_EQ(r.At({1, 0}).r, 0.5f);
    EXPECT_FLOAT_EQ(r.At({0, 0.5f}).r, 0.5f);
}
