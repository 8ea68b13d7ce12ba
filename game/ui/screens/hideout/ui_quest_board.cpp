// The quest board (slot 9): the offers of the town where the ship stands, their detail, and taking, delivering and giving them up.
#include "game/ui/screens/hideout/ui_quest_board.h"

#include <algorithm>

#include "game/model/quest/quest_rules.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/data/static_database.h"
#include "game/services/data/world_records.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/save/quest_boards.h"
#include "game/services/save/save_image.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/room_window.h"
#include "game/ui/kit/screen_callbacks.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"
#include "game/ui/screens/hideout/hideout_facility.h"

using vesk::math::Vec2;

namespace {

// kSeDelivered plays when the kDelivered page is entered. kAcceptedLimit bounds the
// accept-finished message, both in its dialog and as the notice window's title.
constexpr std::int32_t kSeDelivered = 60;
constexpr std::size_t kAcceptedLimit = 128;
// The title is formatted into 143 characters; its label keeps the first 127 of them.
constexpr std::size_t kTitleLimit = 143;
// The notice window slides down to where the room windows stand.
constexpr TweenPoint kNoticeShown{kUIRoomWindowAt.x, kUIRoomWindowAt.y};
// Hidden, the notice stands a whole canvas height above the top. UpdateNotice counts the notice as
// gone once its tween has finished and its y, cut to a whole number, is at most 1 - kCanvasHeight;
// the hidden y of -kCanvasHeight meets this.
constexpr TweenPoint kNoticeHidden{kUIRoomWindowAt.x, -kCanvasHeight};
// The tint both scan strips of the notice window get.
constexpr std::uint32_t kNoticeStripColor = 0x90FFFFFFu;
// Buttons slide in and out over a few frames; a refresh lets them settle at once, but never for ever.
constexpr int kSettlePasses = 64;

// A quest with a non-empty notice key is told on acceptance in the notice window, not in a
// finished dialog.
bool HasNotice(const QuestData* quest) { return quest != nullptr && !quest->noticeKey.empty(); }

// The shown and enabled states are set separately. The button and its caption share the shown
// flag, and EnableUIButton sets the enabled state of both.
void ShowButton(const UIQuestButton& button, bool shown, bool enabled)
{
    button.button->SetVisible(shown);
    button.caption->SetVisible(shown);
    EnableUIButton(button.button, enabled, button.caption);
}

}  // namespace

// Every offer starts as kNoId, so SelectedOffer gives kNoId before any board is read.
GAME_CUIQuestBoard::GAME_CUIQuestBoard(const UIScreenContext& context)
    : GAME_CUIScreen({.holdsGame = true, .menuStick = true, .dialog = UIDialogOnClose::kClose, .holdStaysWithSlot = kSlotAjitoMenu}, &context)
{
    offers_.fill(kNoId);
    Build();
    BuildNotice();
}

// The notice widgets are kept in their own list and deleted here with the board.
GAME_CUIQuestBoard::~GAME_CUIQuestBoard() { DeleteWidgets(noticeWidgets_); }

void GAME_CUIQuestBoard::Build()
{
    window_.Build(widgets_, Root(),
                  {.owner = this, .close = CloseAndOpenHideoutMenu(this, Context().ui),
                   .buttons = {{"QUESTBOARD_BUTTON_ACCEPT", kActionDecide, 305.0f, [this](GAME_CUIIconObject*) { OnAccept(); }},
                               {"QUESTBOARD_BUTTON_DELIVERY", kActionDecide, 275.0f, [this](GAME_CUIIconObject*) { OnDelivery(); }},
                               {"QUESTBOARD_BUTTON_RETIRE", kActionMenuFunctionB, 305.0f, [this](GAME_CUIIconObject*) { OnRetire(); }}},
                   .sidewaysKeysAlwaysSound = true});
    // The buttons come back in the order given: accept, delivery, retire. Accept and delivery both
    // answer kActionDecide, and ShowButtons never shows the two at once.
    accept_ = window_.Button(0);
    delivery_ = window_.Button(1);
    retire_ = window_.Button(2);
}

void GAME_CUIQuestBoard::BuildNotice()
{
    noticeWidgets_.push_back(MakeUICategorySwitch(1));
    notice_ = MakeUIPicture("ui_windowbase", kNoticeHidden.x, kNoticeHidden.y);
    noticeWidgets_.push_back(notice_);
    const float width = UISpriteSize(notice_->Sprite()).x;
    // Each strip is scaled across to the window's width. A 300-unit window over a 100-unit strip
    // gives a scale of 3, and a strip of width 0 keeps a scale of 1.
    for (const auto& [name, y] : {std::pair{"ui_window_scan_title", 10.0f}, std::pair{"ui_window_scan_main", 34.0f}}) {
        GAME_CUINullObject* strip = MakeUIPictureUnder(notice_, name, 0.0f, y);
        const float stripWidth = UISpriteSize(strip->Sprite()).x;
        const Vec2 stretch{stripWidth > 0.0f ? width / stripWidth : 1.0f, 1.0f};
        strip->SetScale(&stretch);
        strip->SetColor(kNoticeStripColor);
        noticeWidgets_.push_back(strip);
    }
    UIButtonSpec close{.sprite = "ui_closebutton", .pressedSprite = "ui_closebutton_touch", .sound = kSeUICancel,
                       .action = kActionCancel, .release = [this](GAME_CUIIconObject*) { SendNoticeAway(); }};
    PlaceUIButtonTopLeft(close, 278.0f, 20.0f);
    noticeWidgets_.push_back(MakeUIButton(notice_, close));
    noticeWidgets_.push_back(MakeUICategorySwitch(0, true));
    noticeTitle_ = MakeUILabel(notice_, "", 20.0f, 12.0f);
    noticeWidgets_.push_back(noticeTitle_);
    noticeBody_ = MakeUILabel(notice_, "", 20.0f, 38.0f);
    noticeWidgets_.push_back(noticeBody_);
    noticeWidgets_.push_back(MakeUICategorySwitch(2, true));
    // Null entries are dropped, so the loop in OnEnterState can call through each entry.
    std::erase(noticeWidgets_, nullptr);
}

Vec2 GAME_CUIQuestBoard::NoticePosition() const { return *notice_->GetPosition(); }

// The notice leaves from where it stands. Closed again on its way out, it goes on: starting over
// from the shown place would pull it back down, and a cancel pressed on and on would hold it there.
void GAME_CUIQuestBoard::SendNoticeAway()
{
    if (noticeSlide_.to.y == kNoticeHidden.y) return;
    const Vec2 at = NoticePosition();
    noticeSlide_ = {.from = {at.x, at.y}, .to = kNoticeHidden, .duration = kSlideFrames};
}

// On the kAccepted page the title is empty unless the quest has a notice, because EnterPage clears
// it first. So this is true only while a notice is out.
bool GAME_CUIQuestBoard::IsNoticeShown() const { return pages_.Is(kAccepted) && !noticeTitle_->Literal().empty(); }

bool GAME_CUIQuestBoard::IsEnabled(const GAME_CUIIconObject* button) { return button->IsVisible() && !button->IsDisabled(); }

bool GAME_CUIQuestBoard::IsAccepted(int slot) const
{
    // False with no board, with a slot outside 0 to kOfferSlots - 1, or with a slot the saved
    // board does not mark as accepted.
    return board_ >= 0 && slot >= 0 && slot < kOfferSlots && QuestBoardRecord(GetWorkingSlot(), board_).IsAccepted(slot);
}

std::uint32_t GAME_CUIQuestBoard::SelectedOffer() const
{
    const std::int32_t slot = list_.Index();
    return slot >= 0 && slot < kOfferSlots ? offers_[static_cast<std::size_t>(slot)] : kNoId;
}

// Only the first offerSlots_ slots are read; the rest stay kNoId. The count is of non-empty slots:
// with offerSlots_ 4 and slots 0 and 2 filled, it is 2. With no board, every slot stays kNoId and
// the count is 0.
void GAME_CUIQuestBoard::ReadBoard()
{
    offers_.fill(kNoId);
    std::int32_t count = 0;
    if (board_ >= 0) {
        const QuestBoardRecord record(GetWorkingSlot(), board_);
        for (int slot = 0; slot < offerSlots_; ++slot) {
            offers_[static_cast<std::size_t>(slot)] = record.Id(slot);
            if (!record.IsEmpty(slot)) ++count;
        }
    }
    list_.count = count;
}

void GAME_CUIQuestBoard::OnEnterState(UIScreenState state)
{
    switch (state) {
    case kOpening: {
        ShowAllWidgets();
        for (GAME_CUIObjectBase* widget : noticeWidgets_) widget->SetVisible(true);
        window_.Open();
        detailScroll_ = 0;
        selectedQuest_ = kNoId;
        focus_ = kFocusList;
        // The town where the ship stands; a place that is no hideout has no board.
        board_ = -1;
        offerSlots_ = 0;
        const GAME_CStaticDatabase* database = Context().Database();
        const LocationRecord* location = Context().world.travel ? Context().world.travel->GetLocation() : nullptr;
        const HideoutData* hideout = nullptr;
        // FindHideoutDataIndexed writes the hideout's index into board_, which then names its
        // board in the working slot; a hideout not found resets board_ to -1. An offerCount above
        // kOfferSlots is cut to kOfferSlots, and a negative one to 0.
        if (database != nullptr && location != nullptr) hideout = database->FindHideoutDataIndexed(location->hideoutId, &board_);
        if (hideout == nullptr) board_ = -1;
        if (hideout != nullptr && board_ >= 0) offerSlots_ = std::clamp(hideout->offerCount, 0, kOfferSlots);
        ReadBoard();
        // The detail bar is set to draw while empty only when the board has offers. AfterRemoval
        // updates this after a delivery but not after a retire.
        window_.DetailBar()->SetDrawWhenEmpty(list_.count > 0);
        list_.ShowFromStart(*window_.ListBar());
        window_.Title()->SetTextW(UILimitedText(UIHideoutFacilityTitle(Context(), kTypeNameQuestBoard), kTitleLimit).c_str());
        // pages_ restarts on kList, and Refresh then fills the rows, the detail and the buttons
        // from the fresh board.
        pages_.Reset(kList);
        Refresh();
        break;
    }
    case kMain: UIRunArmedRouteLabel(Context(), RouteScreenLabel::kQuestBoard); break;
    default: break;
    }
}

void GAME_CUIQuestBoard::EveryFrame()
{
    window_.GiveWheelToHoveredBar();
    window_.PlaceCursor(focus_ == kFocusList, list_.cursor, list_.count == 0);
}

// Rows are filled from list_.top and stop at kOfferSlots; slots holding kNoId or 0 stay empty. A
// row's mark is bit slot of the board's mask, shown only when the quest's data is found: with mask
// 0b101, the rows for slots 0 and 2 are marked. The detail scroll goes back to 0 on every refresh.
void GAME_CUIQuestBoard::Refresh()
{
    window_.ListBar()->SetValue(list_.top);
    window_.ClearRows();
    const std::uint32_t mask = board_ >= 0 ? QuestBoardRecord(GetWorkingSlot(), board_).Mask() : 0;
    for (int r = 0; r < UIQuestWindow::kRows; ++r) {
        const std::int32_t slot = list_.top + r;
        if (slot >= kOfferSlots) break;
        const std::uint32_t id = offers_[static_cast<std::size_t>(slot)];
        if (id == kNoId || id == 0) continue;
        const bool known = FindUIQuestData(Context().Database(), id) != nullptr;
        window_.ShowRow(r, UITagName(id), known && ((mask >> slot) & 1u) != 0);
    }
    detailScroll_ = 0;
    window_.DetailBar()->SetValue(0);
    ShowDetail();
}

void GAME_CUIQuestBoard::ShowDetail()
{
    // With no offers the empty text shows. ShowButtons with no quest then leaves accept shown but
    // disabled, and hides delivery and retire.
    if (list_.count == 0) {
        window_.ShowEmpty("QUESTBOARD_NOQUEST");
        ShowButtons(kNoId, nullptr, false);
        return;
    }
    const std::uint32_t id = SelectedOffer();
    const QuestData* quest = id != kNoId ? FindUIQuestData(Context().Database(), id) : nullptr;
    const bool accepted = IsAccepted(list_.Index());
    // Days left is read from the board's value for the slot only when the slot is accepted; an
    // open offer passes -1.
    const std::int32_t days = accepted ? QuestBoardRecord(GetWorkingSlot(), board_).Value(list_.Index()) : -1;
    window_.ShowDetail({.questId = id, .quest = quest, .daysLeft = days,
                        .limitLine = accepted ? UIQuestLimitLine::kAccepted : UIQuestLimitLine::kOffer},
                       detailScroll_);
    ShowButtons(id, quest, accepted);
}

void GAME_CUIQuestBoard::ShowButtons(std::uint32_t questId, const QuestData* quest, bool accepted)
{
    // Not accepted: accept is shown, and enabled when the quest's data is found. Accepted:
    // delivery is shown, and enabled when the data is found and IsQuestDeliverable holds; retire
    // is shown and enabled.
    ShowButton(accept_, !accepted, quest != nullptr && !accepted);
    ShowButton(delivery_, accepted, quest != nullptr && accepted && IsQuestDeliverable(questId));
    ShowButton(retire_, accepted, accepted);
    SettleButtons();
}

// Each pass steps the three buttons without input until none is busy, at most kSettlePasses times.
// A refresh therefore shows the buttons in place instead of sliding them over several frames.
void GAME_CUIQuestBoard::SettleButtons()
{
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        bool busy = false;
        for (GAME_CUIIconObject* button : {accept_.button, delivery_.button, retire_.button}) {
            button->UpdateSubtree(false);
            busy = busy || button->IsBusy();
        }
        if (!busy) break;
    }
}

void GAME_CUIQuestBoard::UpdateMain(bool input)
{
    // Advance runs EnterPage for a page asked last frame before that page is handled. Entry work,
    // such as writing the board or opening dialogs, therefore comes before its update.
    pages_.Advance([this](Page page) { EnterPage(page); });
    switch (pages_.Current()) {
    case kList: UpdateList(input); break;
    case kAskAccept:
    case kAskDelivery:
    case kAskRetire: {
        Root()->UpdateTree(false);
        // Each question has its own yes page; a no goes back to kList.
        const Page yes = pages_.Is(kAskAccept) ? kAccepted : pages_.Is(kAskDelivery) ? kDelivered : kRetired;
        if (!FollowDialogAnswer(pages_, yes, kList)) break;
        // The finished dialog opens now, while the yes page is entered on the next Advance.
        // Delivering or retiring then writes the board and plays its sound behind the open dialog.
        if (yes != kAccepted) {
            const char* key = yes == kDelivered ? "QUESTBOARD_DELIVERY_FINISHED" : "QUESTBOARD_RETIRE_FINISHED";
            NoticeInDialog(kSlotQuestBoard, {.text = UIQuestMessage(key, selectedQuest_, kUIQuestNoticeLimit)});
        } else if (HasNotice(FindUIQuestData(Context().Database(), selectedQuest_))) {
            // A quest with a notice tells it in the notice window instead.
            CloseDialog();
        } else {
            NoticeInDialog(kSlotQuestBoard, {.text = UIQuestMessage("QUESTBOARD_ACCEPT_FINISHED", selectedQuest_, kAcceptedLimit)});
        }
        break;
    }
    case kAccepted: UpdateNotice(input); break;
    case kDelivered:
    case kRetired:
    case kLimitReached:
        Root()->UpdateTree(false);
        // The delivered, retired and limit pages wait for their dialog to close, then go back to
        // the list.
        if (IsDialogShown()) break;
        // The road may have armed a scene for the first delivery seen through.
        if (pages_.Is(kDelivered)) UIRunArmedRouteLabel(Context(), RouteScreenLabel::kQuestDelivered);
        pages_.Go(kList);
        break;
    }
}

void GAME_CUIQuestBoard::EnterPage(Page page)
{
    const std::span<std::uint8_t> slot = GetWorkingSlot();
    switch (page) {
    case kList:
        selectedQuest_ = kNoId;
        focus_ = kFocusList;
        Refresh();
        break;
    case kAskAccept: Ask("QUESTBOARD_ACCEPT_YESNO"); break;
    case kAskDelivery: Ask("QUESTBOARD_DELIVERY_YESNO"); break;
    case kAskRetire: Ask("QUESTBOARD_RETIRE_YESNO"); break;
    // The quest is written into the board's slot at once. Title and body are cleared first, so a
    // quest without a notice leaves the title empty and UpdateNotice only waits for the accept
    // dialog. With a notice, the window is put at its hidden place and slides down over
    // kSlideFrames.
    case kAccepted: {
        QuestBoardWriter(slot, board_).Accept(slot, list_.Index(), selectedQuest_);
        noticeTitle_->SetTextW(u"");
        noticeBody_->SetTextA("");
        const QuestData* quest = FindUIQuestData(Context().Database(), selectedQuest_);
        if (!HasNotice(quest)) break;
        noticeTitle_->SetTextW(UIQuestMessage("QUESTBOARD_ACCEPT_FINISHED", selectedQuest_, kAcceptedLimit).c_str());
        noticeBody_->SetTextA(quest->noticeKey.c_str());
        noticeSlide_ = {.from = kNoticeHidden, .to = kNoticeShown, .duration = kSlideFrames};
        const Vec2 hidden{kNoticeHidden.x, kNoticeHidden.y};
        notice_->SetPosition(&hidden);
        notice_->UpdateTree(false);
        break;
    }
    case kDelivered:
        // The offer is delivered out of the working slot before AfterRemoval reads the board
        // again.
        DeliverQuest(slot, board_, list_.Index(), selectedQuest_);
        AfterRemoval(true);
        PlayUISE(kSeDelivered);
        break;
    case kRetired:
        PlayUISE(kSeUIQuestRetired);
        RetireQuest(slot, board_, list_.Index());
        // The detail bar keeps its frame as the board had it, even when no offer is left.
        AfterRemoval(false);
        break;
    case kLimitReached:
        PlayUISE(kSeUIError);
        NoticeInDialog(kSlotQuestBoard, {.text = GetMessageTextExpanded("QUESTBOARD_ACCEPT_OVER")});
        break;
    }
}

void GAME_CUIQuestBoard::Ask(const char* key)
{
    // The quest named in the question is kept in selectedQuest_, and the yes pages act on it and
    // on list_.Index().
    selectedQuest_ = SelectedOffer();
    AskInDialog(kSlotQuestBoard, {.text = UIQuestMessage(key, selectedQuest_, kUIQuestQuestionLimit), .focusOnYes = true});
}

// The offer list read again and the cursor one row up, as the removed offer's place closes.
void GAME_CUIQuestBoard::AfterRemoval(bool barFrameFollowsOffers)
{
    ReadBoard();
    if (barFrameFollowsOffers) window_.DetailBar()->SetDrawWhenEmpty(list_.count > 0);
    // The cursor moves up a row; from the first visible row it stays at 0 and the list scrolls up
    // instead. Example: top 3 with cursor 0 gives top 2 with cursor 0. From top 0 with cursor 0,
    // the next line puts both back to 0, and Clamp then keeps them within the shorter list.
    if (--list_.cursor < 0) {
        list_.cursor = 0;
        --list_.top;
    }
    if (list_.top + list_.cursor < 0) list_.top = list_.cursor = 0;
    list_.Clamp();
    list_.Show(*window_.ListBar());
    Refresh();
}

void GAME_CUIQuestBoard::OnAccept()
{
    // Acts only from the list page, with accept shown and enabled and the slot not already taken.
    // CanAcceptQuest then decides between the question and the limit notice.
    if (!pages_.Is(kList) || !IsEnabled(accept_.button) || IsAccepted(list_.Index())) return;
    pages_.Go(CanAcceptQuest(GetWorkingSlot()) ? kAskAccept : kLimitReached);
}

void GAME_CUIQuestBoard::OnDelivery()
{
    if (!pages_.Is(kList) || !IsEnabled(delivery_.button) || !IsAccepted(list_.Index())) return;
    pages_.Go(kAskDelivery);
}

void GAME_CUIQuestBoard::OnRetire()
{
    // Retire is enabled exactly when it is shown, so only its visibility is checked here.
    if (!pages_.Is(kList) || !retire_.button->IsVisible() || !IsAccepted(list_.Index())) return;
    pages_.Go(kAskRetire);
}

void GAME_CUIQuestBoard::UpdateList(bool input)
{
    // Input reaches the tree only while no widget is busy or decided, so no second press is taken
    // while one is in flight.
    const bool free = Root()->UpdateTree(input && !AnyWidgetBusyOrDecided());
    if (window_.FollowDetailBar(detailScroll_)) {
        PlayUISE(kSeUICursor);
        ShowDetail();
    }
    // A moved list bar refreshes the rows and ends this frame's list handling.
    if (window_.FollowListBar(list_)) {
        Refresh();
        return;
    }
    list_.Tick();
    // Clicks and keys are read only when the tree left input free, the board has offers, and no
    // page change was asked during this update, such as one from a button release.
    if (!free || list_.count == 0 || !pages_.Is(kList) || pages_.Asked() != kList) return;

    const int clicked = window_.ClickedRow(list_.count - list_.top);
    if (clicked >= 0) {
        focus_ = kFocusList;
        if (list_.Click(clicked, true) == UIListClick::kDecided) {
            // A double click presses the shown button: it takes an open offer (through its question)
            // or delivers a taken one.
            if (IsAccepted(list_.Index())) {
                OnDelivery();
            } else {
                OnAccept();
            }
        }
        Refresh();
        return;
    }
    // A click on the detail pane moves the focus there, with the cursor sound only when the focus
    // changes.
    if (window_.DetailPaneClicked()) {
        if (focus_ != kFocusDetail) PlayUISE(kSeUICursor);
        focus_ = kFocusDetail;
        return;
    }
    // Keys may move the focus between the list and the detail, or scroll the detail. When they do,
    // the list keys are not read this frame.
    if (window_.WalkFocusByKeys(focus_, detailScroll_, [this] {
            PlayUISE(kSeUICursor);
            ShowDetail();
        })) {
        return;
    }
    if (list_.StepByKeys() == 0) return;
    list_.Show(*window_.ListBar());
    Refresh();
}

void GAME_CUIQuestBoard::UpdateNotice(bool input)
{
    // Without a notice, the page only waits for the accept dialog to close.
    if (noticeTitle_->Literal().empty()) {
        Root()->UpdateTree(false);
        if (!IsDialogShown()) pages_.Go(kList);
        return;
    }
    // The slide runs with an ease-out, and the notice takes input only while none of its widgets
    // is decided. When the slide away ends at the hidden height, the page goes back to the list. A
    // finished slide down leaves the notice shown until SendNoticeAway.
    TweenPoint at{};
    UpdateTweenEaseOut(noticeSlide_, at);
    const Vec2 place{at.x, at.y};
    notice_->SetPosition(&place);
    notice_->UpdateTree(input && !notice_->IsAnyDecided());
    if (IsTweenFinished(noticeSlide_) && static_cast<int>(at.y) <= 1 - static_cast<int>(kCanvasHeight)) pages_.Go(kList);
}

void GAME_CUIQuestBoard::Draw()
{
    // The notice window is drawn over the board only in the main state, and only while a notice is
    // out.
    if (State() == kClosed) return;
    DrawWidgets(widgets_);
    if (State() == kMain && IsNoticeShown()) DrawWidgets(noticeWidgets_);
}
