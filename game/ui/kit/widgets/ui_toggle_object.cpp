// The toggle: a two-state switch flipped by a click.
#include "game/ui/kit/widgets/ui_toggle_object.h"

#include "game/ui/kit/ui_draw.h"

using vesk::math::Vec2;

// Width and height start at 0; Update replaces the size with the background sprite's size anyway.
UIToggleObjectDesc* InitUIToggleObjectDesc(UIToggleObjectDesc* desc)
{
    *desc = UIToggleObjectDesc{kUIPlacementDefaults, 0.0f, 0.0f};
    return desc;
}

GAME_CUIToggleObject::GAME_CUIToggleObject(const UIToggleObjectDesc* desc)
    : GAME_CUIPlacedObject(kTakesPosition | kTakesPivot | kTakesScale | kTakesSize | kTakesVisible)
{
    UIToggleObjectDesc defaults;
    if (desc == nullptr) desc = InitUIToggleObjectDesc(&defaults);
    // The description derives from UIPlacement, so Place takes its position, pivot and scale.
    Place(*desc);
    size_ = {desc->width, desc->height};
    bgOff_ = FindUISprite("ui_option_toggle_bg_off");
    bgOn_ = FindUISprite("ui_option_toggle_bg_on");
    button_ = FindUISprite("ui_option_toggle_button");
    textOn_ = FindUISprite("ui_text_on");
    textOff_ = FindUISprite("ui_text_off");
}

void GAME_CUIToggleObject::Update(bool input)
{
    decided_ = 0;
    if (!IsVisible() || !input) return;
    // The size follows the background shown for the current value, so the click area matches the
    // drawing and overrides any SetSize. Example: pivot (0.5, 0.5), size 60 by 20, scale 1, world
    // (100, 100) gives a rect from (70, 90) to (130, 110).
    size_ = UISpriteSize(Background());
    const Vec2 world = WorldPosition();
    const Vec2 scale = WorldScale();
    const Vec2 topLeft{world.x - pivot_.x * size_.x * scale.x, world.y - pivot_.y * size_.y * scale.y};
    const Vec2 bottomRight{world.x + (1.0f - pivot_.x) * size_.x * scale.x, world.y + (1.0f - pivot_.y) * size_.y * scale.y};
    if (IsUIClickInRect(topLeft, bottomRight)) {
        // Any nonzero value turns into 0.
        value = value == 0 ? 1 : 0;
        PlayUISE(kSeUICursor);
        decided_ = 1;
    }
}

void GAME_CUIToggleObject::Draw()
{
    const std::int32_t background = Background();
    // Draw does not test IsVisible; it stops only when the background sprite is not found.
    if (GetUISprite(background) == nullptr) return;
    const Vec2 world = WorldPosition();
    const Vec2 bgSize = UISpriteSize(background);
    const Vec2 buttonSize = UISpriteSize(button_);
    // Floored to whole pixels, using the unscaled sprite size with the pivot.
    const float x = static_cast<float>(static_cast<int>(world.x - pivot_.x * bgSize.x));
    const float y = static_cast<float>(static_cast<int>(world.y - pivot_.y * bgSize.y));
    // A label centred in a button-sized area whose top-left corner is given.
    auto drawLabel = [&](std::int32_t label, float left) {
        const Vec2 labelSize = UISpriteSize(label);
        DrawUISprite({static_cast<float>(static_cast<int>(left + (buttonSize.x - labelSize.x) * 0.5f)),
                      static_cast<float>(static_cast<int>(y + (buttonSize.y - labelSize.y) * 0.5f))},
                     label);
    };
    DrawUISprite({x, y}, background);
    // At 0 the button covers the right half and the off label sits over the left; otherwise the
    // button is on the left and the on label is just right of it.
    if (value == 0) {
        DrawUISprite({x + static_cast<float>(static_cast<int>(bgSize.x * 0.5f)), y}, button_);
        drawLabel(textOff_, x);
    } else {
        DrawUISprite({x, y}, button_);
        drawLabel(textOn_, x + buttonSize.x);
    }
}
