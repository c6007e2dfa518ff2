/*
 * Draws the game's art onto one labelled sheet and saves it as a PNG. Gallery::Render passes a
 * single Sheet through the section functions; each draws at the sheet's y and moves it down past
 * its own rows, so call order is page order and the final y sets the picture's height. The
 * sections only collect entries in the draw list, which Render sorts and hands to an offscreen
 * canvas at the end. Art is y up and the sheet y down, so whatever places art flips it with a
 * negative y scale.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <cmath>

#include "art/BackgroundArt.h"
#include "art/FishArt.h"
#include "art/HatArt.h"
#include "art/ItemArt.h"
#include "art/UiArt.h"
#include "data/ScriptableDataHats.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/art/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/platform/OffscreenCanvas.h"
#include "engine/render/FrameView.h"
#include "engine/render/TextLayout.h"
#include "game/enemies/FishBody.h"

namespace reefbite {
namespace {

using engine::Affine2;
using engine::Color;
using engine::DrawList;
using engine::Mesh;
using engine::Rect;
using engine::Vec2;

// The sheet is laid out in sheet units (y down from the top left), kPx pixels each.
constexpr float kPx = 44;
// In sheet units: 40 units at 44 pixels make a picture 1760 pixels wide.
constexpr float kWidth = 40;

// Cards go into the list at 0, art at 1 and text at 3, so the sort can keep labels over art and
// art over cards whatever order a section adds them in.
class Sheet {
public:
    DrawList list;
    // Top of the next free band. Title and the sections advance it; the other helpers draw at the
    // position they are given and leave it alone.
    float y = 0.6f;

    void Title(const std::string& text) {
        y += 0.5f;
        Label(text, {kWidth * 0.5f, y + 0.45f}, 0.75f, Color::Hex(0xffffff), true);
        y += 1.2f;
    }
    void Label(const std::string& text, Vec2 at, float size, Color color, bool bold = false) {
        engine::TextStyle st;
        st.fontSize = size;
        st.bold = bold;
        st.wrap = false;
        st.effect = engine::TextEffect::Shadow;
        st.effectSize = 0.06f;
        st.effectColor = Color{0, 0, 0, 0.5f};
        // The box has no size, so wrapping must be off; the transform below does the placing.
        engine::TextMesh tm = engine::TextLayout::Build(text, st, Rect{{0, 0}, {0, 0}}, kPx);
        // Text is laid out y up; the sheet is y down.
        tm.AddTo(list, 3, 10, Affine2{1, 0, 0, -1, at.x, at.y}, color, false, false);
    }
    // A rounded card behind a cell.
    void Card(Rect r, Color c) {
        Mesh m;
        engine::art::Canvas cv(m, 0.03f);
        cv.Fill(engine::art::Paths::RoundedRect(r, 0.3f), engine::art::Paint::Solid(c));
        list.Add(0, 0, m);
    }
    // Draws a mesh given y up in its own units, centred at `at`, scaled by `scale`.
    void Put(const Mesh& m, Vec2 at, float scale, int order = 1, Color tint = Color::White()) {
        list.Add(1, order, m, Affine2{scale, 0, 0, -scale, at.x, at.y}, tint);
    }
    // Fits a mesh into a box.
    void Fit(const Mesh& m, Rect box, int order = 1) {
        // Returns before the bounds are used, as an empty mesh has no extent to scale by.
        if (m.empty()) return;
        Rect b = m.Bounds();
        // The smaller ratio keeps the proportions: a 4x2 mesh in a 2x2 box gets min(0.5, 1) = 0.5.
        // The floor of 1e-3 prevents a division by zero for a flat mesh.
        float s = std::min(box.size.x / std::max(b.size.x, 1e-3f), box.size.y / std::max(b.size.y, 1e-3f));
        // Put places the mesh's origin, not its middle, so the scaled centre of the bounds is
        // taken off; its y is negated because Put flips the mesh.
        Put(m, box.center - Vec2{b.center.x * s, -b.center.y * s}, s, order);
    }
    void PutSkeleton(const engine::Skeleton& sk, Vec2 at, float scale, int order = 1) {
        engine::SkeletonRenderer::DrawSkeleton(list, sk, Affine2{scale, 0, 0, -scale, at.x, at.y}, 1, order,
                                               Color::White());
    }
};

// Returns a skeleton frozen at time t of an animation. The order matters: the bones are reset
// before the animation is applied over them, and world transforms are computed last, since drawing
// and the hat placement read them.
engine::Skeleton Posed(int fish, const std::string& skin, const std::string& anim, float t) {
    auto data = FishArt::Skeleton(fish);
    engine::Skeleton sk(data);
    sk.SetSkin(skin);
    sk.SetSlotsToSetupPose();
    engine::AnimationState st(data);
    if (!anim.empty() && st.SetAnimation(0, anim, true)) st.Update(t);
    sk.SetBonesToSetupPose();
    st.Apply(sk);
    sk.UpdateWorldTransform();
    return sk;
}

const Color kCard = Color::Hex(0x1d4f7a);
const Color kCardAlt = Color::Hex(0x235d8c);
const Color kLabel = Color::Hex(0xdff3ff);

void FishSection(Sheet& s) {
    s.Title("Fish skins - growth looks 1, 2, 3");
    const int perRow = 4;
    const float cellW = kWidth / perRow;
    for (int i = 0; i < FishArt::Count(); ++i) {
        int col = i % perRow;
        // The step down happens when a new row begins, so the last row is passed only by the
        // larger step after the loop.
        if (col == 0 && i > 0) s.y += 3.3f;
        float x0 = col * cellW;
        s.Card({{x0 + cellW * 0.5f, s.y + 1.5f}, {cellW - 0.3f, 3.1f}},
               (i / perRow + col) % 2 ? kCard : kCardAlt);
        s.Label(std::to_string(i) + "  " + FishArt::Name(i), {x0 + cellW * 0.5f, s.y + 0.35f}, 0.36f, kLabel);
        // Long or tall fish shrink so their three looks stay apart and inside the card; the growth
        // looks keep their sizes relative to each other.
        const engine::Rect b = FishArt::Bounds(i);
        const float biggest = 0.86f * 1.2f;  // the third look's scale and its larger fins
        // Shrinks but never enlarges. Cells are 10 units wide, so a look may take 2.85: a fish 4
        // wide and 2 tall gets 2.85 / (4 * 1.032), about 0.69.
        const float fit =
            std::min({1.0f, 0.3f * cellW * 0.95f / (b.size.x * biggest), 2.3f / (b.size.y * biggest)});
        for (int g = 1; g <= 3; ++g) {
            float scale = (0.62f + 0.08f * static_cast<float>(g)) * fit;
            engine::Skeleton sk = Posed(i, std::to_string(g), "idle", 0.3f);
            // The looks are centred 2, 5 and 8 units into the cell. The bounds' centre is
            // subtracted in x but added in y because the skeleton is drawn flipped.
            const Vec2 at{x0 + cellW * (0.2f + 0.3f * static_cast<float>(g - 1)) - b.center.x * scale,
                          s.y + 1.75f + b.center.y * scale};
            s.PutSkeleton(sk, at, scale);
        }
    }
    s.y += 3.5f;
}

void AnimationSection(Sheet& s) {
    s.Title("Animations of fish 0 and 4: idle, move, attack (open mouth), skill, hit");
    const char* anims[] = {"idle", "move", "attack", "skill", "hit"};
    // Paired by index with the names above: each is how far into that animation the pose is taken.
    // Both arrays and the loop bound of 5 must change together.
    const float times[] = {0.5f, 0.25f, 0.2f, 0.25f, 0.06f};
    for (int row = 0; row < 2; ++row) {
        int fish = row == 0 ? 0 : 4;
        for (int a = 0; a < 5; ++a) {
            float cx = kWidth * (0.1f + 0.2f * static_cast<float>(a));
            s.Card({{cx, s.y + 1.4f}, {kWidth * 0.2f - 0.3f, 2.8f}}, kCard);
            s.Label(anims[a], {cx, s.y + 0.35f}, 0.36f, kLabel);
            engine::Skeleton sk = Posed(fish, "2", anims[a], times[a]);
            s.PutSkeleton(sk, {cx, s.y + 1.6f}, 1.0f);
        }
        s.y += 3.0f;
    }
}

void HatSection(Sheet& s) {
    s.Title("Hats on fish 0");
    // Fills the shared table only when it is empty, so one already installed is kept.
    if (ScriptableDataHats::Current().fishes.empty()) FishBody::InstallShop();  // the hats' places
    const float cellW = kWidth / 5;
    for (int h = 0; h < HatArt::Count(); ++h) {
        int col = h % 5;
        if (col == 0 && h > 0) s.y += 3.0f;
        float cx = col * cellW + cellW * 0.5f;
        s.Card({{cx, s.y + 1.4f}, {cellW - 0.3f, 2.8f}}, kCard);
        s.Label(std::to_string(h) + "  " + HatArt::Name(h), {cx, s.y + 0.35f}, 0.36f, kLabel);
        engine::Skeleton sk = Posed(0, "1", "idle", 0.0f);
        Vec2 at{cx, s.y + 1.75f};
        const float scale = 1.0f;
        s.PutSkeleton(sk, at, scale);
        const std::shared_ptr<const engine::Template> place = ScriptableDataHats::Current().GetHatsPos(0, h);
        const int bone = place ? sk.FindBone(ScriptableDataHats::HAT_BONE) : -1;
        // With no place for this hat or no such bone, the card still shows the bare fish.
        if (bone >= 0) {
            // Applied right to left: the hat's place relative to the bone, the bone's pose in the
            // skeleton, then the skeleton's place on the sheet. The first matrix must match the
            // one PutSkeleton builds from `at` and `scale`, or the hat drifts off the fish.
            Affine2 xf = Affine2{scale, 0, 0, -scale, at.x, at.y} *
                         sk.bones()[static_cast<size_t>(bone)].world *
                         Affine2::TRS({place->position.x, place->position.y}, place->rotation,
                                      {place->scale.x, place->scale.y});
            // Order 5 against the skeleton's 1 puts the hat over the fish.
            s.list.Add(1, 5, HatArt::Mesh(h), xf, Color::White());
        }
    }
    s.y += 3.1f;
}

void MeshGrid(Sheet& s, const std::string& title, const std::vector<std::string>& names, int perRow = 8) {
    // An empty list leaves no title and no gap.
    if (names.empty()) return;
    s.Title(title);
    const float cellW = kWidth / static_cast<float>(perRow);
    for (size_t i = 0; i < names.size(); ++i) {
        int col = static_cast<int>(i) % perRow;
        if (col == 0 && i > 0) s.y += cellW + 0.2f;
        float cx = col * cellW + cellW * 0.5f;
        s.Card({{cx, s.y + cellW * 0.5f}, {cellW - 0.25f, cellW}}, (i / perRow + col) % 2 ? kCard : kCardAlt);
        s.Label(names[i], {cx, s.y + 0.3f}, 0.3f, kLabel);
        s.Fit(ItemArt::Mesh(names[i]), {{cx, s.y + cellW * 0.56f}, {cellW * 0.72f, cellW * 0.62f}});
    }
    s.y += cellW + 0.3f;
}

void TrailSection(Sheet& s) {
    s.Title("Trails");
    // All trails share one row, so more trails mean narrower cells.
    const float cellW = kWidth / TrailArt::TRAIL_COUNT;
    for (int t = 0; t < TrailArt::TRAIL_COUNT; ++t) {
        const TrailLook& look = TrailArt::Look(t);
        float cx = t * cellW + cellW * 0.5f;
        s.Card({{cx, s.y + 1.3f}, {cellW - 0.3f, 2.6f}}, kCard);
        s.Label(look.name, {cx, s.y + 0.3f}, 0.32f, kLabel);
        const Mesh& particle = ItemArt::Mesh(look.particle);
        for (int k = 0; k < 12; ++k) {
            // Twelve particles sample a life from 0 to 1: k = 0 has the start size and colour at
            // the right, k = 11 the end ones at the left, with a sine wave in between.
            float life = static_cast<float>(k) / 11.0f;
            float size = 2.2f * (look.startSize + (look.endSize - look.startSize) * life);
            Color c = Color::Lerp(look.startColor, look.endColor, life);
            Vec2 p{cx + cellW * 0.35f - life * cellW * 0.7f, s.y + 1.5f + std::sin(life * 6.0f) * 0.25f};
            s.list.Add(1, 2, particle, Affine2{size, 0, 0, -size, p.x, p.y}, c);
        }
    }
    s.y += 2.9f;
}

void UiSection(Sheet& s) {
    std::vector<std::string> names = UiArt::Names();
    if (names.empty()) return;
    s.Title("UI");
    const int perRow = 8;
    const float cellW = kWidth / perRow;
    for (size_t i = 0; i < names.size(); ++i) {
        int col = static_cast<int>(i) % perRow;
        if (col == 0 && i > 0) s.y += cellW + 0.2f;
        float cx = col * cellW + cellW * 0.5f;
        s.Card({{cx, s.y + cellW * 0.5f}, {cellW - 0.25f, cellW}}, kCardAlt);
        s.Label(names[i], {cx, s.y + 0.3f}, 0.28f, kLabel);
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        bool wide = names[i].rfind("button", 0) == 0 || names[i].rfind("bar", 0) == 0 || names[i] == "ribbon";
        // The size the art is built at, which decides its proportions; Fit then scales the result
        // into the cell.
        Vec2 size = wide ? Vec2{360, 130} : names[i].rfind("panel", 0) == 0 ? Vec2{300, 260} : Vec2{140, 140};
        s.Fit(UiArt::Mesh(names[i], size), {{cx, s.y + cellW * 0.58f}, {cellW * 0.8f, cellW * 0.6f}});
    }
    s.y += cellW + 0.3f;
}

void BackgroundSection(Sheet& s) {
    s.Title("Backgrounds: horizontal and vertical levels");
    for (int t = 0; t < BackgroundArt::ThemeCount(); ++t) {
        float h = 3.4f;
        s.Label(BackgroundArt::ThemeName(t), {kWidth * 0.5f, s.y + 0.3f}, 0.36f, kLabel);
        s.y += 0.6f;
        Mesh wide = BackgroundArt::Build(t, true);
        // The wide box spans x 0.8 to 28.8 and the tall one 30.4 to 39.2, so the two pictures of a
        // theme never overlap.
        s.Fit(wide, {{kWidth * 0.37f, s.y + h * 0.5f}, {kWidth * 0.7f, h}});
        Mesh tall = BackgroundArt::Build(t, false);
        s.Fit(tall, {{kWidth * 0.87f, s.y + h * 0.5f}, {kWidth * 0.22f, h * 1.0f}});
        s.y += h + 0.3f;
    }
}

}  // namespace

int Gallery::Render(const std::string& pngPath) {
    Sheet s;
    FishSection(s);
    AnimationSection(s);
    HatSection(s);
    MeshGrid(s, "Items", ItemArt::ItemNames());
    MeshGrid(s, "Effects", ItemArt::EffectNames());
    TrailSection(s);
    UiSection(s);
    BackgroundSection(s);
    s.y += 0.5f;

    engine::FrameView view;
    view.width = static_cast<int>(kWidth * kPx);
    // Can be computed only after every section has run, since y is then the full height of the
    // sheet.
    view.height = static_cast<int>(s.y * kPx);
    // A plain scale without a flip: sheet and pixels both run down from the top left.
    view.worldToPixel = Affine2{kPx, 0, 0, kPx, 0, 0};
    view.background = Color::Hex(0x0f3556);
    view.worldBounds = Rect{{kWidth * 0.5f, s.y * 0.5f}, {kWidth, s.y}};
    s.list.Sort();
    engine::OffscreenCanvas canvas;
    std::string error;
    // A failed draw skips the save, and `error` then holds the reason from whichever step failed.
    if (!canvas.Draw(s.list, view, error) || !canvas.SavePng(pngPath, error)) {
        engine::Debug::Report("--gallery: " + pngPath + ": " + error);
        return 1;
    }
    return 0;
}

}  // namespace reefbite
