// Text laid over a bar or gauge: dark ink where the bar's fill lies under it, its own colour around it.
#include "game/ui/kit/bar_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "framework/graphics/scissor.h"

using vesk::math::Vec2;

namespace {

std::optional<UIRect> Intersect(const UIRect& a, const UIRect& b)
{
    const float left = std::max(a.position.x, b.position.x);
    const float top = std::max(a.position.y, b.position.y);
    const float right = std::min(a.position.x + a.size.x, b.position.x + b.size.x);
    const float bottom = std::min(a.position.y + a.size.y, b.position.y + b.size.y);
    if (right <= left || bottom <= top) return std::nullopt;
    return UIRect{{left, top}, {right - left, bottom - top}};
}

// The text drawn only inside the part, and inside the clip that was set before.
void DrawTextInside(const UIRect& part, const std::optional<vesk::graphics::CanvasRect>& outer, Vec2 position,
                    std::u16string_view text, std::uint32_t color, float scale, int fontSlot)
{
    std::optional<UIRect> shown = part;
    if (outer) shown = Intersect(part, UIRect{{outer->position.x, outer->position.y}, {outer->size.x, outer->size.y}});
    if (!shown) return;
    ClipUIDraws(shown->position, shown->size);
    DrawUIText(position, text, color, scale, fontSlot);
}

}  // namespace

void DrawUITextOverBar(Vec2 position, std::u16string_view text, std::uint32_t color, const UIRect& fill, float scale,
                       int fontSlot)
{
    // The text's box, with a little room for letters that reach past their advance or their cell.
    constexpr float kMargin = 2.0f;
    const UIRect box{{position.x - kMargin, position.y - kMargin},
                     {MeasureUIText(text, fontSlot) * scale + 2.0f * kMargin, UILineHeight(fontSlot) * scale + 2.0f * kMargin}};
    const std::optional<UIRect> inked = Intersect(box, fill);
    if (!inked) {
        DrawUIText(position, text, color, scale, fontSlot);
        return;
    }
    const std::optional<vesk::graphics::CanvasRect> outer = vesk::graphics::CurrentCanvasScissor();
    DrawTextInside(*inked, outer, position, text, kUIInkOverBar, scale, fontSlot);
    // The rest of the text's box: the bands above and below the fill, then left and right of it.
    const float inkedRight = inked->position.x + inked->size.x;
    const float inkedBottom = inked->position.y + inked->size.y;
    const float boxRight = box.position.x + box.size.x;
    const float boxBottom = box.position.y + box.size.y;
    const std::array<UIRect, 4> around{{
        {box.position, {box.size.x, inked->position.y - box.position.y}},
        {{box.position.x, inkedBottom}, {box.size.x, boxBottom - inkedBottom}},
        {{box.position.x, inked->position.y}, {inked->position.x - box.position.x, inked->size.y}},
        {{inkedRight, inked->position.y}, {boxRight - inkedRight, inked->size.y}},
    }};
    for (const UIRect& part : around) {
        if (part.size.x > 0.0f && part.size.y > 0.0f) DrawTextInside(part, outer, position, text, color, scale, fontSlot);
    }
    if (outer) {
        vesk::graphics::SetCanvasScissor(*outer);
    } else {
        ClearUIClip();
    }
}
