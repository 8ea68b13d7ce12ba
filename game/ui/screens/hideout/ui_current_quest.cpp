// The current quests (slot 27): every quest taken on any town's board, the selected one's detail, and giving one up.
#include "game/ui/screens/hideout/ui_current_quest.h"

#include <algorithm>

#include "game/model/quest/quest_rules.h"
#include "game/model/world/game_world.h"
#include "game/services/data/static_database.h"
#include "game/services/data/world_records.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/quest_boards.h"
#include "game/services/save/save_image.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"

namespace {

// BuildList reads board indexes 0 to 39 from the working save slot, and asks the database for each
// one's hideout.
constexpr int kBoards = 40;
// Each board record is read at slots 0 to 31. A slot is listed only when it is filled and its
// quest was accepted.
constexpr int kBoardSlots = 32;

}  // namespace

GAME_CUICurrentQuest::GAME_CUICurrentQuest(const UIScreenContext& context)
    : GAME_CUIScreen({.holdsGame = true, .menuStick = true, .dialog = UIDialogOnClose::kClose}, &context)
{
    Build();
}

void GAME_CUICurrentQuest::Build()
{
    window_.Build(widgets_, Root(),
                  {.owner = this, .close = [this](GAME_CUIIconObject*) { OnClose(); }, .rowsLineY = 282.0f,
                   .cursorOnRow = {-21.0f, -1.0f}, .highlightInCursor = {17.0f, -1.0f},
                   .buttons = {{"QUESTBOARD_BUTTON_RETIRE", kActionMenuFunctionB, 290.0f, [this](GAME_CUIIconObject*) { OnRetire(); }}}});
    // The window's only extra button is the retire button. ShowDetail enables or greys it.
    retire_ = window_.Button(0);
}

void GAME_CUICurrentQuest::OnClose()
{
    SetOpen(false);
    // openedFromHud is cleared once the screen has closed. Each opening therefore returns to the
    // HUD only if the HUD set it again.
    Context().ui.SetOpen(openedFromHud != 0 ? kSlotCommon : kSlotPause, true);
}

void GAME_CUICurrentQuest::OnEnterState(UIScreenState state)
{
    switch (state) {
    case kOpening:
        ShowAllWidgets();
        window_.Open();
        window_.Title()->SetTextA("CURRENT_QUEST_UI_NAME");
        pages_.Reset(kBrowse);
        // The list is rebuilt from the save on every opening, so it reflects accepts and retires
        // made since the last visit.
        BuildList();
        // Back up to the HUD, or out to the right towards the pause menu.
        SetClosingSlideEnd(openedFromHud != 0 ? std::nullopt : std::optional<TweenPoint>(TweenPoint{kCanvasWidth - 61.0f, 0.0f}));
        break;
    case kClosed: openedFromHud = 0; break;
    default: break;
    }
}

void GAME_CUICurrentQuest::BuildList()
{
    // Entries come out board by board, then slot by slot. For example, board 0 slot 9 is listed
    // before board 2 slot 5.
    entries_.clear();
    const std::span<std::uint8_t> slot = GetWorkingSlot();
    const GAME_CStaticDatabase* database = Context().Database();
    for (int board = 0; board < kBoards; ++board) {
        std::uint32_t hideoutId = kNoId;
        // Without a database, or without hideout data at that board index, the entry carries kNoId
        // as its town.
        if (database == nullptr || database->GetHideoutDataAt(board, &hideoutId) == nullptr) hideoutId = kNoId;
        const QuestBoardRecord record(slot, board);
        for (int pair = 0; pair < kBoardSlots; ++pair) {
            if (record.IsEmpty(pair) || !record.IsAccepted(pair)) continue;
            entries_.push_back({record.Id(pair), record.Value(pair), hideoutId, board, pair});
        }
    }
    list_.count = static_cast<std::int32_t>(entries_.size());
    // A rebuild always puts the focus back on the list and shows the list from its start.
    focus_ = kFocusList;
    list_.ShowFromStart(*window_.ListBar());
    window_.DetailBar()->SetDrawWhenEmpty(!entries_.empty());
    Refresh();
}

void GAME_CUICurrentQuest::Refresh()
{
    // The selection is cleared before the detail is drawn again. A retire is then possible only
    // after ShowDetail has found quest data for the entry under the cursor.
    selectedQuest_ = kNoId;
    selectedEntry_ = -1;
    window_.ListBar()->SetValue(list_.top);
    window_.ClearRows();
    for (int r = 0; r < UIQuestWindow::kRows; ++r) {
        const std::int32_t index = list_.top + r;
        // The rows are filled from the list's top, up to kRows, and stop early at the list's end.
        if (index >= list_.count) break;
        const CurrentQuestEntry& entry = entries_[static_cast<std::size_t>(index)];
        // The third argument tells the row whether the database knows the quest.
        window_.ShowRow(r, UITagName(entry.questId), FindUIQuestData(Context().Database(), entry.questId) != nullptr);
    }
    detailScroll_ = 0;
    window_.DetailBar()->SetValue(0);
    ShowDetail(0);
}

void GAME_CUICurrentQuest::ShowDetail(std::int32_t scroll)
{
    bool canRetire = false;
    if (entries_.empty()) {
        window_.ShowEmpty("CURRENT_QUEST_UI_NO_ACCEPT");
    } else {
        const std::int32_t index = list_.Index();
        const CurrentQuestEntry& entry = entries_[static_cast<std::size_t>(index)];
        const QuestData* quest = FindUIQuestData(Context().Database(), entry.questId);
        window_.ShowDetail({.questId = entry.questId, .quest = quest, .daysLeft = entry.daysLeft,
                            .limitLine = UIQuestLimitLine::kLimitLeft, .showTown = true, .townId = entry.hideoutId},
                           scroll);
        // An entry whose quest data is missing still shows its detail, but it stays unselected and
        // cannot be retired.
        if (quest != nullptr) {
            selectedQuest_ = entry.questId;
            selectedEntry_ = index;
            canRetire = true;
        }
    }
    EnableUIButton(retire_.button, canRetire, retire_.caption);
}

void GAME_CUICurrentQuest::EveryFrame()
{
    window_.GiveWheelToHoveredBar();
    window_.PlaceCursor(focus_ == kFocusList, list_.cursor, entries_.empty());
}

void GAME_CUICurrentQuest::UpdateMain(bool input)
{
    // pages_.Advance hands a page that has been gone to over to EnterPage. The switch below then
    // runs the current page.
    pages_.Advance([this](Page page) { EnterPage(page); });
    switch (pages_.Current()) {
    case kBrowse: Browse(input); break;
    case kAskRetire: {
        // While the question or notice is up, the widgets get no input.
        Root()->UpdateTree(false);
        if (FollowDialogAnswer(pages_, kRetired, kBrowse)) {
            NoticeInDialog(kSlotCurrentQuest, {.text = UIQuestMessage("QUESTBOARD_RETIRE_FINISHED", selectedQuest_, kUIQuestNoticeLimit)});
        }
        break;
    }
    case kRetired:
        Root()->UpdateTree(false);
        // The list is rebuilt only once the notice is gone. That drops the retired quest and moves
        // the cursor back to the list's start.
        if (IsDialogShown()) break;
        BuildList();
        pages_.Go(kBrowse);
        break;
    }
}

void GAME_CUICurrentQuest::EnterPage(Page page)
{
    switch (page) {
    case kBrowse: break;
    case kAskRetire:
        // If nothing is selected, the question is never asked, and the screen stays on browsing.
        if (selectedEntry_ < 0) {
            pages_.Reset(kBrowse);
            return;
        }
        AskInDialog(kSlotCurrentQuest,
                    {.text = UIQuestMessage("QUESTBOARD_RETIRE_YESNO", selectedQuest_, kUIQuestQuestionLimit), .focusOnYes = true});
        break;
    case kRetired: {
        PlayUISE(kSeUIQuestRetired);
        // selectedEntry_ indexes entries_ as it was when the question was asked. The list must not
        // be rebuilt between the ask and this retire.
        const CurrentQuestEntry& entry = entries_[static_cast<std::size_t>(selectedEntry_)];
        RetireQuest(GetWorkingSlot(), entry.board, entry.slot);
        break;
    }
    }
}

void GAME_CUICurrentQuest::OnRetire()
{
    // A retire can start only from browsing, and only with a quest whose data was found.
    if (selectedQuest_ == kNoId || selectedEntry_ < 0 || !pages_.Is(kBrowse)) return;
    pages_.Go(kAskRetire);
}

void GAME_CUICurrentQuest::Browse(bool input)
{
    // The tree gets input only when no widget is busy or decided. Its result gates the clicks and
    // keys below, but not the bars.
    const bool free = Root()->UpdateTree(input && !AnyWidgetBusyOrDecided());
    // The wheel or a drag on a bar.
    if (window_.FollowListBar(list_)) {
        Refresh();
        return;
    }
    if (window_.FollowDetailBar(detailScroll_)) ShowDetail(detailScroll_);
    if (!free || entries_.empty()) return;

    // The count passed is the number of entries from the top, so rows past the list's end cannot
    // be clicked.
    const int clicked = window_.ClickedRow(list_.count - list_.top);
    if (clicked >= 0) {
        // The row takes the cursor (with the sound when it moves) and its detail starts again from its
        // top, also for the row that held it; the focus stays where it stood.
        list_.Click(clicked);
        Refresh();
        return;
    }
    // WalkFocusByKeys moves the focus between list and detail and scrolls the detail. When it
    // acts, the list keys are skipped this frame.
    if (window_.WalkFocusByKeys(focus_, detailScroll_, [this] { ShowDetail(detailScroll_); })) return;
    // A list of one has nowhere to go: no sound either.
    if (list_.count <= 1 || list_.StepByKeys() == 0) return;
    // The list bar follows the key move, and then the rows and the detail are redrawn.
    list_.Show(*window_.ListBar());
    Refresh();
}
