// The static database's containers: get-or-create, lookups and the single instance.
#include "game/services/data/static_database.h"

#include <algorithm>
#include <iterator>

namespace {

// Gives a pointer into the map's node. Map nodes do not move when other keys are inserted, so the
// pointer stays valid until Clear.
template <typename Record>
const Record* FindInMap(const StaticRecordMap<Record>& map, std::uint32_t id)
{
    const auto found = map.find(id);
    return found != map.end() ? &found->second : nullptr;
}

// A position counts keys in ascending order, and std::next walks there one node at a time, so the
// cost grows with the position. Example: keys {5, 9, 12}; position 1 gives id 9, while position 3
// or -1 gives null and kNoId.
template <typename Record>
const Record* AtPositionInMap(const StaticRecordMap<Record>& map, std::int32_t position, std::uint32_t* outId)
{
    if (position < 0 || static_cast<std::size_t>(position) >= map.size()) {
        if (outId != nullptr) {
            *outId = kNoId;
        }
        return nullptr;
    }
    const auto at = std::next(map.begin(), position);
    if (outId != nullptr) {
        *outId = at->first;
    }
    return &at->second;
}

template <typename Record>
const Record* FindIndexedInMap(const StaticRecordMap<Record>& map, std::uint32_t id, std::int32_t* outPosition)
{
    // The position is the distance from begin, also a linear walk; a missing id gives -1.
    const auto found = map.find(id);
    if (outPosition != nullptr) {
        *outPosition = found != map.end() ? static_cast<std::int32_t>(std::distance(map.begin(), found)) : -1;
    }
    return found != map.end() ? &found->second : nullptr;
}

template <typename Record>
Record* CreateInMap(StaticRecordMap<Record>& map, std::uint32_t id)
{
    // try_emplace builds a default record only when the id is absent. An existing record comes
    // back untouched, so a repeated registration adds to it rather than resetting it.
    return &map.try_emplace(id).first->second;
}

template <typename Record>
Record* GetOrCreateInMap(StaticRecordMap<Record>& map, std::uint32_t id, bool create)
{
    // Looks up first, so create == false never inserts.
    if (const auto found = map.find(id); found != map.end()) {
        return &found->second;
    }
    return create ? CreateInMap(map, id) : nullptr;
}

// Lists of owned records that carry their own id.
template <typename Record>
Record* FindInList(const std::vector<std::unique_ptr<Record>>& list, std::uint32_t id)
{
    // Linear scan in insertion order, where the first match wins. Entries are dereferenced
    // unchecked; GetOrCreateInList only ever adds non-null records.
    for (const std::unique_ptr<Record>& record : list) {
        if (record->id == id) {
            return record.get();
        }
    }
    return nullptr;
}

template <typename Record>
Record* GetOrCreateInList(std::vector<std::unique_ptr<Record>>& list, std::uint32_t id, bool create)
{
    if (Record* found = FindInList(list, id)) {
        return found;
    }
    if (!create) {
        return nullptr;
    }
    // The new record goes at the end, so positions in these lists follow creation order, not id
    // order.
    list.push_back(std::make_unique<Record>());
    list.back()->id = id;
    return list.back().get();
}

void AppendUnique(std::vector<std::uint32_t>& list, std::uint32_t id)
{
    // Linear check keeping the ids distinct, in first-added order.
    if (std::find(list.begin(), list.end(), id) == list.end()) {
        list.push_back(id);
    }
}

std::unique_ptr<GAME_CStaticDatabase>& Instance()
{
    // Function-local static behind CreateStaticDatabase, DestroyStaticDatabase and
    // GetStaticDatabase; it holds at most one database.
    static std::unique_ptr<GAME_CStaticDatabase> instance;
    return instance;
}

}  // namespace

// Reserves room for kReservedRoomKinds pairs. Room pointers do not depend on this, since each
// RoomData sits behind its own unique_ptr.
GAME_CStaticDatabase::GAME_CStaticDatabase() { rooms_.reserve(kReservedRoomKinds); }

// The mindControl_ and treatment_ indexes hold pointers into tasks_, so they are cleared together
// with it. Task sounds, camera, tuning, start route, limits, colours and name lists keep their
// values.
void GAME_CStaticDatabase::Clear()
{
    items_.clear();
    recipes_.clear();
    rooms_.clear();
    tasks_.clear();
    hideouts_.clear();
    routes_.clear();
    ships_.clear();
    quests_.clear();
    rumors_.clear();
    enemies_.clear();
    skills_.clear();
    buffs_.clear();
    debuffs_.clear();
    balloonGroups_.clear();
    balloonRanges_.clear();
    nearViews_.clear();
    params_.clear();
    markedIds_.clear();
    production_.clear();
    mindControl_.clear();
    treatment_.clear();
}

ItemData* GAME_CStaticDatabase::GetOrCreateItemData(std::uint32_t id, bool create)
{
    return GetOrCreateInList(items_, id, create);
}

CookingRecipe* GAME_CStaticDatabase::GetOrCreateCookingRecipe(std::uint32_t id, bool create)
{
    return GetOrCreateInMap(recipes_, id, create);
}

// Linear scan in creation order. It returns a non-const record from a const method because the
// unique_ptr's target is not const.
RoomData* GAME_CStaticDatabase::FindRoom(std::uint32_t id) const
{
    for (const auto& [roomId, record] : rooms_) {
        if (roomId == id) {
            return record.get();
        }
    }
    return nullptr;
}

RoomData* GAME_CStaticDatabase::GetOrCreateRoomData(std::uint32_t id, bool create)
{
    if (RoomData* found = FindRoom(id)) {
        return found;
    }
    if (!create) {
        return nullptr;
    }
    rooms_.emplace_back(id, std::make_unique<RoomData>());
    return rooms_.back().second.get();
}

BuffData* GAME_CStaticDatabase::GetOrCreateBuffData(std::uint32_t id, bool create)
{
    return GetOrCreateInMap(buffs_, id, create);
}

DebuffData* GAME_CStaticDatabase::GetOrCreateDebuffData(std::uint32_t id, bool create)
{
    return GetOrCreateInMap(debuffs_, id, create);
}

TaskData* GAME_CStaticDatabase::GetOrCreateTaskData(std::uint32_t id)
{
    // Unlike the other map records, the task's id field is written, on a new record and again on
    // an existing one.
    TaskData* task = CreateInMap(tasks_, id);
    task->id = id;
    return task;
}

// These map creators never fail; an existing record is returned as it is.
HideoutData* GAME_CStaticDatabase::GetOrCreateHideoutData(std::uint32_t id) { return CreateInMap(hideouts_, id); }
RouteData* GAME_CStaticDatabase::GetOrCreateRouteData(std::uint32_t id) { return CreateInMap(routes_, id); }
// Ships are kept in a list, so GetShipDataAt positions follow creation order.
ShipData* GAME_CStaticDatabase::GetOrCreateShipData(std::uint32_t id) { return GetOrCreateInList(ships_, id, true); }
QuestData* GAME_CStaticDatabase::GetOrCreateQuestData(std::uint32_t id) { return CreateInMap(quests_, id); }
RumorData* GAME_CStaticDatabase::GetOrCreateRumorData(std::uint32_t id) { return CreateInMap(rumors_, id); }
EnemyData* GAME_CStaticDatabase::GetOrCreateEnemyData(std::uint32_t id) { return CreateInMap(enemies_, id); }
SkillData* GAME_CStaticDatabase::GetOrCreateSkillData(std::uint32_t id) { return CreateInMap(skills_, id); }

BalloonGroup* GAME_CStaticDatabase::GetOrCreateBalloonGroup(std::uint16_t id)
{
    return CreateInMap(balloonGroups_, id);
}

ParamRecord* GAME_CStaticDatabase::GetOrCreateParamRecord(std::uint32_t id)
{
    return GetOrCreateInList(params_, id, true);
}

void GAME_CStaticDatabase::AddNearViewData(const NearViewData& view) { nearViews_.push_back(view); }

void GAME_CStaticDatabase::AddBalloonRange(std::int32_t lower, std::int32_t upper, std::uint32_t lineId)
{
    // Upper is clamped first so that lower can be bounded by it. Examples: (-5, 300) gives 0..300;
    // (400, 200) gives 200..200; (1200, 1500) gives 1000..1000.
    BalloonRange range;
    range.upper = std::clamp(upper, 0, 1000);
    range.lower = std::clamp(lower, 0, range.upper);
    range.lineId = lineId;
    balloonRanges_.push_back(range);
}

void GAME_CStaticDatabase::AddMarkedId(std::uint32_t id) { AppendUnique(markedIds_, id); }

const ItemData* GAME_CStaticDatabase::FindItemData(std::uint32_t id) const { return FindInList(items_, id); }

const ItemData* GAME_CStaticDatabase::FindItemDataIndexed(std::uint32_t id, std::int32_t* outPosition) const
{
    // The position is the creation-order index, the same one GetItemDataAt takes.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->id == id) {
            if (outPosition != nullptr) {
                *outPosition = static_cast<std::int32_t>(i);
            }
            return items_[i].get();
        }
    }
    if (outPosition != nullptr) {
        *outPosition = -1;
    }
    return nullptr;
}

const ItemData* GAME_CStaticDatabase::GetItemDataAt(std::int32_t position, std::uint32_t* outId) const
{
    // One range check serves both outputs: kNoId and null outside the list.
    const bool inside = position >= 0 && static_cast<std::size_t>(position) < items_.size();
    if (outId != nullptr) {
        *outId = inside ? items_[position]->id : kNoId;
    }
    return inside ? items_[position].get() : nullptr;
}

const ItemProductionData* GAME_CStaticDatabase::FindItemProductionData(std::uint32_t itemId) const
{
    return FindInMap(production_, itemId);
}

const CookingRecipe* GAME_CStaticDatabase::FindCookingRecipe(std::uint32_t id) const
{
    return FindInMap(recipes_, id);
}

const CookingRecipe* GAME_CStaticDatabase::GetCookingRecipeAt(std::int32_t position, std::uint32_t* outId) const
{
    return AtPositionInMap(recipes_, position, outId);
}

const RoomData* GAME_CStaticDatabase::FindRoomData(std::uint32_t roomId) const
{
    return FindRoom(roomId);
}

const TaskData* GAME_CStaticDatabase::FindTaskData(std::uint32_t id) const { return FindInMap(tasks_, id); }

const TaskData* GAME_CStaticDatabase::GetTaskDataAt(std::int32_t position, std::uint32_t* outId) const
{
    return AtPositionInMap(tasks_, position, outId);
}

const HideoutData* GAME_CStaticDatabase::FindHideoutData(std::uint32_t id) const { return FindInMap(hideouts_, id); }

const HideoutData* GAME_CStaticDatabase::GetHideoutDataAt(std::int32_t position, std::uint32_t* outId) const
{
    return AtPositionInMap(hideouts_, position, outId);
}

const HideoutData* GAME_CStaticDatabase::FindHideoutDataIndexed(std::uint32_t id, std::int32_t* outPosition) const
{
    return FindIndexedInMap(hideouts_, id, outPosition);
}

const RouteData* GAME_CStaticDatabase::FindRouteData(std::uint32_t id) const { return FindInMap(routes_, id); }

const RouteData* GAME_CStaticDatabase::GetRouteDataAt(std::int32_t position, std::uint32_t* outId) const
{
    return AtPositionInMap(routes_, position, outId);
}

const RouteData* GAME_CStaticDatabase::FindRouteDataIndexed(std::uint32_t id, std::int32_t* outPosition) const
{
    return FindIndexedInMap(routes_, id, outPosition);
}

bool GAME_CStaticDatabase::IsOpeningRoute(std::uint32_t id) const
{
    // Only the start route's own id can qualify. Its record must exist and have neither endpoint
    // set.
    const RouteData* route = id == startRoute_.routeId ? FindRouteData(id) : nullptr;
    return route != nullptr && route->startLocation == kNoId && route->endLocation == kNoId;
}

const RouteData* GAME_CStaticDatabase::FindRouteBetween(std::uint32_t locationA, std::uint32_t locationB,
                                                        std::int32_t* outPosition) const
{
    // The position counts routes in ascending id order, matching GetRouteDataAt. Example: routes 3
    // (A–B) and 7 (B–C); asking for (C, B) gives route 7 at position 1.
    std::int32_t position = 0;
    for (const auto& [id, route] : routes_) {
        if ((route.startLocation == locationA && route.endLocation == locationB) ||
            (route.startLocation == locationB && route.endLocation == locationA)) {
            if (outPosition != nullptr) {
                *outPosition = position;
            }
            return &route;
        }
        ++position;
    }
    if (outPosition != nullptr) {
        *outPosition = -1;
    }
    return nullptr;
}

void GAME_CStaticDatabase::CollectRoutesFrom(std::uint32_t location, std::vector<std::int32_t>& out) const
{
    out.clear();
    std::int32_t position = 0;
    for (const auto& [id, route] : routes_) {
        // A route whose two endpoints are both the location is appended once, since the test is a
        // single or.
        if (route.startLocation == location || route.endLocation == location) {
            out.push_back(position);
        }
        ++position;
    }
}

const ShipData* GAME_CStaticDatabase::FindShipData(std::uint32_t id) const { return FindInList(ships_, id); }

const ShipData* GAME_CStaticDatabase::GetShipDataAt(std::int32_t position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < ships_.size() ? ships_[position].get() : nullptr;
}

const QuestData* GAME_CStaticDatabase::FindQuestData(std::uint32_t id) const { return FindInMap(quests_, id); }
const RumorData* GAME_CStaticDatabase::FindRumorData(std::uint32_t id) const { return FindInMap(rumors_, id); }

const RumorData* GAME_CStaticDatabase::GetRumorDataAt(std::int32_t position, std::uint32_t* outId) const
{
    return AtPositionInMap(rumors_, position, outId);
}

const RumorData* GAME_CStaticDatabase::FindRumorDataIndexed(std::uint32_t id, std::int32_t* outPosition) const
{
    return FindIndexedInMap(rumors_, id, outPosition);
}

const EnemyData* GAME_CStaticDatabase::FindEnemyData(std::uint32_t id) const { return FindInMap(enemies_, id); }

const EnemyData* GAME_CStaticDatabase::GetEnemyDataAt(std::int32_t position, std::uint32_t* outId) const
{
    return AtPositionInMap(enemies_, position, outId);
}

const SkillData* GAME_CStaticDatabase::FindSkillData(std::uint32_t id) const { return FindInMap(skills_, id); }
const BuffData* GAME_CStaticDatabase::FindBuffData(std::uint32_t id) const { return FindInMap(buffs_, id); }
const DebuffData* GAME_CStaticDatabase::FindDebuffData(std::uint32_t id) const { return FindInMap(debuffs_, id); }

const TaskData* GAME_CStaticDatabase::FindMindControlData(std::uint32_t skillId) const
{
    // The index maps a skill id to a pointer into tasks_. A missing skill id gives null.
    const TaskData* const* found = FindInMap(mindControl_, skillId);
    return found != nullptr ? *found : nullptr;
}

const TaskData* GAME_CStaticDatabase::FindTreatmentData(std::uint32_t debuffId) const
{
    const TaskData* const* found = FindInMap(treatment_, debuffId);
    return found != nullptr ? *found : nullptr;
}

const BalloonGroup* GAME_CStaticDatabase::FindBalloonGroup(std::uint16_t id) const
{
    return FindInMap(balloonGroups_, id);
}

void GAME_CStaticDatabase::CollectBalloonGroupsForBuff(std::uint32_t buffId, std::vector<std::uint16_t>& out) const
{
    out.clear();
    for (const auto& [id, group] : balloonGroups_) {
        if (group.buffId == buffId) {
            // The cast is lossless, since every group is created through a uint16_t id.
            out.push_back(static_cast<std::uint16_t>(id));
        }
    }
}

void GAME_CStaticDatabase::CollectBalloonGroupsForDebuff(std::uint32_t debuffId,
                                                         std::vector<std::uint16_t>& out) const
{
    out.clear();
    for (const auto& [id, group] : balloonGroups_) {
        if (group.debuffId == debuffId) {
            out.push_back(static_cast<std::uint16_t>(id));
        }
    }
}

std::size_t GAME_CStaticDatabase::CollectBalloonLinesForRatio(std::int32_t value, std::int32_t maximum,
                                                              std::vector<std::uint32_t>& out) const
{
    // Data can make the maximum 0; the ratio then divides by 1.
    const std::int64_t safeMaximum = std::max<std::int64_t>(1, maximum);
    // 64-bit arithmetic keeps value * 1000 from overflowing. Example: value 45, maximum 60 gives
    // 45 * 1000 / 60 = 750, matching ranges 700..800 and 0..1000. Value 90 is clamped to 60 and
    // gives 1000. A negative value gives a negative ratio, which no range holds, since every lower
    // bound is at least 0.
    const std::int64_t ratio = std::min<std::int64_t>(value, safeMaximum) * 1000 / safeMaximum;
    out.clear();
    // Every matching range adds its line, so overlapping ranges can add several lines, and a line
    // id can repeat.
    for (const BalloonRange& range : balloonRanges_) {
        if (range.lower <= ratio && ratio <= range.upper) {
            out.push_back(range.lineId);
        }
    }
    return out.size();
}

const NearViewData* GAME_CStaticDatabase::GetNearViewDataAt(std::int32_t position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < nearViews_.size() ? &nearViews_[position] : nullptr;
}

const ParamRecord* GAME_CStaticDatabase::FindParamRecord(std::uint32_t id) const { return FindInList(params_, id); }

GAME_CStaticDatabase::TaskSoundPair GAME_CStaticDatabase::GetTaskSounds(std::int32_t kind) const
{
    // Bounds-checked on both sides, so the script can pass any kind without writing past the
    // array.
    return kind >= 0 && kind < kTaskKindCount ? taskSounds_[kind] : TaskSoundPair{};
}

void GAME_CStaticDatabase::SetTaskSounds(std::int32_t kind, TaskSoundPair sounds)
{
    if (kind >= 0 && kind < kTaskKindCount) {
        taskSounds_[kind] = sounds;
    }
}

// Counts only the leading run of entries. It stops at the first entry with item kNoId or weight 0
// or below. Example: weights {4, 0, 6} count 1, even though the third entry is complete.
int CountEnemyDropEntries(const EnemyData& enemy)
{
    int count = 0;
    while (count < static_cast<int>(enemy.drops.size()) && enemy.drops[count].itemId != kNoId &&
           enemy.drops[count].weight > 0) {
        ++count;
    }
    return count;
}

void CreateStaticDatabase()
{
    // The old database is destroyed before the new one is built, so the two never coexist. Any
    // pointer taken from the old one dangles afterwards.
    Instance().reset();
    Instance() = std::make_unique<GAME_CStaticDatabase>();
}
void DestroyStaticDatabase() { Instance().reset(); }
// The pointer stays owned here. It is valid until the next CreateStaticDatabase or
// DestroyStaticDatabase.
GAME_CStaticDatabase* GetStaticDatabase() { return Instance().get(); }
