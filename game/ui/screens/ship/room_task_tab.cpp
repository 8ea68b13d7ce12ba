// The task page the room screens share: the room's information panel, its tasks and crew through the list controller, and the page's seven focus places.
#include "game/ui/screens/ship/room_task_tab.h"

#include <algorithm>

#include "framework/text/format_text.h"
#include "game/model/ship/room_base.h"
#include "game/services/data/room_records.h"
#include "game/services/input/input_actions.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_base.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/wheel_areas.h"
#include "game/ui/screens/ship/room_crew_panel.h"

using vesk::math::Vec2;

namespace {

// Passed to the information lines as the x where text starts when a line has an icon.
constexpr float kIconTextX = 14.0f;

}  // namespace

UIRoomTaskTabLayout UIRoomTaskTabLayout::MovedBy(Vec2 offset) const
{
    // Every point on the layout, focus places included, is moved by offset; sizes, heights, flags
    // and the HP label's y stay as they are. For example, offset (10, -5) turns (100, 40) into
    // (110, 35).
    UIRoomTaskTabLayout moved = *this;
    for (Vec2* place : {&moved.informationHeader, &moved.executingHeader, &moved.actorHeader, &moved.centreSeparator, &moved.hpFrame,
                        &moved.upgradeLabel, &moved.scrollBar, &moved.controllerOrigin, &moved.crewPanelPoint}) {
        *place = {place->x + offset.x, place->y + offset.y};
    }
    for (Vec2& place : moved.focusPlaces) place = {place.x + offset.x, place.y + offset.y};
    return moved;
}

UIInfoBarLineLayout UIRoomTaskTabLayout::HpLine() const
{
    // On the HP row the label starts 30 units left of the frame and the value at 115, with pivot
    // 0.
    return {.label = {-30.0f, hpLabelY}, .value = {115.0f, hpLabelY}, .valuePivot = 0.0f, .barSprite = gaugeSprite};
}

void GAME_CUIRoomTaskTab::BuildSprites(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* parent,
                                       const UIRoomTaskTabLayout& layout)
{
    // The layout and parent are kept for later calls; Attach, Update and the draw hooks use the
    // controller made here, so this must run first.
    layout_ = layout;
    parent_ = parent;
    arrowSprite_ = FindUISprite("ui_cursor_common_r90");
    gridCursorSprite_ = FindUISprite("ui_cursor_grid_normal");
    upgradeIcon_ = FindUISprite("ui_icon_build");

    headers_.Add(list, parent, "ui_text_information", layout.informationHeader);
    headers_.Add(list, parent, "ui_text_executing", layout.executingHeader);
    headers_.Add(list, parent, "ui_text_actor", layout.actorHeader);
    list.push_back(MakeUIPictureUnder(parent, "ui_separator_center", layout.centreSeparator.x, layout.centreSeparator.y));

    durability_.BuildSprites(list, parent, layout.hpFrame, layout.HpLine(), layout.gaugeColor);
    // The durability bar starts full until Enter shows the room's real figures.
    durability_.Bar().Show(1.0f);

    info_.BuildSprites(list, parent, {.origin = layout.upgradeLabel, .lines = UpgradeLines(), .separator = {-3.0f, -3.0f},
                                      .icon = {0.0f, -1.0f}, .iconTextX = kIconTextX, .separatorOnFirst = true});
    // An 8-unit-wide bar whose value wraps from one end to the other; Enter sets its maximum.
    scroll_ = MakeUIScrollBar(parent, layout.scrollBar.x, layout.scrollBar.y, 8.0f, layout.scrollBarHeight, false, UIScrollEnds::kWrap);
    list.push_back(scroll_);

    // Reset deletes any controller from an earlier build, and the new one owns its crew panel.
    controller_.Reset(new GAME_CUIListController(context_));
    controller_->SetActorPanel(new GAME_CUIActorListPanel(context_));
    controller_->SetOrigin(layout.controllerOrigin);
    const Vec2 extent = controller_->Extent();
    // The layout's shift is added to the controller's own default extent, not used in its place.
    controller_->SetExtent({extent.x + layout.controllerExtentShift.x, extent.y + layout.controllerExtentShift.y});
    controller_->Panel()->SetPoint(layout.crewPanelPoint);
    // This hook draws the task rows and crew sprites at this point in the sprite list's order.
    list.push_back(MakeUIDrawHook([this] { DrawListSprites(); }));
}

void GAME_CUIRoomTaskTab::BuildTexts(std::vector<GAME_CUIObjectBase*>& list)
{
    durability_.BuildTexts(list, "SHIP_STATUS_HP");
    info_.BuildTexts(list);
    // The list's texts are drawn after the durability and information texts.
    list.push_back(MakeUIDrawHook([this] { DrawListTexts(); }));
}

void GAME_CUIRoomTaskTab::Attach(GAME_CRoomBase* room)
{
    room_ = room;
    controller_->Attach(room);
}

void GAME_CUIRoomTaskTab::ApplyLanguage() { headers_.Apply(); }

void GAME_CUIRoomTaskTab::CollectUpgradeKeys(std::vector<const char*>& out) const
{
    out.clear();
    const RoomData* data = room_ != nullptr ? room_->roomData : nullptr;
    if (data == nullptr) return;
    for (const RoomUpgradeEntry& entry : data->upgrades) {
        // Types outside 0 to 31 are skipped, as they have no bit in installedUpgrades; type 3, for
        // example, needs bit value 8.
        if (entry.type < 0 || entry.type >= 32) continue;
        if ((room_->installedUpgrades & (1u << entry.type)) != 0) out.push_back(entry.nameKey.c_str());
    }
}

// At least one line, and never all of kDisplayLines, since the first line holds the durability.
int GAME_CUIRoomTaskTab::UpgradeLines() const { return std::clamp(layout_.upgradeLines, 1, kDisplayLines - 1); }

// One entry for the durability plus one per installed upgrade.
std::int32_t GAME_CUIRoomTaskTab::LineCount() const { return 1 + static_cast<std::int32_t>(upgradeKeys_.size()); }

void GAME_CUIRoomTaskTab::ShowDurability()
{
    durability_.SetLabel(GetMessageTextExpanded("SHIP_STATUS_HP"));
    const RoomData* data = room_ != nullptr ? room_->roomData : nullptr;
    // The maximum is the room data's durability plus the room's bonus. With no data or room, a
    // value of 0 is used.
    const std::int64_t maximum = (data != nullptr ? data->durability : 0) + (room_ != nullptr ? room_->durabilityBonus : 0);
    const std::int64_t remaining = room_ != nullptr ? room_->GetRemainingDurability() : 0;
    // The maximum is floored at 1 so it is never zero: 30 of 40 gives 0.75, and a maximum of 0
    // gives remaining/1.
    const float share = static_cast<float>(remaining) / static_cast<float>(std::max<std::int64_t>(maximum, 1));
    durability_.Show(vesk::text::FormatText(u"%ls/%ls", {UIFullWidthNumber(remaining), UIFullWidthNumber(maximum)}), share, layout_.gaugeColor);
}

void GAME_CUIRoomTaskTab::FillPanel(std::int32_t scroll)
{
    // Line 0 shows entry `scroll`: the durability, or an upgrade without gauge or value; the panel's
    // five lines the upgrades after it.
    durability_.Hide();
    info_.Clear();
    if (scroll == 0) {
        ShowDurability();
    } else if (scroll > 0 && static_cast<std::size_t>(scroll) <= upgradeKeys_.size()) {
        durability_.SetLabelKey(upgradeKeys_[static_cast<std::size_t>(scroll) - 1]);
    }
    info_.Begin(scroll);
    // Every key is put each time; the panel's Begin value decides which of them show.
    for (const char* key : upgradeKeys_) info_.PutKey(key, layout_.upgradeIcons, layout_.upgradeIcons ? upgradeIcon_ : kNoSprite);
}

void GAME_CUIRoomTaskTab::Enter()
{
    CollectUpgradeKeys(upgradeKeys_);
    // With 4 upgrades, LineCount is 5; if UpgradeLines is 3, the bar's maximum is 5 - 1 - 3 = 1.
    // With fewer upgrades than lines it stays 0.
    scroll_->SetMaximum(std::max(LineCount() - 1 - UpgradeLines(), 0));
    scroll_->SetValue(0);
    FillPanel(0);
    // The list runs once without input, so its rows and cursor match the room before the first
    // draw.
    UpdateControllerQuietly();
}

void GAME_CUIRoomTaskTab::UpdateControllerQuietly() { controller_->Update(false); }

bool GAME_CUIRoomTaskTab::IsSubWindowOpen(const GAME_CUIManager& ui)
{
    // The tab yields to the add-task and task-cancel windows it opens.
    return ui.IsOpen(kSlotAddTask) || ui.IsOpen(kSlotTaskCancel);
}

void GAME_CUIRoomTaskTab::GiveWheelToHoveredPart()
{
    // The page's places are relative to its parent, which slides with the screen.
    const Vec2 at = parent_ != nullptr ? parent_->WorldPosition() : Vec2{};
    const auto onCanvas = [at](float x, float y) { return Vec2{x + at.x, y + at.y}; };
    // Both parts reach right to where a press still takes the information's bar; the crew's down to
    // the panel's rows.
    const float right = scroll_->PickArea().to.x;
    const float separator = at.y + layout_.centreSeparator.y;
    const float crewBottom = at.y + layout_.crewPanelPoint.y + GAME_CUIActorListPanel::kRowsDepth;
    GAME_CUIActorListPanel* panel = controller_.Get() != nullptr ? controller_->Panel() : nullptr;
    // The wheel over the information part moves this tab's scroll bar; over the crew part, the
    // panel's own scroll bar.
    GiveWheelToHoveredArea({
        {scroll_, onCanvas(layout_.informationHeader.x, layout_.informationHeader.y), {right, separator}},
        {panel != nullptr ? panel->ScrollBar() : nullptr, onCanvas(layout_.centreSeparator.x, layout_.centreSeparator.y), {right, crewBottom}},
    });
}

void GAME_CUIRoomTaskTab::Update(bool input)
{
    // While a sub window is open, the list is not updated at all, not even without input.
    if (IsSubWindowOpen(context_.ui)) return;
    GAME_CUIListController& controller = *controller_.Get();
    GAME_CUIActorListPanel* panel = controller.Panel();
    const std::int32_t start = focus_;
    if (input && layout_.cancelCloses && IsUIActionTriggered(kActionCancel)) {
        PlayUISE(kSeUICancel);
        // Cancel closes the owning screen only when the layout allows it; otherwise cancel is left
        // to the places below.
        if (owner_ != nullptr) owner_->SetOpen(false);
        return;
    }
    if (input && layout_.tabChangeSwitches && IsUIActionTriggered(kActionMenuTabChange)) {
        if (frame_.firstTab != nullptr) frame_.firstTab->Press();
        return;
    }
    bool forController = input;
    if (input) {
        // The table is built afresh each frame, because its lambdas refer to the current
        // controller and layout.
        const std::array<UIFocusPlace, 7> table = FocusPlaces();
        const UIFocusMap map(table);
        // Up and down walk with the places' own moves; left and right only step.
        const UIFocusPlace* place = map.Find(focus_);
        const bool repeats = place != nullptr && place->repeats;
        UIFocusWalk walked = UIFocusWalk::kNone;
        if (IsUIMenuPressed(kUIMenuUp, repeats)) {
            walked = map.Walk(focus_, kUIFocusUp);
        } else if (IsUIMenuPressed(kUIMenuDown, repeats)) {
            walked = map.Walk(focus_, kUIFocusDown);
        }
        // When the walk reports a step and the place left or entered reads keys itself, the list
        // gets no input this frame, so the same press does not also move its cursor.
        if (walked == UIFocusWalk::kStepped && (place->readsKeys || map.Find(focus_)->readsKeys)) forController = false;
        // Left and right are tried only when up and down did not walk, and decide presses the
        // focused place only when nothing stepped.
        const bool stepped = walked != UIFocusWalk::kNone || (IsUIMenuPressed(kUIMenuRight) && map.Step(focus_, kUIFocusRight)) ||
                             (IsUIMenuPressed(kUIMenuLeft) && map.Step(focus_, kUIFocusLeft));
        if (!stepped && IsUIActionTriggered(kActionDecide)) map.Press(focus_);
        // A focus that is not in the map, such as a place whose condition now fails, falls back to
        // the task rows.
        if (map.Find(focus_) == nullptr) focus_ = kTaskFocusRows;
    }
    if (focus_ != start) {
        controller.focused = focus_ == kTaskFocusRows;
        if (panel != nullptr) panel->focused = focus_ == kTaskFocusCrew;
    }
    // The list and panel can take focus themselves, by a click for instance, and the tab's focus
    // then follows them.
    if (controller.focused) {
        focus_ = kTaskFocusRows;
    } else if (panel != nullptr && panel->focused) {
        focus_ = kTaskFocusCrew;
    }
    // The shared cursor marker moves only when the focus changed this frame.
    if (focus_ != start) Place(focus_);
    controller.Update(forController);
}

std::array<UIFocusPlace, 7> GAME_CUIRoomTaskTab::FocusPlaces() const
{
    const auto& at = layout_.focusPlaces;
    constexpr std::int32_t none = kUINoFocus;
    GAME_CUIListController& controller = *controller_.Get();
    const GAME_CUIActorListPanel* panel = controller.Panel();
    // The crew member the panel's cursor stands on, and how many it lists.
    const auto member = [panel] {
        // The panel's scroll value times two plus its cursor: value 3 with cursor 1 is member 7.
        return panel != nullptr ? static_cast<std::int64_t>(panel->ScrollBar()->Value()) * 2 + panel->Cursor() : 0;
    };
    const auto crewCount = [panel] { return panel != nullptr ? static_cast<std::int64_t>(panel->Crew().size()) : 0; };
    // Lists entered from below start at their end, from above at their start.
    const auto fromEnd = [](int direction, auto toEnd, auto toStart) {
        if (direction == kUIFocusUp) toEnd();
        if (direction == kUIFocusDown) toStart();
    };
    // The executing list and the crew panel show their own cursors and move them themselves; the
    // scroll bar's value moves here, and its change plays the sound (the owning screen's update).
    std::array<UIFocusPlace, 7> places{{
        {.id = kTaskFocusRows, .next = {kTaskFocusTaskTab, kTaskFocusTaskTab, kTaskFocusCrew, kTaskFocusSkipRight},
         .inside = [&controller](int d) {
             // Up stays in the list unless on row 0; down stays inside until the add-task row,
             // numbered CountSetFlags(). With 3 tasks, down from row 3 leaves.
             return d == kUIFocusUp ? controller.Cursor() != 0 : d == kUIFocusDown && controller.Cursor() < controller.CountSetFlags();
         },
         .arrive = [&controller, fromEnd](int d) {
             // Coming up from below lands on the add-task row; coming down from above lands on the
             // first row.
             fromEnd(d, [&] { controller.SetCursor(controller.CountSetFlags()); }, [&] { controller.SetCursor(0); });
         },
         .repeats = true, .readsKeys = true},
        {.id = kTaskFocusCrew, .next = {kTaskFocusScrollBar, kTaskFocusOtherTab, kTaskFocusSkipLeft, kTaskFocusRows},
         .inside = [member, crewCount](int d) {
             // The crew place keeps up and down inside until the first or last member is reached.
             return d == kUIFocusUp ? member() > 0 : d == kUIFocusDown && member() < crewCount() - 1;
         },
         .soundsUpDown = layout_.crewKeysAlwaysSound},
        {.id = kTaskFocusTaskTab, .pointer = at[0], .marker = arrowSprite_,
         .next = {kTaskFocusRows, kTaskFocusRows, kTaskFocusOtherTab, layout_.taskTabLeadsToSkip ? kTaskFocusSkipRight : none},
         .button = frame_.taskTab},
        {.id = kTaskFocusOtherTab, .pointer = at[1], .marker = arrowSprite_,
         .next = {kTaskFocusCrew, kTaskFocusScrollBar, layout_.otherTabLeadsToSkip ? kTaskFocusSkipLeft : none, kTaskFocusTaskTab},
         .button = frame_.firstTab, .soundsUpDown = layout_.otherTabKeysAlwaysSound},
        {.id = kTaskFocusSkipRight, .pointer = at[2], .marker = gridCursorSprite_, .next = {none, none, kTaskFocusRows, none},
         .button = frame_.skipRight},
        {.id = kTaskFocusSkipLeft, .pointer = at[3], .marker = gridCursorSprite_, .next = {none, none, none, kTaskFocusScrollBar},
         .otherwise = {none, none, none, kTaskFocusCrew}, .button = frame_.skipLeft},
        {.id = kTaskFocusScrollBar, .pointer = at[4], .marker = arrowSprite_,
         .next = {kTaskFocusOtherTab, kTaskFocusCrew, kTaskFocusSkipLeft, kTaskFocusRows},
         .condition = [this] { return layout_.scrollBarFocus && scroll_->Maximum() > 0; }, .silent = true,
         .inside = [this](int d) {
             // The scroll bar place moves its value one step within 0 to Maximum and keeps focus
             // only while it moved, so the ends hand focus onward.
             const std::int32_t value = scroll_->Value();
             const bool moves = d == kUIFocusUp ? value > 0 : d == kUIFocusDown && value < scroll_->Maximum();
             if (moves) scroll_->SetValue(d == kUIFocusUp ? value - 1 : value + 1);
             return moves;
         },
         .arrive = [this, fromEnd](int d) {
             // Arriving from below shows the last entries; arriving from above shows the first.
             fromEnd(d, [this] { scroll_->SetValue(scroll_->Maximum()); }, [this] { scroll_->SetValue(0); });
         }},
    }};
    if (layout_.taskTabOnly) {
        // Without the other tab: the crew panel's way down and the scroll bar's way up end on each
        // other, and the task tab's sideways steps reach the skip arrows.
        places[1].otherwise[kUIFocusDown] = kTaskFocusScrollBar;
        places[2].next[kUIFocusLeft] = kTaskFocusSkipLeft;
        places[2].next[kUIFocusRight] = kTaskFocusSkipRight;
        // The other tab can never take focus here.
        places[3].condition = [] { return false; };
        places[6].otherwise[kUIFocusUp] = kTaskFocusCrew;
    }
    // Right from the left skip arrow goes to the crew instead of the scroll bar.
    if (!layout_.leftSkipLeadsToScrollBar) places[5].next[kUIFocusRight] = kTaskFocusCrew;
    if (layout_.rowsGoRoundUpward) {
        // Up on the first row is left to the list, which goes round to its add-task row.
        places[0].next[kUIFocusUp] = none;
        places[2].next[kUIFocusDown] = none;
    }
    // The rows are then left only on a fresh press; a held key still moves the list's own cursor.
    if (layout_.rowsLeaveOnPressOnly) places[0].repeats = false;
    if (layout_.crewDownAlwaysLeaves) {
        // Down then always leaves the crew, even from a member above the last.
        places[1].inside = [member](int d) { return d == kUIFocusUp && member() > 0; };
    }
    if (layout_.crewDownRewindsInformation) {
        places[3].arrive = [this](int d) {
            // Coming down onto the other tab scrolls the information back to its first entry.
            if (d == kUIFocusDown) scroll_->SetValue(0);
        };
    }
    if (layout_.silentFocus) {
        for (UIFocusPlace& place : places) {
            place.silent = true;
            place.soundsUpDown = false;
        }
    }
    return places;
}

void GAME_CUIRoomTaskTab::Place(std::int32_t focus)
{
    GAME_CUIListController& controller = *controller_.Get();
    GAME_CUIActorListPanel* panel = controller.Panel();
    // The focus flags are set even when the cursor marker nodes are missing.
    controller.focused = focus == kTaskFocusRows;
    if (panel != nullptr) panel->focused = focus == kTaskFocusCrew;
    GAME_CUINullObject* node = frame_.cursorNode;
    GAME_CUINullObject* sprite = frame_.cursorSprite;
    if (node == nullptr || sprite == nullptr) return;
    const std::array<UIFocusPlace, 7> table = FocusPlaces();
    const UIFocusMap map(table);
    const UIFocusPlace* place = map.Find(focus);
    // An unknown focus puts the marker on the task tab's place.
    if (place == nullptr) place = map.Find(kTaskFocusTaskTab);
    // A place with no marker sprite hides the shared marker; the rows and the crew draw their own
    // cursors.
    if (place->marker < 0) {
        sprite->SetColor(kUIHidden);
    } else {
        node->SetPosition(&place->pointer);
        sprite->SetSprite(place->marker);
        sprite->SetColor(kUIWhite);
    }
    // The node tree is updated without input so the new position applies at once.
    node->UpdateTree(false);
}

void GAME_CUIRoomTaskTab::DrawListSprites()
{
    // The parent's world position is passed as the offset the controller keeps for its clicks and
    // its cursor; parent_ is set by BuildSprites.
    if (controller_.Get() != nullptr) controller_->DrawSprites(parent_->WorldPosition());
}

void GAME_CUIRoomTaskTab::DrawListTexts()
{
    if (controller_.Get() != nullptr) controller_->DrawTexts(parent_->WorldPosition());
}
