// The pub (slot 8): the rumours the town's pub sells, seven rows at a time; a rumour is paid for once and its text read in a second window.
#include "game/ui/screens/hideout/ui_pub.h"

#include <algorithm>
#include <string>

#include "game/model/world/game_world.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/static_database.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/working_slot.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_callbacks.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/screens/hideout/hideout_facility.h"
#include "game/ui/screens/menus/menu_window.h"

namespace {

// Each row's anchor stands at kRowX and kFirstRowY, plus kUILineStep for each row below the first.
// The price label sits kPriceRightX from its row's anchor, so names and prices move with their
// row.
constexpr float kRowX = 152.0f;
constexpr float kFirstRowY = 106.0f;
constexpr float kPriceRightX = 349.0f;
// A row's pointer rectangle: its left edge from its name's position, and its size.
constexpr float kRowHitLeft = -45.0f;
constexpr vesk::math::Vec2 kRowHitSize{408.0f, 16.0f};
// Played when the listen question is answered yes. A rumour already bought goes straight to its
// text in OnDecideRumor, skipping both the question and this sound.
constexpr std::int32_t kSeRumourBought = 59;
// BuyAndShowRumor sets a rumour's event flag only below kEventFlagLimit and its story bit only
// below kMapRevealBits. A value at or above either limit is passed over and no flag is set for it.
constexpr std::uint32_t kEventFlagLimit = 1024;
constexpr std::uint32_t kMapRevealBits = 32;

}  // namespace

// The text window's callback sends the steps to kBackToList. UpdateStep turns that into kList on
// the next pass, and entering kList redraws the rows.
GAME_CUIPub::GAME_CUIPub(const UIScreenContext& context)
    : GAME_CUIScreen({.holdsGame = true, .menuStick = true, .dialog = UIDialogOnClose::kClose, .settlesAtOnce = true, .holdStaysWithSlot = kSlotAjitoMenu}, &context)
{
    BuildListWindow();
    text_.Build([this](GAME_CUIIconObject*) { steps_.Go(kBackToList); }, UIRumourTextWindow::Keys::kSilentSteps);
}

void GAME_CUIPub::BuildListWindow()
{
    GAME_CUINullObject* root = Root();
    BeginUIMenuWindow(widgets_, root, CloseAndOpenHideoutMenu(this, Context().ui));
    headers_.Add(widgets_, root, "ui_text_name", {127.0f, 87.0f});
    headers_.Add(widgets_, root, "ui_text_price", {412.0f, 87.0f});
    // The holder rides on the cursor row's anchor 45 units to its left, so that the arrow stands
    // before the row and the highlight ends inside the window.
    cursor_.Build(widgets_, root, {.at = {-45.0f, -1.0f}});
    // Each of the seven rows gets its anchor and its separator and check pictures here. The name
    // and price labels are made under the same anchors in the loop after the button and title.
    for (int r = 0; r < kRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.anchor = MakeUIGroupUnder(root, kRowX, kFirstRowY + kUILineStep * static_cast<float>(r));
        AddWidget(row.anchor);
        row.separator = MakeUIPictureUnder(row.anchor, "ui_separator_big", -45.0f, -3.0f);
        AddWidget(row.separator);
        row.check = MakeUIPictureUnder(row.anchor, "ui_icon_check", -19.0f, 3.0f);
        AddWidget(row.check);
    }
    listScroll_ = MakeUIScrollBar(root, 525.0f, 105.0f, 8.0f, 140.0f);
    AddWidget(listScroll_);
    AddWidget(MakeUIPictureUnder(root, "ui_separator_center", 99.0f, 247.0f));
    // The button's release runs OnDecideRumor, the same choice a decided list click makes. The
    // button plays kSeUIDecide through its spec, while the list path plays it itself.
    UIButtonSpec listen{.sprite = "ui_enterbutton", .pressedSprite = "ui_enterbutton_touch", .sound = kSeUIDecide,
                        .action = kActionDecide, .release = [this](GAME_CUIIconObject*) { OnDecideRumor(); }};
    PlaceUIButtonTopLeft(listen, 384.0f, 257.0f);
    listenButton_ = MakeUIButton(root, listen);
    AddWidget(listenButton_);
    AddUIMenuWindowTitle(widgets_, root, "");
    // The title is read back as the last widget in widgets_, so this line must stay right after
    // AddUIMenuWindowTitle. ListRumours writes through title_ on every opening.
    title_ = dynamic_cast<GAME_CUILabelObject*>(widgets_.back());
    AddWidget(MakeUILabel(listenButton_, "PUB_GET_RUMOR_BUTTON_TEXT", 0.0f, 0.0f, 0.5f, 0.5f));
    for (Row& row : rows_) {
        row.name = MakeUILabel(row.anchor, "", 0.0f, 0.0f);
        AddWidget(row.name);
        row.price = MakeUILabel(row.anchor, "", kPriceRightX, 0.0f, 1.0f);
        AddWidget(row.price);
    }
    // The hook draws the shared dialog as part of widgets_. From kListen on, Draw draws the text
    // window's widgets instead, so this hook is not drawn then.
    AddWidget(MakeUIDrawHook([] { DrawSharedDialogCallback(); }));
    EndUIMenuWindow(widgets_, root);
}

void GAME_CUIPub::OnEnterState(UIScreenState state)
{
    switch (state) {
    case kOpening: BeginOpen(); break;
    case kMain: UIRunArmedRouteLabel(Context(), RouteScreenLabel::kPub); break;
    default: break;
    }
}

// Each opening lists the rumours anew and puts the cursor on the first row. A rumour told only
// after the ending therefore appears as soon as the ending has been seen.
void GAME_CUIPub::BeginOpen()
{
    ShowAllWidgets();
    text_.ShowWidgets();
    headers_.Apply();
    ListRumours();
    list_.cursor = 0;
    list_.top = 0;
    RefreshRows();
}

// listed_ keeps rumour table positions, not ids, because the bought flags are kept by position and
// the rows read their data by it. Ids not found, or found with a negative position, are skipped.
// Example: rumours a, b and c, with b told only after an ending not yet seen, give two entries and
// a count of 2. With no database or no hideout here the list stays empty, though the title is
// still set.
void GAME_CUIPub::ListRumours()
{
    listed_.clear();
    title_->SetTextW(UIHideoutFacilityTitle(Context(), kTypeNamePub).c_str());
    const GAME_CStaticDatabase* database = Context().Database();
    const HideoutData* hideout = UIHideoutHere(Context());
    if (database != nullptr && hideout != nullptr) {
        for (std::uint32_t id : hideout->rumors) {
            std::int32_t position = -1;
            const RumorData* rumour = database->FindRumorDataIndexed(id, &position);
            if (rumour == nullptr || position < 0) continue;
            if (rumour->afterEnding != 0 && !working_slot::EndingSeen()) continue;
            listed_.push_back(static_cast<std::uint32_t>(position));
        }
    }
    list_.count = static_cast<std::int32_t>(listed_.size());
}

// Turns the list index into a table position through listed_, then into an id through
// GetRumorDataAt. With no database, or an index at or past the count, it gives kNoId.
std::uint32_t GAME_CUIPub::SelectedRumourId() const
{
    const GAME_CStaticDatabase* database = Context().Database();
    std::uint32_t id = kNoId;
    if (database != nullptr && list_.Index() < list_.count) {
        database->GetRumorDataAt(static_cast<std::int32_t>(listed_[static_cast<std::size_t>(list_.Index())]), &id);
    }
    return id;
}

// Every row is cleared first, so rows past the list's end show nothing. Example: with 3 rumours
// and top 0, rows 3 to 6 stay blank. The separator shows only on rows after the first, and a
// bought rumour shows its check and a price of 0.
void GAME_CUIPub::RefreshRows()
{
    const GAME_CStaticDatabase* database = Context().Database();
    const std::u16string moneyMark = GetMessageTextExpanded("MONEY_MARK");
    for (int r = 0; r < kRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.name->SetTextW(u"");
        row.price->SetTextW(u"");
        row.check->SetColor(kUIHidden);
        row.separator->SetColor(kUIHidden);
        const std::int32_t index = list_.top + r;
        if (database == nullptr || index >= list_.count) continue;
        const std::uint32_t position = listed_[static_cast<std::size_t>(index)];
        std::uint32_t id = kNoId;
        const RumorData* rumour = database->GetRumorDataAt(static_cast<std::int32_t>(position), &id);
        if (rumour == nullptr) continue;
        row.name->SetTextW(UITagName(id).c_str());
        if (r > 0) row.separator->SetColor(kUIWhite);
        const bool bought = working_slot::RumorBought(position);
        if (bought) row.check->SetColor(kUIWhite);
        const std::u16string price = moneyMark + UIFullWidthNumber(bought ? 0 : rumour->price);
        row.price->SetTextW(price.c_str());
    }
    // The cursor's holder moves under the anchor of list_.cursor, a row among the seven shown, so
    // the arrow and highlight follow that row.
    cursor_.holder->SetParent(rows_[static_cast<std::size_t>(list_.cursor)].anchor);
    cursor_.holder->UpdateTree(false);
}

void GAME_CUIPub::EveryFrame()
{
    cursor_.StepArrow();
    // The listen button is enabled only while the list has rumours and the index falls inside it.
    const bool canListen = list_.count > 0 && list_.Index() < list_.count;
    EnableUIButton(listenButton_, canListen);
    listScroll_->SetMaximum(list_.MaxTop());
}

// kListen, kText and kBackToList are the last three steps, so step >= kListen means the text
// window is up. It takes input only in kText, and the list tree is stepped with none. A step
// entered this frame runs EnterStep before the per-step update.
void GAME_CUIPub::UpdateMain(bool input)
{
    list_.Show(*listScroll_);
    bool free = false;
    const Step step = steps_.Current();
    if (step >= kListen) {
        free = text_.Update(input && step == kText);
        Root()->UpdateTree(false);
    } else {
        free = Root()->UpdateTree(input);
    }
    if (list_.Follow(*listScroll_)) RefreshRows();
    steps_.Advance([this](Step entered) { EnterStep(entered); });
    if (steps_.Is(kList)) {
        UpdateList(free);
    } else if (steps_.Is(kText)) {
        if (free) text_.StepByKeys();
    } else {
        UpdateStep();
    }
}

void GAME_CUIPub::UpdateList(bool input)
{
    if (!input || list_.count == 0) return;
    const vesk::math::Vec2 first = rows_[0].name->WorldPosition();
    // Only rows that hold a rumour can be hit: with 10 rumours and top 5 the row count is min(7,
    // 5) = 5. A click that moves the cursor redraws the rows. A decided click plays the sound and
    // chooses as the listen button does. With no click, the keys may move the cursor.
    const std::int32_t row = ClickedUIListRow({first.x + kRowHitLeft, first.y}, std::min(kRows, list_.count - list_.top), kRowHitSize);
    switch (list_.Click(row)) {
    case UIListClick::kMoved: RefreshRows(); break;
    case UIListClick::kDecided:
        PlayUISE(kSeUIDecide);
        OnDecideRumor();
        break;
    case UIListClick::kNone:
        if (list_.StepByKeys() != 0) RefreshRows();
        break;
    }
}

void GAME_CUIPub::OnDecideRumor()
{
    const GAME_CStaticDatabase* database = Context().Database();
    const GAME_CPlayerData* player = Context().Player();
    if (database == nullptr || player == nullptr || list_.Index() >= list_.count) return;
    const std::uint32_t position = listed_[static_cast<std::size_t>(list_.Index())];
    const RumorData* rumour = database->GetRumorDataAt(static_cast<std::int32_t>(position), nullptr);
    if (rumour == nullptr) return;
    // A bought rumour goes straight to its text with no question and no charge. Otherwise money
    // below the price, compared as unsigned 32-bit values, gives the notice, and enough money
    // gives the question.
    if (working_slot::RumorBought(position)) {
        steps_.Go(kListen);
    } else if (static_cast<std::uint32_t>(player->money) < static_cast<std::uint32_t>(rumour->price)) {
        steps_.Go(kNotEnoughMoney);
    } else {
        steps_.Go(kListenQuestion);
    }
}

// Runs once as a step is entered; entering kListen is where the charge and the flags happen.
void GAME_CUIPub::EnterStep(Step step)
{
    switch (step) {
    case kList: RefreshRows(); break;
    case kNotEnoughMoney: NoticeInDialog(kSlotPub, {.text = GetMessageTextExpanded("PUB_NOT_ENOUGH_MONEY")}); break;
    case kListenQuestion:
        AskInDialog(kSlotPub, {.text = FormatUIMessage("PUB_RUMOR_LISTEN_YESNO", {UITagName(SelectedRumourId())}),
                               .areYouSure = true});
        break;
    case kListen: BuyAndShowRumor(); break;
    default: break;
    }
}

void GAME_CUIPub::UpdateStep()
{
    switch (steps_.Current()) {
    case kNotEnoughMoney:
        if (!IsDialogShown()) steps_.Go(kList);
        break;
    case kListenQuestion:
        // On a yes the steps go to kListen, whose entry buys and shows the rumour; on a no they go
        // back to kList.
        if (FollowDialogAnswer(steps_, kListen, kList)) {
            PlayUISE(kSeRumourBought);
            CloseDialog();
        }
        break;
    // Entering kListen has already shown the text, so the next pass hands input to the text
    // window.
    case kListen: steps_.Go(kText); break;
    case kBackToList: steps_.Go(kList); break;
    default: break;
    }
}

void GAME_CUIPub::BuyAndShowRumor()
{
    RefreshRows();
    const GAME_CStaticDatabase* database = Context().Database();
    GAME_CPlayerData* player = Context().Player();
    if (database == nullptr || player == nullptr || list_.Index() >= list_.count) return;
    const std::uint32_t position = listed_[static_cast<std::size_t>(list_.Index())];
    std::uint32_t id = kNoId;
    const RumorData* rumour = database->GetRumorDataAt(static_cast<std::int32_t>(position), &id);
    if (rumour == nullptr) return;
    // The price is taken only the first time; later listens find the bought flag and skip both the
    // flag and the charge.
    if (!working_slot::RumorBought(position)) {
        working_slot::SetRumorBought(position);
        player->AddMoney(-static_cast<std::int64_t>(rumour->price));
    }
    // The flags are set on every listen: setting a bit twice changes nothing.
    if (rumour->eventFlag < kEventFlagLimit) working_slot::SetEventFlag(rumour->eventFlag, true);
    if (rumour->discoveryBit < kMapRevealBits) working_slot::SetStoryFlag(rumour->discoveryBit, true);
    if (rumour->unlockedRoom != kNoId) {
        const std::int32_t kind = FindRoomIdIndex(rumour->unlockedRoom);
        // A room is unlocked only when its kind index from FindRoomIdIndex lies from 1 to 33. A
        // kNoId room, or an index outside that range, unlocks nothing.
        if (kind >= 1 && kind <= 33) working_slot::SetRoomKindUnlocked(kind, true);
    }
    // The rows are drawn again so the bought row's check and its price of 0 show at once.
    RefreshRows();
    text_.Show(id);
}

void GAME_CUIPub::Draw()
{
    if (State() == kClosed) return;
    // The list window and the text window are never drawn together: from kListen on, only the text
    // window's widgets are drawn.
    DrawWidgets(steps_.Current() >= kListen ? text_.Widgets() : widgets_);
    FlushUISprites();
}
