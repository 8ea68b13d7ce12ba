// The all-crew list (slot 29): its widgets, the list and the detail panel, the keys, clicks and wheel, and the way to the crew status window.
#include "game/ui/screens/crew/ui_all_actor_info.h"

#include <algorithm>
#include <string>

#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/task_base.h"
#include "game/model/world/game_world.h"
#include "game/services/data/task_records.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/text/actor_names.h"
#include "game/ui/kit/room_window.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/wheel_areas.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"
#include "game/ui/screens/crew/ui_actor_status.h"
#include "game/ui/screens/play/ui_common.h"

using vesk::math::Vec2;

namespace {

// Row 0's marker and name positions; row i sits kUILineStep lower, and the list cursor stands 23
// to the left of the marker.
constexpr Vec2 kFirstMarker{319.0f, 156.0f};
constexpr Vec2 kFirstName{335.0f, 157.0f};
constexpr Vec2 kCursorFromMarker{-23.0f, 0.0f};
// Pointer rectangles, on the canvas with the window at rest.
constexpr Vec2 kFirstRowHit{380.0f, 105.0f};
// Each clickable row is 152 by 17, stacked down from kFirstRowHit.
constexpr Vec2 kRowHitSize{152.0f, 17.0f};
// A click in this rectangle while the list has focus moves focus to the panel.
constexpr Vec2 kPanelHitFrom{101.0f, 160.0f};
constexpr Vec2 kPanelHitTo{341.0f, 275.0f};
// The wheel goes to the panel's bar or the list's bar while the pointer is inside that bar's
// rectangle.
constexpr Vec2 kPanelWheelFrom{95.0f, 155.0f};
constexpr Vec2 kPanelWheelTo{345.0f, 285.0f};
constexpr Vec2 kListWheelFrom{355.0f, 105.0f};
constexpr Vec2 kListWheelTo{535.0f, 285.0f};
// Colour laid on the highlight under the list cursor while the list has focus.
constexpr std::uint32_t kHighlightColor = 0x80FFFFFFu;
constexpr std::size_t kTitleLimit = 63;
constexpr std::size_t kLineLimit = 63;

std::u16string RoomName(const GAME_CRoomBase& room) { return UITagName(room.GetRoomId()); }

// What the member does in the room it stands in, by its task's kind.
const char* ActivityKey(std::int32_t kind)
{
    // Each key's message takes the room's name; any kind not listed falls back to the generic
    // running-task text.
    switch (kind) {
    case kTaskMeal: return "ALL_ACTOR_INFO_MEAL";
    case kTaskBreak: return "ALL_ACTOR_INFO_BREAK";
    case kTaskCooking: return "ALL_ACTOR_INFO_COOKING";
    case kTaskAttackToEnemy: return "ALL_ACTOR_INFO_ATTACK";
    case kTaskPatient: return "ALL_ACTOR_INFO_CURE";
    case kTaskBridgeDriver: return "ALL_ACTOR_INFO_BRIDGE_DRIVER";
    default: return "ALL_ACTOR_INFO_TASK_RUNNING";
    }
}

// Left from the list to the panel, right back; up and down move within the place the focus is on.
const std::array<UIFocusPlace, 2> kFocusPlaces{{
    {.id = GAME_CUIAllActorInfo::kList, .next = {kUINoFocus, kUINoFocus, GAME_CUIAllActorInfo::kPanel, kUINoFocus}},
    {.id = GAME_CUIAllActorInfo::kPanel, .next = {kUINoFocus, kUINoFocus, kUINoFocus, GAME_CUIAllActorInfo::kList}},
}};

// Detail meters: the first row at (68, 152), each row's label and value placed by these offsets.
UICrewMeters::Layout ListMeters() { return {.row = {.label = {-28.0f, 0.0f}, .value = {199.0f, 0.0f}}, .first = {68.0f, 152.0f}}; }

}  // namespace

// The window slides between the room-window position and a point one canvas height above it, holds
// the game while open and closes with its dialog; the meters get their layout before Build runs.
GAME_CUIAllActorInfo::GAME_CUIAllActorInfo(const UIScreenContext& context)
    : GAME_CUIScreen({.input = UIInputRule::kBlocksWhileOpen,
                      .mover = {.shown = {kUIRoomWindowAt.x, kUIRoomWindowAt.y}, .hidden = {kUIRoomWindowAt.x, -kCanvasHeight}},
                      .holdsGame = true,
                      .menuStick = true,
                      .dialog = UIDialogOnClose::kClose},
                     &context),
      meters_(ListMeters())
{
    Build();
}

// Pictures, bars and cursors are added to widgets_ before any text widget, and EndUIRoomWindow
// comes only once every widget is in.
void GAME_CUIAllActorInfo::Build()
{
    GAME_CUINullObject* window = MakeUIPictureUnder(Root(), "ui_windowbase", 0.0f, 0.0f);
    BeginUIRoomWindow(widgets_, window, window, {.closeRelease = [this](GAME_CUIIconObject*) { OnBack(); }, .owner = this});
    headings_.Add(widgets_, window, "ui_text_information", {36.0f, 138.0f});
    headings_.Add(widgets_, window, "ui_text_actor", {310.0f, 138.0f});
    meters_.BuildPictures(widgets_, window);
    panel_.BuildSprites(widgets_, window, {.origin = {40.0f, 211.0f}, .lines = kPanelLines, .separator = {-4.0f, -3.0f}});
    panelBar_ = MakeUIScrollBar(window, 285.0f, 208.0f, 8.0f, 126.0f, false, UIScrollEnds::kWrap);
    widgets_.push_back(panelBar_);
    for (int i = 0; i < kRows; ++i) {
        UIItemRowWidgets& row = rows_[static_cast<std::size_t>(i)];
        // A row's icon is also its anchor; its separator hangs off it so it moves with the row,
        // and the last row gets none, leaving that pointer null.
        row.anchor = row.icon =
            MakeUIPictureUnder(window, "ui_icon_actor", kFirstMarker.x, kFirstMarker.y + kUILineStep * static_cast<float>(i));
        widgets_.push_back(row.icon);
        if (i + 1 < kRows) {
            row.separator = MakeUIPictureUnder(row.anchor, "ui_separator_right", -23.0f, 16.0f);
            widgets_.push_back(row.separator);
        }
    }
    listBar_ = MakeUIScrollBar(window, 474.0f, 154.0f, 8.0f, 180.0f, false, UIScrollEnds::kWrap);
    widgets_.push_back(listBar_);
    listCursor_.Build(widgets_, window,
                      {.at = {kFirstMarker.x + kCursorFromMarker.x, kFirstMarker.y}, .highlightSprite = "ui_select_highlight"});
    // Placed at x 0 here; PlaceCursors sets its real position every frame.
    panelCursor_ = MakeUIPictureUnder(window, "ui_cursor_common_r90", 0.0f, 211.0f);
    widgets_.push_back(panelCursor_);

    widgets_.push_back(MakeUICategorySwitch(0));
    title_ = MakeUIRoomWindowTitle(window, "ALL_ACTOR_INFO_WINDOW_TITLE");
    widgets_.push_back(title_);
    meters_.BuildTexts(widgets_);
    panel_.BuildTexts(widgets_);
    for (int i = 0; i < kRows; ++i) {
        UIItemRowWidgets& row = rows_[static_cast<std::size_t>(i)];
        row.name = MakeUILabel(window, "", kFirstName.x, kFirstName.y + kUILineStep * static_cast<float>(i));
        widgets_.push_back(row.name);
    }
    EndUIRoomWindow(widgets_, window);
}

// Zero when the world has no field objects.
std::int32_t GAME_CUIAllActorInfo::CrewCount() const
{
    const GAME_CFieldObjectManager* objects = Context().world.fieldObjects.get();
    return objects != nullptr ? static_cast<std::int32_t>(objects->crew.size()) : 0;
}

// Null when there is no field or the list index falls outside the crew, as right after the crew
// shrank.
GAME_CObjectActor* GAME_CUIAllActorInfo::SelectedMember() const
{
    const GAME_CFieldObjectManager* objects = Context().world.fieldObjects.get();
    const std::int32_t index = list_.Index();
    if (objects == nullptr || index < 0 || index >= static_cast<std::int32_t>(objects->crew.size())) return nullptr;
    return objects->crew[static_cast<std::size_t>(index)];
}

void GAME_CUIAllActorInfo::OnEnterState(UIScreenState state)
{
    // Only the opening state resets: focus back to the list, list and panel scrolled to their
    // tops, and rows rebuilt after the count is set so they read the current crew.
    if (state != kOpening) return;
    headings_.Apply();
    listCursor_.Restart();
    focus_ = Focus::kList;
    ShowAllWidgets();
    list_.count = CrewCount();
    list_.ShowFromStart(*listBar_);
    panelBar_->SetValue(0);
    ShowTitle();
    RefreshList();
    PlaceCursors();
}

void GAME_CUIAllActorInfo::EveryFrame()
{
    // Tick comes before PlaceCursors so the panel cursor uses this frame's bob.
    listCursor_.Tick();
    GiveWheelToHoveredBar();
    PlaceCursors();
}

void GAME_CUIAllActorInfo::GiveWheelToHoveredBar()
{
    GiveWheelToHoveredArea({{panelBar_, kPanelWheelFrom, kPanelWheelTo}, {listBar_, kListWheelFrom, kListWheelTo}});
}

void GAME_CUIAllActorInfo::PlaceCursors()
{
    // Exactly one of the two cursors is visible, chosen by focus; the highlight is recoloured only
    // while the list has focus.
    const bool onPanel = focus_ == Focus::kPanel;
    listCursor_.arrow->SetColor(onPanel ? kUIHidden : kUIWhite);
    panelCursor_->SetColor(onPanel ? kUIWhite : kUIHidden);
    if (!onPanel) listCursor_.highlight->SetColor(kHighlightColor);
    // With the cursor on row 2 the holder sits at the first marker's y plus two line steps, 23 to
    // the left of the marker.
    const Vec2 holder{kFirstMarker.x + kCursorFromMarker.x, kFirstMarker.y + kUILineStep * static_cast<float>(list_.cursor)};
    listCursor_.holder->SetPosition(&holder);
    listCursor_.PlaceArrow();
    // Over the panel's first line, twitching with the list's cursor.
    const Vec2 panelCursor{40.0f - panelCursor_->GetPivot()->x + listCursor_.Bob(), 211.0f};
    panelCursor_->SetPosition(&panelCursor);
}

bool GAME_CUIAllActorInfo::ShowsCurrentCrew() const
{
    const GAME_CFieldObjectManager* objects = Context().world.fieldObjects.get();
    // With no field the list counts as current only while the snapshot is empty; otherwise the
    // snapshot must match the crew pointer for pointer, in order.
    if (objects == nullptr) return shownCrew_.empty();
    return std::ranges::equal(shownCrew_, objects->crew);
}

void GAME_CUIAllActorInfo::ShowTitle()
{
    const std::u16string title = FormatUIMessage("ALL_ACTOR_INFO_WINDOW_TITLE", {UIFullWidthNumber(CrewCount())});
    title_->SetTextW(UILimitedText(title, kTitleLimit).c_str());
}

void GAME_CUIAllActorInfo::RefreshList()
{
    const GAME_CFieldObjectManager* objects = Context().world.fieldObjects.get();
    const std::int32_t count = CrewCount();
    // The snapshot is taken here so ShowsCurrentCrew reports the list as current until the crew
    // changes again.
    shownCrew_.clear();
    if (objects != nullptr) shownCrew_.assign(objects->crew.begin(), objects->crew.end());
    // Every row is blanked first, then the rows from the list's top are filled; a null member
    // keeps its icon but gets an empty name.
    for (UIItemRowWidgets& row : rows_) {
        row.icon->SetColor(kUIHidden);
        row.name->SetTextW(u"");
        if (row.separator != nullptr) row.separator->SetColor(kUIHidden);
    }
    for (std::int32_t i = 0; i < kRows && list_.top + i < count; ++i) {
        const GAME_CObjectActor* member = objects->crew[static_cast<std::size_t>(list_.top + i)];
        UIItemRowWidgets& row = rows_[static_cast<std::size_t>(i)];
        row.icon->SetColor(kUIWhite);
        if (member != nullptr) row.name->SetTextW(RomanizeKanaPair(std::u16string_view(member->status.name)).c_str());
    }
    // A rule under every row shown but the last, wherever the list stands.
    for (std::int32_t i = 0; i + 1 < std::min(count, kRows); ++i) rows_[static_cast<std::size_t>(i)].separator->SetColor(kUIWhite);
    // A rebuilt list always shows the selected member's detail from the panel's first line.
    panelBar_->SetValue(0);
    ShowSelected();
}

void GAME_CUIAllActorInfo::ShowSelected() { ShowDetail(SelectedMember()); }

void GAME_CUIAllActorInfo::ShowDetail(const GAME_CObjectActor* member)
{
    // Meters and panel are cleared first; with no member the panel's bar is emptied and nothing
    // else is shown.
    meters_.Hide();
    panel_.Clear();
    if (member == nullptr) {
        panelBar_->SetMaximum(0);
        panelBar_->SetValue(0);
        return;
    }
    const GAME_CActorStatus& status = member->status;
    const UICrewTraits traits = UICrewTraits::Of(status);
    const GAME_CRoomBase* work = member->workLink.room;
    const GAME_CRoomBase* home = member->homeLink.room;
    // The room stood in counts only while the member's task is a room task.
    const GAME_CRoomBase* standing = member->task != nullptr && member->task->IsRoomTask() ? member->GetRoomAtOwnCell() : nullptr;
    // Two lines per trait, one for a work room, one for the home that is always put, and one for
    // the room stood in; a member with all three rooms and 2 traits has 7 lines, and the bar's
    // maximum is 7 minus kPanelLines.
    const std::int32_t lines = static_cast<std::int32_t>(2 * traits.count) + (work != nullptr ? 1 : 0) + 1 + (standing != nullptr ? 1 : 0);
    panelBar_->SetMaximum(lines - kPanelLines);
    meters_.Show(status);

    panel_.Begin(panelBar_->Value());
    const auto put = [this](const std::u16string& line) { panel_.Put(UILimitedText(line, kLineLimit), false, kNoSprite); };
    if (work != nullptr) put(FormatUIMessage("ALL_ACTOR_INFO_BIND_TASK_ROOM", {RoomName(*work)}));
    put(home != nullptr ? FormatUIMessage("ALL_ACTOR_INFO_BIND_HOUSE_ROOM", {RoomName(*home)}) : FormatUIMessage("ALL_ACTOR_INFO_NOBIND_HOUSE"));
    if (standing != nullptr) put(FormatUIMessage(ActivityKey(member->task->GetKind()), {RoomName(*standing)}));
    for (std::size_t i = 0; i < traits.count; ++i) PutUICrewTrait(panel_, traits.entries[i], {});
    panel_.End(*panelBar_);
}

void GAME_CUIAllActorInfo::UpdateMain(bool input)
{
    // The count and any reset come before the bar's maximum is set, so MaxTop reflects this
    // frame's crew.
    const std::int32_t count = CrewCount();
    list_.count = count;
    // The crew shrank under the cursor: back to the first member.
    if (list_.Index() >= count) list_.ShowFromStart(*listBar_);
    listBar_->SetMaximum(list_.MaxTop());
    // A member born, taken on or gone while the list shows: the title and rows are written anew, from
    // a top the bar's new end may have pulled back.
    if (!ShowsCurrentCrew()) {
        static_cast<void>(list_.Follow(*listBar_));
        ShowTitle();
        RefreshList();
    }
    // Bar values are taken before the tree handles input, so a drag or wheel on either bar shows
    // as a change afterwards.
    const std::int32_t listBefore = listBar_->Value();
    const std::int32_t panelBefore = panelBar_->Value();
    const bool free = Root()->UpdateTree(input);
    // A top the bar's new end pulled back (the crew shrank) shows its rows anew as well.
    if (list_.Follow(*listBar_) || listBar_->Value() != listBefore) {
        PlayUISE(kSeUICursor);
        RefreshList();
        return;
    }
    if (panelBar_->Value() != panelBefore) {
        PlayUISE(kSeUICursor);
        ShowSelected();
        return;
    }
    // Keys run only when the tree left the input free and the pointer took nothing.
    if (!free || HandlePointer()) return;
    HandleKeys();
}

bool GAME_CUIAllActorInfo::HandlePointer()
{
    if (IsUIPointerRefused()) return false;
    // Only rows holding a member can be clicked: with 8 members and a top of 5, at most rows 0 to
    // 2.
    if (const std::int32_t row = ClickedUIListRow(kFirstRowHit, std::min(kRows, list_.count - list_.top), kRowHitSize); row >= 0) {
        // A click on the row already under the list cursor decides; any other row takes focus and
        // cursor and shows that member from the panel's top.
        if (focus_ == Focus::kList && row == list_.cursor) {
            Decide();
        } else {
            focus_ = Focus::kList;
            list_.cursor = row;
            panelBar_->SetValue(0);
            ShowSelected();
            PlayUISE(kSeUICursor);
        }
        return true;
    }
    if (focus_ == Focus::kList && IsUIClickInRect(kPanelHitFrom, kPanelHitTo)) {
        focus_ = Focus::kPanel;
        PlayUISE(kSeUICursor);
        return true;
    }
    return false;
}

void GAME_CUIAllActorInfo::HandleKeys()
{
    const UIFocusMap map(kFocusPlaces);
    // A held direction takes the frame, whether or not its press or repeat falls in it.
    if (IsUIMenuSlot(GAME_CInputMap::kModeHeld, kUIMenuLeft)) {
        if (IsUIMenuSlot(GAME_CInputMap::kModePressed, kUIMenuLeft)) map.Step(focus_, kUIFocusLeft);
        return;
    }
    if (IsUIMenuSlot(GAME_CInputMap::kModeHeld, kUIMenuRight)) {
        if (IsUIMenuSlot(GAME_CInputMap::kModePressed, kUIMenuRight)) map.Step(focus_, kUIFocusRight);
        return;
    }
    // The decide sound plays even with no member selected; with none, the frame goes on to up and
    // down.
    if (focus_ == Focus::kList && IsUIActionTriggered(kActionDecide)) {
        PlayUISE(kSeUIDecide);
        if (SelectedMember() != nullptr) {
            Decide();
            return;
        }
    }
    const bool up = IsUIMenuSlot(GAME_CInputMap::kModeHeld, kUIMenuUp);
    // Up wins when both are held, and a held direction moves only on its repeat frames.
    const bool down = !up && IsUIMenuSlot(GAME_CInputMap::kModeHeld, kUIMenuDown);
    if (!up && !down) return;
    if (!IsUIMenuSlot(GAME_CInputMap::kModeRepeat, up ? kUIMenuUp : kUIMenuDown)) return;
    if (focus_ == Focus::kList) {
        PlayUISE(kSeUICursor);
        const std::int32_t topBefore = list_.top;
        list_.Step(up ? -1 : 1);
        // The whole list is rewritten when the top scrolled or the index came to 0; otherwise only
        // the detail changes, from the panel's top.
        if (list_.top != topBefore || list_.Index() == 0) {
            list_.Show(*listBar_);
            RefreshList();
        } else {
            panelBar_->SetValue(0);
            ShowSelected();
        }
        return;
    }
    const std::int32_t maximum = panelBar_->Maximum();
    // A panel that needs no scrolling ignores up and down.
    if (maximum == 0) return;
    PlayUISE(kSeUICursor);
    const std::int32_t value = panelBar_->Value();
    // Panel scrolling wraps: with a maximum of 3, up from 0 goes to 3, and down from 3 gives (3 +
    // 1) % 4 = 0.
    panelBar_->SetValue(up ? (value == 0 ? maximum : value - 1) : (value + 1) % (maximum + 1));
    ShowSelected();
}

void GAME_CUIAllActorInfo::Decide()
{
    GAME_CObjectActor* member = SelectedMember();
    const auto* hud = Context().ui.Get<GAME_CUICommon>();
    // Needs a selected member and a HUD whose crewPickFlag is nonzero; otherwise nothing happens
    // and the list stays open.
    if (member == nullptr || hud == nullptr || hud->crewPickFlag == 0) return;
    // The status window is opened on the member before this window closes.
    if (auto* status = Context().ui.Get<GAME_CUIActorStatus>()) status->OpenOnCrewMember(member);
    SetOpen(false);
}

void GAME_CUIAllActorInfo::OnBack()
{
    // Back reopens the common slot before this window closes.
    Context().ui.SetOpen(kSlotCommon, true);
    SetOpen(false);
}
