// The field-object manager's items: hand-out, free cells, lookups and clearing.
#include <algorithm>

#include "game/services/data/item_records.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"

namespace {

// A cell counts as floor only when the grid returns a cell for (x, y) and its usable flag is
// nonzero, so a coordinate with no cell is never floor.
bool IsFloorCell(const GAME_CShip& ship, std::int32_t x, std::int32_t y)
{
    const GAME_CShipGrid::Cell* cell = ship.grid.GetCell(x, y);
    return cell != nullptr && cell->usable != 0;
}

// Floor cells over the whole 19 x 13 grid.
std::size_t CountFloorCells(const GAME_CShip& ship)
{
    std::size_t count = 0;
    // The loops run to the grid's maximum sizes rather than the ship's current width and height,
    // so any usable cell that GetCell returns inside those bounds is counted.
    for (std::int32_t y = 0; y < GAME_CShipGrid::kMaxHeight; ++y) {
        for (std::int32_t x = 0; x < GAME_CShipGrid::kMaxWidth; ++x) count += IsFloorCell(ship, x, y) ? 1 : 0;
    }
    return count;
}

// An item is on the field when it exists and no crew member carries it, and the lookups below skip
// carried items through this test.
bool IsFieldItem(const GAME_CObjectItem* item) { return item != nullptr && item->carrier == nullptr; }

}  // namespace

// Hands out a pooled object without listing it, returning nullptr when there is no ship, the free
// pool is empty, or items already holds as many objects as the ship has floor cells.
GAME_CObjectItem* GAME_CFieldObjectManager::AcquireItemObject()
{
    const GAME_CShip* ship = ship_world::Ship();
    if (ship == nullptr || freeItems_.empty() || items.size() >= CountFloorCells(*ship)) return nullptr;
    // The pool is used last-in first-out, so the object that ClearItems pushed last is handed out
    // first.
    GAME_CObjectItem* item = freeItems_.back();
    freeItems_.pop_back();
    return item;
}

GAME_CObjectItem* GAME_CFieldObjectManager::CreateItemObject()
{
    GAME_CObjectItem* item = AcquireItemObject();
    // Only a successful hand-out is listed, and from then on the floor-cell cap in
    // AcquireItemObject counts it.
    if (item != nullptr) items.push_back(item);
    return item;
}

std::int64_t GAME_CFieldObjectManager::CountFreeItemPlaces() const
{
    const GAME_CShip* ship = ship_world::Ship();
    if (ship == nullptr) return 0;
    // The difference is signed, so it goes negative when items outnumber floor cells: 40 floor
    // cells and 42 items give -2.
    return static_cast<std::int64_t>(CountFloorCells(*ship)) - static_cast<std::int64_t>(items.size());
}

bool GAME_CFieldObjectManager::IsCellOccupiedByItem(std::int32_t column, std::int32_t row) const
{
    // Every listed item is scanned on each call, and dead or carried items never block a cell.
    return std::any_of(items.begin(), items.end(), [&](const GAME_CObjectItem* item) {
        return IsFieldItem(item) && item->dead == 0 && item->GetCellColumn() == column && item->GetCellRow() == row;
    });
}

bool GAME_CFieldObjectManager::FindFreeItemCell(std::int32_t x, std::int32_t y, std::int32_t* column,
                                                std::int32_t* row) const
{
    *column = -1;
    *row = -1;
    // Negative start coordinates are clamped to 0, so the search begins on the grid's top or left
    // edge.
    x = std::max(x, 0);
    y = std::max(y, 0);
    const GAME_CShip* ship = ship_world::Ship();
    // Gives up at once when the list already fills kItemPoolSize or already matches the floor-cell
    // count, leaving column and row at -1.
    if (ship == nullptr || items.size() >= kItemPoolSize || CountFloorCells(*ship) <= items.size()) return false;
    const auto isFree = [&](std::int32_t cx, std::int32_t cy) {
        return IsFloorCell(*ship, cx, cy) && !IsCellOccupiedByItem(cx, cy);
    };
    // The start cell is tried on its own only inside the maximum grid bounds; a start beyond them
    // goes straight to the outward search.
    if (x < GAME_CShipGrid::kMaxWidth && y < GAME_CShipGrid::kMaxHeight && isFree(x, y)) {
        *column = x;
        *row = y;
        return true;
    }
    // The outward search is bounded by the ship's current grid size, not by the maximum sizes.
    const std::int32_t width = ship->grid.width;
    const std::int32_t height = ship->grid.height;
    // A row is scanned outward from column x: left before right at equal distance.
    const auto scanRow = [&](std::int64_t cy) {
        // A row outside the grid yields nothing, so reaching the top or bottom edge does not stop
        // the search on the other side.
        if (cy < 0 || cy >= height) return false;
        for (std::int64_t k = 0; k < width; ++k) {
            // Offsets grow by one column at a time, so with x = 5 and k = 2 column 3 is tried
            // before column 7; candidates off the grid are skipped without ending the row.
            for (const std::int64_t cx : {std::int64_t{x} - k, std::int64_t{x} + k}) {
                if (cx < 0 || cx >= width) continue;
                if (isFree(static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy))) {
                    *column = static_cast<std::int32_t>(cx);
                    *row = static_cast<std::int32_t>(cy);
                    return true;
                }
            }
        }
        return false;
    };
    // The same row first, then the row above and the row below, farther out each time.
    for (std::int64_t d = 0; d < height; ++d) {
        // Row distance 0 scans the start row once, then each greater distance tries the row above
        // before the row below, so with y = 4 the order is rows 4, 3, 5, 2, 6.
        if (d == 0) {
            if (scanRow(y)) return true;
            continue;
        }
        if (scanRow(std::int64_t{y} - d) || scanRow(std::int64_t{y} + d)) return true;
    }
    return false;
}

bool GAME_CFieldObjectManager::IsItemActive(const GAME_CObjectItem* item) const
{
    // Membership is tested by pointer, so a pooled object that is not currently handed out gives
    // false.
    return item != nullptr && std::find(items.begin(), items.end(), item) != items.end();
}

GAME_CObjectItem* GAME_CFieldObjectManager::GetItemAt(std::int64_t index) const
{
    // A negative or too large index gives nullptr.
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

void GAME_CFieldObjectManager::ClearItems()
{
    for (GAME_CObjectItem* item : items) {
        if (item == nullptr) continue;
        // Both sides of the carry link are cut, but the carrier's side only while it still points
        // at this item, so a carrier now holding another item keeps it.
        if (GAME_CObjectActor* carrier = item->carrier) {
            if (carrier->carriedItem == item) carrier->carriedItem = nullptr;
            item->carrier = nullptr;
        }
        // Carried items go back to the free pool along with the rest.
        freeItems_.push_back(item);
    }
    items.clear();
}

void GAME_CFieldObjectManager::RemoveDeadItems()
{
    std::erase_if(items, [&](GAME_CObjectItem* item) {
        if (item == nullptr) return true;
        // A stack without a record or with a count of zero is marked dead here, so it is removed
        // in this same pass.
        if (item->record == nullptr || item->count == 0) item->dead = 1;
        if (item->dead == 0) return false;
        // Each dead item goes through RetireItem before erase_if takes it off the list.
        RetireItem(item);
        return true;
    });
}

void GAME_CFieldObjectManager::ConsumeFieldItems(std::uint32_t itemId, std::int32_t amount)
{
    // With a zero or negative amount nothing is taken, but the dead-item sweep below still runs.
    std::int64_t left = amount;
    for (GAME_CObjectItem* item : items) {
        if (left <= 0) break;
        // A stack already dead is gone for the field counts too: taking from it would lose units.
        if (!IsFieldItem(item) || item->dead != 0 || item->itemId != itemId || !item->HasValidEntry()) continue;
        // Stacks are drawn from in list order: an amount of 7 against stacks of 5 and 4 empties
        // the first, which is marked dead, and leaves 2 in the second.
        const std::int64_t taken = std::min<std::int64_t>(left, item->count);
        item->count -= static_cast<std::int32_t>(taken);
        left -= taken;
        if (item->count <= 0) item->dead = 1;
    }
    RemoveDeadItems();
}

GAME_CObjectItem* GAME_CFieldObjectManager::FindNearestFieldItemById(std::int32_t column, std::int32_t row,
                                                                     std::uint32_t itemId) const
{
    GAME_CObjectItem* nearest = nullptr;
    std::int32_t best = 0;
    for (GAME_CObjectItem* item : items) {
        if (!IsFieldItem(item) || item->dead != 0 || !item->HasValidEntry() || item->itemId != itemId) continue;
        const std::int32_t cost =
            GAME_CShip::GetPathCost(column, row, item->GetCellColumn(), item->GetCellRow());
        // A negative path cost means the item cannot be reached, so it is skipped.
        if (cost < 0) continue;
        // The comparison is strict, so on equal cost the item earlier in the list is kept.
        if (nearest == nullptr || cost < best) {
            nearest = item;
            best = cost;
        }
    }
    return nearest;
}

GAME_CObjectItem* GAME_CFieldObjectManager::FindFieldItemToCarry(std::int32_t column, std::int32_t row) const
{
    // Only items rated above 0 are worth carrying; a better rating that is also nearer wins.
    GAME_CObjectItem* best = nullptr;
    std::int32_t bestRating = 0;
    // The cost starts at the largest int32, so any reachable item can beat it.
    std::int32_t bestCost = 0x7FFFFFFF;
    for (GAME_CObjectItem* item : items) {
        if (!IsFieldItem(item) || !item->HasValidEntry()) continue;
        const std::int32_t rating = item->record->foodValue;
        const std::int32_t cost = GAME_CShip::GetPathCost(column, row, item->GetCellColumn(), item->GetCellRow());
        // A candidate must beat both the best rating and the best cost at once: with the best at
        // rating 3 and cost 10, an item rated 5 at cost 12 is passed over, so the choice depends
        // on list order.
        if (rating > bestRating && cost >= 0 && cost < bestCost) {
            best = item;
            bestRating = rating;
            bestCost = cost;
        }
    }
    return best;
}

bool GAME_CFieldObjectManager::DropItemOnCell(std::uint32_t itemId, std::int32_t count, std::int32_t column,
                                              std::int32_t row, bool spread)
{
    const GAME_CShip* ship = ship_world::Ship();
    // CreateItemObject lists the item as well, so a false return means the pool or the floor-cell
    // cap stopped it and nothing was changed.
    GAME_CObjectItem* item = ship != nullptr ? CreateItemObject() : nullptr;
    if (item == nullptr) return false;
    ItemObjectSetup setup;
    InitItemEntry(setup.entry, itemId, count);
    ship->GetCellFloorPoint(column, row, &setup.x, &setup.y, spread);
    item->Init(setup);
    // The item is snapped to its cell after Init has set its position from the cell's floor point.
    item->SnapToGridCell();
    return true;
}
