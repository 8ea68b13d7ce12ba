// Text laid over a bar or gauge: dark ink where the bar's fill lies under it, its own colour around it.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/math/vector.h"
#include "game/ui/kit/ui_draw.h"

// The ink of text over a bar's fill. The bars are drawn in bright colours (yellow progress, magenta,
// sky blue), on which the screens' pale text does not read; this dark ink reads on every one of them.
inline constexpr std::uint32_t kUIInkOverBar = 0xFF1B1610u;

// The text as DrawUIText draws it, in the ink where it lies on the fill and in `color` elsewhere:
// over the bar's empty part, which is dark, and past the bar's ends. A clip set before holds.
void DrawUITextOverBar(vesk::math::Vec2 position, std::u16string_view text, std::uint32_t color, const UIRect& fill,
                       float scale = 1.0f, int fontSlot = -1);
