// The ticker of the resident bar: rows of wide text that scroll leftwards across the bar and vanish.
#include "game/ui/kit/widgets/ui_info_bar_object.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/memory/heaps.h"
#include "game/services/player/player_data.h"
#include "game/ui/kit/ui_draw.h"

namespace {

// The length scan stops at kRowChars, so the view never runs past the row's array even when all
// 256 characters are non-zero.
std::u16string_view RowText(const GAME_CUIInfoBarObject::Row& row)
{
    std::size_t length = 0;
    while (length < GAME_CUIInfoBarObject::kRowChars && row.text[length] != 0) ++length;
    return {row.text, length};
}

}  // namespace

// One row at the origin, with zero size and a scroll speed of 0: text added to a bar built from
// these defaults does not move.
UIInfoBarObjectDesc* InitUIInfoBarObjectDesc(UIInfoBarObjectDesc* desc)
{
    *desc = UIInfoBarObjectDesc{1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return desc;
}

GAME_CUIInfoBarObject::GAME_CUIInfoBarObject(const UIInfoBarObjectDesc* desc) : GAME_CUIPlacedObject(0)
{
    UIInfoBarObjectDesc defaults;
    // A null desc reads the defaults from a local, which is used only inside the constructor.
    if (desc == nullptr) desc = InitUIInfoBarObjectDesc(&defaults);
    rowCount_ = desc->rowCount;
    position_ = {desc->positionX, desc->positionY};
    size_ = {desc->width, desc->height};
    scrollSpeed_ = desc->scrollSpeed;
    if (rowCount_ > 0) {
        // The rows come from the main heap and go back to it in the destructor. Zeroing them
        // leaves every row empty, and a zero first character is what marks a row as free.
        rows_ = static_cast<Row*>(vesk::memory::MainHeapAlloc(sizeof(Row) * rowCount_));
        if (rows_ == nullptr) {
            // If the allocation fails, a row count of 0 makes every loop skip, so AddMessage
            // returns false and Draw shows nothing.
            rowCount_ = 0;
        } else {
            std::memset(static_cast<void*>(rows_), 0, sizeof(Row) * rowCount_);
        }
    }
}

GAME_CUIInfoBarObject::~GAME_CUIInfoBarObject() { vesk::memory::MainHeapFree(rows_); }

// One pass finds the first free row and the furthest right end (offset plus width) of any row in
// use. The new row is queued 4 px behind that end. Example: a row at offset 10 that is 100 px wide
// gives right 110 and a new offset of 114. Ends that have already scrolled to or past the right
// edge (at or below 0) do not count, so the new row starts at offset 0.
bool GAME_CUIInfoBarObject::AddMessage(const char16_t* text, std::uint32_t kind)
{
    if (text == nullptr) return false;
    Row* target = nullptr;
    float right = 0.0f;
    for (std::uint32_t i = 0; i < rowCount_; ++i) {
        Row& row = rows_[i];
        if (row.text[0] == 0) {
            if (target == nullptr) target = &row;
            continue;
        }
        right = std::max(right, row.offset + RowWidth(row));
    }
    if (target == nullptr) return false;
    // Clearing the whole array first keeps a truncated copy terminated: at most 255 characters are
    // copied, so the last one stays zero.
    std::memset(target->text, 0, sizeof target->text);
    for (std::size_t i = 0; i < kRowChars - 1 && text[i] != 0; ++i) target->text[i] = text[i];
    target->kind = kind;
    // The language is stored with the row, so its width and font keep following the language it
    // was written in.
    target->language = UITextLanguage();
    target->offset = right > 0.00001f ? right + 4.0f : 0.0f;
    return true;
}

// Used both for queueing new rows and for deciding when a row has left the bar.
float GAME_CUIInfoBarObject::RowWidth(const Row& row)
{
    return MeasureUIText(RowText(row), UIFontSlotForTextIn(row.language));
}

std::uint32_t GAME_CUIInfoBarObject::CountMessages() const
{
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < rowCount_; ++i) {
        if (rows_[i].text[0] != 0) ++count;
    }
    return count;
}

bool GAME_CUIInfoBarObject::ClearMessages()
{
    // The row pointer is null only after a failed allocation, and then the row count is 0. The
    // call reports success in every case.
    if (rows_ != nullptr) std::memset(static_cast<void*>(rows_), 0, sizeof(Row) * rowCount_);
    return true;
}

void GAME_CUIInfoBarObject::Update(bool)
{
    for (std::uint32_t i = 0; i < rowCount_; ++i) {
        Row& row = rows_[i];
        if (row.text[0] == 0) continue;
        // Each update moves the row left by scrollSpeed_ pixels.
        row.offset -= scrollSpeed_;
        // A row is drawn at bar width plus offset from the bar's x. It has passed the bar's left
        // end once offset plus row width plus bar width is at or below 0. Example: on a 300 px
        // bar, a 100 px text is freed at offset -400. Zeroing the row frees it for AddMessage.
        if (row.offset + RowWidth(row) + size_.x <= 0.0f) std::memset(static_cast<void*>(&row), 0, sizeof row);
    }
}

void GAME_CUIInfoBarObject::Draw()
{
    // Rows enter at the bar's right end and leave at its left one: nothing of them shows outside it.
    ClipUIDraws(position_, size_);
    for (std::uint32_t i = 0; i < rowCount_; ++i) {
        const Row& row = rows_[i];
        if (row.text[0] == 0) continue;
        // The row's left end sits offset pixels from the bar's right edge. Its colour comes from
        // its kind.
        DrawUIText({position_.x + size_.x + row.offset, position_.y}, RowText(row), UILineKindColor(row.kind), 1.0f,
                   UIFontSlotForTextIn(row.language));
    }
    // Lifting the clip keeps it from cutting off whatever draws after the bar.
    ClearUIClip();
}
