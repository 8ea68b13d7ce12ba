// Why a ship ordered out stands still, and the one line that tells the player what to do about it.
#include "game/model/travel/standstill_notice.h"

#include <algorithm>
#include <vector>

#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/task_base.h"
#include "game/model/ship/task_crew.h"
#include "game/model/ship/task_manager.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/text/message_text.h"
#include "game/services/ui_port/ui_slots.h"

namespace {

// The crew that can be handed the wheel once the ship can drive: alive, on the field, and able to
// walk to a bridge.
std::vector<const GAME_CObjectActor*> CrewWhoReachABridge(const GAME_CGameWorld& world)
{
    std::vector<const GAME_CObjectActor*> reach;
    for (const GAME_CObjectActor* actor : world.fieldObjects->crew) {
        if (actor != nullptr && task_crew::IsAliveInField(*actor) &&
            world.ship->ReachesRoomOfKind(actor->cellX, actor->cellY, kRoomKindBridge)) {
            reach.push_back(actor);
        }
    }
    return reach;
}

}  // namespace

Standstill FindStandstill(const GAME_CGameWorld& world, bool ordered, bool drove)
{
    if (drove || !ordered || !world.travel || !world.travel->routeManager || !world.ship || !world.fieldObjects ||
        !world.tasks || !world.ui) {
        return Standstill::kNone;
    }
    const GAME_CRouteManager& route = *world.travel->routeManager;
    const GAME_CShip& ship = *world.ship;
    // Stops the player sees for themselves: a text or a question up, the hull turning, the end of
    // the road or of the game.
    if (route.IsStartRoute() || route.IsHolding() || route.GetPosition() >= route.GetLength() || ship.IsTurning() ||
        world.ui->IsOpen(kSlotGameOver) || world.ui->IsOpen(kSlotEnding) || world.ui->IsOpen(kSlotStaffRoll) ||
        world.ui->IsOpen(kSlotTitle) || world.ui->IsOpen(kSlotShipChange) || world.fieldObjects->crew.empty()) {
        return Standstill::kNone;
    }
    if (ship.CountFinishedRoomsOfKind(kRoomKindBridge) == 0) return Standstill::kNoBridge;
    if (ship.speed <= 0.0f) {
        return ship.CountFinishedRoomsOfKind(kRoomKindEngine) == 0 ? Standstill::kNoEngine : Standstill::kEngineStopped;
    }
    if (ship.fuel <= 0) return Standstill::kNoFuel;
    const std::vector<const GAME_CObjectActor*> reach = CrewWhoReachABridge(world);
    if (reach.empty()) return Standstill::kNoWayToBridge;
    std::vector<GAME_CTaskBase*> posts;
    world.tasks->GetTasksOfKind(kTaskBridgeDriver, posts);
    // Someone who can get there holds the wheel or is on the way to it.
    const bool manned = std::any_of(posts.begin(), posts.end(), [&](const GAME_CTaskBase* post) {
        return std::any_of(post->crew.begin(), post->crew.end(), [&](const GAME_CObjectActor* actor) {
            return std::find(reach.begin(), reach.end(), actor) != reach.end();
        });
    });
    if (manned) return Standstill::kNone;
    const auto fit = [](const GAME_CObjectActor* actor) { return task_crew::IsFit(*actor); };
    if (std::none_of(reach.begin(), reach.end(), fit)) {
        const bool hungry = std::any_of(reach.begin(), reach.end(), [](const GAME_CObjectActor* actor) { return actor->status.IsStarving(); });
        if (hungry) return Standstill::kCrewStarving;
        // Crew quarters rest a worn-out member soonest: with none it can walk to, it rests where it
        // stands, for a day or so, which is told apart.
        const bool canRest = std::any_of(reach.begin(), reach.end(), [&](const GAME_CObjectActor* actor) {
            return ship.ReachesRoomOfKind(actor->cellX, actor->cellY, kRoomKindCrewHome);
        });
        return canRest ? Standstill::kCrewExhausted : Standstill::kNowhereToRest;
    }
    if (posts.empty()) return Standstill::kNoDriverPost;
    const bool free = std::any_of(reach.begin(), reach.end(), [&](const GAME_CObjectActor* actor) {
        return fit(actor) && actor->task == nullptr;
    });
    return free ? Standstill::kNone : Standstill::kCrewBusy;
}

const char* StandstillMessageKey(Standstill cause)
{
    switch (cause) {
    case Standstill::kNoBridge: return "OLIF_STANDSTILL_NO_BRIDGE";
    case Standstill::kNoEngine: return "OLIF_STANDSTILL_NO_ENGINE";
    case Standstill::kEngineStopped: return "OLIF_STANDSTILL_ENGINE_STOPPED";
    case Standstill::kNoFuel: return "OLIF_STANDSTILL_NO_FUEL";
    case Standstill::kNoWayToBridge: return "OLIF_NO_WAY_TO_BRIDGE";
    case Standstill::kCrewStarving: return "OLIF_STANDSTILL_CREW_STARVING";
    case Standstill::kCrewExhausted: return "OLIF_STANDSTILL_CREW_EXHAUSTED";
    case Standstill::kNowhereToRest: return "OLIF_STANDSTILL_NO_QUARTERS";
    case Standstill::kCrewBusy: return "OLIF_STANDSTILL_CREW_BUSY";
    case Standstill::kNoDriverPost: return "OLIF_STANDSTILL_NO_COURSE";
    case Standstill::kNone: break;
    }
    return nullptr;
}

void StandstillNotice::Update(GAME_CGameWorld& world, bool drove)
{
    const GAME_CRouteManager* route = world.travel && world.travel->routeManager ? world.travel->routeManager.get() : nullptr;
    // An order to set out lasts until the ship comes in.
    if (route == nullptr || route->GetPosition() >= route->GetLength()) ordered_ = false;
    const bool ordered = ordered_ || (route != nullptr && route->IsUnderWay()) ||
                         (world.tasks && world.tasks->HasBridgeDriverTask());
    const Standstill cause = FindStandstill(world, ordered, drove);
    if (cause != seen_) {
        seen_ = cause;
        heldFrames_ = 0;
    }
    if (cause == Standstill::kNone) {
        // Driving again, or ordered out anew: a later stop is told again.
        if (drove || !ordered) told_ = Standstill::kNone;
        return;
    }
    const bool passing = cause == Standstill::kCrewBusy || cause == Standstill::kNoDriverPost;
    if ((passing && ++heldFrames_ < kSettleFrames) || cause == told_) return;
    told_ = cause;
    if (world.ui) world.ui->PostLine(GetMessageTextOrKey(StandstillMessageKey(cause)), 0);
}

void StandstillNotice::Restart(GAME_CGameWorld& world)
{
    ordered_ = true;
    told_ = Standstill::kNone;
    seen_ = Standstill::kNone;
    heldFrames_ = 0;
    Update(world, false);
}

void StandstillNotice::Forget()
{
    ordered_ = false;
    told_ = Standstill::kNone;
    seen_ = Standstill::kNone;
    heldFrames_ = 0;
}
