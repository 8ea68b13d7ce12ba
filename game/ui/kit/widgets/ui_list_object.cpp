// The list window: a sliding window of text rows with a cursor and a close button.
#include "game/ui/kit/widgets/ui_list_object.h"

#include <cstring>
#include <string>

#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/player/player_data.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_screen.h"

using vesk::math::Vec2;

namespace {

// At most six separators are drawn, each under one of the first six visible rows, so a seventh row
// has none below it.
constexpr std::uint32_t kSeparatorCount = 6;

}  // namespace

// All other fields stay zero or empty, including the decide and close callbacks.
UIListObjectDesc* InitUIListObjectDesc(UIListObjectDesc* desc)
{
    *desc = UIListObjectDesc{};
    desc->further = 15;
    desc->windowSprite = FindUISprite("ui_windowbase");
    return desc;
}

UIListObjectRowDesc* InitUIListObjectRowDesc(UIListObjectRowDesc* row)
{
    *row = UIListObjectRowDesc{};
    row->normalColor = 0xFFFFFFFFu;
    // The disabled colour is used for rows whose callback answers 1.
    row->disabledColor = 0xFFB4B4B4u;
    return row;
}

GAME_CUIListObject::GAME_CUIListObject(const UIListObjectDesc* desc) : GAME_CUIPlacedObject(0)
{
    UIListObjectDesc defaults;
    if (desc == nullptr) desc = InitUIListObjectDesc(&defaults);
    position_ = {desc->shownX, desc->shownY};
    // The hidden spot keeps the shown x but sits one canvas height above the top. The window
    // starts there.
    hidden_ = {desc->shownX, -kCanvasHeight};
    current_ = hidden_;
    pivot_ = {desc->pivotX, desc->pivotY};
    openingSize_ = {desc->openingWidth, desc->openingHeight};
    size_ = {desc->width, desc->height};
    // The slide-in tween ends at the shown spot and the slide-out tween at the hidden one. Both
    // are restarted from the other end in Update.
    InitTween(slideIn_, position_.x, position_.y, UIMover::kSlideFrames, 0);
    InitTween(slideOut_, hidden_.x, hidden_.y, UIMover::kSlideFrames, 0);
    windowSprite_ = desc->windowSprite;
    windowBg_ = FindUISprite("ui_windowbase_bg");
    cursorSprite_ = FindUISprite("ui_cursor_common_r90");
    highlight_ = FindUISprite("ui_select_highlight");
    separator_ = FindUISprite("ui_separator_right");
    decide_ = desc->decide;

    UIIconObjectDesc button;
    InitUIIconObjectDesc(&button);
    const float closeX = desc->shownX + desc->width - 2.0f;
    // The button sits near the window's right end. Its hidden spot is one window height higher, so
    // it moves with the window.
    const float closeY = desc->shownY + desc->pivotY * desc->height + 20.0f;
    button.shownX = closeX;
    button.shownY = closeY;
    button.hiddenX = closeX;
    button.hiddenY = closeY - desc->height;
    button.normalSprite = FindUISprite("ui_closebutton");
    button.pressedSprite = FindUISprite("ui_closebutton_touch");
    const Vec2 buttonSize = UISpriteSize(button.normalSprite);
    // The sprite's size is applied only when the sprite reports a positive width.
    if (buttonSize.x > 0.0f) SetUIIconObjectDescSize(&button, buttonSize.x, buttonSize.y);
    button.pivotX = button.pivotY = 0.5f;
    button.appearTween = 1;
    button.disappearTween = 1;
    button.pressedFrames = 5;
    button.soundEffect = kSeUICancel;
    button.action = kActionCancel;
    button.useAction = 1;
    button.releaseCallback = desc->closeRelease;
    // The list owns the close button and deletes it. The button is not a child in the tree: the
    // list updates and draws it itself.
    close_ = new GAME_CUIIconObject(&button);
}

GAME_CUIListObject::~GAME_CUIListObject()
{
    ClearRows();
    delete close_;
}

void GAME_CUIListObject::AddRow(const UIListObjectRowDesc& row)
{
    // The row is copied, and the key and right text are cut to 63 and 15 characters by forcing
    // their last element to zero. The new row shows only after RefreshRows.
    auto* copy = new UIListObjectRowDesc(row);
    copy->key[sizeof copy->key - 1] = 0;
    copy->rightText[15] = 0;
    rows_.push_back(copy);
}

void GAME_CUIListObject::ClearRows()
{
    for (UIListObjectRowDesc* row : rows_) delete row;
    rows_.clear();
    shown_.clear();
    // Top and cursor are left as they were. Update walks them back to 0 once the count is 0.
    view_.count = 0;
}

void GAME_CUIListObject::RefreshRows()
{
    shown_.clear();
    for (UIListObjectRowDesc* row : rows_) {
        // The callback's answer is stored as the row's state. A row without a callback counts as
        // enabled (2).
        row->state = row->enabled != nullptr ? row->enabled(row->argument) : 2;
        // Rows answering 1 stay in the list, drawn in the disabled colour. Only 0 drops a row.
        if (row->enabled == nullptr || row->state != 0) shown_.push_back(row);
    }
    view_.count = static_cast<std::int32_t>(shown_.size());
    // A list that has shrunk below its page is shown from where its last page starts, the chosen
    // row kept where it can be: a top left past that page would hide rows above a half-empty window.
    const std::uint32_t count = ShownCount();
    const std::uint32_t lastTop = count > kVisibleRows ? count - kVisibleRows : 0;
    if (Top() > lastTop) {
        // Example: with 10 rows, top 3 and cursor 2, shrinking to 8 rows gives lastTop 1. The
        // cursor becomes 4 and the top 1, which keeps absolute row 5. SetCursor caps the cursor at
        // 6.
        SetCursor(Cursor() + (Top() - lastTop));
        view_.top = static_cast<std::int32_t>(lastTop);
    }
}

bool GAME_CUIListObject::IsRowHidden(const UIListObjectRowDesc& row) const
{
    // Unlike the state stored by RefreshRows, this calls the callback afresh, so it sees answers
    // that changed since.
    return row.enabled != nullptr && row.enabled(row.argument) == 0;
}

void GAME_CUIListObject::ScrollTo(std::uint32_t top)
{
    const std::uint32_t count = ShownCount();
    const std::uint32_t before = Top();
    // The top is clamped to where the last page starts. Example: with 12 rows, ScrollTo(9) gives
    // top 5. With seven rows or fewer, the top is 0.
    view_.top = static_cast<std::int32_t>(count <= kVisibleRows ? 0 : std::min(top, count - kVisibleRows));
    if (Top() != before) PlayUISE(kSeUICursor);
    // Past rows that now answer "hidden", at most once round the shown rows.
    for (std::uint32_t steps = 0; steps < count; ++steps) {
        const UIListObjectRowDesc* row = ShownRow(Top() + Cursor());
        if (row == nullptr || !IsRowHidden(*row)) break;
        view_.Step(1);
    }
}

void GAME_CUIListObject::SetVisible(bool visible)
{
    if (visible) {
        // Opening sets the visible flag at once so the slide can be seen. Closing requests state 4
        // and leaves the flag alone until state 0.
        requested_ = 1;
        visible_ = 1;
    } else {
        requested_ = 4;
    }
    if (close_ != nullptr) close_->SetVisible(visible);
}

void GAME_CUIListObject::Update(bool input)
{
    blink_.Tick();
    // A state requested during an update, such as 2 at the end of a slide, takes effect at the
    // start of the next update.
    if (requested_ != state_) {
        state_ = requested_;
        switch (state_) {
        case 0: visible_ = 0; break;
        case 1: RestartTweenFrom(slideIn_, {hidden_.x, hidden_.y}); break;
        case 2: current_ = position_; break;
        case 4: RestartTweenFrom(slideOut_, {position_.x, position_.y}); break;
        default: break;
        }
    }
    // The close button runs first. Its tree update answers false when it has been decided, so the
    // rows then get no input.
    if (close_ != nullptr) input = close_->UpdateTree(input);
    if (state_ == 1) {
        TweenPoint point{current_.x, current_.y};
        UpdateTweenEaseOut(slideIn_, point);
        current_ = {point.x, point.y};
        if (IsTweenFinished(slideIn_)) requested_ = 2;
    } else if (state_ == 4) {
        TweenPoint point{current_.x, current_.y};
        UpdateTweenEaseOut(slideOut_, point);
        current_ = {point.x, point.y};
        if (IsTweenFinished(slideOut_)) requested_ = 0;
    } else if (state_ == 2 && input) {
        RowInput();
    }
    const std::uint32_t count = ShownCount();
    // The absolute row is pulled back inside the shown count, first through the cursor and then
    // through the top. Example: 3 rows with top 0 and cursor 5 end with cursor 2. An empty list
    // ends at 0 and 0.
    while (Top() + Cursor() >= count && (view_.top > 0 || view_.cursor > 0)) {
        if (view_.cursor > 0) {
            --view_.cursor;
        } else {
            --view_.top;
        }
    }
}

void GAME_CUIListObject::RowInput()
{
    const std::uint32_t count = ShownCount();
    if (count == 0) return;
    const Vec2 world = WorldPosition();
    const float x = static_cast<float>(static_cast<int>(world.x));
    const float y = static_cast<float>(static_cast<int>(world.y));
    // The number of visible rows is at most seven and is 0 when the top lies past the count.
    const std::uint32_t visible = count > Top() ? std::min(kVisibleRows, count - Top()) : 0;
    // The click test is anchored at the first row's text position. A click on a row is consumed
    // whether or not it decides.
    if (const std::int32_t row = ClickedUIListRow({x + 317.0f, y + 157.0f}, static_cast<std::int32_t>(visible)); row >= 0) {
        // The decide callback runs only for a row in state 2, the state stored by the last
        // RefreshRows.
        if (view_.Click(row) == UIListClick::kDecided && shown_[Top() + Cursor()]->state == 2 && decide_ != nullptr) {
            PlayUISE(kSeUIDecide);
            decide_();
        }
        return;
    }
    if (count <= 1) return;
    // Down is checked before up, so only one step happens per frame, and it repeats while the
    // button is held.
    if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuDown)) {
        view_.Step(1);
        PlayUISE(kSeUICursor);
    } else if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuUp)) {
        view_.Step(-1);
        PlayUISE(kSeUICursor);
    }
}

void GAME_CUIListObject::Draw()
{
    if (!IsVisible()) return;
    vesk::graphics::DrawParam param;
    vesk::graphics::InitDrawParam(param);
    param.pivotX = pivot_.x;
    param.pivotY = pivot_.y;
    // The window sprite follows the sliding position, while the rows, cursor and highlight below
    // are placed from WorldPosition.
    DrawUISprite(current_, windowSprite_, param);
    if (close_ != nullptr && close_->IsVisible()) close_->Draw();
    DrawUISprite({current_.x + 34.0f, current_.y + 108.0f}, windowBg_, param);

    const Vec2 world = WorldPosition();
    const float x = static_cast<float>(static_cast<int>(world.x));
    const float y = static_cast<float>(static_cast<int>(world.y));
    const std::uint32_t count = ShownCount();
    const std::uint32_t visible = count > Top() ? std::min(kVisibleRows, count - Top()) : 0;
    const std::uint32_t tint = GetUIColor(kUIColorHighlight);
    if (visible > 0) {
        const float nudge = blink_.Bob();
        // Rows are 18 px apart. The cursor bobs to the left by the blink's current amount.
        DrawUISprite({x + 300.0f - nudge, y + 157.0f + 18.0f * static_cast<float>(Cursor())}, cursorSprite_);
        DrawUISprite({x + 313.0f, y + 155.0f + 18.0f * static_cast<float>(Cursor())}, highlight_, tint);
    }
    for (std::uint32_t k = 0; k < visible && k < kSeparatorCount; ++k) {
        DrawUISprite({x + 296.0f, y + 172.0f + 18.0f * static_cast<float>(k)}, separator_, tint);
    }
    const float lineHeight = UILineHeight();
    for (std::uint32_t k = 0; k < visible; ++k) {
        const UIListObjectRowDesc& row = *shown_[Top() + k];
        const float rowY = y + 157.0f + 18.0f * static_cast<float>(k);
        const std::uint32_t color = row.state == 2 ? row.normalColor : row.disabledColor;
        // The key's text is looked up and expanded on every draw.
        DrawUIText({x + 317.0f, rowY}, GetMessageTextExpanded(row.key), color);
        if (row.rightText[0] != 0) {
            const std::u16string_view right(row.rightText);
            // The right text is right-aligned at x + 469 and centred in a 17 px band. Example: a
            // line height of 13 lowers it by 2.
            DrawUIText({x + 469.0f - MeasureUIText(right), rowY + (17.0f - lineHeight) * 0.5f}, right, color);
        }
    }
}
