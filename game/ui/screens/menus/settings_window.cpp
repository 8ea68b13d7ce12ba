// The window the options and binding screens share: nine visible rows over a scroll bar, three buttons, and the save, leave and default questions around a working copy.
#include "game/ui/screens/menus/settings_window.h"

#include <algorithm>
#include <string>

#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/player/player_data.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/room_window.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/system_save_wait.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/widget_builders.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"
#include "game/ui/kit/widgets/ui_icon_object.h"
#include "game/ui/kit/widgets/ui_label_object.h"
#include "game/ui/kit/widgets/ui_null_object.h"
#include "game/ui/kit/widgets/ui_scroll_bar_object.h"

namespace {

// Base for the settings screens: the constructor ties the list view to the layout and to SkipsRow,
// BuildWindow creates every widget once in draw order, OnEnterState resets the cursor and the
// working copy on opening, EveryFrame places the list, rows and cursor, and UpdateMain steps a
// page machine whose pages are set up in EnterPage. The cursor is on a row while button_ is
// negative, with list_ holding the row, and otherwise on the bottom button whose index is button_.
// Edits go to work_, a copy of the settings block at layout.blockOffset; only the saving page
// stores it, puts it in force through the subclass and starts the system save.
constexpr std::int32_t kPressFrames = 5;
constexpr const char* kButtonKeys[GAME_CUISettingsWindow::kButtonCount] = {"OPTION_SAVE", "OPTION_NOSAVE_RETURN",
                                                                          "OPTION_SET_DEFAULT"};
// Indexed by the Button enum, like kButtonKeys: save plays the decide sound, leave and defaults
// the cancel sound.
constexpr std::int32_t kButtonSounds[GAME_CUISettingsWindow::kButtonCount] = {kSeUIDecide, kSeUICancel, kSeUICancel};
constexpr float kButtonLeft = 136.0f;
// Button b sits at x = 136 + 126 b, all at y 260: save at 136, leave at 262, defaults at 388.
constexpr float kButtonStep = 126.0f;
constexpr float kButtonTop = 260.0f;
constexpr float kListX = 127.0f;
constexpr float kListY = 90.0f;

UIDialogText Question(const char* key) { return {.text = GetMessageTextExpanded(key)}; }

}  // namespace

GAME_CUISettingsWindow::GAME_CUISettingsWindow(const UIScreenContext& context, const Layout& layout)
    : GAME_CUIScreen(UIScreenSetup{.dialog = UIDialogOnClose::kClose}, &context), layout_(layout), work_(layout.blockOffset)
{
    list_.count = layout_.rowCount;
    list_.visible = kVisibleRows;
    // The lambda defers the virtual SkipsRow call until the list asks, so it reaches the subclass
    // override, which a direct call during construction would not.
    list_.skips = [this](std::int32_t row) { return SkipsRow(row); };
}

// Buttons number after the rows: with 12 rows, the leave button (1) gives 13.
int GAME_CUISettingsWindow::Cursor() const { return button_ >= 0 ? layout_.rowCount + button_ : list_.Index(); }

void GAME_CUISettingsWindow::BuildWindow()
{
    AddWidget(MakeUICategorySwitch(1));
    BuildFrame();
    BuildButtons();
    listNode_ = MakeUIGroupUnder(Root(), kListX, kListY);
    AddWidget(listNode_);
    // Every row is laid out under the list node at r line steps, not only the nine visible ones;
    // scrolling moves the node, not the rows.
    for (int r = 0; r < layout_.rowCount; ++r) BuildRowPictures(listNode_, r, kUILineStep * static_cast<float>(r));
    cursorNode_ = MakeUIGroupUnder(Root(), 107.0f, 89.0f);
    AddWidget(cursorNode_);
    blink_.arrow = MakeUIPictureUnder(cursorNode_, "ui_cursor_common_r90", 0.0f, 0.0f);
    AddWidget(blink_.arrow);
    highlight_ = MakeUIPictureUnder(Root(), "ui_option_select_highlight", 124.0f, 88.0f);
    AddWidget(highlight_);

    // All row pictures were added above and all texts come after this switch, so every text draws
    // over every picture.
    AddWidget(MakeUICategorySwitch(0, true));
    AddWidget(MakeUILabel(Root(), layout_.titleKey, 103.0f, 60.0f));
    for (int r = 0; r < layout_.rowCount; ++r) BuildRowTexts(listNode_, r, kUILineStep * static_cast<float>(r));
    for (int b = 0; b < kButtonCount; ++b) {
        AddWidget(MakeUILabel(buttons_[static_cast<std::size_t>(b)], kButtonKeys[b], 0.0f, 0.0f, 0.5f, 0.5f));
    }
    AddWidget(MakeUICategorySwitch(1, true));
    AddWidget(MakeUIDrawHook([] { DrawDialogIfShown(); }));
    AddWidget(MakeUICategorySwitch(1, true));
    AddWidget(MakeUIPictureUnder(Root(), "ui_windowbase_scan_title", 95.0f, 57.0f));
    AddWidget(MakeUIPictureUnder(Root(), "ui_windowbase_scan_main", 95.0f, 86.0f));
    AddWidget(MakeUICategorySwitch(2, true));
}

void GAME_CUISettingsWindow::BuildFrame()
{
    GAME_CUINullObject* root = Root();
    AddWidget(MakeUIRoomWindowUnder(root));
    AddWidget(MakeUIPictureUnder(root, "ui_windowbase_bg", 95.0f, 57.0f));
    UIButtonSpec close{.sprite = "ui_closebutton",
                       .pressedSprite = "ui_closebutton_touch",
                       .sound = kSeUICancel,
                       .action = kActionCancel,
                       .pressedFrames = kPressFrames,
                       .release = [this](GAME_CUIIconObject*) { AskLeave(); }};
    PlaceUIButtonTopLeft(close, 493.0f, 56.0f);
    AddWidget(MakeUIButton(root, close));
    // Eight separators, one between each pair of the nine visible lines, fixed to the window
    // rather than to the scrolling list.
    for (int i = 0; i < kVisibleRows - 1; ++i) {
        AddWidget(MakeUIPictureUnder(root, "ui_separator_big", 107.0f, 105.0f + kUILineStep * static_cast<float>(i)));
    }
    AddWidget(MakeUIPictureUnder(root, "ui_separator_center", 99.0f, 251.0f));
    scrollBar_ = MakeUIScrollBar(root, 531.0f, 89.0f, 8.0f, 160.0f);
    AddWidget(scrollBar_);
}

void GAME_CUISettingsWindow::BuildButtons()
{
    for (int b = 0; b < kButtonCount; ++b) {
        // These specs set no action, unlike the close button, so keys reach them only through
        // Decide, which calls Press on the cursor's button.
        UIButtonSpec spec{.sprite = "ui_enterbutton8",
                          .pressedSprite = "ui_enterbutton8_touch",
                          .sound = kButtonSounds[b],
                          .pressedFrames = kPressFrames};
        switch (b) {
        case kButtonSave: spec.release = [this](GAME_CUIIconObject*) { pages_.Go(Page::kSaveQuestion); }; break;
        case kButtonLeave: spec.release = [this](GAME_CUIIconObject*) { AskLeave(); }; break;
        default: spec.release = [this](GAME_CUIIconObject*) { pages_.Go(Page::kDefaultQuestion); }; break;
        }
        PlaceUIButtonTopLeft(spec, kButtonLeft + kButtonStep * static_cast<float>(b), kButtonTop);
        buttons_[static_cast<std::size_t>(b)] = MakeUIButton(Root(), spec);
        AddWidget(buttons_[static_cast<std::size_t>(b)]);
    }
}

// Shared by the close button and the leave button: when the copy matches the stored block the
// screen closes at once, otherwise the leave question comes first.
void GAME_CUISettingsWindow::AskLeave()
{
    if (work_.DiffersFromStored()) {
        pages_.Go(Page::kLeaveQuestion);
        return;
    }
    SetOpen(false);
    OpenNextScreen();
}

void GAME_CUISettingsWindow::OnEnterState(UIScreenState state)
{
    if (state != kOpening) return;
    list_.top = 0;
    list_.cursor = 0;
    // With keepsButtonOnOpen a button chosen before stays chosen, while the list still restarts at
    // its first row.
    if (!layout_.keepsButtonOnOpen) button_ = -1;
    ShowAllWidgets();
    // The stored block is loaded before LoadWidgets, so the widgets show it rather than leftover
    // edits.
    if (ReloadsOnOpen()) work_.Load();
    LoadWidgets();
    pages_.Reset(Page::kBrowse);
    // Run once here so rows, scroll bar and cursor are placed before the first frame draws.
    EveryFrame();
}

void GAME_CUISettingsWindow::EveryFrame()
{
    // The screen closes itself when the game-over slot opens while it is opening or in its main
    // state.
    if ((State() == kOpening || State() == kMain) && Context().ui.IsOpen(kSlotGameOver)) SetOpen(false);
    list_.Show(*scrollBar_);
    // With top = 3 the node sits three line steps above kListY, so row 3 appears on the first
    // visible line.
    const vesk::math::Vec2 listAt{kListX, kListY - kUILineStep * static_cast<float>(list_.top)};
    listNode_->SetPosition(&listAt);
    for (int r = 0; r < layout_.rowCount; ++r) RefreshRow(r, RowShown(r));
    RefreshRows();
    PlaceCursor();
}

void GAME_CUISettingsWindow::PlaceCursor()
{
    blink_.Step({0.0f, 0.0f});
    if (OnRow()) {
        // list_.cursor is the visible line (0 to 8), not the row index, since the cursor node does
        // not move with the list.
        const float row = kUILineStep * static_cast<float>(list_.cursor);
        const vesk::math::Vec2 cursorAt{107.0f, 89.0f + row};
        const vesk::math::Vec2 highlightAt{124.0f, 88.0f + row};
        cursorNode_->SetPosition(&cursorAt);
        highlight_->SetPosition(&highlightAt);
        highlight_->SetColor(kUIWhite);
    } else {
        // On a button the arrow sits at x = 118 + 126 b, 18 units left of that button's left edge,
        // and the row highlight is hidden.
        const vesk::math::Vec2 cursorAt{118.0f + kButtonStep * static_cast<float>(button_), 266.0f};
        cursorNode_->SetPosition(&cursorAt);
        highlight_->SetColor(kUIHidden);
    }
}

void GAME_CUISettingsWindow::SelectRow(int row)
{
    button_ = -1;
    list_.Select(row);
}

void GAME_CUISettingsWindow::UpdateMain(bool input)
{
    // Input is withheld while any widget is busy or has decided.
    if (AnyWidgetBusyOrDecided()) input = false;
    // EnterPage runs through Advance before the switch below, so a page's dialog or save starts
    // before its first step.
    pages_.Advance([this](Page page) { EnterPage(page); });
    const bool browsing = pages_.Is(Page::kBrowse);
    BeforeTree();
    // Widgets take input only on the browse page; AfterTree can still withhold the row input.
    bool free = Root()->UpdateTree(browsing && input);
    free = AfterTree(free);
    if (list_.Follow(*scrollBar_) && !layout_.barScrollsSilently) {
        // No scroll sound while up or down is held, as StepCursor plays its own cursor sound for
        // key moves.
        if (!IsUIMenuSlot(GAME_CInputMap::kModeHeld, kUIMenuUp) && !IsUIMenuSlot(GAME_CInputMap::kModeHeld, kUIMenuDown)) {
            PlayUISE(kSeUICursor);
        }
    }
    switch (pages_.Current()) {
    case Page::kBrowse:
        if (free && browsing) RowInput();
        break;
    case Page::kOwn: UpdateOwnPage(); break;
    case Page::kSaving: UpdateSaving(); break;
    case Page::kSaveQuestion:
    // The save question and the retry question share one rule: yes goes to saving, no back to
    // browsing.
    case Page::kSaveRetry: FollowDialogAnswer(pages_, Page::kSaving, Page::kBrowse); break;
    case Page::kDefaultQuestion: FollowDialogAnswer(pages_, Page::kDefaultsNotice, Page::kBrowse); break;
    case Page::kLeaveQuestion: {
        const UIDialogAnswer answer = PollDialog();
        // Yes closes the dialog and the screen, opens the next screen, then undoes unsaved edits;
        // no, or a dialog that went away, returns to browsing.
        if (answer == UIDialogAnswer::kYes) {
            CloseDialog();
            SetOpen(false);
            OpenNextScreen();
            UndoUnsaved();
        } else if (answer == UIDialogAnswer::kNo || answer == UIDialogAnswer::kGone) {
            pages_.Go(Page::kBrowse);
        }
        break;
    }
    case Page::kSaveFinished:
    case Page::kDefaultsNotice:
        if (PollDialog() == UIDialogAnswer::kGone) pages_.Go(Page::kBrowse);
        break;
    }
    AfterPage();
}

void GAME_CUISettingsWindow::EnterPage(Page page)
{
    const auto slot = static_cast<std::uint32_t>(layout_.slot);
    switch (page) {
    case Page::kBrowse: break;
    case Page::kOwn: EnterOwnPage(); break;
    case Page::kSaveQuestion: AskInDialog(slot, Question("OPTION_SAVE_YESNO")); break;
    case Page::kSaving:
        BusyInDialog(slot);
        // BeforeStore touches the copy, Store writes it into the stored block, PutStoredInForce
        // applies that block, and only then does StartSystemSave write the record.
        dots_ = 0;
        BeforeStore();
        work_.Store();
        PutStoredInForce();
        StartSystemSave();
        break;
    case Page::kSaveFinished: NoticeInDialog(slot, Question(SaveFinishedKey())); break;
    case Page::kSaveRetry: AskInDialog(slot, Question("PAUSEUI_SAVE_RETRY_YESNO")); break;
    case Page::kLeaveQuestion: AskInDialog(slot, Question("OPTION_NOSAVE_YESNO")); break;
    case Page::kDefaultQuestion: AskInDialog(slot, Question("OPTION_DEFAULT_YESNO")); break;
    case Page::kDefaultsNotice:
        // Only the copy and the widgets change; the stored block keeps its values until a save.
        ResetToDefaults();
        LoadWidgets();
        NoticeInDialog(slot, Question("OPTION_SAVE_FINISHED"));
        break;
    }
}

void GAME_CUISettingsWindow::UpdateSaving()
{
    // dots_ runs 0 to 15 and wraps, fed each frame to the running text.
    dots_ = (dots_ + 1) % 16;
    SetDialogRunningText("PAUSEUI_SAVE_RUNNING", static_cast<std::uint32_t>(dots_));
    const UISystemSaveResult result = PollSystemSave();
    // Waits while the write is pending or the subclass holds the notice back; AfterSaveSettled
    // then runs once, as the page leaves kSaving.
    if (result == UISystemSaveResult::kWaiting || !SaveMayBeTold()) return;
    AfterSaveSettled();
    pages_.Go(result == UISystemSaveResult::kSaved ? Page::kSaveFinished : Page::kSaveRetry);
}

bool GAME_CUISettingsWindow::PointerOnRows()
{
    // Lines that hold a row: 5 rows at top 0 give 5, 12 rows at top 3 give 9.
    const int shown = std::clamp(layout_.rowCount - list_.top, 0, kVisibleRows);
    const int k = ClickedUIListRow({layout_.hitLeft, layout_.hitTop}, shown, {layout_.hitRight - layout_.hitLeft, layout_.hitHeight});
    if (k < 0) return false;
    const int row = list_.top + k;
    // On a row the click goes to the list, and a decided click decides the absolute row; on a
    // button, a click on a row the list does not skip moves the cursor there without deciding. Any
    // hit uses up this frame's row input.
    if (OnRow()) {
        if (list_.Click(k) == UIListClick::kDecided) DecideRow(row);
    } else if (!list_.Skips(row)) {
        PlayUISE(kSeUICursor);
        button_ = -1;
        list_.cursor = k;
    }
    return true;
}

bool GAME_CUISettingsWindow::Decide()
{
    if (OnRow()) return DecideRow(list_.Index());
    buttons_[static_cast<std::size_t>(button_)]->Press();
    return true;
}

void GAME_CUISettingsWindow::RowInput()
{
    if (PointerOnRows()) return;
    const bool decide = IsUIActionTriggered(kActionDecide);
    // A row that does not take DECIDE leaves the directions their frame.
    if (layout_.decidesFirst && decide && Decide()) return;
    // A held up or down ends the input for the frame even when its repeat does not fire, so DECIDE
    // and sideways input wait.
    for (const int direction : {kUIMenuUp, kUIMenuDown}) {
        if (!IsUIMenuSlot(GAME_CInputMap::kModeHeld, direction)) continue;
        if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, direction)) StepCursor(direction == kUIMenuUp ? -1 : 1);
        return;
    }
    if (decide) {
        if (!layout_.decidesFirst) Decide();
        return;
    }
    if (OnRow()) {
        // SideRow runs on every free frame on a row; the row reads left or right itself.
        SideRow(list_.Index());
    } else if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuLeft)) {
        StepButtons(-1);
    } else if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuRight)) {
        StepButtons(1);
    }
}

void GAME_CUISettingsWindow::StepCursor(int direction)
{
    PlayUISE(kSeUICursor);
    const int last = layout_.rowCount - 1;
    if (!OnRow()) {
        // Up from save goes to the last row and down from defaults to the first, closing the ring;
        // otherwise the button index moves by one.
        if (direction < 0 && button_ == kButtonSave) {
            SelectRow(last);
        } else if (direction > 0 && button_ == kButtonDefault) {
            SelectRow(0);
        } else {
            button_ += direction;
        }
        return;
    }
    const int row = list_.Index();
    // Leaving the rows: up from row 0 lands on defaults, down from the last row on save. With 10
    // rows, down from row 9 gives save, then leave, defaults and row 0.
    if ((direction < 0 && row == 0) || (direction > 0 && row == last)) {
        button_ = direction < 0 ? kButtonDefault : kButtonSave;
        return;
    }
    list_.Step(direction);
}

void GAME_CUISettingsWindow::StepButtons(int direction)
{
    PlayUISE(kSeUICursor);
    // Wraps around: left from save gives (0 - 1 + 3) % 3 = 2, defaults.
    button_ = (button_ + direction + kButtonCount) % kButtonCount;
}
