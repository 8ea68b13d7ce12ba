// The plain widget: a node with an optional sprite, used for roots, groups and static pictures.
#include "game/ui/kit/widgets/ui_null_object.h"

#include "game/ui/kit/ui_draw.h"

UINullObjectDesc* InitUINullObjectDesc(UINullObjectDesc* desc)
{
    *desc = UINullObjectDesc{kUIPlacementDefaults, 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu, -1, 0.0f, 0, 0};
    return desc;
}

GAME_CUINullObject::GAME_CUINullObject(const UINullObjectDesc* desc)
    : GAME_CUIPlacedObject(kTakesPosition | kTakesPivot | kTakesScale | kTakesRotation)
{
    // Without a desc, the texture rectangle stays all zeros and the sprite stays -1.
    size_ = {1.0f, 1.0f};
    if (desc != nullptr) {
        Place(*desc);
        texture_[0] = desc->textureLeft;
        texture_[1] = desc->textureTop;
        texture_[2] = desc->textureRight;
        texture_[3] = desc->textureBottom;
        color_ = desc->color;
        sprite_ = desc->sprite;
        rotation_ = desc->rotation;
        flipX_ = desc->flipX;
        flipY_ = desc->flipY;
    }
    // The size is taken from the sprite only when the sprite index resolves. Otherwise it stays 1
    // by 1.
    if (GetUISprite(sprite_) != nullptr) size_ = UISpriteSize(sprite_);
}

void GAME_CUINullObject::SetSprite(std::int32_t index)
{
    sprite_ = index;
    // Clearing the sprite with -1 makes the size zero, so DrawnRect then covers nothing.
    size_ = index == -1 ? vesk::math::Vec2{0.0f, 0.0f} : UISpriteSize(index);
}

void GAME_CUINullObject::SetTextureRect(float left, float top, float right, float bottom)
{
    texture_[0] = left;
    texture_[1] = top;
    texture_[2] = right;
    texture_[3] = bottom;
}

void GAME_CUINullObject::Draw()
{
    // Nothing is drawn with alpha 0, with no sprite, or when the parent is hidden. A group node
    // relies on the alpha rule.
    if ((color_ >> 24) == 0 || sprite_ == -1 || !IsParentVisible()) return;
    vesk::graphics::DrawParam param;
    vesk::graphics::InitDrawParam(param);
    const vesk::math::Vec2 scale = WorldScale();
    param.scaleX = scale.x;
    param.scaleY = scale.y;
    param.color = color_;
    param.angle = rotation_;
    param.pivotX = pivot_.x;
    param.pivotY = pivot_.y;
    param.flipX = flipX_;
    param.flipY = flipY_;
    param.u0 = texture_[0];
    param.v0 = texture_[1];
    param.u1 = texture_[2];
    param.v1 = texture_[3];
    DrawUISprite(WorldPosition(), sprite_, param);
}

UIRect GAME_CUINullObject::DrawnRect()
{
    const vesk::math::Vec2 scale = WorldScale();
    // The size is the covered texture fraction times the sprite size times the world scale.
    // Example: u from 0 to 0.5 on a 200 px sprite at scale 2 gives 200 px. The pivot's share of
    // that size is then taken off the position.
    const vesk::math::Vec2 size{(texture_[2] - texture_[0]) * size_.x * scale.x, (texture_[3] - texture_[1]) * size_.y * scale.y};
    const vesk::math::Vec2 at = WorldPosition();
    return {{at.x - pivot_.x * size.x, at.y - pivot_.y * size.y}, size};
}

GAME_CUINullObject* MakeUIGroupNode(float x, float y)
{
    UINullObjectDesc desc;
    InitUINullObjectDesc(&desc);
    desc.positionX = x;
    desc.positionY = y;
    desc.sprite = 0;
    // Alpha 0 with sprite 0 gives a node that counts as visible but draws nothing.
    desc.color = 0x00FFFFFFu;
    return new GAME_CUINullObject(&desc);
}

GAME_CUINullObject* MakeUIPicture(const char* spriteName, float x, float y)
{
    UINullObjectDesc desc;
    InitUINullObjectDesc(&desc);
    desc.positionX = x;
    desc.positionY = y;
    desc.sprite = FindUISprite(spriteName);
    return new GAME_CUINullObject(&desc);
}
