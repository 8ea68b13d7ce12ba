// The world map screen: its opening on the ship's place, its four modes, the map page's focus, the cursor's walk, the zoom and the scroll.
#include "game/ui/screens/hideout/ui_map.h"

#include <algorithm>
#include <array>

#include "framework/input/touch_point.h"
#include "game/model/ship/room_base.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/data/static_database.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/focus_map.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/kit/widgets/ui_slider.h"

using vesk::math::Vec2;

namespace {

// The bridge remembers the page the screen showed last: 0 the map, 1 the tasks.
constexpr std::int32_t kRememberMap = 0;
constexpr std::int32_t kRememberTasks = 1;
// A point takes the pointer within this square about it.
constexpr float kPointHitHalf = 8.0f;
// A drag moves the map once the pointer has been held this long, by half its movement.
constexpr std::int32_t kDragHoldFrames = 7;
// The pointer's movement is subtracted from the scroll, so the map follows the finger. A pointer
// that moved 10 units this frame scrolls the view 5 units the other way.
constexpr float kDragFactor = 0.5f;
// Each frame the scroll covers a quarter of what remains to its target. From 40 units away it
// moves 10, then 7.5, then about 5.6, until the rest distance stops it.
constexpr float kScrollEase = 0.25f;
// This is compared with the squared distance to the target. The scroll snaps to the target once it
// is within about 0.0032 of it.
constexpr float kScrollRestDistance = 0.00001f;
// The stick counts only beyond this radius, compared squared. A stick at (0.06, 0.06) has a
// squared length of 0.0072, under 0.01, so the pad's direction stays in charge.
constexpr float kStickDeadZone = 0.1f;

// Null when the world has no travel controller, and otherwise whatever route manager it holds,
// which may itself be null.
const GAME_CRouteManager* RouteOf(const GAME_CGameWorld& world)
{
    return world.travel ? world.travel->routeManager.get() : nullptr;
}

// The ship stands at a route end (or has no route).
bool StandsAtRouteEnd(const GAME_CRouteManager* route)
{
    // The position counts steps along the route, so below 1 is the departure and at or past the
    // length is the arrival. With length 5, positions 0 and 5 are ends and position 3 is on the
    // road.
    return route == nullptr || route->GetPosition() < 1 || route->GetPosition() >= route->GetLength();
}

// True while a pointer is down inside the picture's sprite rectangle, which runs from the
// picture's world position over its sprite's size.
bool PointerDownOn(GAME_CUINullObject* picture)
{
    const Vec2 at = picture->WorldPosition();
    const Vec2 size = UISpriteSize(picture->Sprite());
    return IsUIDownInRect(at, {at.x + size.x, at.y + size.y});
}

}  // namespace

// The pages' roots rest at the canvas origin: their height is how far the window has slid.
float GAME_CUIMap::SlideY() const { return firstRoot_->GetPosition()->y; }

// Each tab also writes the page into the bridge's room, so the next opening shows that page again.
// Without a room only the page changes.
void GAME_CUIMap::OnMapTab()
{
    pages_.Go(Mode::kMap);
    if (GAME_CRoomBase* room = Room()) room->rememberedTab = kRememberMap;
}

void GAME_CUIMap::OnTaskTab()
{
    pages_.Go(Mode::kTask);
    if (GAME_CRoomBase* room = Room()) room->rememberedTab = kRememberTasks;
}

// Runs at each opening and clears the visit's state before placing the view. It resets the pointer
// hold, the pending confirmation, the zoom (to its minimum), the page (from the room's memory) and
// the candidate road.
void GAME_CUIMap::OnEnterOpening()
{
    BeginOpening();
    firstFrame_.title->SetTextA("ADD_TEXT_UI_MAP_TITLE");
    ResetCover();
    // Clears a confirmation left by a point clicked in the last visit, so that click cannot ask
    // for a target now.
    confirmPending_ = false;
    pointerHold_ = PointerHold::kNone;
    transitionFrames_ = 0;
    WriteZoom(UIMapView::kMinZoom);
    LoadMapPicture();
    pages_.Reset(Room() != nullptr && Room()->rememberedTab == kRememberTasks ? Mode::kTask : Mode::kMap);
    candidate_ = {};

    const GAME_CRouteManager* route = RouteOf(Context().world);
    // The route decides this value here, whatever the screen manager wrote into it before opening.
    atStop = StandsAtRouteEnd(route) ? 1 : 0;
    BuildDiscoveredPointList();
    const GAME_CStaticDatabase* database = Context().Database();
    // While the ship is short of its route's length the shown place is openFromId, otherwise
    // openToId. With no route it is also openToId.
    const std::uint32_t here = route != nullptr && route->GetPosition() < route->GetLength() ? openFromId : openToId;
    std::int32_t index = -1;
    const HideoutData* location = database != nullptr ? database->FindHideoutDataIndexed(here, &index) : nullptr;
    // The location's index becomes both the current point and the cursor's start. When the hideout
    // is not found, both keep the values from the last visit.
    if (location != nullptr) currentPoint_ = cursorPoint_ = index;
    travelFrom_ = route != nullptr && database != nullptr ? database->FindHideoutData(route->GetDeparture()) : nullptr;
    travelTo_ = route != nullptr && database != nullptr ? database->FindHideoutData(route->GetDestination()) : nullptr;

    // The view stands where the ship is on its road; with an end off the map, on the location.
    if (route != nullptr && travelFrom_ != nullptr && travelTo_ != nullptr) {
        // The share of the road already covered. Position 2 of length 8 gives 0.25; std::max keeps
        // a zero length from dividing by zero.
        const float t = static_cast<float>(route->GetPosition()) / static_cast<float>(std::max(1, route->GetLength()));
        view_.scroll = view_.AlongRoad({static_cast<float>(travelFrom_->mapX), static_cast<float>(travelFrom_->mapY)},
                                       {static_cast<float>(travelTo_->mapX), static_cast<float>(travelTo_->mapY)}, t);
    } else if (location != nullptr) {
        view_.scroll = view_.Centring({static_cast<float>(location->mapX), static_cast<float>(location->mapY)});
    }
    // The target equals the scroll and easing is off, so the view opens in place instead of
    // gliding.
    scrollTarget_ = view_.scroll;
    scrollMoving_ = false;

    // The road lines of a point chosen before the map last closed do not belong to the ship's place.
    for (const PanelLine line : {kLineDistance, kLineTime, kLineFuelNeed}) panel_[line]->SetTextA("");
    // The panel first shows the location as if it were selected. This fills the name, price and
    // goods lines.
    if (location != nullptr) ShowPointPanel({here, location, index});
    // Only on the road (atStop 0) does the distance line show what remains. Length 8 at position 3
    // shows 5 in full-width digits.
    if (route != nullptr && atStop == 0) {
        panel_[kLineDistance]->SetTextW(
            FormatUIMessage("MAPUI_REMAINDISTANCE_FORMAT", {UIFullWidthNumber(route->GetLength() - route->GetPosition())}).c_str());
    }
    ShowRouteScanInfo(route != nullptr ? route->GetRouteId() : kNoId);
    // Applies the zoom and clamps the scroll without reading any input.
    UpdateMapView(false);
    EnterTaskPage();
    PlaceMapFocus();
}

void GAME_CUIMap::OnEveryFrame()
{
    // Counts frames over the screen's whole life, not only while it is open.
    ++frameCounter_;
    // A change of state restarts the transition count. The count then grows only while opening or
    // closing.
    if (State() != lastState_) transitionFrames_ = 0;
    lastState_ = State();
    if (State() == kOpening || State() == kClosing) ++transitionFrames_;
}

void GAME_CUIMap::UpdateMain(bool input)
{
    // Read before the task page updates, so AnswerInfoScroll can answer a change the update made
    // to the scroll bar.
    const std::int32_t infoScroll = taskTab_.ScrollBar()->Value();
    // Page changes asked for with Go take effect here. Advance hands the entered mode to
    // EnterMode.
    pages_.Advance([this](Mode mode) { EnterMode(mode); });
    switch (pages_.Current()) {
    case Mode::kTask:
        UpdateTaskPage(input);
        AnswerInfoScroll(infoScroll);
        // The task page handles its own input, so the map's updates below are skipped.
        return;
    case Mode::kMap: UpdateMapFocus(input); break;
    case Mode::kBrowse: UpdateBrowse(input); break;
    case Mode::kConfirm:
        // The tree updates without input, so only the target dialog reacts while the question is
        // open.
        firstRoot_->UpdateTree(false);
        UpdateTargetDialog();
        break;
    }
}

void GAME_CUIMap::EnterMode(Mode mode)
{
    GAME_CGameWorld& world = Context().world;
    // Every mode entry turns the field stick off, and only Browse turns it back on.
    world.SetFieldStick(false);
    switch (mode) {
    case Mode::kMap: PlaceMapFocus(); break;
    case Mode::kTask: EnterTaskPage(); break;
    case Mode::kBrowse:
        PlaceMapFocus();
        world.SetFieldStick(true);
        break;
    case Mode::kConfirm: OpenTargetDialog(); break;
    }
}

// The map page's five places: the map view, the two tabs and the two skip arrows. Steps between
// them go without a sound.
void GAME_CUIMap::UpdateMapFocus(bool input)
{
    // While any button of the page is decided, this frame's input is dropped.
    if (firstRoot_->IsAnyDecided()) input = false;
    // The tree reports whether the input is still free after its buttons had it. A button that
    // took the input ends the frame's own handling.
    input = firstRoot_->UpdateTree(input) && input;
    // The task page's root keeps updating but never gets input on this page.
    taskRoot_->UpdateTree(false);
    if (!input) return;
    // The tab-change action presses the task tab, just as a pointer would.
    if (IsUIActionTriggered(kActionMenuTabChange)) {
        firstFrame_.taskTab->Press();
        return;
    }
    const auto& at = taskTab_.Layout().focusPlaces;
    constexpr std::int32_t none = kUINoFocus;
    const std::array<UIFocusPlace, 5> places{{
        {.id = kFocusView, .pointer = UIMapView::kCentre, .marker = gridCursorSprite_,
         .next = {none, kFocusMapTab, kFocusSkipLeft, kFocusSkipRight}, .silent = true},
        {.id = kFocusTaskTab, .pointer = at[0], .marker = arrowSprite_, .next = {kFocusView, none, kFocusMapTab, kFocusSkipRight},
         .silent = true, .button = firstFrame_.taskTab},
        {.id = kFocusMapTab, .pointer = at[1], .marker = arrowSprite_, .next = {kFocusView, none, kFocusSkipLeft, kFocusTaskTab},
         .silent = true, .button = firstFrame_.firstTab},
        {.id = kFocusSkipRight, .pointer = at[2], .marker = gridCursorSprite_, .next = {none, none, kFocusView, none}, .silent = true,
         .button = firstFrame_.skipRight},
        {.id = kFocusSkipLeft, .pointer = at[3], .marker = gridCursorSprite_, .next = {none, none, none, kFocusView}, .silent = true,
         .button = firstFrame_.skipLeft},
    }};
    const UIFocusMap map(places);
    const std::int32_t before = focus_;
    bool acted = false;
    // Directions are tried in this order, and the first one that moves the focus wins. The focus
    // takes at most one step per frame.
    for (const int direction : {kUIFocusUp, kUIFocusRight, kUIFocusLeft, kUIFocusDown}) {
        if (IsUIMenuSlot(GAME_CInputMap::kModePressed, direction) && map.Step(focus_, direction)) {
            acted = true;
            break;
        }
    }
    if (!acted && IsUIActionTriggered(kActionDecide)) {
        acted = true;
        // Deciding on the view enters Browse. Deciding on any other place presses its button.
        if (focus_ == kFocusView) {
            pages_.Go(Mode::kBrowse);
        } else {
            map.Press(focus_);
        }
    }
    // Cancel presses close only when no step or decision happened this frame.
    if (!acted && IsUIActionTriggered(kActionCancel)) firstFrame_.close->Press();
    // A click inside the map view also enters Browse, but only when the keys did not move the
    // focus this frame.
    if (focus_ == before && IsUIClickInRect(UIMapView::kOrigin, {UIMapView::kOrigin.x + UIMapView::kSize.x, UIMapView::kOrigin.y + UIMapView::kSize.y})) {
        pages_.Go(Mode::kBrowse);
        focus_ = kFocusView;
    }
    // The marker moves only when the focus changed, which keeps it from being placed again every
    // frame.
    if (focus_ != before) PlaceMapFocus();
}

// In Map the focus frame stands on its place; in Browse it is gone (the cursor is on the map).
void GAME_CUIMap::PlaceMapFocus()
{
    // The frame is visible only while Map is the asked page. In Browse it stays placed on the view
    // but is drawn with kUIHidden.
    const bool shown = pages_.Asked() == Mode::kMap;
    if (focus_ != kFocusView) {
        PlaceFirstCursorOnButton(focus_, UIRoomFirstPageFocus::Numbered(kFocusView), shown);
        return;
    }
    GAME_CUINullObject* node = firstFrame_.cursorNode;
    node->SetParent(firstRoot_);
    const Vec2 size = UISpriteSize(gridCursorSprite_);
    // Centres the cursor sprite on the view's centre. A 16 by 16 sprite gets its top-left corner 8
    // units up and left of the centre.
    const Vec2 at{UIMapView::kCentre.x - size.x * 0.5f, UIMapView::kCentre.y - size.y * 0.5f};
    node->SetPosition(&at);
    firstFrame_.cursorSprite->SetSprite(gridCursorSprite_);
    firstFrame_.cursorSprite->SetColor(shown ? kUIWhite : kUIHidden);
    node->UpdateTree(false);
}

void GAME_CUIMap::UpdateBrowse(bool input)
{
    UpdateMapView(input);
    // With no candidate road, the route marker has nothing to point at.
    if (candidate_.route == nullptr) HideRouteMarker();
    bool free = input;
    // While a zoom button holds the pointer, the page's buttons get no input, so a held press
    // cannot also reach them.
    if (pointerHold_ == PointerHold::kNone || pointerHold_ == PointerHold::kDrag) {
        free = UpdateZoomButtons(free);
        if (firstRoot_->IsAnyDecided()) free = false;
        free = firstRoot_->UpdateTree(free) && free;
    } else {
        free = UpdateZoomButtons(free);
        firstRoot_->UpdateTree(false);
    }
    taskRoot_->UpdateTree(false);
    if (!free) return;

    if (IsUIActionTriggered(kActionCancel)) pages_.Go(Mode::kMap);
    // The hold is cleared on every free frame. Below it is set to Drag again while the pointer
    // stays held inside the view.
    pointerHold_ = PointerHold::kNone;
    // A second click on the point already under the cursor sets confirmPending_. The next free
    // frame then asks for that point as the target, just as Decide does.
    if (IsUIActionTriggered(kActionDecide) || confirmPending_) {
        confirmPending_ = false;
        RequestTarget();
        return;
    }
    Vec2 direction{};
    bool held = false;
    // steps[slot] gives each menu slot its unit move. A later held slot overrides only the axis it
    // moves, so up and right give (1, -1) and up and down give down.
    const std::array<Vec2, 4> steps{{{0.0f, -1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}}};
    int firstHeld = -1;
    for (int slot = kUIMenuUp; slot <= kUIMenuRight; ++slot) {
        if (!IsUIMenuSlot(GAME_CInputMap::kModeHeld, slot)) continue;
        held = true;
        if (firstHeld < 0) firstHeld = slot;
        const Vec2 step = steps[static_cast<std::size_t>(slot)];
        if (step.x != 0.0f) direction.x = step.x;
        if (step.y != 0.0f) direction.y = step.y;
    }
    if (!held) {
        const float slide = SlideY();
        const Vec2 viewTop{UIMapView::kOrigin.x, UIMapView::kOrigin.y + slide};
        const Vec2 viewBottom{viewTop.x + UIMapView::kSize.x, viewTop.y + UIMapView::kSize.y};
        for (const Point& point : discovered_) {
            // Points are placed with the window's slide, so their hit squares follow the window
            // while it slides.
            const Vec2 at = view_.ToCanvas({static_cast<float>(point.record->mapX), static_cast<float>(point.record->mapY)}, slide);
            // Only the part of a point's square that the view's clip lets show takes the pointer.
            const Vec2 from{std::max(at.x - kPointHitHalf, viewTop.x), std::max(at.y - kPointHitHalf, viewTop.y)};
            const Vec2 to{std::min(at.x + kPointHitHalf, viewBottom.x), std::min(at.y + kPointHitHalf, viewBottom.y)};
            if (from.x > to.x || from.y > to.y || !IsUIClickInRect(from, to)) continue;
            if (point.index == cursorPoint_) confirmPending_ = true;
            SelectPointById(point.id);
            return;
        }
        // A refused pointer neither selects a point nor drags the map.
        if (IsUIPointerRefused()) return;
        if (!IsUIHeldInRect(viewTop, viewBottom)) return;
        pointerHold_ = PointerHold::kDrag;
        const GAME_CInputMap* map = IsInputMapActive() ? GetInputMap() : nullptr;
        if (map == nullptr || map->GetHeldPointers().empty()) return;
        const vesk::input::TouchPoint& pointer = *map->GetHeldPointers().front();
        // The map moves only after the pointer has been held for more than 7 frames, that is from
        // the 8th frame on.
        if (pointer.frames > kDragHoldFrames) {
            view_.scroll.x -= static_cast<float>(pointer.moveX) * kDragFactor;
            view_.scroll.y -= static_cast<float>(pointer.moveY) * kDragFactor;
            // A drag cancels any glide in progress, so the easing in UpdateMapView cannot pull the
            // view back.
            view_.scroll = UIMapView::ClampScroll(view_.scroll, view_.zoom);
            scrollMoving_ = false;
        }
        return;
    }
    // A deflected stick steers in its own direction.
    if (IsInputMapActive()) {
        const Vec2 stick = GetInputMap()->GetSteeringStickPosition();
        if (stick.x * stick.x + stick.y * stick.y > kStickDeadZone * kStickDeadZone) direction = stick;
    }
    // Only the first held slot's repeat paces the steps. The direction can still be the combined
    // one or the stick's.
    if (IsUIMenuSlot(GAME_CInputMap::kModeRepeat, firstHeld)) {
        PlayUISE(kSeUICursor);
        StepCursor(direction.x, direction.y);
    }
}

bool GAME_CUIMap::UpdateZoomButtons(bool input)
{
    // The slider holds the zoom between frames. Each update starts from its value and writes the
    // result back.
    float zoom = UIMapView::ZoomOfSlider(slider_->value);
    bool taken = false;
    if (input) {
        switch (pointerHold_) {
        case PointerHold::kNone:
            // The plus button is tried first. Only a press that starts on a button takes the hold.
            for (const PointerHold button : {PointerHold::kZoomIn, PointerHold::kZoomOut}) {
                if (!PointerDownOn(button == PointerHold::kZoomIn ? zoomPlus_ : zoomMinus_)) continue;
                zoomHoldFrames_ = 1;
                PlayUISE(kSeUICursor);
                zoom += button == PointerHold::kZoomIn ? UIMapView::kZoomStep : -UIMapView::kZoomStep;
                pointerHold_ = button;
                taken = true;
                break;
            }
            break;
        case PointerHold::kZoomIn:
        case PointerHold::kZoomOut:
            if (!IsAnyUIPointerHeld()) {
                zoomHoldFrames_ = 0;
                pointerHold_ = PointerHold::kNone;
                break;
            }
            taken = true;
            if (PointerDownOn(pointerHold_ == PointerHold::kZoomIn ? zoomPlus_ : zoomMinus_)) {
                ++zoomHoldFrames_;
                // On a held button a sound plays every 8th frame (frames 8, 16 and so on). The
                // first press has already played one.
                if ((zoomHoldFrames_ & 7) == 0) PlayUISE(kSeUICursor);
                zoom += pointerHold_ == PointerHold::kZoomIn ? UIMapView::kZoomStep : -UIMapView::kZoomStep;
            }
            break;
        case PointerHold::kDrag: break;
        }
    }
    WriteZoom(zoom);
    return input && !taken;
}

void GAME_CUIMap::UpdateMapView(bool input)
{
    float zoom = UIMapView::ZoomOfSlider(slider_->value);
    if (input && IsInputMapActive()) {
        if (GetInputMap()->IsZoomOutHeld()) {
            // The zoom keys move the zoom by one step per frame, clamped to the view's range.
            // Zoom-out wins when both keys are held.
            zoom = std::max(UIMapView::kMinZoom, zoom - UIMapView::kZoomStep);
        } else if (GetInputMap()->IsZoomInHeld()) {
            zoom = std::min(UIMapView::kMaxZoom, zoom + UIMapView::kZoomStep);
        }
    }
    WriteZoom(zoom);
    if (scrollMoving_) {
        view_.scroll.x += (scrollTarget_.x - view_.scroll.x) * kScrollEase;
        view_.scroll.y += (scrollTarget_.y - view_.scroll.y) * kScrollEase;
        const float dx = scrollTarget_.x - view_.scroll.x;
        const float dy = scrollTarget_.y - view_.scroll.y;
        if (dx * dx + dy * dy < kScrollRestDistance) {
            view_.scroll = scrollTarget_;
            scrollMoving_ = false;
        }
    }
    // The scroll is clamped every frame, so a zoom change can never leave the view past the map's
    // edge.
    view_.scroll = UIMapView::ClampScroll(view_.scroll, view_.zoom);
}

void GAME_CUIMap::WriteZoom(float zoom)
{
    view_.zoom = std::clamp(zoom, UIMapView::kMinZoom, UIMapView::kMaxZoom);
    // The slider's range is always 0 to 100, and its value is derived from the clamped zoom. The
    // slider therefore never holds a zoom outside the view's range.
    slider_->maximum = 100;
    slider_->value = UIMapView::SliderOfZoom(view_.zoom);
}
