#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/art/Canvas.h"
#include "engine/art/ShapeJson.h"

using namespace engine;
using nlohmann::json;

TEST(ShapeJson, BadShapesNameTheFileAndTheField) {
    struct Case {
        const char* shapes;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"shape": "circle"})", "hat.json: h: expected an array"},
        {R"([{"r": 1}])", "h[0].shape"},
        {R"([{"shape": "blob"}])", "unknown shape \"blob\""},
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
        std::string err;
        EXPECT_FALSE(art::ShapeJson::Build(json::parse(c.shapes), m, "hat.json", "h", err)) << c.shapes;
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
        EXPECT_EQ(art::ShapeJson::ParseColor(json::parse(c.text), out, &pal), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.text;
        }
    }
}

TEST(Canvas, FillHasAnOpaqueInsideAndATransparentFringeOutside) {
    Mesh m;
    art::Canvas c(m, 0.1f);
    c.Fill(art::Paths::Ellipse({0, 0}, {1, 1}, 16), art::Paint::Solid(Color(1, 0, 0, 1)));
    ASSERT_FALSE(m.empty());
    float maxR = 0;
    for (const Vertex& v : m.vertices) {
        float r = v.pos.Length();
        maxR = std::max(maxR, r);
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
    art::Canvas c(m, 0);
    c.Fill(l, art::Paint::Solid(Color::White()));
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec2 centre = (m.vertices[m.indices[t]].pos + m.vertices[m.indices[t + 1]].pos + m.vertices[m.indices[t + 2]].pos) / 3;
        EXPECT_TRUE(art::Paths::Contains(l, centre)) << centre.x << "," << centre.y;
    }
}

TEST(Paint, GradientStops) {
    art::Paint p = art::Paint::Linear({0, 0}, Color(0, 0, 0, 1), {0, 2}, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(p.At({5, 1}).r, 0.5f);
    EXPECT_FLOAT_EQ(p.At({0, -3}).r, 0.0f);
    EXPECT_FLOAT_EQ(p.At({0, 9}).r, 1.0f);
    art::Paint r = art::Paint::Radial({0, 0}, {2, 1}, Color(1, 1, 1, 1), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(r.At({1, 0}).r, 0.5f);
    EXPECT_FLOAT_EQ(r.At({0, 0.5f}).r, 0.5f);
}
