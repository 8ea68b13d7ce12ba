// Route commands on the ship and its crew: script waits, crew status, hull damage, the camera, input and the ship change.
#include <algorithm>

#include "framework/math/random.h"
#include "game/services/player/player_data.h"
#include "game/model/travel/route_commands.h"
#include "game/model/world/game_world.h"

namespace route_commands {
namespace {

// Number of random draws a crew pick makes before it falls back to walking the crew list in order.
constexpr int kCrewDraws = 20;
// Number of random draws a room pick makes before it falls back to walking the room list from its
// first slot.
constexpr int kRoomDraws = 10;
// Passed as the first argument of every balloon ShowMessage call in mode 100. The line index comes
// from the script.
constexpr std::uint16_t kLineGroup = 65535;
// Zoom is clamped in thousandths and then divided by 1000. So 1000 to 2000 becomes a zoom factor
// of 1.0 to 2.0.
constexpr std::int32_t kZoomMin = 1000;
constexpr std::int32_t kZoomMax = 2000;
// The screens the input-blocked flag keeps closed.
constexpr int kInputBlockedClosedSlots[] = {33, 26, 38, 34, 27, 44, 12};

// The selected crew member while it is still one of the active crew.
GAME_CObjectActor* SelectedActor(GAME_CScriptRoute& script, GAME_CGameWorld& world)
{
    // A selection that has since left the crew is cleared, not just skipped. Later calls then also
    // see null until a new pick is made.
    const auto& crew = world.fieldObjects->crew;
    if (std::find(crew.begin(), crew.end(), script.selectedActor) == crew.end()) script.selectedActor = nullptr;
    return script.selectedActor;
}

// Same check as SelectedActor, against the ship's room list. A room no longer listed resets the
// stored selection to null.
GAME_CRoomBase* SelectedRoom(GAME_CScriptRoute& script, GAME_CGameWorld& world)
{
    const auto& rooms = world.ship->rooms;
    if (std::find(rooms.begin(), rooms.end(), script.selectedRoom) == rooms.end()) script.selectedRoom = nullptr;
    return script.selectedRoom;
}

// Where a pick walks on from when its random draws found only empty slots.
enum class PickWalk { kFromRandomSlot, kFromFirstSlot };

// Up to `draws` random picks of a list's slots, then the next occupied one from where `walk` says.
template <typename T>
T* PickRandom(const std::vector<T*>& slots, int draws, PickWalk walk)
{
    // An empty list returns null before any draw, so RandInt is never called with a count of 0.
    if (slots.empty()) return nullptr;
    const auto count = static_cast<int>(slots.size());
    for (int i = 0; i < draws; ++i) {
        // A draw that lands on a null slot is simply spent. The first non-null slot hit ends the
        // pick.
        if (T* pick = slots[static_cast<std::size_t>(vesk::math::RandInt(count))]) return pick;
    }
    // Fallback walk over every slot, wrapping around. For example, count 5 with start 3 visits 3,
    // 4, 0, 1, 2. Null comes back only when every slot is null.
    const int start = walk == PickWalk::kFromRandomSlot ? vesk::math::RandInt(count) : 0;
    for (int i = 0; i < count; ++i) {
        if (T* pick = slots[static_cast<std::size_t>((start + i) % count)]) return pick;
    }
    return nullptr;
}

// A random amount in [a, b), or a when a is not below b.
std::int32_t AmountBelow(std::int32_t a, std::int32_t b)
{
    // Equal or reversed bounds take no draw. (5, 5) gives 5, and (7, 3) gives 7.
    if (a >= b) return a;
    // The width is computed in 64 bits so that b - a cannot overflow. a = INT32_MIN, b = INT32_MAX
    // gives 4294967295.
    const std::int64_t range = std::int64_t{b} - a;
    // Two draws are combined into one wider value, the first shifted up 15 bits. The modulo then
    // keeps the result in [a, b). For example, a = 10, b = 14 gives 10 + draw % 4, which is 10 to
    // 13.
    const auto draw = (static_cast<std::int64_t>(vesk::math::Rand()) << 15) | vesk::math::Rand();
    return static_cast<std::int32_t>(a + draw % range);
}

// A share in per mille of a whole-unit maximum, in thousandths of a unit.
std::int32_t ShareOf(std::int32_t maximum, std::int32_t perMille)
{
    // Multiplied in 64 bits and clamped, so large maxima cannot wrap. For example, maxHp 120 with
    // 250 per mille gives 30000, that is 30 units.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{maximum} * perMille, INT32_MIN, INT32_MAX));
}

}  // namespace

// Slot 12: the ship's script-wait words.
std::uint32_t ShipScriptWait(SYS_CScriptEngine&, std::uint8_t mode, const ScriptArgs& args, std::uint16_t)
{
    // Every path of this command returns 1. A missing world or ship just drops the command.
    GAME_CGameWorld* world = World();
    if (world == nullptr || world->ship == nullptr) return 1;
    GAME_CShip& ship = *world->ship;
    // Modes 0 and 1 set and clear the awaited room with the first resume point. Modes 10 and 11
    // handle the second and third resume points and the waiting flag.
    switch (mode) {
    case 0:
        // With fewer than two arguments the ship is left untouched.
        if (!args.Need(2)) return 1;
        ship.awaitedRoomId = args.U32(0);
        ship.resumePoint[0] = args.U32(1);
        return 1;
    case 1:
        ship.ClearScriptWait();
        return 1;
    case 10:
        if (!args.Need(3)) return 1;
        ship.resumePoint[1] = args.U32(0);
        ship.resumePoint[2] = args.U32(1);
        // Any nonzero third argument is stored as 1.
        ship.scriptWaiting = args.I32(2) != 0 ? 1 : 0;
        return 1;
    case 11:
        // Only the second and third resume points and the flag are reset here. awaitedRoomId and
        // resumePoint[0] keep their values.
        ship.resumePoint[1] = kNoId;
        ship.resumePoint[2] = kNoId;
        ship.scriptWaiting = 0;
        return 1;
    default:
        return 1;
    }
}

// Slot 13: the selected crew member's status, and changes to the whole crew.
std::uint32_t CrewStatus(SYS_CScriptEngine& engine, std::uint8_t mode, const ScriptArgs& args, std::uint16_t)
{
    GAME_CGameWorld* world = World();
    // Every mode needs the field objects, including those that only touch the script's selection.
    if (world == nullptr || world->fieldObjects == nullptr) return 1;
    GAME_CScriptRoute& script = RouteEngine(engine);
    if (mode == 0) {
        // The result may be null when the crew is empty or every slot is null. In that case the
        // per-member modes below do nothing.
        script.selectedActor = PickRandom(world->fieldObjects->crew, kCrewDraws, PickWalk::kFromRandomSlot);
        return 1;
    }
    if (mode == 10) {
        script.selectedActor = nullptr;
        return 1;
    }
    // Modes 110 to 114 act on every non-null crew member, not on the selection. For 110 to 112,
    // argument 0 is per mille of each member's own maximum. For example, 500 against maxHp 80 adds
    // 40000.
    if (mode >= 110 && mode <= 114) {
        if (!args.Need(1)) return 1;
        for (GAME_CObjectActor* member : world->fieldObjects->crew) {
            if (member == nullptr) continue;
            GAME_CActorStatus& status = member->status;
            switch (mode) {
            case 110: status.AddHP(ShareOf(status.computed.maxHp, args.I32(0))); break;
            case 111: status.AddStamina(ShareOf(status.computed.maxStamina, args.I32(0))); break;
            case 112: status.AddCalorie(ShareOf(status.computed.maxCalorie, args.I32(0))); break;
            // For buffs and debuffs, -1 in argument 0 means none is added.
            case 113: if (args.I32(0) != -1) status.AddBuff(args.U32(0)); break;
            case 114: if (args.I32(0) != -1) status.AddDebuff(args.U32(0)); break;
            default: break;
            }
        }
        return 1;
    }
    // All remaining modes act on the selected member, checked against the crew. A stale or missing
    // selection makes them do nothing.
    GAME_CObjectActor* member = SelectedActor(script, *world);
    if (member == nullptr) return 1;
    GAME_CActorStatus& status = member->status;
    std::int32_t amount = 0;
    switch (mode) {
    // 20 to 22 add, 30 to 32 remove, and 40 to 42 remove one at random, passing argument 0 as a
    // flag.
    case 20: if (args.Need(1)) status.AddSkill(args.U32(0)); break;
    case 21: if (args.Need(1)) status.AddBuff(args.U32(0)); break;
    case 22: if (args.Need(1)) status.AddDebuff(args.U32(0)); break;
    case 30: if (args.Need(1)) status.RemoveSkill(args.U32(0)); break;
    case 31: if (args.Need(1)) status.RemoveBuff(args.U32(0)); break;
    case 32: if (args.Need(1)) status.RemoveDebuff(args.U32(0)); break;
    case 40: if (args.Need(1)) status.RemoveRandomSkill(args.I32(0) != 0); break;
    case 41: if (args.Need(1)) status.RemoveRandomBuff(args.I32(0) != 0); break;
    case 42: if (args.Need(1)) status.RemoveRandomDebuff(args.I32(0) != 0); break;
    // Modes 50, 52 and 54 take a literal amount. Modes 51, 53 and 55 read the amount from the
    // script variable named at byte 0 of the arguments.
    case 50: if (args.Need(1)) status.AddHP(args.I32(0)); break;
    case 52: if (args.Need(1)) status.AddStamina(args.I32(0)); break;
    case 54: if (args.Need(1)) status.AddCalorie(args.I32(0)); break;
    case 51: if (VariableValue(engine, args, 0, &amount)) status.AddHP(amount); break;
    case 53: if (VariableValue(engine, args, 0, &amount)) status.AddStamina(amount); break;
    case 55: if (VariableValue(engine, args, 0, &amount)) status.AddCalorie(amount); break;
    case 100:
        // A line index of -1, or a member without a balloon, shows nothing.
        if (args.Need(1) && args.I32(0) != -1 && member->balloon != nullptr) {
            member->balloon->ShowMessage(kLineGroup, args.I32(0));
        }
        break;
    default:
        break;
    }
    return 1;
}

// Slot 14: hull damage at the selected room or a cell, and the camera on it.
std::uint32_t ShipDamage(SYS_CScriptEngine& engine, std::uint8_t mode, const ScriptArgs& args, std::uint16_t)
{
    GAME_CGameWorld* world = World();
    if (world == nullptr || world->ship == nullptr) return 1;
    GAME_CScriptRoute& script = RouteEngine(engine);
    GAME_CShip& ship = *world->ship;
    switch (mode) {
    case 0:
        // Unlike crew picks, the fallback walk for rooms starts at the first room, not at a random
        // slot.
        script.selectedRoom = PickRandom(ship.rooms, kRoomDraws, PickWalk::kFromFirstSlot);
        return 1;
    case 10:
        script.selectedRoom = nullptr;
        return 1;
    case 20: {
        // The selection is checked first. A room that has left the ship makes mode 20 do nothing.
        GAME_CRoomBase* room = SelectedRoom(script, *world);
        if (!args.Need(2) || room == nullptr) return 1;
        // Equal bounds skip the draw. For example, (5, 5) always deals 5.
        const std::int32_t amount = args.I32(0) == args.I32(1) ? args.I32(0) : RandomBetween(args.I32(0), args.I32(1));
        ship.AddCellDamage(room->gridX, room->gridY, amount);
        return 1;
    }
    case 21:
        // Focuses the camera on the selected room's grid cell. With no selection or no camera it
        // does nothing.
        if (GAME_CRoomBase* room = SelectedRoom(script, *world); room != nullptr && world->camera) {
            world->camera->FocusCell(room->gridX, room->gridY);
        }
        return 1;
    case 22:
        if (args.Need(2) && world->camera) world->camera->FocusCell(args.I32(0), args.I32(1));
        return 1;
    case 23:
        if (world->camera) world->camera->mode = GAME_CCamera2D::kFree;
        return 1;
    case 30:
        // Mode 30 deals AmountBelow of arguments 2 and 3 at cell (argument 0, argument 1). (10,
        // 20) deals 10 to 19, and (20, 10) deals 20.
        if (args.Need(4)) ship.AddCellDamage(args.I32(0), args.I32(1), AmountBelow(args.I32(2), args.I32(3)));
        return 1;
    case 31: {
        std::int32_t amount = 0;
        // The cell comes from literal arguments 0 and 1. The amount comes from the variable whose
        // name starts at byte 8.
        if (args.Need(2) && VariableValue(engine, args, 8, &amount)) ship.AddCellDamage(args.I32(0), args.I32(1), amount);
        return 1;
    }
    case 32: {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t amount = 0;
        // Three variable names lie back to back, kNameBytes apart, giving x, y and amount. If any
        // one of them fails, no damage is dealt.
        if (VariableValue(engine, args, 0, &x) && VariableValue(engine, args, kNameBytes, &y) &&
            VariableValue(engine, args, 2 * kNameBytes, &amount)) {
            ship.AddCellDamage(x, y, amount);
        }
        return 1;
    }
    default:
        return 1;
    }
}

// Slot 22: the 2D camera along the route and its zoom.
std::uint32_t Camera(SYS_CScriptEngine& engine, std::uint8_t mode, const ScriptArgs& args, std::uint16_t)
{
    GAME_CGameWorld* world = World();
    GAME_CRouteManager* route = Manager(engine);
    // The route manager is needed because every mode reads the route's direction.
    if (world == nullptr || world->camera == nullptr || route == nullptr) return 1;
    GAME_CCamera2D& camera = *world->camera;
    // Target positions are mirrored on a route that is not forward.
    const bool backward = !route->IsForward();
    switch (mode) {
    case 0:
        if (!args.Need(2)) return 1;
        // Negation happens in 64 bits, so INT32_MIN does not overflow. The mask clears the top
        // bit, so the frame count cast is 0 to INT32_MAX.
        camera.SetTargetX(static_cast<float>(backward ? -std::int64_t{args.I32(0)} : args.I32(0)),
                          static_cast<std::int32_t>(args.U32(1) & 0x7FFFFFFF));
        return 1;
    case 1:
        if (!args.Need(2)) return 1;
        // For example, 2500 is clamped to 2000 and gives 2.0, and 500 is raised to 1000 and gives
        // 1.0.
        camera.SetZoom(static_cast<float>(std::clamp(args.I32(0), kZoomMin, kZoomMax)) / 1000.0f,
                       static_cast<std::int32_t>(args.U32(1) & 0x7FFFFFFF));
        return 1;
    case 10: {
        std::int32_t x = 0;
        // Mode 10 needs 11 arguments. Argument 9 is the frame count and argument 10 the direction
        // flag, while x comes from the variable at byte 0.
        if (!args.Need(11) || !VariableValue(engine, args, 0, &x)) return 1;
        const std::int64_t position = route->GetPosition();
        // The target is x measured from the current position. With the flag set on a backward
        // route the sign flips. For example, position 300 and x 500 give 200, or -200 when
        // flipped.
        const std::int64_t distance = args.I32(10) != 0 && backward ? position - x : x - position;
        camera.SetTargetX(static_cast<float>(distance), static_cast<std::int32_t>(args.U32(9) & 0x7FFFFFFF));
        return 1;
    }
    default:
        return 1;
    }
}

// Slot 23: input to the screens, the ship's zoomed-out view and the wait for its change.
std::uint32_t InputAndOverview(SYS_CScriptEngine& engine, std::uint8_t mode, const ScriptArgs& args, std::uint16_t)
{
    GAME_CGameWorld* world = World();
    if (world == nullptr) return 1;
    switch (mode) {
    case 0:
        if (!args.Need(1)) return 1;
        // The argument is inverted: 0 blocks input and any other value unblocks it.
        world->inputBlocked = args.I32(0) == 0 ? 1 : 0;
        // Blocking closes each listed screen that is open. Unblocking reopens none of them.
        if (world->inputBlocked != 0 && world->ui) {
            for (int slot : kInputBlockedClosedSlots) {
                if (world->ui->IsOpen(slot)) world->ui->SetOpen(slot, false);
            }
        }
        return 1;
    case 10:
        // Mode 10 sets the zoomed-out view from argument 0, with any nonzero value meaning zoomed
        // out.
        if (args.Need(1) && world->ship) world->ship->SetZoomedOut(args.I32(0) != 0);
        return 1;
    case 11:
        // Mode 11 yields each frame while the body's zoom is changing. A missing ship or body ends
        // the wait at once.
        if (world->ship && world->ship->body && world->ship->body->IsZoomChanging()) return Yield(engine);
        return 1;
    default:
        return 1;
    }
}

// Slot 25: another ship at once, or the ship-change screen's sequence to it while the script waits.
std::uint32_t ChangeShip(SYS_CScriptEngine& engine, std::uint8_t mode, const ScriptArgs& args, std::uint16_t)
{
    GAME_CGameWorld* world = World();
    if (world == nullptr) return 1;
    if (mode == 0) {
        // Mode 0 changes the ship immediately, with no screen and no wait.
        if (args.Need(1) && world->ship) world->ship->ChangeShip(args.U32(0), true);
        return 1;
    }
    // Only mode 1 continues, and it needs the UI to open the ship-change screen.
    if (mode != 1 || world->ui == nullptr) return 1;
    // The first frame opens the screen and yields. If argument 0 is missing, the screen never
    // opens and the command ends.
    if (FirstFrame(engine)) {
        if (!args.Need(1)) return 1;
        world->ui->OpenShipChange(args.U32(0));
        return Yield(engine);
    }
    // Later frames keep the script waiting until the ship-change screen is closed.
    return world->ui->IsOpen(kSlotShipChange) ? Yield(engine) : 1;
}

}  // namespace route_commands
