// The in-game HUD (slot 3): its button callbacks, the play shortcuts and the button cursor.
#include <algorithm>

#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/player/player_data.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/widgets/ui_icon_object.h"
#include "game/ui/screens/hideout/ui_current_quest.h"
#include "game/ui/screens/play/message_log.h"
#include "game/ui/screens/play/ui_common.h"
#include "game/ui/screens/play/ui_common_access.h"

namespace {

// Compared against the stick's squared length, so the stick counts as deflected from a length of
// about 0.0032 (0.0032² ≈ 0.00001).
constexpr float kStickDeadZone = 0.00001f;

// The pad's stick the player moves the cursor with, or a cursor action held on the pad.
bool IsPadSteering()
{
    // Without an active input map there is no pad to read, so the pointer is taken to be steering.
    if (!IsInputMapActive()) return false;
    const GAME_CInputMap* map = GetInputMap();
    const vesk::math::Vec2& stick = map->GetSteeringStickPosition();
    // Squared length avoids a square root. For example, a stick at (0.002, 0.002) gives 0.000008,
    // which is under the dead zone.
    if (stick.x * stick.x + stick.y * stick.y >= kStickDeadZone) return true;
    // Walks every action id from kActionCursorUp to kActionCursorRight inclusive, so the cursor
    // actions must be numbered as one unbroken run.
    for (int action = kActionCursorUp; action <= kActionCursorRight; ++action) {
        if (map->IsActionHeldOnPad(action)) return true;
    }
    return false;
}

void SetCameraFollowsInput(const GAME_CGameWorld& world, bool follows)
{
    // With no camera there is nothing to hold or release, and the call does nothing.
    if (world.camera) world.camera->followsInput = follows ? 1 : 0;
}

}  // namespace

void GAME_CUICommon::OnButton(int button)
{
    GAME_CGameWorld& world = Context().world;
    // While world input is blocked, every button is ignored, including the speed buttons.
    if (world.inputBlocked != 0) return;
    const bool speed = button >= kSpeed1 && button <= kSpeed3;
    // The speed buttons still work while the HUD is locked; any other button is dropped.
    if (!speed && IsHudLocked(world)) return;
    GAME_CUIManager& ui = Context().ui;
    switch (button) {
    case kAllCrew: ui.SetOpen(kSlotAllActorInfo, true); break;
    case kQuestList:
        // The quest list, item dictionary and build buttons raise world.held before or after
        // opening their screen.
        world.held = 1;
        ui.SetOpen(kSlotCurrentQuest, true);
        // Lets the current-quest screen know the HUD opened it; this is skipped if that screen
        // object does not exist.
        if (auto* quests = ui.Get<GAME_CUICurrentQuest>()) quests->openedFromHud = 1;
        break;
    case kItemDictionary:
        world.held = 1;
        ui.SetOpen(kSlotItemDictionary, true);
        break;
    case kPause: ui.SetOpen(kSlotPause, true); break;
    case kSpeed1:
    case kSpeed2:
    case kSpeed3:
        if (const GAME_CPlayerData* player = Context().Player(); player != nullptr && world.timeScale) {
            // The button's offset from kSpeed1 indexes the player's speed table, so kSpeed2 reads
            // speeds[1]. This relies on kSpeed1 to kSpeed3 being consecutive.
            world.timeScale->speed = player->speeds[static_cast<std::size_t>(button - kSpeed1)];
        }
        // Any speed button unpauses the world, even when there is no player data or time scale to
        // set.
        world.paused = 0;
        break;
    case kBuild:
        ui.SetOpen(kSlotBuild, true);
        world.held = 1;
        break;
    case kHideout:
        // Opens the hideout menu only while the hideout root screen is open; otherwise the button
        // does nothing.
        if (ui.IsOpen(kSlotAjitoRoot)) ui.SetOpen(kSlotAjitoMenu, true);
        break;
    default: break;
    }
}

void GAME_CUICommon::IdleStep(bool input)
{
    // UpdateWidgetTrees returns whether the input is still unclaimed after the widgets have seen
    // it.
    input = UpdateWidgetTrees(input);
    const GAME_CRouteManager* route = HudRoute(Context().world);
    // On the start route the free-cell tracking runs every frame, whether or not there is input.
    if (route != nullptr && route->IsStartRoute()) TrackFreeCell();
    if (!input) return;
    // Shortcuts run only when the pointer section leaves the input unclaimed.
    if (!PointerSection(input)) return;
    Shortcuts();
}

void GAME_CUICommon::Shortcuts()
{
    const GAME_CGameWorld& world = Context().world;
    GAME_CShip* ship = HudShip(world);
    // With no ship, or with the HUD locked, no shortcut applies, and the pad cursor is not
    // switched on.
    if (ship == nullptr || IsHudLocked(world)) return;
    // Each trigger is read once, so the zoom branch and the later branches all judge the same
    // frame's input.
    const bool decide = IsUIActionTriggered(kActionDecide);
    const bool cancel = IsUIActionTriggered(kActionCancel);
    const bool outer = IsUIActionTriggered(kActionGameplayOuter);
    if (decide || IsPadSteering()) SetPadCursorOn(world, true);
    if (ship->body->IsZoomedOut()) {
        // While zoomed out, a decide, cancel or outer action, or a click anywhere above the bottom
        // frame, zooms back in and ends the frame's shortcuts.
        if (decide || cancel || outer || IsUIClickInRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight - frameHeight_})) {
            ship->SetZoomedOut(false);
            return;
        }
    }
    if (IsUIActionTriggered(kActionGameplayMenu)) {
        PlayUISE(kSeUIDecide);
        // The button cursor opens on the build button, with the camera released from input until
        // LeaveButtonCursor.
        cursorIndex_ = kBuild;
        SetCameraFollowsInput(world, false);
        steps_.Go(kButtonCursor);
        return;
    }
    if (cancel || outer) {
        // Reached only when not zoomed out, because the zoomed-out case returned above; cancel or
        // outer therefore zooms out.
        ship->ToggleZoom();
        return;
    }
    if (IsUIActionTriggered(kActionShortcutLog)) {
        if (GAME_CUIMessageLog* log = Context().ui.MessageLog()) {
            log->SetOpen(true);
            log->openedByShortcut = 1;
        }
        return;
    }
    // There is no return after the speed shortcuts, so a crew pick and an item pick can both
    // happen in the same frame.
    PressSpeedShortcuts();
    if (IsUIActionTriggered(kActionSelectCrew) && crewPickFlag != 0) {
        // Picks the actor nearest the pad cursor point, even when the pointer was last used by
        // touch.
        if (GAME_CObjectActor* actor = world.fieldObjects->FindNearestActorToPoint(PadCursorPoint(world))) ShowCrew(actor);
    }
    if (IsUIActionTriggered(kActionSelectItem) && itemPickFlag != 0) {
        if (GAME_CObjectItem* item = world.fieldObjects->FindNearestItemToPoint(PadCursorPoint(world))) ShowItem(item);
    }
}

void GAME_CUICommon::PressSpeedShortcuts()
{
    const GAME_CGameWorld& world = Context().world;
    const GAME_CPlayerData* player = Context().Player();
    if (player == nullptr || !world.timeScale) return;
    // Exact comparisons: a speed set elsewhere to another value matches no button.
    const float speed = world.timeScale->speed;
    // The branches are tested in order, so if two entries of the speed table are equal, the lower
    // button wins.
    const auto is = [&](int button) { return speed == player->speeds[static_cast<std::size_t>(button - kSpeed1)]; };
    const auto press = [this](int button) {
        // Presses the button's icon rather than writing the speed, and does nothing if the icon is
        // missing.
        if (GAME_CUIIconObject* icon = Icon(button)) icon->Press();
    };
    // Speed up stops at speed 3 and speed down stops at speed 1. Only speed next wraps, taking
    // speed 3 back to speed 1.
    if (IsUIActionTriggered(kActionSpeedUp)) {
        if (is(kSpeed1)) {
            press(kSpeed2);
        } else if (is(kSpeed2)) {
            press(kSpeed3);
        }
    }
    if (IsUIActionTriggered(kActionSpeedDown)) {
        if (is(kSpeed3)) {
            press(kSpeed2);
        } else if (is(kSpeed2)) {
            press(kSpeed1);
        }
    }
    // The three actions are checked independently against the speed read once above. At speed 1,
    // speed up and speed next in the same frame both press kSpeed2.
    if (IsUIActionTriggered(kActionSpeedNext)) {
        if (is(kSpeed1)) {
            press(kSpeed2);
        } else if (is(kSpeed2)) {
            press(kSpeed3);
        } else if (is(kSpeed3)) {
            press(kSpeed1);
        }
    }
}

// The camera follows the player's input again once the button cursor is gone.
void GAME_CUICommon::LeaveButtonCursor()
{
    SetCameraFollowsInput(Context().world, true);
    steps_.Go(kIdle);
}

void GAME_CUICommon::ButtonCursorStep(bool input)
{
    // A click on one of the buttons is taken by the button's own press; it leaves the cursor all the
    // same, as any click does, or the camera would stay held behind the screen the button opens.
    const bool clicked = input && IsUIClickInRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight});
    // When the widgets claimed the input or the HUD is locked, a click still leaves the cursor,
    // but only while the HUD is unlocked.
    if (!UpdateWidgetTrees(input) || IsHudLocked(Context().world)) {
        if (clicked && !IsHudLocked(Context().world)) LeaveButtonCursor();
        return;
    }
    if (IsUIActionTriggered(kActionGameplayMenu) || IsUIActionTriggered(kActionCancel) ||
        IsUIClickInRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight})) {
        PlayUISE(kSeUICancel);
        LeaveButtonCursor();
        return;
    }
    if (IsUIActionTriggered(kActionDecide)) {
        GAME_CUIIconObject* icon = Icon(cursorIndex_);
        // A missing or disabled icon ignores decide, and the cursor stays where it is.
        if (icon == nullptr || icon->IsDisabled()) return;
        PlayUISE(kSeUIDecide);
        icon->Press();
        LeaveButtonCursor();
        return;
    }
    // Repeat mode steps the cursor again while the direction is held.
    if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuLeft)) {
        PlayUISE(kSeUICursor);
        // Wraps across the ends: from index 0, left goes to kButtonCount - 1. cursorIndex_ must
        // stay within 0 to kButtonCount - 1.
        cursorIndex_ = cursorIndex_ == 0 ? kButtonCount - 1 : cursorIndex_ - 1;
    } else if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, kUIMenuRight)) {
        PlayUISE(kSeUICursor);
        cursorIndex_ = cursorIndex_ == kButtonCount - 1 ? 0 : cursorIndex_ + 1;
    }
}
