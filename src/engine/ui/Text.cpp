/*
 * Lays out a string through a cache shared by mesh() and Populate, then adds it to the draw list
 * in the combined tint. Empty or fully transparent text returns before any layout work.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

const TextMesh& Text::mesh(float pixelsPerUnit) {
    const RectTransform* rt = rectTransform();
    const Rect box = rt ? rt->rect() : Rect{};
    return cache_.Get(text, style, box, pixelsPerUnit);
}

void Text::Populate(DrawList& list, const UIDrawContext& ctx) {
    if (text.empty()) return;
    const Color tint = Combine(Combine(color, stateTint), ctx.inherited);
    if (tint.a <= 0) return;
    const TextMesh& m = cache_.Get(text, style, ctx.rect, ctx.pixelsPerUnit);
    m.AddTo(list, ctx.layer, ctx.order, ctx.toDraw, tint, true, style.tintIcons);
}

}  // namespace engine::ui
