#include "engine/art/ShapeJson.h"

#include <nlohmann/json.hpp>

#include "engine/art/Canvas.h"

namespace engine::art {
namespace {

using nlohmann::json;

struct Reader {
    const std::string& file;
    std::string& error;
    const ShapeJson::Palette* palette;

    bool Fail(const std::string& path, const std::string& what) {
        error = file + ": " + path + ": " + what;
        return false;
    }
    bool Num(const json& o, const char* key, float& out, const std::string& path, bool required = false) {
        auto it = o.find(key);
        if (it == o.end()) return required ? Fail(path + "." + key, "missing number") : true;
        if (!it->is_number()) return Fail(path + "." + key, "expected a number");
        out = it->get<float>();
        return true;
    }
    bool Point(const json& j, Vec2& out, const std::string& path) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return Fail(path, "expected [x, y]");
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    bool Vec(const json& o, const char* key, Vec2& out, const std::string& path, bool required = false) {
        auto it = o.find(key);
        if (it == o.end()) return required ? Fail(path + "." + key, "missing [x, y]") : true;
        if (it->is_number()) {  // a single number means the same on both axes
            out = {it->get<float>(), it->get<float>()};
            return true;
        }
        return Point(*it, out, path + "." + key);
    }
    bool Points(const json& o, Path& out, const std::string& path) {
        auto it = o.find("points");
        if (it == o.end() || !it->is_array()) return Fail(path + ".points", "expected an array of [x, y]");
        for (size_t i = 0; i < it->size(); ++i) {
            Vec2 p;
            if (!Point((*it)[i], p, path + ".points[" + std::to_string(i) + "]")) return false;
            out.push_back(p);
        }
        if (out.size() < 2) return Fail(path + ".points", "needs at least 2 points");
        return true;
    }
    bool ColorField(const json& o, const char* key, Color& out, const std::string& path, bool required) {
        auto it = o.find(key);
        if (it == o.end()) return required ? Fail(path + "." + key, "missing colour") : true;
        if (!ShapeJson::ParseColor(*it, out, palette))
            return Fail(path + "." + key, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or a palette name");
        return true;
    }
};

}  // namespace

bool ShapeJson::ParseColor(const json& j, Color& out, const Palette* palette) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '$') {
        if (!palette) return false;
        auto it = palette->find(s.substr(1));
        if (it == palette->end()) return false;
        out = it->second;
        return true;
    }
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
        v = v * 16 + static_cast<uint32_t>(d);
    }
    if (s.size() == 7)
        out = Color::Hex(v);
    else
        out = Color::Hex(v >> 8, static_cast<float>(v & 255) / 255.0f);
    return true;
}

bool ShapeJson::ParsePaint(const json& j, Paint& out, const Palette* palette) {
    if (j.is_string()) {
        Color c;
        if (!ParseColor(j, c, palette)) return false;
        out = Paint::Solid(c);
        return true;
    }
    if (!j.is_object()) return false;
    auto colors = j.find("colors");
    if (colors == j.end() || !colors->is_array() || colors->empty()) return false;
    std::vector<GradientStop> stops;
    auto at = j.find("stops");
    for (size_t i = 0; i < colors->size(); ++i) {
        GradientStop s;
        if (!ParseColor((*colors)[i], s.color, palette)) return false;
        if (at != j.end() && at->is_array() && i < at->size() && (*at)[i].is_number())
            s.t = (*at)[i].get<float>();
        else
            s.t = colors->size() > 1 ? static_cast<float>(i) / static_cast<float>(colors->size() - 1) : 0.0f;
        stops.push_back(s);
    }
    if (auto lin = j.find("linear"); lin != j.end()) {
        if (!lin->is_array() || lin->size() != 2) return false;
        for (auto& p : *lin)
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        out = Paint{};
        out.kind = Paint::Kind::Linear;
        out.p0 = {(*lin)[0][0].get<float>(), (*lin)[0][1].get<float>()};
        out.p1 = {(*lin)[1][0].get<float>(), (*lin)[1][1].get<float>()};
    } else if (auto rad = j.find("radial"); rad != j.end()) {
        if (!rad->is_array() || rad->size() != 4) return false;
        for (auto& v : *rad)
            if (!v.is_number()) return false;
        out = Paint{};
        out.kind = Paint::Kind::Radial;
        out.p0 = {(*rad)[0].get<float>(), (*rad)[1].get<float>()};
        out.radius = {(*rad)[2].get<float>(), (*rad)[3].get<float>()};
    } else {
        return false;
    }
    out.stops = std::move(stops);
    return true;
}

bool ShapeJson::Build(const json& shapes, Mesh& out, const std::string& file, const std::string& path,
                      std::string& error, const Palette* palette, float fringe) {
    Reader rd{file, error, palette};
    if (!shapes.is_array()) return rd.Fail(path, "expected an array of shapes");
    Canvas cv(out, fringe);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const json& s = shapes[i];
        const std::string sp = path + "[" + std::to_string(i) + "]";
        if (!s.is_object()) return rd.Fail(sp, "expected a shape object");
        auto kindIt = s.find("shape");
        if (kindIt == s.end() || !kindIt->is_string()) return rd.Fail(sp + ".shape", "missing shape kind");
        const std::string kind = kindIt->get<std::string>();

        Vec2 t{}, sc{1, 1};
        float rot = 0;
        if (!rd.Vec(s, "t", t, sp) || !rd.Num(s, "rot", rot, sp) || !rd.Vec(s, "s", sc, sp)) return false;
        cv.SetTransform(Affine2::TRS(t, rot, sc));

        Paint paint = Paint::Solid(Color::White());
        if (auto f = s.find("fill"); f != s.end()) {
            if (!ParsePaint(*f, paint, palette))
                return rd.Fail(sp + ".fill",
                               "expected a colour or {\"linear\"|\"radial\": ..., \"colors\": [...]}");
        } else if (auto c = s.find("color"); c != s.end()) {
            Color col;
            if (!ParseColor(*c, col, palette)) return rd.Fail(sp + ".color", "expected a colour");
            paint = Paint::Solid(col);
        }
        FillStyle style;
        if (auto o = s.find("outline"); o != s.end()) {
            if (!o->is_object()) return rd.Fail(sp + ".outline", "expected {\"color\": ..., \"width\": ...}");
            if (!rd.ColorField(*o, "color", style.outline, sp + ".outline", true) ||
                !rd.Num(*o, "width", style.outlineWidth, sp + ".outline", true))
                return false;
        }
        float rings = 2;
        if (!rd.Num(s, "rings", rings, sp)) return false;
        style.rings = static_cast<int>(rings);
        float segments = 32;
        if (!rd.Num(s, "segments", segments, sp)) return false;
        const int seg = std::max(3, static_cast<int>(segments));

        if (kind == "ellipse" || kind == "circle") {
            Vec2 c{}, r{};
            if (!rd.Vec(s, "c", c, sp) || !rd.Vec(s, "r", r, sp, true)) return false;
            cv.Fill(Paths::Ellipse(c, r, seg), paint, style);
        } else if (kind == "rrect") {
            Vec2 c{}, size{};
            float radius = 0;
            if (!rd.Vec(s, "c", c, sp) || !rd.Vec(s, "size", size, sp, true) ||
                !rd.Num(s, "radius", radius, sp))
                return false;
            cv.Fill(Paths::RoundedRect({c, size}, radius), paint, style);
        } else if (kind == "poly") {
            Path pts;
            if (!rd.Points(s, pts, sp)) return false;
            if (pts.size() < 3) return rd.Fail(sp + ".points", "a polygon needs at least 3 points");
            if (s.value("smooth", false)) pts = Paths::CatmullRom(pts, true, 8);
            cv.Fill(pts, paint, style);
        } else if (kind == "star") {
            Vec2 c{}, r{};
            float n = 5, srot = 90;
            if (!rd.Vec(s, "c", c, sp) || !rd.Vec(s, "r", r, sp, true) || !rd.Num(s, "n", n, sp) ||
                !rd.Num(s, "start", srot, sp))
                return false;
            cv.Fill(Paths::Star(c, r.x, r.y, static_cast<int>(n), srot), paint, style);
        } else if (kind == "stroke") {
            Path pts;
            float width = 0.05f, width1 = -1;
            if (!rd.Points(s, pts, sp) || !rd.Num(s, "width", width, sp) || !rd.Num(s, "width1", width1, sp))
                return false;
            bool closed = s.value("closed", false);
            if (s.value("smooth", false)) pts = Paths::CatmullRom(pts, closed, 8);
            if (width1 >= 0)
                cv.StrokeTapered(pts, width, width1, paint);
            else
                cv.Stroke(pts, width, paint, closed);
        } else if (kind == "ring") {
            Vec2 c{}, r{};
            float width = 0.05f;
            if (!rd.Vec(s, "c", c, sp) || !rd.Vec(s, "r", r, sp, true) || !rd.Num(s, "width", width, sp))
                return false;
            cv.Ring(c, r, width, paint, seg);
        } else if (kind == "arc") {
            Vec2 c{}, r{};
            float from = 0, to = 180, width = 0.05f;
            if (!rd.Vec(s, "c", c, sp) || !rd.Vec(s, "r", r, sp, true) || !rd.Num(s, "from", from, sp) ||
                !rd.Num(s, "to", to, sp) || !rd.Num(s, "width", width, sp))
                return false;
            cv.Stroke(Paths::Arc(c, r, from, to, seg / 2), width, paint, false);
        } else if (kind == "glow") {
            Vec2 c{}, r{};
            if (!rd.Vec(s, "c", c, sp) || !rd.Vec(s, "r", r, sp, true)) return false;
            cv.Glow(c, r, paint.At(c), seg);
        } else {
            return rd.Fail(sp + ".shape",
                           "unknown shape \"" + kind +
                               "\" (ellipse, circle, rrect, poly, star, stroke, ring, arc, glow)");
        }
    }
    return true;
}

}  // namespace engine::art
