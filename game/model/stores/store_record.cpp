// The store record of a save slot: item stacks, food stores and ammunition stores in one table of 3,952 entries.
#include "game/model/stores/store_record.h"

#include <algorithm>
#include <string>

#include "framework/log/log.h"
#include "game/model/stores/ammo_storage.h"
#include "game/model/stores/food_storage.h"
#include "game/services/player/inventory.h"
#include "game/services/player/player_data.h"
#include "game/services/data/static_lookups.h"
#include "game/model/stores/stored_items.h"
#include "game/services/data/tag.h"
#include "game/services/save/save_field_log.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/working_slot.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"
#include "platform/little_endian.h"

namespace {

using save_layout::slot::kStore;
using save_layout::slot::kStoreCounters;
using save_layout::slot::kStoreEntrySize;

// Owner value meaning none; OwnerOf also maps every out-of-range index to it.
constexpr std::uint16_t kNoOwner = 0xFFFF;
// An ammunition id that counts as empty alongside kNoId and 0.
constexpr std::uint32_t kAmmoUnset = 0xFFFFFFFE;

// One table entry as stored: id at offset 0, count at 4, owner at 6.
struct StoreEntry {
    std::uint32_t id = kNoId;
    std::uint16_t count = 0;
    std::uint16_t owner = kNoOwner;
};

// Offset from the start of the slot, so entry i lies kStoreEntrySize bytes after entry i - 1.
std::size_t EntryOffset(std::int32_t index) { return kStore + static_cast<std::size_t>(index) * kStoreEntrySize; }

void WriteEntry(std::span<std::uint8_t> slot, std::int32_t index, const StoreEntry& entry)
{
    platform::WriteU32(slot, EntryOffset(index), entry.id);
    platform::WriteU16(slot, EntryOffset(index) + 4, entry.count);
    platform::WriteU16(slot, EntryOffset(index) + 6, entry.owner);
}

StoreEntry ReadEntry(std::span<const std::uint8_t> slot, std::int32_t index)
{
    return StoreEntry{platform::ReadU32(slot, EntryOffset(index)), platform::ReadU16(slot, EntryOffset(index) + 4),
                      platform::ReadU16(slot, EntryOffset(index) + 6)};
}

// Counts are stored in 16 bits: 70000 is written as 65535 and -3 as 0.
std::uint16_t ClampCount(std::int64_t count) { return static_cast<std::uint16_t>(std::clamp<std::int64_t>(count, 0, 0xFFFF)); }

// Negative indices and any index from 0xFFFF up become kNoOwner: a room number of -1 is written as
// 0xFFFF.
std::uint16_t OwnerOf(std::int64_t index)
{
    return index >= 0 && index < kNoOwner ? static_cast<std::uint16_t>(index) : kNoOwner;
}

// The counters as stored, each clamped to the table; an empty table marks them 0xFFFF.
std::int32_t ReadCounter(std::span<const std::uint8_t> slot, std::size_t offset, const char* what)
{
    // Both accepted values end within the table: 0xFFFF becomes kStoreEntryLimit through std::min
    // without a log line, while any other value past the limit, such as 4000, is logged and taken
    // as the limit.
    const std::int32_t value = platform::ReadU16(slot, offset);
    if (value <= kStoreEntryLimit || value == kNoOwner) return std::min(value, kStoreEntryLimit);
    LogBadWorkingSlotField("store record", offset,
                           std::string(what) + " counter " + std::to_string(value) + " lies past its " + std::to_string(kStoreEntryLimit) +
                               " entries; it is taken as " + std::to_string(kStoreEntryLimit));
    return kStoreEntryLimit;
}

// End of the item stacks, which start at entry 0.
std::int32_t FirstCounter(std::span<const std::uint8_t> slot) { return ReadCounter(slot, kStoreCounters, "item"); }
// End of the food entries, which start at the first counter; ammunition runs from here to the
// table's end.
std::int32_t SecondCounter(std::span<const std::uint8_t> slot) { return ReadCounter(slot, kStoreCounters + 2, "food"); }

void WarnEntry(std::int32_t index, const std::string& why)
{
    LogBadWorkingSlotField("store entry " + std::to_string(index), EntryOffset(index), why + "; it is passed over");
}

// kAmmoUnset is empty for every reader, not only the ammunition one.
bool IsEmptyId(std::uint32_t id) { return id == kNoId || id == kAmmoUnset || id == 0; }

// An entry without an id holds nothing, so its count must be 0; the readers pass such entries
// over, and the log says that the record is damaged (once, with how many entries are).
void ReportEmptyEntriesWithCounts(std::span<const std::uint8_t> slot)
{
    std::int32_t first = -1;
    std::int32_t damaged = 0;
    for (std::int32_t i = 0; i < kStoreEntryLimit; ++i) {
        const StoreEntry entry = ReadEntry(slot, i);
        // Only an empty id with a nonzero count is counted; an empty entry with count 0 is normal.
        if (!IsEmptyId(entry.id) || entry.count == 0) continue;
        if (first < 0) first = i;
        ++damaged;
    }
    if (first < 0) return;
    // The offset points at the count field of the first damaged entry.
    LogBadWorkingSlotField("store entry " + std::to_string(first), EntryOffset(first) + 4,
                           "count " + std::to_string(ReadEntry(slot, first).count) + " without an id (" +
                               std::to_string(damaged) + " such entries); they hold nothing");
}

// A store is named by its place in the list, and a load makes the turrets' stores again in the
// order of their rooms: the place it will take then, whichever turret was finished first.
std::int32_t PlaceAfterLoad(const GAME_CAmmoImpl& store)
{
    // Counts the stores with a room index from 0 below this store's: stores in rooms 7, 3 and 5
    // place the one in room 5 at 1; stores with a negative room index add nothing.
    std::int32_t place = 0;
    for (std::int32_t i = 0; i < GetAmmoStorageCount(); ++i) {
        const GAME_CAmmoImpl* other = GetAmmoStorageAt(i);
        if (other != nullptr && other->GetRoomIndex() >= 0 && other->GetRoomIndex() < store.GetRoomIndex()) ++place;
    }
    return place;
}

}  // namespace

// Item stacks take entries from 0 on, inventory by inventory; an inventory whose room is not on
// the ship writes its stacks with no owner.
void WriteItemStacksToRecord(std::span<std::uint8_t> slot)
{
    const GAME_CPlayerData* player = GetPlayerData();
    const GAME_CShip* ship = ship_world::Ship();
    std::int32_t next = 0;
    for (std::size_t i = 0; player != nullptr && i < player->InventoryCount(); ++i) {
        const GAME_CInventory* inventory = player->GetInventoryAt(static_cast<std::int64_t>(i));
        if (inventory == nullptr) continue;
        const std::int32_t roomNumber = ship != nullptr ? ship->GetRoomIndex(inventory->room) : -1;
        for (const InventoryStack& stack : inventory->stacks) {
            // Once the table is full, this break ends only the inner loop; each later inventory
            // breaks again at once.
            if (next >= kStoreEntryLimit) break;
            WriteEntry(slot, next++, StoreEntry{stack.ItemId(), ClampCount(stack.Count()), OwnerOf(roomNumber)});
        }
    }
    // The first counter is one past the last item entry, where the food writer begins.
    platform::WriteU16(slot, kStoreCounters, static_cast<std::uint16_t>(next));
}

void WriteFoodStoresToRecord(std::span<std::uint8_t> slot)
{
    // Food starts where the item writer stopped, so WriteItemStacksToRecord must run first.
    std::int32_t next = std::min<std::int32_t>(platform::ReadU16(slot, kStoreCounters), kStoreEntryLimit);
    for (std::int32_t i = 0; i < GetFoodStorageCount() && next < kStoreEntryLimit; ++i) {
        const GAME_CFoodStorage* store = GetFoodStorageAt(i);
        if (store == nullptr) continue;
        WriteEntry(slot, next++, StoreEntry{*store->GetFoodId(), ClampCount(store->GetCount()), OwnerOf(store->GetRoomIndex())});
    }
    platform::WriteU16(slot, kStoreCounters + 2, static_cast<std::uint16_t>(next));
}

void WriteAmmoStoresToRecord(std::span<std::uint8_t> slot)
{
    // Ammunition starts after the food counter and writes no counter of its own; its reader runs
    // to the table's end.
    std::int32_t next = std::min<std::int32_t>(platform::ReadU16(slot, kStoreCounters + 2), kStoreEntryLimit);
    for (std::int32_t i = 0; i < GetAmmoStorageCount() && next < kStoreEntryLimit; ++i) {
        const GAME_CAmmoImpl* store = GetAmmoStorageAt(i);
        if (store == nullptr) continue;
        WriteEntry(slot, next++, StoreEntry{*store->GetAmmoId(), ClampCount(store->GetCount()), OwnerOf(PlaceAfterLoad(*store))});
    }
}

// The order is required: each writer starts at the counter the one before it left.
void WriteStoreRecord(std::span<std::uint8_t> slot)
{
    WriteItemStacksToRecord(slot);
    WriteFoodStoresToRecord(slot);
    WriteAmmoStoresToRecord(slot);
}

void ReadItemStacksFromRecord(std::span<const std::uint8_t> slot)
{
    const GAME_CShip* ship = ship_world::Ship();
    GAME_CPlayerData* player = GetPlayerData();
    if (ship == nullptr || player == nullptr) return;
    const std::int32_t end = FirstCounter(slot);
    for (std::int32_t i = 0; i < end; ++i) {
        const StoreEntry entry = ReadEntry(slot, i);
        // An empty id or zero count ends the item section, skipping every later entry before the
        // first counter.
        if (entry.id == kNoId || entry.id == 0 || entry.count == 0) break;
        // The writer marks the stacks of an inventory without a room with no owner: they have
        // nowhere to go, but the inventories written after them still do.
        if (entry.owner == kNoOwner) continue;
        // An owner past the grid's rooms ends the item section instead of skipping the entry.
        if (entry.owner >= ship->CountRoomsOnGrid()) {
            LogBadWorkingSlotField("store entry " + std::to_string(i), EntryOffset(i) + 6,
                                   "owner " + std::to_string(entry.owner) + " is not a room of the ship; the item stacks end here");
            break;
        }
        const ItemData* record = FindItemData(entry.id);
        if (record == nullptr) {
            WarnEntry(i, "names the unknown item " + TagText(entry.id));
            continue;
        }
        GAME_CRoomBase* room = ship->GetRoom(entry.owner);
        GAME_CInventory* inventory = FindRoomInventory(room);
        if (inventory == nullptr) {
            WarnEntry(i, "names room " + std::to_string(entry.owner) + ", which has no inventory");
            continue;
        }
        // Units beyond the item's stack limit are not added: a count of 120 with a limit of 100
        // adds 100.
        const std::int32_t units = std::min<std::int32_t>(entry.count, StackLimitOf(record));
        if (units != entry.count) {
            LogBadWorkingSlotField("store entry " + std::to_string(i), EntryOffset(i) + 4,
                                   "count " + std::to_string(entry.count) + " of " + TagText(entry.id) +
                                       " is past its stack limit; it is " + std::to_string(units));
        }
        for (std::int32_t unit = 0; unit < units; ++unit) {
            // Open storage takes every unit by force; any other inventory stops at the first unit
            // it refuses.
            if (room->kind == kRoomKindOpenStorage) {
                inventory->ForceAddItem(entry.id);
            } else if (!inventory->AddItem(entry.id)) {
                break;
            }
        }
    }
}

void ReadFoodStoresFromRecord(std::span<const std::uint8_t> slot)
{
    const std::int32_t begin = FirstCounter(slot);
    const std::int32_t end = SecondCounter(slot);
    // Food entries lie between the two counters; an empty id ends them.
    for (std::int32_t i = begin; i < end; ++i) {
        const StoreEntry entry = ReadEntry(slot, i);
        if (entry.id == kNoId || entry.id == 0) break;
        // An entry with no owner asks for store -1.
        GAME_CFoodStorageImpl* store = FindFoodStorage(entry.owner == kNoOwner ? -1 : entry.owner);
        if (store == nullptr) continue;
        // The store keeps what it held as it was: a dish the data no longer has stays until the
        // player picks another, and a stock past the capacity (a room under construction holds
        // none for now) is eaten down, never thrown away.
        if (FindCookingRecipe(entry.id) == nullptr) {
            LogBadWorkingSlotField("store entry " + std::to_string(i), EntryOffset(i),
                                   "names " + TagText(entry.id) + ", which is no dish; the store keeps it");
        }
        store->SetFoodId(&entry.id);
        store->SetCount(entry.count);
    }
}

void ReadAmmoStoresFromRecord(std::span<const std::uint8_t> slot)
{
    const std::int32_t first = FirstCounter(slot);
    const std::int32_t second = SecondCounter(slot);
    // Counters read as item end above food end leave the ammunition unread.
    if (second < first) return;
    // Unlike the other readers, an empty entry is skipped and reading goes on to the table's end.
    for (std::int32_t i = second; i < kStoreEntryLimit; ++i) {
        const StoreEntry entry = ReadEntry(slot, i);
        if (entry.id == kNoId || entry.id == kAmmoUnset || entry.id == 0) continue;
        // The owner is the store's place in the ammunition list, as PlaceAfterLoad wrote it.
        GAME_CAmmoImpl* store = GetAmmoStorageAt(entry.owner);
        if (store == nullptr) continue;
        const ItemData* record = FindItemData(entry.id);
        if (record == nullptr || !record->IsAmmunition()) {
            WarnEntry(i, "names " + TagText(entry.id) + ", which is no ammunition");
            continue;
        }
        store->SetAmmoId(&entry.id);
        // Only logged when the store has a capacity; the refill loop below stops at the capacity
        // either way.
        if (entry.count > store->GetCapacity() && store->GetCapacity() > 0) {
            LogBadWorkingSlotField("store entry " + std::to_string(i), EntryOffset(i) + 4,
                                   "ammunition count " + std::to_string(entry.count) + " is past the store's capacity; it is " +
                                       std::to_string(store->GetCapacity()));
        }
        while (store->GetCount() > 0) store->RemoveOne();
        while (store->GetCount() < entry.count && store->GetCount() < store->GetCapacity()) store->AddOne();
        // Only an ammunition entry that was applied to a store marks its item discovered.
        working_slot::MarkItemDiscovered(entry.id);
    }
}

// The damage report reads the whole table first; the readers then follow the writers' order, since
// each section's bounds come from the counters.
void ReadStoreRecord(std::span<const std::uint8_t> slot)
{
    ReportEmptyEntriesWithCounts(slot);
    ReadItemStacksFromRecord(slot);
    ReadFoodStoresFromRecord(slot);
    ReadAmmoStoresFromRecord(slot);
}
