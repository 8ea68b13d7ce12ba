// The list view's movement: the wrap policies, the keys, clicks with their double click, and the scroll bar.
#include "game/ui/kit/list_view.h"

#include <algorithm>

#include "game/services/input/input_map.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/widgets/ui_scroll_bar_object.h"

bool UIListView::Step(std::int32_t direction)
{
    const bool moved = StepOnce(direction);
    // At most one skipped row is passed over per step, and the result reports only the first move.
    if (moved && Skips(Index())) StepOnce(direction);
    return moved;
}

bool UIListView::StepOnce(std::int32_t direction)
{
    // An empty list or no direction leaves everything as it is.
    if (count <= 0 || direction == 0) return false;
    const std::int32_t topBefore = top;
    const std::int32_t cursorBefore = cursor;
    const std::int32_t lastCursor = ShownRows() - 1;
    const bool wraps = wrap != UIListWrap::kStop;
    if (direction > 0) {
        // A top restored past the list's end leaves the cursor on the last row.
        if (cursor < lastCursor && Index() < count - 1) {
            ++cursor;
        } else if (top < MaxTop()) {
            ++top;
        } else if (wraps) {
            top = 0;
            cursor = 0;
        }
    } else {
        // The first scrolling row scrolls back before the cursor leaves it (in a two-part list that
        // is the row under the pinned ones).
        const bool atScrollHead = cursor == 0 || (wrap == UIListWrap::kTwoPart && cursor == pinned);
        if (atScrollHead && top > 0) {
            --top;
        } else if (cursor > 0) {
            --cursor;
        } else if (wraps) {
            top = MaxTop();
            // Wrapping up lands on the list's last row: the last top with the cursor on the last
            // shown row.
            cursor = lastCursor;
        }
    }
    // With kStop at either end nothing changes, and the step reports no move.
    return top != topBefore || cursor != cursorBefore;
}

void UIListView::JumpPage(std::int32_t direction)
{
    // The top moves by whole pages without changing the cursor: with 5 shown rows and a last top
    // of 12, a top of 10 goes to 12, and the next page down goes back to 0.
    const std::int32_t last = MaxTop();
    if (direction > 0) {
        if (top < last) {
            top = std::min(top + visible, last);
        } else {
            top = 0;
            cursor = 0;
        }
    } else if (direction < 0) {
        top = top > 0 ? std::max(top - visible, 0) : last;
    }
}

std::int32_t UIListView::StepByKeys(std::int32_t alsoAsked)
{
    std::int32_t direction = 0;
    // Up wins when both are asked; `alsoAsked` lets the caller step without a key, and keys count
    // on auto-repeat.
    if (alsoAsked < 0 || IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuUp)) {
        direction = -1;
    } else if (alsoAsked > 0 || IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuDown)) {
        direction = 1;
    }
    if (direction == 0) return 0;
    // The sound plays for any asked direction, even one that moves nothing.
    PlayUISE(kSeUICursor);
    Step(direction);
    return direction;
}

void UIListView::Clamp()
{
    top = std::clamp(top, 0, MaxTop());
    cursor = std::clamp(cursor, 0, std::max(ShownRows() - 1, 0));
}

void UIListView::Select(std::int32_t index)
{
    // The top scrolls just enough to show the index: with 5 shown rows, top 0 and index 7, the top
    // becomes 3 and the cursor 4.
    index = std::clamp(index, 0, std::max(count - 1, 0));
    if (index < top) top = index;
    if (index >= top + visible) top = index - visible + 1;
    Clamp();
    cursor = index - top;
}

UIListClick UIListView::Click(std::int32_t row, bool doubleClick)
{
    // A skipped row only takes a click when the cursor already stands on it.
    if (row < 0 || (row != cursor && Skips(top + row))) return UIListClick::kNone;
    if (row != cursor) return MoveByClick(row);
    const bool quick = sinceClick < kDoubleClickFrames;
    sinceClick = 0;
    // Without doubleClick, a click on the cursor's row decides at once; with it, only a second
    // click within kDoubleClickFrames does.
    return !doubleClick || quick ? UIListClick::kDecided : UIListClick::kNone;
}

UIListClick UIListView::ClickOutOfFocus(std::int32_t row)
{
    if (row < 0 || Skips(top + row)) return UIListClick::kNone;
    return MoveByClick(row);
}

UIListClick UIListView::MoveByClick(std::int32_t row)
{
    sinceClick = 0;
    cursor = row;
    // A click on a pinned row scrolls the list back to its start.
    if (row < pinned) top = 0;
    if (!quietClicks) PlayUISE(kSeUICursor);
    return UIListClick::kMoved;
}

void UIListView::Show(GAME_CUIScrollBarObject& bar) const
{
    bar.SetMaximum(MaxTop());
    bar.SetValue(top);
}

void UIListView::ShowFromStart(GAME_CUIScrollBarObject& bar)
{
    top = cursor = 0;
    ForgetClick();
    Show(bar);
}

bool UIListView::Follow(const GAME_CUIScrollBarObject& bar)
{
    const std::int32_t before = top;
    top = bar.Value();
    if (top == before) return false;
    if (Skips(Index())) {
        const std::int32_t way = top > before ? 1 : -1;
        const std::int32_t further = cursor + way;
        // When the cursor's row is now skipped, the cursor moves one row in the scroll's
        // direction, or one row back when that would leave the shown rows.
        cursor = further >= 0 && further < ShownRows() ? further : cursor - way;
    }
    return true;
}
