// Builders of the widgets screens lay out by hand: labels, pictures, sprite buttons, scroll bars, draw hooks and language pictures.
#include "game/ui/kit/widget_builders.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "game/services/player/player_data.h"
#include "game/ui/kit/ui_draw.h"

// Fills a label description from its defaults, so a null key leaves the default key in place; the
// label joins the parent only when one is given, otherwise the caller must place it.
GAME_CUILabelObject* MakeUILabel(GAME_CUIObjectBase* parent, const char* key, float x, float y, float pivotX, float pivotY)
{
    UILabelObjectDesc desc;
    InitUILabelObjectDesc(&desc);
    // At most size - 1 bytes are copied, so a longer key is cut and the last byte keeps the value
    // InitUILabelObjectDesc gave it.
    if (key != nullptr) std::strncpy(desc.key, key, sizeof desc.key - 1);
    desc.positionX = x;
    desc.positionY = y;
    desc.pivotX = pivotX;
    desc.pivotY = pivotY;
    auto* label = new GAME_CUILabelObject(&desc);
    if (parent != nullptr) label->SetParent(parent);
    return label;
}

GAME_CUINullObject* MakeUIPictureUnder(GAME_CUIObjectBase* parent, const char* spriteName, float x, float y)
{
    GAME_CUINullObject* picture = MakeUIPicture(spriteName, x, y);
    if (parent != nullptr) picture->SetParent(parent);
    return picture;
}

// The picture is made first so its sprite's size is known when it is cut.
GAME_CUINullObject* MakeUIPictureCut(GAME_CUIObjectBase* parent, const char* spriteName, float x, float y, float width,
                                     float height)
{
    GAME_CUINullObject* picture = MakeUIPictureUnder(parent, spriteName, x, y);
    CutUIPicture(picture, width, height);
    return picture;
}

void CutUIPicture(GAME_CUINullObject* picture, float width, float height)
{
    const vesk::math::Vec2 size = UISpriteSize(picture->Sprite());
    // The texture rectangle is in fractions of the sprite: a 128 by 64 sprite cut to 100 by 100
    // gets (0, 0, 0.78125, 1), the min keeping it inside the texture; a sprite of zero size leaves
    // the rectangle untouched rather than dividing by zero.
    if (size.x > 0.0f && size.y > 0.0f) picture->SetTextureRect(0.0f, 0.0f, std::min(1.0f, width / size.x), std::min(1.0f, height / size.y));
}

GAME_CUINullObject* MakeUIGroupUnder(GAME_CUIObjectBase* parent, float x, float y)
{
    GAME_CUINullObject* group = MakeUIGroupNode(x, y);
    if (parent != nullptr) group->SetParent(parent);
    return group;
}

GAME_CUIIconObject* MakeUIButton(GAME_CUIObjectBase* parent, const UIButtonSpec& spec)
{
    UIIconObjectDesc desc;
    InitUIIconObjectDesc(&desc);
    desc.normalSprite = FindUISprite(spec.sprite);
    desc.pressedSprite = FindUISprite(spec.pressedSprite);
    // Only the width decides whether the spec's size is used; when neither it nor the sprite gives
    // a positive width, the description keeps its 32 by 32 hit size.
    const vesk::math::Vec2 size = spec.size.x > 0.0f ? spec.size : UISpriteSize(desc.normalSprite);
    if (size.x > 0.0f) SetUIIconObjectDescSize(&desc, size.x, size.y);
    // Hidden and shown points are the same, so any slide between them stays in place.
    desc.hiddenX = desc.shownX = spec.x;
    desc.hiddenY = desc.shownY = spec.y;
    desc.pivotX = spec.pivotX;
    desc.pivotY = spec.pivotY;
    desc.soundEffect = spec.sound;
    desc.pressedFrames = spec.pressedFrames;
    desc.pressedScaleX = desc.pressedScaleY = spec.pressedScale;
    desc.releaseCallback = spec.release;
    desc.repeatMode = spec.repeats ? 1 : 0;
    desc.appearFrames = spec.appearFrames;
    // A negative action leaves useAction at 0, so only the pad mask (0 by default) can press the
    // button from the pad or keys.
    if (spec.action >= 0) {
        desc.action = spec.action;
        desc.useAction = 1;
    }
    auto* button = new GAME_CUIIconObject(&desc);
    if (parent != nullptr) button->SetParent(parent);
    return button;
}

// Uses the sprite's size, not spec.size: a 40 by 20 sprite with pivot (0.5, 0.5) at left 100, top
// 50 puts the pivot at (120, 60).
void PlaceUIButtonTopLeft(UIButtonSpec& spec, float left, float top)
{
    const vesk::math::Vec2 size = UISpriteSize(FindUISprite(spec.sprite));
    spec.x = left + size.x * spec.pivotX;
    spec.y = top + size.y * spec.pivotY;
}

void UIGaugeFill::Show(float ratio) const
{
    // Only the x scale changes; the ratio is not clamped, so values above 1 stretch past the full
    // length.
    const vesk::math::Vec2 scale{ratio * fullScale, picture->GetScale()->y};
    picture->SetScale(&scale);
}

UIRect UIGaugeFill::FullRect() const
{
    // The fill shows the middle half of its sprite, at an x scale of fullScale when full.
    UIRect drawn = picture->DrawnRect();
    // Half the sprite's width is shown, so this width equals the `length` the gauge was made with.
    drawn.size.x = UISpriteSize(picture->Sprite()).x * 0.5f * fullScale;
    return drawn;
}

UIGaugeFill MakeUIGaugeFill(GAME_CUIObjectBase* parent, const char* spriteName, std::uint32_t color, float length, float height)
{
    UIGaugeFill gauge;
    gauge.picture = MakeUIPictureUnder(parent, spriteName, 0.0f, 0.0f);
    // The rectangle keeps the middle half of the sprite, which is why both scales divide by half
    // the sprite's size: a 16-unit-wide sprite made 200 long gets a fullScale of 200 / 8 = 25.
    gauge.picture->SetTextureRect(0.25f, 0.25f, 0.75f, 0.75f);
    gauge.picture->SetColor(color);
    const vesk::math::Vec2 size = UISpriteSize(gauge.picture->Sprite());
    gauge.fullScale = size.x > 0.0f ? length / (size.x * 0.5f) : 1.0f;
    // An x scale of 0 makes the gauge start empty; a missing sprite falls back to scale 1.
    const vesk::math::Vec2 scale{0.0f, size.y > 0.0f ? height / (size.y * 0.5f) : 1.0f};
    gauge.picture->SetScale(&scale);
    return gauge;
}

void EnableUIButton(GAME_CUIIconObject* button, bool enabled, GAME_CUILabelObject* caption)
{
    button->SetDisabled(!enabled);
    button->SetColor(enabled ? kUIWhite : GetUIColor(kUIColorGreyed));
    if (caption != nullptr) caption->SetColor(GetUIColor(enabled ? kUIColorText : kUIColorDimText));
}

GAME_CUIScrollBarObject* MakeUIScrollBar(GAME_CUIObjectBase* parent, float x, float y, float width, float height,
                                         bool drawWhenEmpty, UIScrollEnds ends)
{
    UIScrollBarObjectDesc desc;
    InitUIScrollBarObjectDesc(&desc);
    desc.positionX = x;
    desc.positionY = y;
    desc.width = width;
    desc.height = height;
    // The wheel is on and keys are off; whether a bar takes the wheel at a given moment is then
    // set per frame elsewhere.
    desc.wheel = 1;
    desc.clamp = ends == UIScrollEnds::kClamp ? 1 : 0;
    desc.keyboard = 0;
    desc.drawWhenEmpty = drawWhenEmpty ? 1 : 0;
    auto* bar = new GAME_CUIScrollBarObject(&desc);
    if (parent != nullptr) bar->SetParent(parent);
    return bar;
}

GAME_CUIFunctionCallObject* MakeUIDrawHook(UIFunction draw)
{
    UIFunctionCallObjectDesc desc;
    InitUIFunctionCallObjectDesc(&desc);
    desc.draw = std::move(draw);
    auto* hook = new GAME_CUIFunctionCallObject(&desc);
    // Shown from the start so its Draw runs; no update function is set.
    hook->SetVisible(true);
    return hook;
}

int UILanguageVariant()
{
    const GAME_CPlayerData* player = GetPlayerData();
    // Missing player data counts as language 0; any language other than 0 or 2, such as 5, gives
    // 1.
    const std::uint32_t language = player != nullptr ? player->language : 0;
    if (language == 0) return 0;
    return language == 2 ? 2 : 1;
}

void UILanguageSprites::Find(std::string_view baseName)
{
    const std::string base(baseName);
    // The order of the three ids matches the indices UILanguageVariant returns.
    ids = {FindUISprite(base), FindUISprite(base + "_eng"), FindUISprite(base + "_kr")};
}

GAME_CUINullObject* UILanguagePictures::Add(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* parent,
                                            const char* spriteName, vesk::math::Vec2 at)
{
    GAME_CUINullObject* picture = MakeUIPictureUnder(parent, spriteName, at.x, at.y);
    // Until Apply runs, the picture shows the base sprite whatever the language.
    pictures_.emplace_back(picture, UILanguageSprites{}).second.Find(spriteName);
    list.push_back(picture);
    return picture;
}

void UILanguagePictures::Apply() const
{
    for (const auto& [picture, sprites] : pictures_) picture->SetSprite(sprites.Current());
}
