/*
 * Turns a tree of UI objects into a flat list of entries, and that list into draw items. Layout
 * sets the scale for the screen and walks the tree through Visit, which carries the matrix, tint,
 * raycast flag and greying down from parent to child and appends to entries_. Draw runs Layout
 * itself and then goes through entries_ front to back, while the event system reads the same list
 * backwards for hit tests. Enabled canvases stand in a shared registry, from which Roots picks the
 * top-level ones for DrawAll and LayoutAll.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Registry() {
    // A function-local static is built on first use, so a canvas can register without depending on
    // the order of static initialisation.
    static std::vector<Canvas*> r;
    return r;
}

// Text is rasterised for the canvas scale and the element's own scale rounded to whole octaves, so a
// pulsing or popping element does not make its text lay itself out every frame.
float OctaveOf(float scale) {
    // The negated test also catches NaN, which would otherwise pass through the logarithm. For
    // ordinary values, 1.3 has a log2 near 0.38 and rounds to 1, while 0.7 is near -0.51 and gives
    // 0.5.
    if (!(scale > 1e-6f)) return 0.125f;
    return std::clamp(std::exp2(std::round(std::log2(scale))), 0.125f, 8.0f);
}
}  // namespace

// Blending the logarithms makes halving and doubling weigh the same. With a reference of
// 1080x1920, a 540x1920 screen and match 0.5, the logs are -1 and 0, so the result is 2^-0.5,
// about 0.71. A size of zero or less gives 1, which keeps the division in Layout valid.
float Canvas::ScaleFactorFor(Vec2 reference, Vec2 screen, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(match)));
}

float Canvas::MatchForRect(Vec2 rectSize, Vec2 reference) {
    if (!(rectSize.x > 0) || !(rectSize.y > 0) || !(reference.x > 0) || !(reference.y > 0)) return 0;
    // Compared as products: no division, and an exact tie stays a tie.
    return rectSize.x * reference.y > rectSize.y * reference.x ? 1.0f : 0.0f;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject* p = c->gameObject()->parent();
        // The search starts at the parent, because starting at the canvas's own object would find
        // the canvas itself.
        if (p && p->GetComponentInParent<Canvas>()) continue;  // drawn by the canvas above it
        out.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder stay in the order they were enabled, and the
    // later one is drawn on top.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

// Rebuilds entries_ from nothing, so references into the old list do not survive a call. On a
// 540x960 screen with the default reference and match 0, the scale is 0.5, the size 1080x1920
// units and the origin lands at pixel (270, 480).
void Canvas::Layout(int screenW, int screenH) {
    const Vec2 screen{static_cast<float>(std::max(1, screenW)), static_cast<float>(std::max(1, screenH))};
    scale_ = ScaleFactorFor(referenceResolution, screen, matchWidthOrHeight);
    // Must be set before the walk below, since elements with a safeArea read it while they are
    // laid out.
    RectTransform::layoutScreen_ = screen;
    size_ = screen / scale_;
    Transform& tr = transform();
    tr.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    tr.SetLocalRotation(0);
    tr.SetLocalScale({scale_, scale_, 1});
    const Affine2 toScreen = Affine2::TRS(screen * 0.5f, 0, {scale_, scale_});
    const Rect rect{{0, 0}, size_};
    // The root has no parent rectangle to be laid out in, so its results are written straight into
    // the fields that RectTransform::Layout would fill.
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = size_;
        rt->anchored_ = {};
        rt->lastLocal_ = screen * 0.5f;
        rt->rect_ = rect;
        rt->toScreen_ = toScreen;
    }
    entries_.clear();
    // The canvas's own graphics go in first and so lie beneath its children.
    for (Graphic* g : gameObject()->GetComponents<Graphic>())
        if (g->enabled()) entries_.push_back({g, toScreen, rect, Color::White(), true, scale_, false});
    for (Transform* ch : tr.children())
        Visit(*ch->gameObject(), rect, toScreen, Color::White(), true, scale_, false);
}

void Canvas::Visit(GameObject& go, const Rect& parentRect, const Affine2& parentToScreen, Color inherited,
                   bool raycastable, float ppu, bool greyed) {
    // Checking the object's own flag is enough, because the walk never gets below an inactive
    // parent.
    if (!go.activeSelf()) return;
    Rect rect;
    Affine2 m;
    Transform& tr = go.transform();
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
        rt->Layout(parentRect, parentToScreen);
        rect = rt->rect();
        m = rt->localToScreen();
        // inherited is this call's own copy, so the change reaches the children but not the
        // siblings. The same holds for ppu, raycastable and greyed.
        inherited = Graphic::Combine(rt->tint, inherited);
        const Vec3 s = tr.localScale();
        ppu *= OctaveOf(std::max(std::fabs(s.x), std::fabs(s.y)) * rt->feedbackScale * rt->fitScale());
    } else {
        // A plain object inside a canvas: it moves its children but has no rectangle of its own.
        const Vec3 p = tr.localPosition(), s = tr.localScale();
        m = parentToScreen * Affine2::TRS(p.xy(), tr.localRotation(), {s.x, s.y});
        // The parent's rectangle measured from this object's origin: at position (100, 0) a centre
        // of (0, 0) becomes (-100, 0), so without scale or rotation the children's anchors stay
        // where the parent's are.
        rect = Rect{parentRect.center - p.xy(), parentRect.size};
        ppu *= OctaveOf(std::max(std::fabs(s.x), std::fabs(s.y)));
    }
    if (const CanvasGroup* group = go.GetComponent<CanvasGroup>()) {
        inherited.a *= Mathf::Clamp01(group->alpha);
        // Once a group lets raycasts through, a group further down cannot turn them back on.
        raycastable = raycastable && group->blocksRaycasts;
    }
    if (const Button* b = go.GetComponent<Button>();
        b && b->enabled() && !b->interactable && b->disabledDim < 1)
        greyed = true;
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) entries_.push_back({g, m, rect, inherited, raycastable, ppu, greyed});
    for (Transform* ch : tr.children())
        Visit(*ch->gameObject(), rect, m, inherited, raycastable, ppu, greyed);
}

namespace {
// A greyed control keeps a trace of its colour so a player can still tell what it is.
constexpr float GREYED_SATURATION_LOSS = 0.85f;
constexpr float GREYED_BRIGHTNESS = 0.8f;
}  // namespace

void Canvas::Draw(DrawList& list, int screenW, int screenH) {
    Layout(screenW, screenH);
    const Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(screenH)};
    UIDrawContext ctx;
    ctx.layer = SortingLayers::UI + sortingOrder;
    ctx.order = 0;
    for (const CanvasEntry& e : entries_) {
        // Skipped for drawing only; the entry stays in the list, so a fully transparent graphic
        // can still catch touches.
        if (e.inherited.a <= 0) continue;
        ctx.toDraw = flip * e.toScreen;
        ctx.rect = e.rect;
        ctx.inherited = e.inherited;
        ctx.pixelsPerUnit = e.pixelsPerUnit;
        // Remembers where this graphic's items begin, so that greying leaves the items added
        // before it alone.
        const size_t first = list.items().size();
        e.graphic->Populate(list, ctx);
        if (e.greyed) list.Desaturate(first, GREYED_SATURATION_LOSS, GREYED_BRIGHTNESS);
    }
}

void Canvas::DrawAll(DrawList& list, int screenW, int screenH) {
    for (Canvas* c : Roots()) c->Draw(list, screenW, screenH);
}

void Canvas::LayoutAll(int screenW, int screenH) {
    for (Canvas* c : Roots()) c->Layout(screenW, screenH);
}

void Canvas::InstallOverlay() {
    static bool installed = false;
    // A second registration would draw the UI twice per frame.
    if (installed) return;
    installed = true;
    RenderPass::AddOverlay(
        [](DrawList& list) { DrawAll(list, Screen::Current().width, Screen::Current().height); });
}

}  // namespace engine::ui
