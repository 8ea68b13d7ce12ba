// The add-task screen (slot 22): the tasks a room can run, the needs of the one under the cursor, and the normal and repeating orders.
#include "game/ui/screens/ship/ui_add_task.h"

#include <algorithm>

#include "game/model/ship/room_base.h"
#include "game/model/ship/task_manager.h"
#include "game/model/stores/food_storage.h"
#include "game/model/world/game_world.h"
#include "game/services/data/room_records.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/working_slot.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/room_window.h"
#include "game/ui/kit/screen_callbacks.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/text_lines.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_room_access.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"

using vesk::math::Vec2;

namespace {

// The information panel's column at x 36 and the task rows' column at x 317 start at the same y of
// 157, so their lines run level. Icon lines put their text 26 units in.
constexpr float kInfoX = 36.0f;
constexpr float kRowX = 317.0f;
constexpr float kLineTop = 157.0f;
constexpr float kIconTextX = 26.0f;
// The first row's pointer rectangle on the canvas.
constexpr Vec2 kRowHitTopLeft{378.0f, 106.0f};
// Codes stored when a request passed its check but still produced no task: engine maintenance gets
// the first, every other kind the second.
constexpr std::uint32_t kOrderOnlyOne = 0x80000003u;
constexpr std::uint32_t kOrderFatal = 0x80000000u;

// Only bits 0 to 31 can be installed, which also keeps the shift inside the 32-bit mask; bit 3
// tests mask 0x8.
bool IsUpgradeInstalled(const GAME_CRoomBase& room, std::uint32_t bit) { return bit < 32 && (room.installedUpgrades & (1u << bit)) != 0; }

// Whether the room may run the record: its kind, the event flags it waits for, the upgrade it would
// install and the upgrades it needs.
bool RoomOffers(const GAME_CRoomBase& room, const RoomData& data, const TaskData& record)
{
    if (!GAME_CUIAddTask::ListsTaskKind(record.kind)) return false;
    // Every id in record.ids must be a set event flag; a record with no ids passes.
    for (const std::uint32_t flag : record.ids) {
        if (!working_slot::EventFlag(flag)) return false;
    }
    // An upgrade record is dropped only when the room's kind lists that upgrade type and the room
    // already has it. An upgrade the kind doesn't list still goes on to HasRequiredUpgrades. A
    // type of -1 never matches.
    if (record.kind == kTaskRoomUpgrade) {
        const bool listed = std::any_of(data.upgrades.begin(), data.upgrades.end(), [&](const RoomUpgradeEntry& entry) {
            return entry.type != -1 && static_cast<std::uint32_t>(entry.type) == record.productItem;
        });
        if (listed && IsUpgradeInstalled(room, record.productItem)) return false;
    }
    return HasRequiredUpgrades(record, &room);
}

// An effect counts as a result only with an id and with both value and count at least 1. Either
// effect decides the finish-time wording in RefreshInfoPanel.
bool IsResultPresent(const TaskEffect& effect) { return effect.id != kNoId && effect.value >= 1 && effect.count >= 1; }


// Any code outside these four cases gets the fatal-error text.
const char* OrderErrorKey(std::uint32_t code)
{
    switch (code) {
    case kTaskRequestTooMany: return "ADDTASK_TEXT_ERROR_TASK_NUM";
    case kTaskRequestAlready: return "ADDTASK_TEXT_ERROR_ALREADY";
    case kTaskRequestOnlyOne: return "ADDTASK_TEXT_ERROR_ONLYONE";
    case kTaskRequestNeedsUpgrade: return "ADDTASK_TEXT_ERROR_NEED_UPGRADE";
    default: return "ADDTASK_TEXT_ERROR_FATALERROR";
    }
}

}  // namespace

// Only these eight kinds reach the list through RoomOffers. kTaskCooking is not among them, so in
// this file a cooking entry comes only from a preset, which is pushed without this filter.
bool GAME_CUIAddTask::ListsTaskKind(std::int32_t kind)
{
    switch (kind) {
    case kTaskRoomBuild:
    case kTaskItemCraft:
    case kTaskRoomUpgrade:
    case kTaskAttackToEnemy:
    case kTaskPatient:
    case kTaskRouteScan:
    case kTaskEngineMaintenance:
    case kTaskRefuel: return true;
    default: return false;
    }
}

// The window stands still; a refused order's dialog stays up until the screen has closed.
GAME_CUIAddTask::GAME_CUIAddTask(const UIScreenContext& context)
    : GAME_CUIScreen({.input = UIInputRule::kNeverPasses, .mover = {.kind = UIMover::Kind::kImmediate}}, &context)
{
    // All widgets are made once here; each opening only refills them through RebuildTaskList.
    Build();
}

void GAME_CUIAddTask::Build()
{
    actorIcon_ = FindUISprite("ui_icon_actor");
    timerIcon_ = FindUISprite("ui_icon_timer");

    window_ = MakeUIPicture("ui_windowbase", kUIRoomWindowAt.x, kUIRoomWindowAt.y);
    AddMovedRoot(window_);
    // The skip arrows close this screen and go on to the previous or next room.
    BeginUIRoomWindow(widgets_, window_, window_,
                      {.closeSprite = "ui_backbutton", .closePressedSprite = "ui_backbutton_touch", .skipLeftRelease = CloseAndSkipToPrevRoom(this, Context().ui),
                       .skipRightRelease = CloseAndSkipToNextRoom(this, Context().ui), .owner = this});

    // One spec serves both order buttons: first the normal order at y 270 on the decide action,
    // then the same spec moved to y 296 on menu function A for the repeating order. Both act on
    // the entry under the cursor when released.
    UIButtonSpec order{.sprite = "ui_enterbutton", .pressedSprite = "ui_enterbutton_touch", .x = 382.0f, .y = 270.0f,
                       .sound = kSeUIDecide, .action = kActionDecide, .release = [this](GAME_CUIIconObject*) { IssueTaskRequest(EntryUnderCursor(), false); }};
    normal_ = MakeUIButton(window_, order);
    widgets_.push_back(normal_);
    order.y = 296.0f;
    order.action = kActionMenuFunctionA;
    order.release = [this](GAME_CUIIconObject*) { IssueTaskRequest(EntryUnderCursor(), true); };
    repeat_ = MakeUIButton(window_, order);
    widgets_.push_back(repeat_);

    headers_.Add(widgets_, window_, "ui_text_information", {36.0f, 138.0f});
    headers_.Add(widgets_, window_, "ui_text_execute_enable", {310.0f, 138.0f});

    info_.BuildSprites(widgets_, window_, {.origin = {kInfoX, kLineTop}, .lines = kInfoLines, .iconTextX = kIconTextX});
    for (int row = 0; row < kVisibleRows; ++row) {
        // Row k stands kUILineStep·k below the top. Row 0 gets no separator, and its slot stays
        // null, so RefreshInfoPanel null-checks when hiding and shows separators only on rows past
        // 0.
        rows_[static_cast<std::size_t>(row)] = MakeUILabel(window_, "", kRowX, kLineTop + kUILineStep * static_cast<float>(row));
        if (row > 0) {
            rowSeparators_[static_cast<std::size_t>(row)] = MakeUIPictureUnder(rows_[static_cast<std::size_t>(row)], "ui_separator_right", -21.0f, -3.0f);
            widgets_.push_back(rowSeparators_[static_cast<std::size_t>(row)]);
        }
    }
    // Built under row 0; RefreshInfoPanel moves its holder to whichever row the list cursor is on.
    cursor_.Build(widgets_, rows_[0], {.highlightSprite = "ui_select_highlight", .highlightAt = {-4.0f, -2.0f}, .arrowAt = {-20.0f, 0.0f}});

    // Both bars go round: the wheel past one end comes in at the other.
    listScroll_ = MakeUIScrollBar(window_, 474.0f, 156.0f, 8.0f, 100.0f, false, UIScrollEnds::kWrap);
    widgets_.push_back(listScroll_);
    // The bar stops at the window face's bottom edge.
    infoScroll_ = MakeUIScrollBar(window_, 285.0f, 156.0f, 6.0f, 180.0f, true, UIScrollEnds::kWrap);
    widgets_.push_back(infoScroll_);

    // Texts after the sprites.
    widgets_.push_back(MakeUICategorySwitch(0));
    title_ = MakeUIRoomWindowTitle(window_, "BUILD_TEXT_UI_TITLE");
    widgets_.push_back(title_);
    widgets_.push_back(MakeUILabel(normal_, "ADDTASK_TEXT_BUTTON_NORMAL", 0.0f, 0.0f, 0.5f, 0.5f));
    widgets_.push_back(MakeUILabel(repeat_, "ADDTASK_TEXT_BUTTON_REPEAT", 0.0f, 0.0f, 0.5f, 0.5f));
    info_.BuildTexts(widgets_);
    for (GAME_CUILabelObject* row : rows_) widgets_.push_back(row);
    // The label is under the window, so subtracting the window's x from half the canvas width puts
    // its centre (anchor 0.5) at the canvas middle.
    emptyLabel_ = MakeUILabel(window_, "ADDTASK_TEXT_NOENABLETASK", kCanvasWidth * 0.5f - kUIRoomWindowAt.x, 208.0f, 0.5f);
    widgets_.push_back(emptyLabel_);
    EndUIRoomWindow(widgets_, window_);
}

std::int32_t GAME_CUIAddTask::RoomIndex() const { return GetUIRoomIndex(Context().world, target); }

// A negative list index reads as entry 0. An index past the end, an empty list included, gives
// null, which greys both order buttons and makes IssueTaskRequest return at once.
const TaskData* GAME_CUIAddTask::EntryUnderCursor() const
{
    const std::size_t index = static_cast<std::size_t>(std::max(0, list_.Index()));
    return index < entries_.size() ? entries_[index] : nullptr;
}

void GAME_CUIAddTask::RebuildTaskList()
{
    headers_.Apply();
    if (target != nullptr) {
        title_->SetTextW(UITagName(target->GetRoomId()).c_str());
    }
    // Any error page left from before goes back to the list, and the click state is dropped.
    pages_.Reset(kList);
    list_.top = 0;
    list_.cursor = 0;
    list_.ForgetClick();
    ShowAllWidgets();

    entries_.clear();
    // A preset entry always comes first and skips RoomOffers.
    if (preset != nullptr) entries_.push_back(preset);
    const RoomData* data = target != nullptr ? FindRoomData(target->GetRoomId()) : nullptr;
    if (data != nullptr) {
        for (const TaskData* record : data->offeredTasks) {
            if (record != nullptr && RoomOffers(*target, *data, *record)) entries_.push_back(record);
        }
    }
    if (target != nullptr) {
        // The place saved on closing is tried first.
        list_.cursor = target->addTaskCursorRow;
        list_.top = target->addTaskFirstRow;
    }
    list_.count = static_cast<std::int32_t>(entries_.size());
    // The saved place is dropped when it is negative, when the cursor lies outside the visible
    // rows, or when the saved index lies at or past the entry count. Both then go back to the top.
    if (list_.top < 0 || list_.cursor < 0 || list_.cursor >= kVisibleRows || list_.count < list_.Index() + 1) {
        list_.cursor = 0;
        list_.top = 0;
    }
    list_.Show(*listScroll_);
    // The information starts at its top for the newly chosen entry.
    infoScroll_->SetMaximum(0);
    infoScroll_->SetValue(0);
    RefreshInfoPanel(EntryUnderCursor());

    const bool empty = entries_.empty();
    emptyLabel_->SetVisible(empty);
    cursor_.arrow->SetColor(empty ? kUIHidden : kUIWhite);
    cursor_.highlight->SetColor(empty ? kUIHidden : kUIWhite);
    // With no entries the "no task" text shows, the row cursor hides and the empty information bar
    // is not drawn.
    infoScroll_->SetDrawWhenEmpty(!empty);
}

void GAME_CUIAddTask::OnEnterState(UIScreenState state)
{
    switch (state) {
    case kClosed:
        // A refused order's dialog may still be up; it is closed here. The preset is dropped so
        // the next opening lists the room's own tasks unless a new one is set.
        CloseDialog();
        preset = nullptr;
        break;
    case kOpening: RebuildTaskList(); break;
    case kClosing:
        if (target != nullptr) {
            // Narrowed to 16 bits and stored on the room; RebuildTaskList reads it back on the
            // next opening.
            target->addTaskCursorRow = static_cast<std::int16_t>(list_.cursor);
            target->addTaskFirstRow = static_cast<std::int16_t>(list_.top);
        }
        break;
    default: break;
    }
}

void GAME_CUIAddTask::EveryFrame()
{
    // Runs every frame, whatever page is showing.
    cursor_.StepArrow();
}

void GAME_CUIAddTask::UpdateMain(bool input)
{
    // A change of page resets the information when returning to the list, and shows the error
    // dialog when entering the error page.
    pages_.Advance([this](Page page) { page == kList ? ResetInfoPanel() : ShowOrderError(); });
    // The frame goes on in the page it began in: a refusal made by this frame's input shows its
    // message in the next.
    const bool onList = pages_.Is(kList);
    // The bar follows list_.top every frame, so key and click moves of the list show on it.
    listScroll_->SetValue(list_.top);
    // A top kept from a longer list may lie past the bar's end: only a bar moved by this frame's
    // input moves the rows.
    const std::int32_t listValue = listScroll_->Value();
    const std::int32_t infoValue = infoScroll_->Value();
    // Widgets take input only on the list page. The result decides whether the list itself still
    // takes this frame's keys and clicks.
    const bool free = window_->UpdateTree(onList && input);
    // A moved list bar rewinds the information to its top for the new entry. A moved information
    // bar only refills it at the new scroll.
    if (listScroll_->Value() != listValue && list_.Follow(*listScroll_)) {
        PlayUISE(kSeUICursor);
        infoScroll_->SetMaximum(0);
        infoScroll_->SetValue(0);
        RefreshInfoPanel(EntryUnderCursor());
    } else if (infoScroll_->Value() != infoValue) {
        PlayUISE(kSeUICursor);
        RefreshInfoPanel(EntryUnderCursor());
    }
    if (!onList) {
        // The error page waits until its dialog is gone, then asks for the list again.
        if (!IsDialogShown()) pages_.Go(kList);
        return;
    }
    // Skipped when this frame's input already asked for another page, such as a refusal made by an
    // order button during UpdateTree.
    if (pages_.Asked() == kList) UpdateListInput(free);
}

void GAME_CUIAddTask::UpdateListInput(bool input)
{
    // Ticks even without input.
    list_.Tick();
    if (!input) return;
    const std::int32_t row = ClickedUIListRow(kRowHitTopLeft, list_.ShownRows());
    if (row >= 0) {
        // A click that decides a row orders it as a normal, non-repeating task.
        if (list_.Click(row, true) == UIListClick::kDecided) IssueTaskRequest(EntryUnderCursor(), false);
        ResetInfoPanel();
        return;
    }
    // On a decide press the list doesn't step, leaving that press to the normal button, which is
    // bound to the same action.
    if (list_.count == 0 || IsUIActionTriggered(kActionDecide)) return;
    if (list_.StepByKeys() != 0) ResetInfoPanel();
}

void GAME_CUIAddTask::ResetInfoPanel()
{
    infoScroll_->SetValue(0);
    RefreshInfoPanel(EntryUnderCursor());
}

void GAME_CUIAddTask::RefreshInfoPanel(const TaskData* entry)
{
    // Every row and separator is cleared first, so rows past the list's end stay empty.
    for (GAME_CUILabelObject* row : rows_) row->SetTextA("");
    for (GAME_CUINullObject* separator : rowSeparators_) {
        if (separator != nullptr) separator->SetColor(kUIHidden);
    }
    info_.Clear();
    // With no entry both buttons are greyed and disabled, the cursor goes to row 0, and the
    // information stays empty.
    if (entry == nullptr) {
        for (GAME_CUIIconObject* button : {normal_, repeat_}) {
            button->SetColor(kUIGrey);
            button->SetDisabled(true);
        }
        cursor_.holder->SetParent(rows_[0]);
        return;
    }
    normal_->SetColor(kUIWhite);
    normal_->SetDisabled(false);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Row k shows entry top + k: with top 2, entry 2 lands on row 0 and entry 3 on row 1.
        const std::int64_t row = static_cast<std::int64_t>(i) - list_.top;
        if (row < 0 || row >= kVisibleRows) continue;
        rows_[static_cast<std::size_t>(row)]->SetTextA(TagText(entries_[i]->id).c_str());
        if (row != 0) rowSeparators_[static_cast<std::size_t>(row)]->SetColor(kUIWhite);
    }
    cursor_.holder->SetParent(rows_[static_cast<std::size_t>(std::clamp<int>(list_.cursor, 0, kVisibleRows - 1))]);
    // Upgrades can only be ordered once, so their repeat button is greyed.
    const bool upgrade = entry->kind == kTaskRoomUpgrade;
    repeat_->SetColor(upgrade ? kUIGrey : kUIWhite);
    repeat_->SetDisabled(upgrade);

    // The description: a message text used as a format with the arguments of its kind.
    const std::string descriptionKey = TagText(entry->id) + "_DISCRIPT";
    std::u16string description;
    // A cooking task with no product names the food in this room's food storage, or kNoId when
    // there is none. Another task with no product gets the bare text. Otherwise the text gets the
    // product count and how many are on hand.
    if (entry->productCount == 0 && entry->kind == kTaskCooking) {
        const GAME_CFoodStorage* store = FindFoodStorage(RoomIndex());
        description = FormatUIMessage(descriptionKey, {UITagName(store != nullptr ? *store->GetFoodId() : kNoId)});
    } else if (entry->productCount == 0) {
        description = FormatUIMessage(descriptionKey);
    } else {
        description = FormatUIMessage(descriptionKey, {UIFullWidthNumber(entry->productCount),
                                                       UIFullWidthNumber(UIAvailableItemCount(entry->productItem, true))});
    }
    // Cut to at most 255 UTF-16 units.
    if (description.size() > 255) description.resize(255);

    // The panel is filled from the information bar's current value and handed the bar again at
    // End.
    info_.Begin(infoScroll_->Value());
    for (const std::u16string& line : SplitTextLines(description, {.ends = TextLineEnds::kBreaksEndLines})) info_.Put(line, false, kNoSprite);
    info_.Put(FormatUIMessage("BUILD_TEXT_NEED_ACTOR_NUM", {UIFullWidthNumber(entry->crewLimit)}), true, actorIcon_);
    // The stamina change is shown in thousands with two digits: 5000 shows as 05.
    info_.Put(FormatUIMessage("BUILD_TEXT_NEED_ACTOR_STAMINA", {UIFullWidthNumber(entry->staminaChange / 1000, u"%02d")}),
                true, actorIcon_);
    // A task with a result shows its finish time, engine maintenance its continuing time, and any
    // other task its needed time.
    const char* timeKey = IsResultPresent(entry->effectA) || IsResultPresent(entry->effectB) ? "ADDTASK_TEXT_TASK_FINISHTIME"
                          : entry->kind == kTaskEngineMaintenance                             ? "ADDTASK_TEXT_TASK_CONTINUE_TIME"
                                                                                              : "ADDTASK_TEXT_TASK_NEEDTIME";
    info_.Put(FormatUIMessage(timeKey, {UIFullWidthNumber(entry->durationSeconds), GetMessageTextExpanded("TIME_UNIT_TEXT")}),
                true, timerIcon_);
    // The materials end at the first unused entry. Each line reads as name, count and count on
    // hand; an item the list doesn't know gets no icon.
    for (const ItemCount& material : entry->materials) {
        if (IsUnusedItemCount(material)) break;
        const ItemData* item = FindItemData(material.itemId);
        info_.Put(vesk::text::FormatText(u"%ls：%ls（%ls）", {UITagName(material.itemId), UIFullWidthNumber(material.count),
                                                            UIFullWidthNumber(UIAvailableItemCount(material.itemId, true))}),
                  true, item != nullptr ? item->iconSprite : kNoSprite);
    }
    info_.End(*infoScroll_);
}

void GAME_CUIAddTask::IssueTaskRequest(const TaskData* record, bool repeat)
{
    if (record == nullptr) return;
    // An upgrade never repeats, whichever button ordered it.
    if (record->kind == kTaskRoomUpgrade) repeat = false;
    std::uint32_t code = 0;
    // A refused check plays the error sound and asks for the error page; the kept code picks the
    // message when that page opens next frame.
    if (!CheckTaskRequest(*record, target, &code)) {
        PlayUISE(kSeUIError);
        pages_.Go(kOrderError);
        resultCode_ = code;
        return;
    }
    const std::int32_t roomIndex = RoomIndex();
    GAME_CTaskRequest request;
    switch (record->kind) {
    case kTaskRoomUpgrade: request = MakeRoomUpgradeRequest(*record, roomIndex); break;
    case kTaskCooking: request = MakeCookingRequest(roomIndex, 0); break;
    case kTaskPatient:
        request = MakePatientRequest(roomIndex, 0, record->treatedDebuff == kNoId ? 0 : record->treatedDebuff, 0);
        break;
    case kTaskRouteScan: request = MakeRouteScanRequest(roomIndex, 0); break;
    case kTaskEngineMaintenance: request = MakeEngineMaintenanceRequest(roomIndex, 0); break;
    case kTaskRefuel: request = MakeRefuelRequest(record->id, roomIndex, 0); break;
    default: request = MakeItemCraftRequest(*record, roomIndex, 0); break;
    }
    // A request that yields no task also goes to the error page, with a code chosen by the task's
    // kind.
    GAME_CTaskBase* task = GAME_CTaskBase::CreateFromRequest(request);
    if (task == nullptr) {
        resultCode_ = record->kind == kTaskEngineMaintenance ? kOrderOnlyOne : kOrderFatal;
        pages_.Go(kOrderError);
        PlayUISE(kSeUIError);
        return;
    }
    // On success the screen closes; resultCode_ holds the check's code.
    task->repeat = repeat ? 1 : 0;
    SetOpen(false);
    resultCode_ = code;
}

void GAME_CUIAddTask::ShowOrderError()
{
    // Runs when the page changes into kOrderError; the message comes from the code
    // IssueTaskRequest stored.
    NoticeInDialog(kSlotAddTask, {.text = GetMessageTextExpanded(OrderErrorKey(resultCode_))}, true);
}

void GAME_CUIAddTask::Draw()
{
    // Nothing draws while closed or before a room is set.
    if (State() == kClosed || target == nullptr) return;
    DrawWidgets(widgets_);
}
