/*
 * Draws the difficulty report as one PNG with two panels. Render lays down a background, lets
 * LevelPanel and PearlPanel add their shapes to a shared Picture, then sorts the draw list, draws
 * it offscreen and saves it. Positions are plain pixels: Axes turns a slot number or a fraction of
 * the height into one. What covers what is settled by the layer numbers handed to Picture, not by
 * the order of the calls. The figures come from the report's own queries; the chart works out just
 * its scales.
 */
#include "bot/DifficultyChart.h"

#include <algorithm>
#include <cmath>

#include "engine/art/Canvas.h"
#include "engine/art/Path.h"
#include "engine/platform/OffscreenCanvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/TextLayout.h"

namespace reefbite::bot {

namespace {

using engine::Affine2;
using engine::Color;
using engine::Mesh;
using engine::Rect;
using engine::Vec2;
namespace art = engine::art;

// Pixels, y down from the top left.
const Color kInk = Color::Hex(0xe8f4ff);
const Color kDim = Color::Hex(0x9fb8cc);
const Color kGrid = Color::Hex(0x2c5575);
const Color kTime = Color::Hex(0xffd166);
const Color kPearl = Color::Hex(0x7ee0c3);
const Color kPrice = Color::Hex(0xff8fa3);

// The names must match the mode strings of the report's rows exactly, and the legend in LevelPanel
// repeats them, so a mode added here needs adding there too. Any other string gets grey and no
// legend entry.
Color ModeColor(const std::string& mode) {
    if (mode == "Stay") return Color::Hex(0x4aa3ff);
    if (mode == "StayCarnage") return Color::Hex(0x9b7bff);
    if (mode == "Move") return Color::Hex(0x3ccf91);
    if (mode == "MoveCarnage") return Color::Hex(0xff9f43);
    if (mode == "MoveNight") return Color::Hex(0x8aa0b8);
    return Color::Hex(0x777777);
}

// Turns each shape into its own mesh and files it under a layer number. Text is fixed on layer 5,
// above the layers the panels use for shapes, so labels stay readable.
class Picture {
public:
    engine::DrawList list;

    void Box(Rect r, Color c, int order = 0) {
        Mesh m;
        art::Canvas cv(m, 0.6f);
        cv.Fill(art::Paths::RoundedRect(r, 0.01f, 1), art::Paint::Solid(c));
        list.Add(0, order, m);
    }
    // A stroke needs two points. LevelPanel relies on this test: a group of levels with one timed
    // win or none hands over such a short path.
    void Line(const art::Path& p, float width, Color c, int order = 1) {
        if (p.size() < 2) return;
        Mesh m;
        art::Canvas cv(m, 0.6f);
        cv.Stroke(p, width, art::Paint::Solid(c));
        list.Add(0, order, m);
    }
    void Dot(Vec2 at, float r, Color c, int order = 2) {
        Mesh m;
        art::Canvas cv(m, 0.6f);
        cv.Fill(art::Paths::Ellipse(at, {r, r}, 16), art::Paint::Solid(c));
        list.Add(0, order, m);
    }
    void Text(const std::string& text, Vec2 at, float size, Color c,
              engine::HAlign align = engine::HAlign::Center, bool bold = false) {
        engine::TextStyle st;
        st.fontSize = size;
        st.bold = bold;
        st.wrap = false;
        st.hAlign = align;
        engine::TextMesh tm = engine::TextLayout::Build(text, st, Rect{{0, 0}, {0, 0}}, 1);
        tm.AddTo(list, 0, 5, Affine2{1, 0, 0, -1, at.x, at.y}, c, false, false);
    }
};

// Maps data to pixels. x gives the centre of slot i of n equal slots; y takes 0 at the bottom edge
// to 1 at the top. In the level panel, which spans y 80 to 460, a win rate of 0.25 lands at 460 -
// 0.25 * 380 = 365.
struct Axes {
    Rect area;  // the plot area in pixels
    float x(float i, int n) const { return area.Min().x + (i + 0.5f) * area.size.x / std::max(1, n); }
    float y(float fraction) const { return area.Max().y - fraction * area.size.y; }
};

/// The time axis: up to the slowest median win of a level that can be won, in steps of 20 s (an
/// endless level's runs last the limit and would squash every other dot to the bottom), at most the
/// limit itself.
double TimeScale(const DifficultyReport& rep) {
    // With medians of 31 s and 47 s the slowest is 47, 47 / 20 rounds up to 3 and the axis ends at
    // 60 s. If it stays 0, no row gave a time, and the whole limit serves as the scale.
    double slowest = 0;
    for (const LevelRow& r : rep.rows)
        if (const std::optional<double> t = r.medianWinTime(); t && !r.endless())
            slowest = std::max(slowest, *t);
    if (slowest <= 0) return rep.timeLimit;
    return std::min(rep.timeLimit, 20.0 * std::ceil(slowest / 20.0));
}

/// The rows as a player meets them: numbered, the loop levels as played from level 54 on (one round),
/// then survival, then the numbered levels again in gentle play.
std::vector<const LevelRow*> ChartOrder(const DifficultyReport& rep) {
    // The pointers refer to rows inside `rep`, so the result must not outlive the report or a
    // change to its rows.
    std::vector<const LevelRow*> order = rep.PlayOrder();
    for (const LevelGroup list : {LevelGroup::Survival, LevelGroup::Gentle})
        for (const LevelRow& r : rep.rows)
            if (r.list == list) order.push_back(&r);
    return order;
}

void LevelPanel(Picture& pic, const DifficultyReport& rep, Rect area) {
    const Axes ax{area};
    const std::vector<const LevelRow*> order = ChartOrder(rep);
    const int n = static_cast<int>(order.size());
    const double timeScale = TimeScale(rep);
    pic.Text("The " + rep.skill +
                 " bot's win rate by level as played (bars, by play mode; lines: 95% interval) and median "
                 "time to win (dots)",
             {area.center.x, area.Min().y - 22}, 20, kInk, engine::HAlign::Center, true);
    for (int k = 0; k <= 4; ++k) {
        const float y = ax.y(k / 4.0f);
        pic.Line({{area.Min().x, y}, {area.Max().x, y}}, 1, kGrid, 0);
        pic.Text(std::to_string(k * 25) + "%", {area.Min().x - 10, y}, 14, kDim, engine::HAlign::Right);
        pic.Text(std::to_string(static_cast<int>(timeScale * k / 4)) + " s", {area.Max().x + 10, y}, 14,
                 kTime, engine::HAlign::Left);
    }
    const float barW = std::max(2.0f, area.size.x / std::max(1, n) * 0.72f);
    art::Path times;
    std::vector<std::string> modesSeen;
    bool neverWon = false;
    int played = 0;  // the level number as the game counts it, numbered and loop levels alike
    for (int i = 0; i < n; ++i) {
        const LevelRow& r = *order[static_cast<size_t>(i)];
        const float x = ax.x(static_cast<float>(i), n);
        const float top = ax.y(static_cast<float>(r.winRate()));
        if (std::find(modesSeen.begin(), modesSeen.end(), r.mode) == modesSeen.end())
            modesSeen.push_back(r.mode);
        if (r.wins() > 0) {
            pic.Box({{x, (top + area.Max().y) / 2}, {barW, area.Max().y - top}}, ModeColor(r.mode), 1);
        } else {
            pic.Box({{x, area.Max().y - 3}, {barW, 6}}, kPrice, 1);  // never won: a red stub
            neverWon = true;
        }
        // A single run says too little for an interval: one win in one run would give a line from
        // about 21% to 100%.
        if (r.runs.size() > 1) {
            const Share sh = r.share();
            pic.Line({{x, ax.y(static_cast<float>(sh.low))}, {x, ax.y(static_cast<float>(sh.high))}}, 1.5f,
                     kInk, 3);
        }
        const bool survival = r.list == LevelGroup::Survival;
        // A change of list starts a new group. The dots gathered so far are joined and cleared, so
        // the time line breaks between groups; within a group it passes straight over levels that
        // have no dot.
        const bool first = i == 0 || order[static_cast<size_t>(i - 1)]->list != r.list;
        if (first && !times.empty()) {
            pic.Line(times, 1.5f, Color{kTime.r, kTime.g, kTime.b, 0.5f}, 1);
            times.clear();
        }
        // TimeScale may have been cut to the time limit, so the ratio is capped at 1 to hold the
        // dot inside the plot.
        if (const std::optional<double> t = r.medianWinTime(); t && !r.endless()) {
            const Vec2 at{x, ax.y(static_cast<float>(std::min(1.0, *t / timeScale)))};
            pic.Dot(at, 4, kTime);
            times.push_back(at);
        }
        // Level numbers as the game counts them, every fifth; survival levels S1, S2, ...; gentle play
        // G0, G5, ...
        const bool gentle = r.list == LevelGroup::Gentle;
        // `played` grows just for numbered and loop levels, so the loop bars carry on the count:
        // after 54 numbered rows (0 to 53) the first loop bar is 54. Survival and gentle levels
        // use their own index.
        const int number = survival ? r.index + 1 : gentle ? r.index : played++;
        if ((!survival && number % 5 == 0) || (survival && first))
            pic.Text(survival ? "S" + std::to_string(number) : (gentle ? "G" : "") + std::to_string(number),
                     {x, area.Max().y + 16}, 13, kDim);
        if (first && i > 0)
            pic.Line({{x - area.size.x / n * 0.5f, area.Min().y}, {x - area.size.x / n * 0.5f, area.Max().y}},
                     2, kDim, 0);
    }
    pic.Line(times, 1.5f, Color{kTime.r, kTime.g, kTime.b, 0.5f}, 1);
    // Legend: only what the chart shows.
    float lx = area.Min().x;
    for (const char* m : {"Stay", "StayCarnage", "Move", "MoveCarnage", "MoveNight"}) {
        if (std::find(modesSeen.begin(), modesSeen.end(), m) == modesSeen.end()) continue;
        pic.Box({{lx + 8, area.Max().y + 44}, {14, 14}}, ModeColor(m), 1);
        pic.Text(m, {lx + 22, area.Max().y + 44}, 14, kInk, engine::HAlign::Left);
        lx += 130;
    }
    pic.Dot({lx + 8, area.Max().y + 44}, 5, kTime);
    pic.Text("median time to win", {lx + 20, area.Max().y + 44}, 14, kInk, engine::HAlign::Left);
    lx += 190;
    if (neverWon) {
        pic.Box({{lx + 8, area.Max().y + 44}, {14, 6}}, kPrice, 1);
        pic.Text("never won", {lx + 22, area.Max().y + 44}, 14, kInk, engine::HAlign::Left);
    }
    const bool anyGentle = std::any_of(order.begin(), order.end(),
                                       [](const LevelRow* r) { return r->list == LevelGroup::Gentle; });
    pic.Text(std::string("54 on: loop levels as played; S = survival (won: lasted the limit)") +
                 (anyGentle ? "; G = gentle play" : ""),
             {area.Max().x, area.Max().y + 44}, 14, kDim, engine::HAlign::Right);
}

/// A round step for about `ticks` grid lines up to `top`: 1, 2, 2.5 or 5 times a power of ten.
int NiceStep(float top, int ticks) {
    // For top 1234 and 5 ticks, raw is 246.8 and p is 100; 100 and 200 are too small, so the step
    // is 250. The cast drops a fraction, so 2.5 becomes 2. The result must be at least 1, or
    // PearlPanel's grid loop would not advance.
    const double raw = std::max(1.0, static_cast<double>(top) / ticks);
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= raw) return std::max(1, static_cast<int>(m * p));
    return static_cast<int>(10 * p);
}

// A fish can be bought once the total savings reach its price plus the prices of those bought
// before it. Each red line is drawn at that sum, so its dot sits at the first level where the
// green curve has reached the line.
void PearlPanel(Picture& pic, const DifficultyReport& rep, Rect area) {
    const std::vector<int> savings = rep.Savings();
    const std::vector<Purchase> buys = rep.Purchases();
    const int n = static_cast<int>(savings.size());
    pic.Text("Pearls saved over the numbered levels (green) against the shop's fish, cheapest first (red)",
             {area.center.x, area.Min().y - 22}, 20, kInk, engine::HAlign::Center, true);
    if (n == 0) return;
    // What the player has to have saved for each purchase: the running sum of prices.
    std::vector<int> needed;
    int sum = 0;
    for (const Purchase& p : buys) needed.push_back(sum += p.fish.price);
    // The axis covers both the savings and the last sum with 2% of headroom, rounded up to a whole
    // step: 1234 pearls and a step of 250 give 1258.68 / 250, rounded up to 6, so it ends at 1500.
    // The fallback of 1 stands in when there are no purchases.
    const float most = static_cast<float>(std::max(savings.back(), needed.empty() ? 1 : needed.back()));
    const int step = NiceStep(most, 5);
    const float top = static_cast<float>(step) * std::ceil(most * 1.02f / static_cast<float>(step));
    const float scale = top > 0 ? 1.0f / top : 1;
    const Axes ax{area};
    for (int v = 0; static_cast<float>(v) <= top; v += step) {
        const float y = ax.y(static_cast<float>(v) * scale);
        pic.Line({{area.Min().x, y}, {area.Max().x, y}}, 1, kGrid, 0);
        pic.Text(std::to_string(v), {area.Min().x - 10, y}, 14, kDim, engine::HAlign::Right);
    }
    for (int i = 0; i < n; i += 5)
        pic.Text(std::to_string(i), {ax.x(static_cast<float>(i), n), area.Max().y + 16}, 13, kDim);
    for (size_t b = 0; b < buys.size(); ++b) {
        const float y = ax.y(needed[b] * scale);
        if (y < area.Min().y) break;
        pic.Line({{area.Min().x, y}, {area.Max().x, y}}, 1, Color{kPrice.r, kPrice.g, kPrice.b, 0.35f}, 0);
        const int at = buys[b].afterLevel;
        if (at >= 0) {
            pic.Dot({ax.x(static_cast<float>(at), n), y}, 5, kPrice);
            pic.Text(buys[b].fish.name, {ax.x(static_cast<float>(at), n) - 8, y - 11}, 12, kPrice,
                     engine::HAlign::Right);
        } else {
            pic.Text(buys[b].fish.name + " (" + std::to_string(buys[b].fish.price) + "): not yet",
                     {area.Max().x - 6, y - 11}, 12, kPrice, engine::HAlign::Right);
        }
    }
    art::Path line;
    for (int i = 0; i < n; ++i) line.push_back({ax.x(static_cast<float>(i), n), ax.y(savings[i] * scale)});
    pic.Line(line, 3, kPearl, 2);
    pic.Text("level", {area.center.x, area.Max().y + 36}, 14, kDim);
}

}  // namespace

bool DifficultyChart::Render(const DifficultyReport& report, const std::string& pngPath, std::string& error) {
    Picture pic;
    const float w = WIDTH, h = HEIGHT;
    pic.Box({{w / 2, h / 2}, {w, h}}, Color::Hex(0x0f2a40), -1);
    LevelPanel(pic, report, Rect{{w / 2, 270}, {w - 180, 380}});
    PearlPanel(pic, report, Rect{{w / 2, 760}, {w - 180, 340}});

    // The panels already work in output pixels, so the view maps world to pixel unchanged.
    engine::FrameView view;
    view.width = WIDTH;
    view.height = HEIGHT;
    view.worldToPixel = Affine2{1, 0, 0, 1, 0, 0};
    view.background = Color::Hex(0x0f2a40);
    view.worldBounds = Rect{{w / 2, h / 2}, {w, h}};
    pic.list.Sort();
    engine::OffscreenCanvas canvas;
    // SavePng runs only after Draw has succeeded, so a failed drawing leaves its own message in
    // `error`.
    return canvas.Draw(pic.list, view, error) && canvas.SavePng(pngPath, error);
}

}  // namespace reefbite::bot
