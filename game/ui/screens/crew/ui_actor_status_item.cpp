// The crew status window's item page: a field item's name and count, and taking one or all of it away.
#include "framework/text/format_text.h"
#include "game/model/object/object_item.h"
#include "game/services/data/item_records.h"
#include "game/services/data/tag.h"
#include "game/services/input/input_actions.h"
#include "game/services/text/full_width.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/screens/crew/ui_actor_status.h"

bool GAME_CUIActorStatus::RefreshItemPage(bool input)
{
    // A missing or already dead item closes the window, and a count at or below zero marks it dead
    // first; both checks run even on frames without input.
    if (targetItem == nullptr || targetItem->dead != 0) {
        SetOpen(false);
        return false;
    }
    if (targetItem->count <= 0) {
        targetItem->dead = 1;
        SetOpen(false);
        return false;
    }
    if (!input) return true;
    StepCursor(item_.cursor);
    itemName_->SetTextA(TagText(targetItem->itemId).c_str());
    // A missing record gives a limit of 0; the count is shown two-digit and full-width as
    // count/limit, so 3 of 20 reads 03/20.
    const std::int32_t limit = targetItem->record != nullptr ? targetItem->record->stackLimit : 0;
    itemCount_->SetTextW(ToFullWidthText(vesk::text::FormatText(u"%02d/%02d", {targetItem->count, limit})).c_str());
    return true;
}

void GAME_CUIActorStatus::UpdateItemPage(bool input)
{
    if (input && !CloseOrPress(item_)) ToggleRowOnRepeat();
}

void GAME_CUIActorStatus::OnItemTakeOne()
{
    if (targetItem == nullptr) return;
    // Only a count brought to zero or below is clamped to 0, marks the item dead and closes the
    // window.
    if (--targetItem->count > 0) return;
    targetItem->count = 0;
    targetItem->dead = 1;
    SetOpen(false);
}

void GAME_CUIActorStatus::OnItemTakeAll()
{
    if (targetItem == nullptr) return;
    targetItem->count = 0;
    targetItem->dead = 1;
    SetOpen(false);
}
