// What the HUD reads of the running game: the ship, the route, the locks on its buttons and the pad cursor.
#include "game/ui/screens/play/ui_common_access.h"

#include "game/model/world/game_world.h"
#include "game/ui/kit/ui_draw.h"

GAME_CShip* HudShip(const GAME_CGameWorld& world) { return world.ship.get(); }

const GAME_CRouteManager* HudRoute(const GAME_CGameWorld& world)
{
    // With no travel there is no route, and the callers then skip their route checks.
    return world.travel ? world.travel->routeManager.get() : nullptr;
}

bool IsHudLocked(const GAME_CGameWorld& world)
{
    // The locks are checked in turn; without a ui, the event window cannot lock.
    if (world.inputBlocked != 0) return true;
    const GAME_CRouteManager* route = HudRoute(world);
    if (route != nullptr && route->IsRouteEventRunning()) return true;
    return world.ui && world.ui->IsOpen(kSlotEvent);
}

bool IsHideoutInReach(const GAME_CGameWorld& world)
{
    const GAME_CRouteManager* route = HudRoute(world);
    // This needs the ui, a route and the open hideout root screen; if any is missing, the hideout
    // is not in reach.
    if (!world.ui || route == nullptr || !world.ui->IsOpen(kSlotAjitoRoot)) return false;
    const std::int32_t position = route->GetPosition();
    // Only the ends count: on a route of length 10, positions 0 and 10 (or beyond) are in reach,
    // but 5 is not.
    return position <= 0 || position >= route->GetLength();
}

vesk::math::Vec2 PadCursorPoint(const GAME_CGameWorld& world)
{
    const GAME_CShip* ship = HudShip(world);
    // With no ship, the point falls back to the canvas centre.
    return ship != nullptr ? ship->GetCursorBoxCentre() : vesk::math::Vec2{kCanvasWidth * 0.5f, kCanvasHeight * 0.5f};
}

bool IsPadCursorOn(const GAME_CGameWorld& world)
{
    const GAME_CShip* ship = HudShip(world);
    return ship != nullptr && ship->cursorWord != 0;
}

void SetPadCursorOn(const GAME_CGameWorld& world, bool on)
{
    // With no ship, nothing is set.
    if (GAME_CShip* ship = HudShip(world)) ship->cursorWord = on ? 1 : 0;
}
