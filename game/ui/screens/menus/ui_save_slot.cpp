// The save-slot screen (slot 45): the ten game slots, saved into from the pause menu and loaded from the title.
#include "game/ui/screens/menus/ui_save_slot.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "framework/app/date_time.h"
#include "framework/text/format_text.h"
#include "framework/text/utf.h"
#include "game/model/session/play_session.h"
#include "game/model/world/game_world.h"
#include "game/services/data/static_database.h"
#include "game/services/data/tag.h"
#include "game/services/input/input_actions.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_manager.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/widget_builders.h"
#include "game/ui/kit/widgets/ui_icon_object.h"
#include "game/ui/kit/widgets/ui_label_object.h"
#include "game/ui/screens/menus/ui_title.h"

using namespace save_layout;

namespace {

// Layout of the list in canvas units: the row buttons share x 191, the autosave card sits alone at
// y 12, and the scrolling rows start from 28 and are stacked 85 apart.
constexpr float kRowX = 191.0f;
constexpr float kFirstRowY = 12.0f;
constexpr float kRowTop = 28.0f;
constexpr float kRowStep = 85.0f;
// Five [x, y] offsets, one per row label and indexed by label number, measured from the top left
// of the row's button. They form three columns on the first line and two more lines under the
// middle column.
constexpr float kLabelPositions[GAME_CUISaveSlot::kLabelCount][2] = {
    {7.0f, 8.0f}, {92.0f, 8.0f}, {177.0f, 8.0f}, {92.0f, 26.0f}, {92.0f, 44.0f}};
constexpr float kCursorX = 164.0f;
constexpr float kMarkerX = 401.0f;
constexpr float kUpMarkerY = 96.0f;
constexpr float kDownMarkerY = 352.0f;
constexpr std::int32_t kButtonDelay = 5;
constexpr std::size_t kLabelChars = 127;
constexpr char16_t kIdeographicSpace = u'\u3000';

// Row 0 is the autosave card. Every other row is placed by the step, so row 1 lands at 28 + 85 =
// 113 and row 2 at 198. That leaves the gap where the separator at y 92 is drawn.
float RowY(int row) { return row == 0 ? kFirstRowY : kRowTop + kRowStep * static_cast<float>(row); }

// Text of 127 UTF-16 units or fewer comes back unchanged. Longer text is cut to its first 127
// units before it goes to a label.
std::u16string Truncated(std::u16string text)
{
    text.resize(std::min(text.size(), kLabelChars));
    return text;
}

// The hidden and shown positions are the same, so the button never slides. When a sprite name is
// given and found, the sprite's size replaces the width and height passed in. A null name, as for
// the back area, keeps the passed size, and so does a name that is not found.
GAME_CUIIconObject* MakeButton(GAME_CUIObjectBase* parent, const char* sprite, float x, float y, float width, float height,
                              UIIconCallback callback)
{
    UIIconObjectDesc desc;
    InitUIIconObjectDesc(&desc);
    desc.hiddenX = desc.shownX = x;
    desc.hiddenY = desc.shownY = y;
    desc.normalSprite = sprite != nullptr ? FindUISprite(sprite) : kNoSprite;
    if (sprite != nullptr && desc.normalSprite != kNoSprite) {
        const vesk::math::Vec2 size = UISpriteSize(desc.normalSprite);
        width = size.x;
        height = size.y;
    }
    SetUIIconObjectDescSize(&desc, width, height);
    desc.releaseCallback = std::move(callback);
    desc.pressedFrames = kButtonDelay;
    auto* button = new GAME_CUIIconObject(&desc);
    button->SetParent(parent);
    return button;
}

}  // namespace

// Both title pictures are looked up once, so that SetUpList can swap between them each time the
// screen opens in save or load mode.
GAME_CUISaveSlot::GAME_CUISaveSlot(const UIScreenContext& context)
    : GAME_CUIScreen(UIScreenSetup{.dialog = UIDialogOnClose::kClose}, &context)
{
    saveSprite_ = FindUISprite("ui_bigtext_save");
    loadSprite_ = FindUISprite("ui_bigtext_load");
    BuildWidgets();
}

// Widgets are added in drawing order, and the order also decides which of them takes a press. Each
// row adds its button, then the highlight, the two end caps and the five labels, all parented to
// the button so they move with it.
void GAME_CUISaveSlot::BuildWidgets()
{
    GAME_CUINullObject* root = Root();
    bigTitle_ = MakeUIPictureUnder(root, "ui_bigtext_save", 27.0f, 12.0f);
    AddWidget(bigTitle_);
    for (int r = 0; r < kVisibleRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.button = MakeButton(root, "ui_saveload_window_bg", kRowX, RowY(r), 0.0f, 0.0f,
                                [this, r](GAME_CUIIconObject*) {
                                    if (pages_.Is(kList)) clickedRow_ = r;
                                });
        AddWidget(row.button);
        row.highlight = MakeUIPictureUnder(row.button, "ui_saveload_window_bg_selected", 0.0f, 0.0f);
        AddWidget(row.highlight);
        AddWidget(MakeUIPictureUnder(row.button, "ui_saveload_window_left", 0.0f, 0.0f));
        // The right cap is placed at the button's right edge, and the pivot (1, 0) anchors it by
        // its own right edge so that it lines up inside the card.
        GAME_CUINullObject* right = MakeUIPictureUnder(row.button, "ui_saveload_window_right", row.button->GetSize()->x, 0.0f);
        const vesk::math::Vec2 pivot{1.0f, 0.0f};
        right->SetPivot(&pivot);
        AddWidget(right);
        for (int l = 0; l < kLabelCount; ++l) {
            GAME_CUILabelObject* label = MakeUILabel(row.button, "", kLabelPositions[l][0], kLabelPositions[l][1]);
            label->SetTextW(u"");
            row.labels[static_cast<std::size_t>(l)] = label;
            AddWidget(label);
        }
    }
    // The autosave's card reaches down to the separator, which is drawn over its edge.
    AddWidget(MakeUIPictureUnder(root, "ui_saveload_separator", 6.0f, 92.0f));
    // The buttons act only while the list is up.
    GAME_CUIIconObject* scrollUp = MakeButton(root, "ui_saveload_up_marker", kMarkerX, kUpMarkerY, 0.0f, 0.0f, [this](GAME_CUIIconObject*) {
        if (pages_.Is(kList)) scrollUpRequest_ = 1;
    });
    GAME_CUIIconObject* scrollDown = MakeButton(root, "ui_saveload_down_marker", kMarkerX, kDownMarkerY, 0.0f, 0.0f, [this](GAME_CUIIconObject*) {
        if (pages_.Is(kList)) scrollDownRequest_ = 1;
    });
    // The area around the window comes after the rows and markers, so that they take a press first.
    GAME_CUIIconObject* backArea = MakeButton(root, nullptr, 0.0f, 0.0f, kCanvasWidth, kCanvasHeight, [this](GAME_CUIIconObject*) {
        if (pages_.Is(kList)) SetOpen(false);
    });
    for (GAME_CUIIconObject* button : {scrollUp, scrollDown, backArea}) AddWidget(button);
    titleLabel_ = MakeUILabel(root, "", 27.0f, 64.0f);
    AddWidget(titleLabel_);
    cursor_.arrow = MakeUIPictureUnder(root, "ui_cursor_common_r90", kCursorX, 0.0f);
    AddWidget(cursor_.arrow);
}

// In save mode list index 0 is slot 1, so the autosave slot 0 can never be chosen as a save
// target. In load mode the index is the slot itself.
int GAME_CUISaveSlot::SelectedSlot() const
{
    // Saving lists no autosave: its list starts at slot 1.
    return loadMode != 0 ? list_.Index() : list_.Index() + 1;
}

// Only the alpha byte is checked. WriteRow sets the highlight to kUIWhite or kUIHidden, so this
// tells which of the two it was given last.
bool GAME_CUISaveSlot::IsRowHighlighted(int row) const
{
    return (rows_[static_cast<std::size_t>(row)].highlight->Color() >> 24) == 0xFF;
}

std::u16string GAME_CUISaveSlot::RowText(int row, RowLabel label) const
{
    return std::u16string(rows_[static_cast<std::size_t>(row)].labels[static_cast<std::size_t>(label)]->Literal());
}

// Closing clears loadMode, so the next opening lists save slots unless loadMode is set again
// before the screen opens. Opening clears every pending request and counter before SetUpList reads
// loadMode.
void GAME_CUISaveSlot::OnEnterState(UIScreenState state)
{
    if (state == kClosed) {
        loadMode = 0;
        return;
    }
    if (state != kOpening) return;
    ShowAllWidgets();
    pages_.Reset(kList);
    TakeSnapshot();
    scrollUpRequest_ = 0;
    scrollDownRequest_ = 0;
    decideRequest_ = 0;
    clickedRow_ = -1;
    saveOwed_ = false;
    dimCounter_ = 0;
    SetUpList();
}

// Each slot image is copied into one buffer so that the rows read a fixed copy while the list is
// up. The snapshot is taken again after a save ends or a retry is turned down, which lets the new
// save show.
void GAME_CUISaveSlot::TakeSnapshot()
{
    SaveAreas& areas = GetSaveAreas();
    snapshot_.resize(kSlotCount * kSlotSize);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto image = areas.ImageSlot(slot);
        std::memcpy(snapshot_.data() + static_cast<std::size_t>(slot) * kSlotSize, image.data(), kSlotSize);
    }
}

// Out-of-range slots, or a snapshot that was never taken, give an empty summary instead of reading
// past the buffer.
working_slot::SlotSummary GAME_CUISaveSlot::SnapshotSummary(int slot) const
{
    if (slot < 0 || slot >= kSlotCount || snapshot_.size() < kSlotCount * kSlotSize) return {};
    return working_slot::ReadSlotSummary(std::span<const std::uint8_t>(snapshot_).subspan(static_cast<std::size_t>(slot) * kSlotSize, kSlotSize));
}

std::uint32_t GAME_CUISaveSlot::SnapshotPlayTime(int slot) const { return SnapshotSummary(slot).playSeconds; }

// In load mode the list shows every row and pins one, the autosave card, above the rows that
// scroll. In save mode there is one row fewer and nothing is pinned. The selection is the inverse
// of SelectedSlot: a current slot of 3 selects index 3 when loading and index 2 when saving.
void GAME_CUISaveSlot::SetUpList()
{
    // Loading lists the automatic save first, standing still above the slots that scroll.
    const std::int32_t shown = loadMode != 0 ? kVisibleRows : kVisibleRows - 1;
    list_ = {.count = shown + kMaxScrollTop, .visible = shown, .wrap = UIListWrap::kTwoPart, .pinned = loadMode != 0 ? 1 : 0, .quietClicks = true};
    bigTitle_->SetSprite(loadMode != 0 ? loadSprite_ : saveSprite_);
    titleLabel_->SetTextA(loadMode != 0 ? "ADD_TEXT_UI_SAVELOAD_LOAD_TITLE" : "ADD_TEXT_UI_SAVELOAD_SAVE_TITLE");
    // The cursor starts on the slot last saved into or loaded from.
    const auto current = static_cast<std::int32_t>(GetSaveManager()->currentSlot);
    list_.Select(loadMode != 0 ? current : current - 1);
    PlaceCursor();
    WriteRows();
}

// Input is dropped while any widget is busy or already decided. The widget tree is updated before
// the page logic, so a button callback's request is read by UpdateList in the same frame. Any page
// newly reached is handed to EnterSubState before the switch runs.
void GAME_CUISaveSlot::UpdateMain(bool input)
{
    if (AnyWidgetBusyOrDecided()) input = false;
    Root()->UpdateTree(input);
    cursor_.Tick();
    pages_.Advance([this](SubState page) { EnterSubState(page); });
    // Only the states that wait on the dialog poll it: a poll closes a dialog answered no.
    const SubState page = pages_.Current();
    const bool waits = page == kSaveDone || page == kLoadDone || page == kSaveRetryQuestion;
    const UIDialogAnswer answer = waits ? PollDialog() : UIDialogAnswer::kNone;
    switch (page) {
    case kList: UpdateList(input); break;
    case kSaveQuestion:
    // A yes moves on to saving or to the confirmed load. Any other answer returns to the list.
    case kLoadQuestion: FollowDialogAnswer(pages_, page == kSaveQuestion ? kSaving : kLoadConfirmed, kList); break;
    case kSaving: UpdateSaving(); break;
    case kSaveDone:
        // Once the notice is gone, the snapshot is taken again so that the saved slot's new
        // summary shows in the list.
        if (answer == UIDialogAnswer::kGone) {
            TakeSnapshot();
            pages_.Go(kList);
        }
        break;
    // The busy dialog opened on entering kLoadConfirmed is followed at once by the finished
    // notice.
    case kLoadConfirmed: pages_.Go(kLoadDone); break;
    case kLoadDone:
        if (answer == UIDialogAnswer::kGone) {
            // The title is asked to continue only after this screen has closed, and only if a
            // title screen exists.
            SetOpen(false);
            if (auto* title = Context().ui.Get<GAME_CUITitle>()) title->StartContinue();
        }
        break;
    // The preview runs in three steps. The dim rises one step a frame until it reaches
    // kFadeFrames, the session is swapped while the screen is fully dark, and the waiting counter
    // reset by ApplyPreview then counts another kFadeFrames frames. Finally the dim falls back to
    // 0.
    case kPreviewFadeOut:
        if (++dimCounter_ > kFadeFrames - 1) pages_.Go(kPreviewApply);
        break;
    case kPreviewApply:
        if (++waitCounter_ > kFadeFrames - 1) pages_.Go(kPreviewFadeIn);
        break;
    case kPreviewFadeIn:
        if (--dimCounter_ < 1) pages_.Go(kList);
        break;
    // Answering no, or the dialog going away, gives up on the save and refreshes the list.
    // Answering yes enters kSaving again, which runs StartSave again.
    case kSaveRetryQuestion:
        if (answer == UIDialogAnswer::kNo || answer == UIDialogAnswer::kGone) {
            TakeSnapshot();
            pages_.Go(kList);
        } else if (answer == UIDialogAnswer::kYes) {
            pages_.Go(kSaving);
        }
        break;
    }
}

// Every dialog is opened for the pause slot. Questions built by ask carry the are-you-sure flag,
// but the retry question does not.
void GAME_CUISaveSlot::EnterSubState(SubState subState)
{
    const auto ask = [](const char* key) {
        AskInDialog(kSlotPause, {.text = GetMessageTextExpanded(key), .areYouSure = true});
    };
    const auto tell = [](const char* key) { NoticeInDialog(kSlotPause, {.text = GetMessageTextExpanded(key)}); };
    switch (subState) {
    // Returning to the list clears the dim, so Draw no longer darkens the view.
    case kList: dimCounter_ = 0; break;
    case kSaveQuestion: ask("PAUSEUI_SAVE_YESNO"); break;
    case kSaving: StartSave(); break;
    case kSaveDone: tell("PAUSEUI_SAVE_FINISHED"); break;
    case kLoadQuestion: ask("ADD_TEXT_UI_SAVELOAD_LOAD_YESNO"); break;
    case kLoadConfirmed: BusyInDialog(kSlotPause); break;
    case kLoadDone: tell("ADD_TEXT_UI_SAVELOAD_LOAD_FINISHED"); break;
    case kPreviewApply: ApplyPreview(); break;
    case kSaveRetryQuestion: AskInDialog(kSlotPause, {.text = GetMessageTextExpanded("PAUSEUI_SAVE_RETRY_YESNO")}); break;
    default: break;
    }
}

// Nothing is handled on a frame without input, so clicks and scroll requests wait for the next
// frame that has input. Cancel is checked before decide, and decide before scrolling. In load
// mode, deciding on an empty slot plays the sound but changes no page.
void GAME_CUISaveSlot::UpdateList(bool input)
{
    if (!input) return;
    PlaceCursor();
    WriteRows();
    if (IsUIActionTriggered(kActionCancel)) {
        PlayUISE(kSeUICancel);
        SetOpen(false);
        return;
    }
    if (IsUIActionTriggered(kActionDecide) || decideRequest_ != 0) {
        decideRequest_ = 0;
        PlayUISE(kSeUIDecide);
        if (loadMode == 0) {
            pages_.Go(kSaveQuestion);
        } else if (SnapshotPlayTime(SelectedSlot()) != 0) {
            pages_.Go(kLoadQuestion);
        }
        return;
    }
    const std::int32_t wheel = UIWheelSteps();
    // Up, from the up button or a positive wheel step, gives -1. Down gives 1. When both are asked
    // for in the same frame, up wins.
    const std::int32_t asked = scrollUpRequest_ != 0 || wheel > 0 ? -1 : (scrollDownRequest_ != 0 || wheel < 0 ? 1 : 0);
    scrollUpRequest_ = 0;
    scrollDownRequest_ = 0;
    // A clicked row is acted on only when the keys or wheel did not move the cursor this frame.
    // The click is cleared either way.
    if (list_.StepByKeys(asked) != 0) {
        FollowCursor();
    } else if (clickedRow_ >= 0) {
        ClickRow(clickedRow_);
    }
    clickedRow_ = -1;
}

// The page change takes effect on a later frame, while the cursor and rows are redrawn now.
// Landing on an empty slot, or moving while saving, starts no preview.
void GAME_CUISaveSlot::FollowCursor()
{
    // Loading shows a saved slot the cursor comes onto as the running game.
    if (loadMode != 0 && SnapshotPlayTime(SelectedSlot()) != 0) pages_.Go(kPreviewFadeOut);
    PlaceCursor();
    WriteRows();
}

// Clicking a row that is already selected does not decide here. It sets decideRequest_, which
// UpdateList reads on the next frame with input, so it follows the same path as the decide key.
void GAME_CUISaveSlot::ClickRow(int row)
{
    // Saving lists no autosave: its list starts at the second row.
    switch (list_.Click(loadMode != 0 ? row : row - 1)) {
    case UIListClick::kNone: break;
    case UIListClick::kMoved: FollowCursor(); break;
    case UIListClick::kDecided:
        decideRequest_ = 1;
        PlaceCursor();
        WriteRows();
        break;
    }
}

// The time is stamped before the request so that the slot being written carries it. The stamp
// holds eight values, year first and day of the week last. When the manager turns the request
// down, the save is owed and UpdateSaving asks again once the manager is idle.
void GAME_CUISaveSlot::StartSave()
{
    BusyInDialog(kSlotPause);
    waitCounter_ = 0;
    vesk::app::DateTime now{};
    vesk::app::GetLocalDateTime(now);
    const std::uint32_t stamp[8] = {now.year, now.month, now.day, now.hour, now.minute, now.second, now.millisecond, now.dayOfWeek};
    working_slot::SetLastSaveTime(stamp);
    saveOwed_ = !GetSaveManager()->RequestSaveSlot(static_cast<std::uint32_t>(SelectedSlot()));
    PostSavingNotice();
}

// waitCounter_ cycles from 0 to 15 to animate the running text. The result is judged only after
// the manager is idle and has no save pending.
void GAME_CUISaveSlot::UpdateSaving()
{
    waitCounter_ = (waitCounter_ + 1) % 16;
    SetDialogRunningText("PAUSEUI_SAVE_RUNNING", static_cast<std::uint32_t>(waitCounter_));
    GAME_CSaveManager* saves = GetSaveManager();
    if (!saves->IsIdle() || saves->pendingSave != 0) return;
    // If the repeated request is accepted, saving keeps waiting for it to finish. A second refusal
    // leads straight to the retry question.
    if (saveOwed_) {
        // The machine was busy when the save was asked for: it is asked for now that it is free.
        saveOwed_ = !saves->RequestSaveSlot(static_cast<std::uint32_t>(SelectedSlot()));
        if (!saveOwed_) return;
        saveOwed_ = false;
        pages_.Go(kSaveRetryQuestion);
        return;
    }
    pages_.Go(saves->lastResult == GAME_CSaveManager::kOk ? kSaveDone : kSaveRetryQuestion);
}

// This runs while the screen is fully dark. The chosen slot becomes the current one, its image
// replaces the working slot, and the play session is rebuilt from it with the ship zoomed out.
void GAME_CUISaveSlot::ApplyPreview()
{
    waitCounter_ = 0;
    const int slot = SelectedSlot();
    GetSaveManager()->currentSlot = static_cast<std::uint32_t>(slot);
    SaveAreas& areas = GetSaveAreas();
    const auto image = areas.ImageSlot(slot);
    areas.workingSlot.assign(image.begin(), image.end());
    SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
    GAME_CShip& ship = *Context().world.ship;
    ship.SetZoomedOut(true);
    FinishZoomChange(ship);
}

// The cursor sits 25 units below the top of its row. In load mode cursor 0 is at 37, next to the
// autosave card at 12, and cursor 2 is at 85 × 2 + 53 = 223, next to row 2 at 198. In save mode
// cursor 0 is at 138, next to row 1 at 113.
void GAME_CUISaveSlot::PlaceCursor()
{
    float y = kRowStep * static_cast<float>(list_.cursor) + (loadMode != 0 ? 53.0f : 138.0f);
    if (loadMode != 0 && list_.cursor == 0) y = 37.0f;
    cursor_.Place({kCursorX, y});
}

// Row 0 always shows the autosave slot, in both modes. Row r shows slot top + r, so with the list
// scrolled to a top of 2, row 1 shows slot 3.
void GAME_CUISaveSlot::WriteRows()
{
    for (int r = 0; r < kVisibleRows; ++r) WriteRow(r, r == 0 ? 0 : list_.top + r);
}

void GAME_CUISaveSlot::WriteRow(int r, int slotIndex)
{
    Row& row = rows_[static_cast<std::size_t>(r)];
    // In save mode list index i lies on row i + 1, so the autosave row is never highlighted there.
    const bool highlighted = loadMode != 0 ? list_.cursor == r : list_.cursor == r - 1;
    row.highlight->SetColor(highlighted ? kUIWhite : kUIHidden);
    const auto setText = [&](RowLabel label, std::u16string text) {
        row.labels[static_cast<std::size_t>(label)]->SetTextW(Truncated(std::move(text)).c_str());
    };
    if (slotIndex == 0) {
        setText(kLabelName, GetMessageTextExpanded("ADD_TEXT_UI_SAVELOAD_SLOT_AUTO"));
    } else {
        setText(kLabelName, vesk::text::FormatText(GetMessageTextExpanded("ADD_TEXT_UI_SAVELOAD_SLOT_NUMBER"),
                                                   {UIFullWidthNumber(slotIndex)}));
    }
    const working_slot::SlotSummary summary = SnapshotSummary(slotIndex);
    // A play time of 0 marks an empty slot. Such a slot shows only its name, and its other labels
    // are cleared so that earlier text does not remain.
    if (summary.playSeconds == 0) {
        for (RowLabel label : {kLabelDate, kLabelPlayTime, kLabelLocation, kLabelCrew}) setText(label, u"");
        return;
    }
    const auto& stamp = summary.lastSaveTime;
    setText(kLabelDate, vesk::text::Utf8ToUtf16(std::to_string(stamp[0]) + "/" + std::to_string(stamp[1]) + "/" +
                                                std::to_string(stamp[2])));
    const std::uint32_t seconds = summary.playSeconds;
    std::u16string playTime = GetMessageTextExpanded("ADD_TEXT_UI_SAVELOAD_SLOT_PLAYTIME");
    playTime += kIdeographicSpace;
    // Hours are padded to three digits and minutes to two. For example 3725 seconds gives 3725 /
    // 3600 = 1 and (3725 / 60) % 60 = 2, which shows as 001:02.
    playTime += vesk::text::FormatText(u"%03u:%02u", {seconds / 3600, (seconds / 60) % 60});
    setText(kLabelPlayTime, std::move(playTime));

    std::u16string location;
    const GAME_CStaticDatabase* database = Context().Database();
    const RouteData* route = database != nullptr ? database->FindRouteData(summary.routeId) : nullptr;
    if (route != nullptr) {
        std::uint32_t destination = route->endLocation;
        std::uint32_t origin = route->startLocation;
        // The ends are swapped when the reversed flag and the direction differ. A position
        // strictly inside the route reads as moving toward the destination. A position of 0 or
        // less reads as stopped at the origin, and the full length or more as stopped at the
        // destination. For a route of length 10, position 5 is moving and position 10 is at the
        // destination.
        if (summary.routeReversed != summary.routeDirection) std::swap(destination, origin);
        const std::int32_t position = summary.routePosition;
        if (position > 0 && position < route->length) {
            location = vesk::text::FormatText(GetMessageTextExpanded("ADD_TEXT_UI_SAVELOAD_SLOT_AJITO_MOVE"),
                                              {GetMessageTextExpanded(TagText(destination))});
        } else {
            const std::uint32_t at = position < 1 ? origin : destination;
            location = vesk::text::FormatText(GetMessageTextExpanded("ADD_TEXT_UI_SAVELOAD_SLOT_AJITO_STOP"),
                                              {GetMessageTextExpanded(TagText(at))});
        }
    }
    // If the database or the route is not found, the location label is cleared.
    setText(kLabelLocation, std::move(location));
    const std::int32_t crew = summary.crewCount;
    setText(kLabelCrew, vesk::text::FormatText(GetMessageTextExpanded("ADD_TEXT_UI_SAVELOAD_SLOT_ACTOR"), {UIFullWidthNumber(crew)}));
}

// The black rectangle's alpha is 255 × dimCounter_ / kFadeFrames, so half the fade gives 127. It
// is drawn before the widgets. The dialog comes after a flush so that it lies over them.
void GAME_CUISaveSlot::Draw()
{
    if (State() == kClosed) return;
    if (dimCounter_ > 0) {
        const float dim = std::min(static_cast<float>(dimCounter_) / kFadeFrames, 1.0f);
        DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}, static_cast<std::uint32_t>(255.0f * dim) << 24);
    }
    DrawWidgets(widgets_);
    FlushUISprites();
    DrawDialogIfShown();
    FlushUISprites();
}
