// The ship on screen: the zoomed-out view, the grid's screen corners, the cell under the pointer or cursor, and the on-screen test.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "framework/process/canvas.h"
#include "framework/input/touch_search.h"
#include "game/services/input/input_map.h"
#include "game/model/world/camera2d.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"

namespace {

// The two settled camera zooms that ToggleZoom moves between; kZoomFrames is the transition length
// passed to SetZoom with either one.
constexpr float kZoomedOutZoom = 1.0f;
constexpr float kCloseZoom = 2.0f;
constexpr std::int32_t kZoomFrames = 15;

// A cell's box in screen coordinates, with left and top the smaller edges; FindObjectInRect takes
// them as its min and max corners.
struct Rect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// A pointer of the input map on the cell: a click, a held pointer or the hovering one. In cursor
// mode a pinching pointer (phase 3) does not count.
bool PointerInRect(const Rect& rect, bool cursorMode)
{
    if (!IsInputMapActive()) return false;
    const GAME_CInputMap* map = GetInputMap();
    const vesk::math::Vec2 min{rect.left, rect.top};
    const vesk::math::Vec2 max{rect.right, rect.bottom};
    // The lists are tried in order and the first acceptable point wins. Only the one point
    // FindObjectInRect returns per list is checked, so a pinch found there sends the search on to
    // the next list.
    for (const vesk::input::TouchList* list : {&map->GetPressedPointers(), &map->GetHeldPointers(), &map->GetIdlePointers()}) {
        const vesk::input::TouchPoint* point = vesk::input::FindObjectInRect(*list, min, max);
        if (point != nullptr && (!cursorMode || point->gesture != vesk::input::Gesture::Pinch)) return true;
    }
    return false;
}

}  // namespace

// Starts a transition from one settled state to the other: the camera, when present, eases to the
// new zoom while targetState and a restarted transitionTimer drive the body. Mid-transition, or in
// any other state, the call does nothing.
void GAME_CShip::ToggleZoom()
{
    if (body->IsZoomChanging()) return;
    GAME_CCamera2D* camera = ship_world::Camera();
    if (body->currentState == GAME_CShipBodyRender::kClose) {
        if (camera != nullptr) camera->SetZoom(kZoomedOutZoom, kZoomFrames);
        body->targetState = GAME_CShipBodyRender::kZoomingOut;
        body->transitionTimer = 0;
    } else if (body->currentState == GAME_CShipBodyRender::kZoomedOut) {
        if (camera != nullptr) camera->SetZoom(kCloseZoom, kZoomFrames);
        body->targetState = GAME_CShipBodyRender::kZoomingIn;
        body->transitionTimer = 0;
    }
}

// Asks for a given settled state without touching the camera zoom; asking for the state already
// held does nothing.
void GAME_CShip::SetZoomedOut(bool zoomedOut)
{
    if (body->IsZoomChanging()) return;
    if (zoomedOut && body->currentState == GAME_CShipBodyRender::kClose) {
        body->targetState = GAME_CShipBodyRender::kZoomingOut;
        body->transitionTimer = 0;
    } else if (!zoomedOut && body->currentState == GAME_CShipBodyRender::kZoomedOut) {
        body->targetState = GAME_CShipBodyRender::kZoomingIn;
        body->transitionTimer = 0;
    }
}

// The scale is taken in magnitude, so a mirrored body still gives positive sizes. Example: 2 cells
// 32 wide at scale -1 and zoom 2 give 2 * 32 * 1 * 2 * 0.25 = 32.
vesk::math::Vec2 GAME_CShip::ScreenSizeOfCells(vesk::math::Vec2 cells, vesk::math::Vec2 scale, float zoom) const
{
    return {cells.x * grid.cellWidth * std::fabs(scale.x) * zoom * 0.25f, cells.y * grid.cellHeight * std::fabs(scale.y) * zoom * 0.25f};
}

vesk::math::Vec2 GAME_CShip::CellScreenSize() const
{
    return ScreenSizeOfCells({1.0f, 1.0f}, {body->scaleX, body->scaleY}, ship_world::CameraZoom());
}

vesk::math::Vec2 GAME_CShip::GridScreenSize() const
{
    return ScreenSizeOfCells({static_cast<float>(grid.width), static_cast<float>(grid.height)}, {body->scaleX, body->scaleY},
                             ship_world::CameraZoom());
}

// The draw record's position anchors the grid; a negative scale draws the grid back from it, so
// the minimum corner is the anchor less the extent. Example: origin.x 400, extent.x 128 and scaleX
// -1 give 272.
void GAME_CShip::GetGridScreenMin(float* x, float* y) const
{
    const vesk::math::Vec2 extent = GridScreenSize();
    const GAME_CShipBodyRender::DrawRecord& origin = body->GetDrawRecord();
    *x = body->scaleX < 0.0f ? origin.x - extent.x : origin.x;
    *y = body->scaleY < 0.0f ? origin.y - extent.y : origin.y;
}

void GAME_CShip::GetGridScreenMax(float* x, float* y) const
{
    const vesk::math::Vec2 extent = GridScreenSize();
    const GAME_CShipBodyRender::DrawRecord& origin = body->GetDrawRecord();
    *x = body->scaleX < 0.0f ? origin.x : origin.x + extent.x;
    *y = body->scaleY < 0.0f ? origin.y : origin.y + extent.y;
}

// Scans cells top row first, left to right, and answers with the first hit, so among several hit
// cells the topmost, leftmost one wins. With no hit it returns false and leaves column and row
// unchanged.
bool GAME_CShip::GetCellUnderCursor(float* column, float* row, bool cursorMode, bool usePointer, bool* clicked) const
{
    if (clicked != nullptr) *clicked = false;
    const vesk::math::Vec2 cell = CellScreenSize();
    const float cellWidth = cell.x;
    const float cellHeight = cell.y;
    float minX = 0.0f;
    float minY = 0.0f;
    GetGridScreenMin(&minX, &minY);
    const bool turning = IsTurning();
    const vesk::math::Vec2 boxCentre = GetCursorBoxCentre();
    const float boxCentreX = boxCentre.x;
    const float boxCentreY = boxCentre.y;
    // Outside cursor mode both the pointer and the cursor box may pick a cell; in cursor mode
    // cursorWord chooses exactly one, the pointer only while it is zero. The pointer is also
    // ignored while the ship turns.
    const bool pointerAllowed = usePointer && !turning && (!cursorMode || cursorWord == 0);
    const bool boxAllowed = !cursorMode || cursorWord != 0;
    for (std::int32_t r = 0; r < grid.height; ++r) {
        for (std::int32_t c = 0; c < grid.width; ++c) {
            const Rect rect{minX + static_cast<float>(c) * cellWidth, minY + static_cast<float>(r) * cellHeight,
                            minX + static_cast<float>(c + 1) * cellWidth, minY + static_cast<float>(r + 1) * cellHeight};
            bool hit = pointerAllowed && PointerInRect(rect, cursorMode);
            if (!hit && boxAllowed) {
                const float centreX = (rect.left + rect.right) * 0.5f;
                const float centreY = (rect.top + rect.bottom) * 0.5f;
                // The cell and the cursor box overlap when their centres are closer than half
                // their summed sizes on both axes. Example: cells and box both 16 wide need
                // centres under 16 apart.
                hit = std::fabs(centreX - boxCentreX) < (cellWidth + cursorBoxWidth) * 0.5f &&
                      std::fabs(centreY - boxCentreY) < (cellHeight + cursorBoxHeight) * 0.5f;
            }
            if (!hit) continue;
            // clicked reports a pointer on this cell even when the box made the hit. The screen
            // index is then turned back into a grid index for a mirrored body: with width 8 and a
            // negative scaleX, screen column 0 is grid column 7.
            if (clicked != nullptr && IsInputMapActive()) {
                *clicked = GetInputMap()->IsPointerInRect({rect.left, rect.top}, {rect.right, rect.bottom});
            }
            *column = static_cast<float>(body->scaleX < 0.0f ? grid.width - 1 - c : c);
            *row = static_cast<float>(body->scaleY < 0.0f ? grid.height - 1 - r : r);
            return true;
        }
    }
    return false;
}

vesk::math::Vec2 GAME_CShip::GetCursorBoxCentre() const
{
    const GAME_CCamera2D* camera = ship_world::Camera();
    // The box stays at the canvas centre in x and is shifted in y by the camera's positionY less
    // scrollY; without a camera it is centred.
    const float offset = camera != nullptr ? camera->positionY - static_cast<float>(scrollY) : 0.0f;
    return {vesk::process::kCanvasWidth * 0.5f, vesk::process::kCanvasHeight * 0.5f + offset};
}

// The view's bounds come from undoing its offset and scale, widened by two pixels on each side; a
// zero scale counts as 1. Example: viewX -100 at scale 2 puts the left bound at 100 / 2 - 2 = 48.
bool IsRectOnScreen(float viewX, float viewY, float viewScale, float x, float y, float width, float height)
{
    // Edges and corners are compared as 16-bit whole pixels.
    const auto pixel = [](float value) {
        if (std::isnan(value)) return std::int16_t{0};
        // NaN becomes 0; other values are truncated and clamped to the 32-bit range before the
        // integer cast, then narrowed to 16 bits.
        const double whole = std::clamp<double>(std::trunc(value), INT32_MIN, INT32_MAX);
        return static_cast<std::int16_t>(static_cast<std::int32_t>(whole));
    };
    const float scale = viewScale != 0.0f ? viewScale : 1.0f;
    const std::int16_t left = pixel(-viewX / scale - 2.0f);
    const std::int16_t top = pixel(-viewY / scale - 2.0f);
    const std::int16_t right = pixel((vesk::process::kCanvasWidth - viewX) / scale + 2.0f);
    const std::int16_t bottom = pixel((vesk::process::kCanvasHeight - viewY) / scale + 2.0f);
    // A corner on the canvas: a rectangle reaching past it on every side has none and counts as off it.
    const float corners[4][2] = {{x, y}, {x + width, y}, {x, y + height}, {x + width, y + height}};
    return std::any_of(std::begin(corners), std::end(corners), [&](const float (&corner)[2]) {
        const std::int16_t cx = pixel(corner[0]);
        const std::int16_t cy = pixel(corner[1]);
        return cx >= left && cx <= right && cy >= top && cy <= bottom;
    });
}
