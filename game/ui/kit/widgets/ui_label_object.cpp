// One line of text: a message key looked up at every draw, or a literal wide text.
#include "game/ui/kit/widgets/ui_label_object.h"

#include <cstring>
#include <string>

#include "framework/text/font_manager.h"
#include "framework/text/message_file.h"
#include "game/services/player/player_data.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/bar_text.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/widgets/ui_null_object.h"

// Zeroing gives an empty key, position and pivot 0, and nudge 0. Only the colour and the scale are
// then set.
UILabelObjectDesc* InitUILabelObjectDesc(UILabelObjectDesc* desc)
{
    std::memset(desc, 0, sizeof *desc);
    desc->color = GetUIColor(kUIColorText);
    desc->scale = 1.0f;
    return desc;
}

GAME_CUILabelObject::GAME_CUILabelObject(const UILabelObjectDesc* desc)
    : GAME_CUIPlacedObject(kTakesPosition | kTakesPivot | kTakesVisible)
{
    UILabelObjectDesc defaults;
    if (desc == nullptr) desc = InitUILabelObjectDesc(&defaults);
    // The copy stops at 255 bytes and the buffer starts zeroed, so its last byte always terminates
    // the key.
    const std::size_t length = strnlen(desc->key, kKeyLimit);
    std::memcpy(buffer_.data(), desc->key, length);
    color_ = desc->color;
    position_ = {desc->positionX, desc->positionY};
    pivot_ = {desc->pivotX, desc->pivotY};
    size_ = {1.0f, 1.0f};
    textScale_ = desc->scale;
    nudge_ = desc->nudge;
    visible_ = 1;
}

void GAME_CUILabelObject::SetTextA(const char* key)
{
    // Invalidating the cache makes the next KeyText look up the new key.
    cacheValid_ = false;
    // Clearing the buffer keeps the tail of an earlier, longer text from showing after a shorter
    // one.
    buffer_.fill(0);
    literal_ = 0;
    if (key == nullptr) return;
    std::memcpy(buffer_.data(), key, strnlen(key, kKeyLimit));
}

void GAME_CUILabelObject::SetTextW(const char16_t* text)
{
    buffer_.fill(0);
    literal_ = 1;
    if (text == nullptr) return;
    std::size_t length = 0;
    while (length < kTextLimit && text[length] != 0) ++length;
    std::memcpy(buffer_.data(), text, length * sizeof(char16_t));
}

std::u16string_view GAME_CUILabelObject::Literal() const
{
    if (literal_ == 0) return {};
    const auto* text = reinterpret_cast<const char16_t*>(buffer_.data());
    std::size_t length = 0;
    while (length < kTextLimit && text[length] != 0) ++length;
    return {text, length};
}

std::u16string_view GAME_CUILabelObject::KeyText()
{
    const std::uint32_t generation = vesk::text::MessageFileGeneration();
    // The text is rebuilt when the cache is invalid, when the message table's generation has
    // changed, or when the text names bound keys.
    if (!cacheValid_ || cacheNamesKeys_ || cacheGeneration_ != generation) {
        // The costlier check for "%keyname" runs again only when the key or the table changed. A
        // text known to name keys is simply expanded again on every call.
        if (!cacheValid_ || cacheGeneration_ != generation) {
            cacheNamesKeys_ = GetMessageTextOrKey(Key()).find(u"%keyname") != std::u16string::npos;
        }
        cache_ = GetMessageTextExpanded(Key());
        cacheGeneration_ = generation;
        cacheValid_ = true;
    }
    // The view points into cache_ and stays valid only until a later call rewrites cache_.
    return cache_;
}

void GAME_CUILabelObject::Draw()
{
    if (!IsVisible()) return;
    // An empty literal or an empty key draws nothing and skips the lookup.
    if (literal_ != 0 ? Literal().empty() : buffer_[0] == 0) return;
    vesk::text::SYS_CFontManager* fonts = vesk::text::GetFontManager();
    if (fonts == nullptr) return;
    const std::u16string_view text = literal_ != 0 ? Literal() : KeyText();
    const float width = MeasureUIText(text, fontSlot_);
    // A text under one pixel wide draws nothing.
    if (static_cast<int>(width) == 0) return;
    const vesk::math::Vec2 world = WorldPosition();
    // The world position is truncated to whole pixels before any alignment.
    float x = static_cast<float>(static_cast<int>(world.x));
    float y = static_cast<float>(static_cast<int>(world.y));
    if (nudge_ != 0) x -= pivot_.x;
    float styleScale = textScale_;
    // The parent's x scale enlarges the drawn text only. The alignment below uses textScale_
    // alone. Example: pivot 0.5 on an 80 px text at scale 1 moves x left by 40.
    if (Parent() != nullptr) styleScale *= WorldScale().x;
    if (pivot_.x > 0.00001f) x -= width * pivot_.x * textScale_;
    if (pivot_.y > 0.00001f) {
        // Slot -1 falls back to the player's font. With no font, the line height is 0 and no
        // vertical alignment happens.
        const vesk::text::FontRecord* font = fonts->Font(fontSlot_ >= 0 ? fontSlot_ : UIFontSlot());
        const float lineHeight = font != nullptr ? font->CellHeight() : 0.0f;
        const float fontScale = font != nullptr && font->size > 0.0f ? font->size : 1.0f;
        y -= lineHeight * fontScale * pivot_.y * textScale_;
    }
    // Adding 0.55555 before truncating rounds fractions of about 0.445 and up to the next pixel.
    // Example: 10.45 becomes 11 and 10.4 becomes 10.
    x = static_cast<float>(static_cast<int>(x + 0.55555f));
    y = static_cast<float>(static_cast<int>(y + 0.55555f));
    // The bar counts only while its colour's alpha is non-zero. Its drawn rectangle tells the
    // drawer where the letters lie over the bar.
    if (barUnder_ != nullptr && (barUnder_->Color() >> 24) != 0) {
        DrawUITextOverBar({x, y}, text, color_, barUnder_->DrawnRect(), styleScale, fontSlot_);
        return;
    }
    DrawUIText({x, y}, text, color_, styleScale, fontSlot_);
}
