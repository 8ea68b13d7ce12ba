// The scroll bar: an integer 0..maximum shown as a framed gauge, changed by the wheel, the menu inputs or a drag.
#include "game/ui/kit/widgets/ui_scroll_bar_object.h"

#include <algorithm>
#include <cmath>

#include "game/services/input/input_map.h"
#include "game/ui/kit/ui_draw.h"

using vesk::math::Vec2;

namespace {

// Whole-pixel lengths: (int)(length / count + 0.5555555).
float WholeSegment(float length, float count) { return static_cast<float>(static_cast<int>(length / count + 0.5555555f)); }

}  // namespace

// The defaults are an upright bar 8 wide and 16 long at the parent's origin, with maximum 0 and
// length factor 1. The wheel is on and the ends wrap round; keyboard, knob and drawing while empty
// are off.
UIScrollBarObjectDesc* InitUIScrollBarObjectDesc(UIScrollBarObjectDesc* desc)
{
    *desc = UIScrollBarObjectDesc{0.0f, 0.0f, 8.0f, 16.0f, 0, 0, 1.0f, 0, 0, 1, 0, 0};
    return desc;
}

GAME_CUIScrollBarObject::GAME_CUIScrollBarObject(const UIScrollBarObjectDesc* desc)
    : GAME_CUIPlacedObject(kTakesPosition | kTakesVisible)
{
    // The description is copied, so SetTakesWheel and SetDrawWhenEmpty change this copy and not
    // the caller's struct. Only position and visibility go through setters later; size and
    // rotation are fixed here.
    desc_ = UIDescOrDefaults(desc, InitUIScrollBarObjectDesc);
    position_ = {desc_.positionX, desc_.positionY};
    size_ = {desc_.width, desc_.height};
    rotation_ = desc_.rotated != 0 ? 90.0f : 0.0f;
    maximum_ = std::max(desc_.maximum, 0);
    frameSide_ = FindUISprite("ui_scrollbar_frame_side");
    frameCenter_ = FindUISprite("ui_scrollbar_frame_center");
    gauge_ = FindUISprite("ui_scrollbar_gauge");
    slider_ = FindUISprite("ui_sliderbar_slider");
}

void GAME_CUIScrollBarObject::SetMaximum(std::int32_t maximum)
{
    maximum_ = std::max(maximum, 0);
    value_ = std::clamp(value_, 0, maximum_);
}

void GAME_CUIScrollBarObject::SetValue(std::int32_t value) { value_ = std::clamp(value, 0, maximum_); }

// The sum is taken in 64 bits so value plus delta cannot overflow. When wrapping, the remainder is
// shifted by span and taken again because C++ keeps the sign of a negative remainder. Example:
// maximum 4, value 0, delta -1 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4, the last value. With
// maximum 0 the span is 1 and the result is always 0.
std::int32_t GAME_CUIScrollBarObject::Step(std::int32_t value, std::int32_t delta) const
{
    const std::int64_t moved = static_cast<std::int64_t>(value) + delta;
    if (desc_.clamp != 0) return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, 0, maximum_));
    const std::int64_t span = static_cast<std::int64_t>(maximum_) + 1;
    return static_cast<std::int32_t>(((moved % span) + span) % span);
}

GAME_CUIScrollBarObject::Area GAME_CUIScrollBarObject::PickArea()
{
    // Rotated or not, the area reaches 3 units beyond the bar in x and 1 in y.
    const Vec2 world = WorldPosition();
    const Vec2 scale = WorldScale();
    // An upright bar has its width across x and its length (height times lengthFactor) down y; a
    // rotated bar swaps the two. Example: width 8, height 16, scale and factor 1, world (100, 50)
    // gives an area from (97, 49) to (111, 67).
    const Vec2 extent = desc_.rotated != 0 ? Vec2{size_.y * scale.y * desc_.lengthFactor, size_.x * scale.x}
                                           : Vec2{size_.x * scale.x, size_.y * scale.y * desc_.lengthFactor};
    return {{world.x - 3.0f, world.y - 1.0f}, {world.x + extent.x + 3.0f, world.y + extent.y + 1.0f}};
}

void GAME_CUIScrollBarObject::Update(bool input)
{
    // Cleared every frame, so decided_ only ever reports this frame. A hidden bar, or one with no
    // input, keeps any drag flag as it was.
    decided_ = 0;
    if (!IsVisible() || !input) return;
    if (dragging_ == 0 && maximum_ >= 1) {
        const Area area = PickArea();
        if (IsUIClickInRect(area.from, area.to)) {
            dragging_ = 1;
            decided_ = 1;
        }
    }
    const bool started = decided_ != 0;
    // The wheel is skipped on the frame a press starts a drag. A positive wheel count lowers the
    // value.
    if (!started && desc_.wheel != 0) {
        const std::int32_t steps = UIWheelSteps();
        if (steps != 0) {
            value_ = Step(value_, -steps);
            PlayUISE(kSeUICursor);
            decided_ = 1;
        }
    }
    // A rotated bar answers left and right, an upright one up and down. Back is tested first, so
    // it wins when both are held. Keyboard moves play the sound but leave decided_ untouched.
    if (desc_.keyboard != 0) {
        const int back = desc_.rotated != 0 ? kUIMenuLeft : kUIMenuUp;
        const int on = desc_.rotated != 0 ? kUIMenuRight : kUIMenuDown;
        const std::int32_t before = value_;
        if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, back)) {
            value_ = Step(value_, -1);
        } else if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, on)) {
            value_ = Step(value_, 1);
        }
        if (value_ != before) PlayUISE(kSeUICursor);
    }
    // The press that starts a drag already takes the value under it: a quick click is down for that frame only.
    if (dragging_ != 0) UpdateDrag();
}

// The track starts 1 unit in and is 2 shorter than the bar, and it is cut into maximum + 1 equal
// slices. Example: height 16, scale and factor 1, maximum 3 gives length 14 and step 3.5. A
// pointer at world.y + 9 lies in slice 2 (8 to 11.5), so the value becomes 2. Each slice spans the
// whole canvas across, so the pointer may stray sideways.
void GAME_CUIScrollBarObject::UpdateDrag()
{
    if (maximum_ < 1) {
        dragging_ = 0;
        return;
    }
    const Vec2 world = WorldPosition();
    const Vec2 scale = WorldScale();
    const bool across = desc_.rotated != 0;
    const float length = size_.y * (across ? scale.x : scale.y) * desc_.lengthFactor - 2.0f;
    const float start = (across ? world.x : world.y) + 1.0f;
    const float step = length / static_cast<float>(maximum_ + 1);
    for (std::int32_t i = 0; i <= maximum_; ++i) {
        const float low = start + step * static_cast<float>(i);
        const float high = low + step;
        const Vec2 topLeft = across ? Vec2{low, 0.0f} : Vec2{0.0f, low};
        const Vec2 bottomRight = across ? Vec2{high, kCanvasHeight} : Vec2{kCanvasWidth, high};
        if (IsUIDownInRect(topLeft, bottomRight)) {
            value_ = i;
            decided_ = 1;
            return;
        }
    }
    // Only an upright bar catches a pointer beyond its ends: above the track gives 0, below gives
    // maximum.
    if (!across) {
        if (IsUIDownInRect({0.0f, -kCanvasHeight}, {kCanvasWidth, start})) {
            value_ = 0;
            decided_ = 1;
            return;
        }
        if (IsUIDownInRect({0.0f, start + length}, {kCanvasWidth, kCanvasHeight * 2.0f})) {
            value_ = maximum_;
            decided_ = 1;
            return;
        }
    }
    // The drag ends only once no pointer is held. A held pointer outside every slice leaves the
    // value unchanged.
    if (!IsAnyUIPointerHeld()) dragging_ = 0;
}

void GAME_CUIScrollBarObject::DrawFrame(Vec2 origin, float length)
{
    // End caps, and the centre piece tiled between them (the last tile cut to what remains).
    const Vec2 sideSize = UISpriteSize(frameSide_);
    const Vec2 centreSize = UISpriteSize(frameCenter_);
    const bool rotated = desc_.rotated != 0;
    const float cap = sideSize.y;
    vesk::graphics::DrawParam param;
    vesk::graphics::InitDrawParam(param);
    if (rotated) {
        param.angle = -90.0f;
        param.pivotY = 1.0f;
    }
    auto at = [&](float along) { return rotated ? Vec2{origin.x + along, origin.y} : Vec2{origin.x, origin.y + along}; };
    DrawUISprite(at(0.0f), frameSide_, param);
    const float inner = length - 2.0f * cap;
    // A zero-height centre sprite falls back to 1, so the loop always advances. Example: length
    // 40, cap 4, tile 10 leaves 32 inside. Tiles go at 0, 10, 20 and 30, and the last is scaled to
    // 0.2.
    const float tile = centreSize.y > 0.0f ? centreSize.y : 1.0f;
    for (float along = 0.0f; along < inner; along += tile) {
        vesk::graphics::DrawParam piece = param;
        piece.scaleY = std::min(tile, inner - along) / tile;
        DrawUISprite(at(cap + along), frameCenter_, piece);
    }
    vesk::graphics::DrawParam end = param;
    end.flipY = 1;
    DrawUISprite(at(length - cap), frameSide_, end);
}

void GAME_CUIScrollBarObject::Draw()
{
    // An empty bar with drawWhenEmpty set draws its frame only, returning after DrawFrame.
    if (!IsVisible() || (maximum_ < 1 && desc_.drawWhenEmpty == 0)) return;
    const Vec2 world = WorldPosition();
    const Vec2 scale = WorldScale();
    const float length = size_.y * scale.y * desc_.lengthFactor;
    const float across = size_.x * scale.x;
    DrawFrame(world, length);
    if (maximum_ < 1) return;
    const bool rotated = desc_.rotated != 0;
    if (desc_.knob != 0) {
        const Vec2 knobSize = UISpriteSize(slider_);
        // Example: length 100, knob 10, maximum 4, value 2 places the knob 45 along.
        const float travel = length - knobSize.y;
        const float along = travel * static_cast<float>(value_) / static_cast<float>(maximum_);
        vesk::graphics::DrawParam param;
        vesk::graphics::InitDrawParam(param);
        param.pivotX = 0.5f;
        if (rotated) {
            param.angle = -90.0f;
            DrawUISprite({world.x + along, world.y + across * 0.5f}, slider_, param);
        } else {
            DrawUISprite({world.x + across * 0.5f, world.y + along}, slider_, param);
        }
        return;
    }
    const Vec2 gaugeSize = UISpriteSize(gauge_);
    if (gaugeSize.y <= 0.0f) return;
    // Example: track 60, maximum 3 gives segments of 15; four fit exactly, so value 2 sits at 32.
    // Track 60, maximum 99 gives segment 1; a hundred do not fit, so value 99 sits at floor(59) +
    // 2 = 61.
    const float track = length - 4.0f;
    // A segment is at least a pixel, or a long list's gauge would vanish.
    const float segment = std::max(1.0f, WholeSegment(track, static_cast<float>(maximum_ + 1)));
    vesk::graphics::DrawParam param;
    vesk::graphics::InitDrawParam(param);
    param.scaleY = segment / gaugeSize.y;
    // Rounded up to whole pixels, the segments of a long list add up to more than the track: the
    // gauge then spreads over the track instead of running past the bar's end.
    const bool segmentsFit = segment * static_cast<float>(maximum_ + 1) <= track;
    const float along = 2.0f + (segmentsFit ? segment * static_cast<float>(value_)
                                            : std::floor(std::max(0.0f, track - segment) * static_cast<float>(value_) / static_cast<float>(maximum_)));
    if (rotated) {
        param.angle = -90.0f;
        param.pivotY = 1.0f;
        DrawUISprite({world.x + along, world.y}, gauge_, param);
    } else {
        // Only the upright gauge is stretched across, to the bar's width minus 2 and 1 unit in
        // from its edge.
        param.scaleX = gaugeSize.x > 0.0f ? (across - 2.0f) / gaugeSize.x : 1.0f;
        DrawUISprite({world.x + 1.0f, world.y + along}, gauge_, param);
    }
}
