// Whether the crew can mend the hull's damage, and the one notice that says why they cannot.
#include "game/model/ship/mending_watch.h"

#include <algorithm>

#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/object/object_item.h"
#include "game/model/ship/damage_marker.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"
#include "game/model/stores/stored_items.h"
#include "game/services/data/item_data.h"
#include "game/services/data/item_records.h"
#include "game/services/player/inventory.h"
#include "game/services/text/message_text.h"

namespace {


// An item the crew mend the hull with: its record's repair value is above 0, as the crew's own
// choice of material has it.
bool IsRepairMaterial(const GAME_CObjectItem* item)
{
    return item != nullptr && item->dead == 0 && item->HasValidEntry() && item->record->valueE > 0;
}

bool HoldsRepairMaterial(const GAME_CInventory& inventory)
{
    return std::any_of(inventory.stacks.begin(), inventory.stacks.end(), [](const InventoryStack& stack) {
        return stack.item && stack.item->record != nullptr && stack.item->count > 0 && stack.item->record->valueE > 0;
    });
}

// The storerooms holding material, as the crew look for it.
std::vector<const GAME_CRoomBase*> StockedRooms(const GAME_CShip& ship)
{
    std::vector<const GAME_CRoomBase*> rooms;
    for (std::int32_t number = 0; number < ship.CountRoomsOnGrid(); ++number) {
        const GAME_CRoomBase* room = ship.GetRoom(number);
        const GAME_CInventory* inventory = room != nullptr ? FindRoomInventory(room) : nullptr;
        if (inventory != nullptr && HoldsRepairMaterial(*inventory)) rooms.push_back(room);
    }
    return rooms;
}

// The crew member has material in hand or can walk to some, and can walk to a damaged cell.
bool CanMend(const GAME_CObjectActor& actor, const GAME_CShip& ship, const GAME_CFieldObjectManager& objects,
             const std::vector<const GAME_CRoomBase*>& stocked)
{
    const std::int32_t column = actor.cellX;
    const std::int32_t row = actor.cellY;
    const bool reachesDamage = std::any_of(ship.damageMarkers.begin(), ship.damageMarkers.end(), [&](const DamageMarker* marker) {
        return marker != nullptr && marker->amount >= 1 && ship.IsReachable(column, row, marker->cellX, marker->cellY);
    });
    if (!reachesDamage) return false;
    if (IsRepairMaterial(actor.carriedItem)) return true;
    const bool reachesLying = std::any_of(objects.items.begin(), objects.items.end(), [&](const GAME_CObjectItem* item) {
        return IsRepairMaterial(item) && item->carrier == nullptr &&
               GAME_CShip::GetPathCost(column, row, item->GetCellColumn(), item->GetCellRow()) >= 0;
    });
    return reachesLying || std::any_of(stocked.begin(), stocked.end(), [&](const GAME_CRoomBase* room) {
        return ship.GetRoomPathCost(column, row, *room) >= 0;
    });
}

}  // namespace

MendingBlock FindMendingBlock(const GAME_CShip& ship, const GAME_CFieldObjectManager& objects)
{
    const bool damaged = std::any_of(ship.damageMarkers.begin(), ship.damageMarkers.end(),
                                     [](const DamageMarker* marker) { return marker != nullptr && marker->amount >= 1; });
    std::vector<const GAME_CObjectActor*> crew;
    for (const GAME_CObjectActor* actor : objects.crew) {
        if (actor != nullptr && actor->IsActive() && !actor->status.IsHPEmpty()) crew.push_back(actor);
    }
    // A ship nobody is left aboard is the game over's to tell of.
    if (!damaged || crew.empty()) return MendingBlock::kNone;
    const std::vector<const GAME_CRoomBase*> stocked = StockedRooms(ship);
    const bool aboard = !stocked.empty() || std::any_of(objects.items.begin(), objects.items.end(), IsRepairMaterial);
    if (!aboard) return MendingBlock::kNoMaterial;
    const bool someone = std::any_of(crew.begin(), crew.end(), [&](const GAME_CObjectActor* actor) { return CanMend(*actor, ship, objects, stocked); });
    return someone ? MendingBlock::kNone : MendingBlock::kOutOfReach;
}

void MendingNotice::Update(const GAME_CShip& ship, const GAME_CFieldObjectManager& objects)
{
    const MendingBlock block = FindMendingBlock(ship, objects);
    if (block == told_) return;
    told_ = block;
    if (block == MendingBlock::kNone) return;
    ship_world::PostMessage(GetMessageTextOrKey(block == MendingBlock::kNoMaterial ? "OLIF_MEND_NO_SCRAP" : "OLIF_MEND_OUT_OF_REACH"),
                            ship_world::kMessageKindShip);
}
