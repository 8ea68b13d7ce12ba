// The crew task base: crew and materials, finishing, the base progress check, the shared carry requests and the save record.
#include "game/model/ship/task_base.h"

#include <algorithm>
#include <string>

#include "game/services/data/item_data.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/services/save/save_field_log.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/working_slot.h"
#include "game/model/world/game_world_ready.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"
#include "game/model/ship/task_crew.h"
#include "game/model/ship/task_manager.h"
#include "platform/little_endian.h"

namespace {

// Out-of-range ids fold to kNoSound: a negative id such as -1 becomes a large unsigned value and
// is clamped down to it.
std::uint32_t ClampSound(std::int32_t id)
{
    const auto sound = static_cast<std::uint32_t>(id);
    return std::min(sound, GAME_CTaskBase::kNoSound);
}

bool IsRoomKind(const GAME_CRoomBase& room, std::uint16_t kind) { return room.kind == kind; }

}  // namespace

// Sounds come from the kind named in the request; without a static database the pair's default
// values are used.
GAME_CTaskBase::GAME_CTaskBase(const GAME_CTaskRequest& request) : id(request.taskId), roomIndex(request.roomIndex)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    const GAME_CStaticDatabase::TaskSoundPair sounds =
        database != nullptr ? database->GetTaskSounds(request.kind) : GAME_CStaticDatabase::TaskSoundPair{};
    startSound = ClampSound(sounds.start);
    completionSound = ClampSound(sounds.completion);
}

GAME_CTaskBase::~GAME_CTaskBase() = default;

std::int32_t GAME_CTaskBase::SetRoomIndex(std::int32_t index)
{
    roomIndex = index;
    return roomIndex;
}

// The base task ignores the item data; the object it is handed is destroyed when the call returns.
void GAME_CTaskBase::SetTargetIndex(std::unique_ptr<GAME_CItemDataImpl>) {}

const TaskData* GAME_CTaskBase::GetTaskData() const { return FindTaskData(id); }

// The record's own sound wins when it lies from 0 up to below kNoSound; otherwise the kind's sound
// is used. Example: a record start sound of -1 takes the kind's start sound.
void GAME_CTaskBase::TakeSounds(const TaskData* record)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    const GAME_CStaticDatabase::TaskSoundPair kindSounds =
        database != nullptr ? database->GetTaskSounds(GetKind()) : GAME_CStaticDatabase::TaskSoundPair{};
    const auto pick = [](std::int32_t own, std::int32_t fallback) {
        return own >= 0 && own < static_cast<std::int32_t>(kNoSound) ? own : fallback;
    };
    startSound = ClampSound(pick(record != nullptr ? record->startSound : -1, kindSounds.start));
    completionSound = ClampSound(pick(record != nullptr ? record->completionSound : -1, kindSounds.completion));
}

GAME_CRoomBase* GAME_CTaskBase::GetRoom() const
{
    const GAME_CShip* ship = ship_world::Ship();
    return ship != nullptr ? ship->GetRoom(GetRoomIndex()) : nullptr;
}

std::int32_t GAME_CTaskBase::RoomCount() const
{
    const GAME_CShip* ship = ship_world::Ship();
    return ship != nullptr ? ship->CountRoomsOnGrid() : 0;
}

// --- crew and materials

void GAME_CTaskBase::AddCrew(GAME_CObjectActor* actor)
{
    if (actor == nullptr) return;
    // SetTask runs even for a member already listed, while the list itself never takes a
    // duplicate.
    actor->SetTask(this, false);
    if (std::find(crew.begin(), crew.end(), actor) == crew.end()) crew.push_back(actor);
}

void GAME_CTaskBase::RemoveCrew(GAME_CObjectActor* actor)
{
    std::erase(crew, actor);
    // A crew member already on another task keeps that one.
    if (actor != nullptr && actor->task == this) actor->SetTask(nullptr, false);
}

std::int32_t GAME_CTaskBase::CountMaterial(std::uint32_t itemId) const
{
    // materials holds one entry per unit, so the count of an id is its number of entries.
    return static_cast<std::int32_t>(std::count(materials.begin(), materials.end(), itemId));
}

std::int32_t GAME_CTaskBase::RemoveMaterial(std::uint32_t itemId, std::int32_t n)
{
    // Removes up to n units, earliest first, and returns what is left of that id. Example: [A, B,
    // A, A] with A and 2 leaves [B, A] and returns 1; n of 0 or less removes nothing.
    for (auto it = materials.begin(); it != materials.end() && n > 0;) {
        if (*it == itemId) {
            it = materials.erase(it);
            --n;
        } else {
            ++it;
        }
    }
    return CountMaterial(itemId);
}

std::vector<ItemCount> GAME_CTaskBase::CollectMaterialPairs() const
{
    // Groups units by id in order of first appearance: [A, B, A] gives {A, 2} then {B, 1}.
    std::vector<ItemCount> pairs;
    for (const std::uint32_t itemId : materials) {
        const auto found =
            std::find_if(pairs.begin(), pairs.end(), [&](const ItemCount& pair) { return pair.itemId == itemId; });
        if (found != pairs.end()) {
            ++found->count;
        } else {
            pairs.push_back(ItemCount{itemId, 1});
        }
    }
    return pairs;
}

void GAME_CTaskBase::Finish()
{
    // The finished flag is set in every case; the room lets go of the task only when the world is
    // ready and the task works in a room.
    finished = 1;
    if (!IsGameWorldReady() || !IsRoomTask()) return;
    if (GAME_CRoomBase* room = GetRoom()) room->DetachTask(this);
}

void GAME_CTaskBase::ReleaseCrewMember(GAME_CObjectActor* actor, bool thinkNow)
{
    if (actor == nullptr) return;
    // The room left is the one of the member's current task, which need not be this task.
    if (actor->task != nullptr && actor->task->IsRoomTask()) {
        if (GAME_CRoomBase* room = actor->task->GetRoom()) room->RemoveCrew(actor);
    }
    actor->SetTask(nullptr, false);
    task_crew::ClearAITarget(*actor, thinkNow);
}

void GAME_CTaskBase::ReleaseAllCrew(bool thinkNow)
{
    // Each member is popped before release, so the loop ends once the list is empty.
    while (!crew.empty()) {
        GAME_CObjectActor* actor = crew.back();
        crew.pop_back();
        ReleaseCrewMember(actor, thinkNow);
    }
}

void GAME_CTaskBase::StopRoom(GAME_CRoomBase* room) const
{
    if (room == nullptr) return;
    // The checks run in order: a build task only pauses a started construction; carrier tasks and
    // engine rooms never change label; a room already idle or in its upgrade stay is left alone;
    // otherwise an upgrade task sends the room to its upgrade stay and any other task sends it to
    // no task.
    const std::int32_t kind = GetKind();
    if (kind == kTaskRoomBuild) {
        if (room->underConstruction && room->buildStarted) {
            room->buildStarted = false;
            room->GoBuildStay();
        }
        return;
    }
    if (kind == kTaskItemCarrier || kind == kTaskCarrierFromInventory) return;
    if (IsRoomKind(*room, kRoomKindEngine)) return;
    if (room->IsInLabel(room_label::kNoTask) || room->IsInLabel(room_label::kUpgradeStay)) return;
    if (kind == kTaskRoomUpgrade) {
        room->GoUpgradeStay();
    } else {
        room->GoNoTask();
    }
}

bool GAME_CTaskBase::CanProgress(std::int32_t crewLimit, std::int32_t /*duration*/)
{
    GAME_CRoomBase* room = GetRoom();
    const std::int32_t kind = GetKind();
    // Meals and breaks take members whatever their fitness; other tasks first release every unfit
    // member, gathered before erasing so the loop over crew is not disturbed.
    const bool everyoneFit = kind == kTaskMeal || kind == kTaskBreak || kind == kTaskMealOnGrid;
    if (!everyoneFit) {
        std::vector<GAME_CObjectActor*> unfit;
        for (GAME_CObjectActor* actor : crew) {
            if (actor != nullptr && !task_crew::IsFit(*actor)) unfit.push_back(actor);
        }
        for (GAME_CObjectActor* actor : unfit) {
            std::erase(crew, actor);
            if (IsRoomTask() && room != nullptr) room->RemoveCrew(actor);
            ReleaseCrewMember(actor, true);
        }
    }
    // With too few members the room stops, crew assignment is asked for, and no progress is made
    // this time.
    if (static_cast<std::int32_t>(crew.size()) < crewLimit) {
        StopRoom(room);
        if (GAME_CFieldObjectManager* objects = ship_world::FieldObjects()) objects->AssignCrewToTask(this, false, false);
        return false;
    }
    // Members that are null or bound to another task are then dropped, unassigned ones are
    // claimed, and progress is allowed only when no more than crewLimit remain. Example: crewLimit
    // 1 with two members gives false. duration plays no part.
    std::erase_if(crew, [this](const GAME_CObjectActor* actor) {
        return actor == nullptr || (actor->task != nullptr && actor->task != this);
    });
    for (GAME_CObjectActor* actor : crew) {
        if (actor->task == nullptr) actor->SetTask(this, false);
    }
    return static_cast<std::int32_t>(crew.size()) <= crewLimit;
}

// --- carry requests for materials

void GAME_CTaskBase::PostCarryRequests(std::span<const ItemCount> pairs, std::size_t limit)
{
    // Posts one carry-from-store request per pair for its full count, stopping at the first unused
    // pair or after limit pairs.
    for (std::size_t i = 0; i < pairs.size() && i < limit; ++i) {
        if (IsUnusedItemCount(pairs[i])) break;
        CreateFromRequest(MakeCarryFromStoreRequest(this, GetRoomIndex(), pairs[i].itemId, pairs[i].count));
    }
}

void GAME_CTaskBase::TopUpMaterials(std::span<const ItemCount> pairs)
{
    // Nothing is done while every used pair is already met.
    const bool allDelivered = std::all_of(pairs.begin(), pairs.end(), [this](const ItemCount& pair) {
        return IsUnusedItemCount(pair) || CountMaterial(pair.itemId) >= pair.count;
    });
    if (allDelivered) return;
    GAME_CTaskManager* tasks = ship_world::Tasks();
    if (tasks == nullptr) return;
    std::vector<GAME_CTaskBase*> children;
    tasks->GetChildTasks(this, children);
    std::vector<std::uint32_t> covered;
    // Carriers from the inventory keep running and cover their reserved item; every other child
    // task is finished so that the requests below replace it.
    for (GAME_CTaskBase* child : children) {
        if (child->GetKind() == kTaskCarrierFromInventory) {
            covered.push_back(child->GetReservedItemId());
        } else {
            child->Finish();
        }
    }
    for (const ItemCount& pair : pairs) {
        if (IsUnusedItemCount(pair)) break;
        if (std::find(covered.begin(), covered.end(), pair.itemId) != covered.end()) continue;
        // Only the shortfall is requested: 3 of A wanted with 1 held posts a request for 2.
        const std::int32_t missing = pair.count - CountMaterial(pair.itemId);
        if (missing > 0) CreateFromRequest(MakeCarryFromStoreRequest(this, GetRoomIndex(), pair.itemId, missing));
    }
}

// --- repeat

bool GAME_CTaskBase::IsRepeatDue()
{
    // Even when it then returns false for lack of a room, a due repeat has already reset progress.
    if (repeat == 0) return false;
    progress = 0;
    return GetRoomIndex() < kNoRoomIndex;
}

bool GAME_CTaskBase::RepeatTask()
{
    // The base task repeats in place by resetting its own timers.
    if (!IsRepeatDue()) return false;
    ResetTimers();
    return true;
}

bool GAME_CTaskBase::PostRepeat(const GAME_CTaskRequest& request)
{
    // The new task inherits the repeat count; false when it could not be created.
    GAME_CTaskBase* next = CreateFromRequest(request);
    if (next == nullptr) return false;
    next->repeat = repeat;
    return true;
}

// --- save record

void GAME_CTaskBase::SaveRecord(std::span<std::uint8_t> area, std::size_t index) const
{
    using namespace task_record;
    const std::span<std::uint8_t> record = area.subspan(index * kSize, kSize);
    // The record is zeroed first so unused bytes save as 0; the kind word is always written as
    // kNoId.
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    platform::WriteU32(record, kId, id);
    platform::WriteU32(record, kKindWord, kNoId);
    const std::vector<ItemCount> pairs = SavedMaterialPairs();
    for (std::size_t i = 0; i < kSlots; ++i) {
        const bool used = i < pairs.size();
        platform::WriteU32(record, kMaterialIds + 4 * i, used ? pairs[i].itemId : kNoId);
        // A count beyond the byte is kept at its largest value rather than wrapped round.
        record[kMaterialCounts + i] = used ? static_cast<std::uint8_t>(std::min(pairs[i].count, 255)) : 0;
    }
    const GAME_CFieldObjectManager* objects = ship_world::FieldObjects();
    std::size_t slot = 0;
    for (std::size_t i = 0; i < kSlots; ++i) record[kCrew + i] = kNone;
    // Crew fill the slots in list order; members without a valid index below kNone are skipped
    // without taking a slot, and members past kSlots are not saved.
    for (const GAME_CObjectActor* actor : crew) {
        if (slot == kSlots) break;
        const std::int32_t actorIndex = objects != nullptr && actor != nullptr ? objects->GetActorIndex(actor) : -1;
        if (actorIndex < 0 || actorIndex >= kNone) continue;
        record[kCrew + slot++] = static_cast<std::uint8_t>(actorIndex);
    }
    // Progress is kept in 16 signed bits: 40000 saves as 32767.
    platform::WriteU16(record, kProgress, static_cast<std::uint16_t>(std::clamp(progress, -32768, 32767)));
    record[kKind] = static_cast<std::uint8_t>(GetKind());
    const std::int32_t room = GetRoomIndex();
    // A room index outside 0 up to below kNoRoomIndex saves as kNone.
    record[kRoom] = room >= 0 && room < kNoRoomIndex ? static_cast<std::uint8_t>(room) : kNone;
}

void GAME_CTaskBase::LoadRecord(std::span<const std::uint8_t> area, std::size_t index)
{
    using namespace task_record;
    const std::span<const std::uint8_t> record = area.subspan(index * kSize, kSize);
    const std::string recordArea = "task record " + std::to_string(index);
    const std::size_t at = save_layout::slot::kTasks + index * kSize;
    id = platform::ReadU32(record, kId);
    // The 16 bits are read back signed so a negative value can be seen, logged and raised to 0.
    const std::int32_t storedProgress = static_cast<std::int16_t>(platform::ReadU16(record, kProgress));
    if (storedProgress < 0) {
        LogBadWorkingSlotField(recordArea, at + kProgress, "progress " + std::to_string(storedProgress) + " is below 0; it is 0");
    }
    progress = std::max<std::int32_t>(0, storedProgress);
    progressFraction = 0;
    const std::uint8_t room = record[kRoom];
    if (room >= kNoRoomIndex) {
        // A task that works in no room (a meal from the deck) is not brought back: its member orders
        // another when it next thinks.
        if (HasRoom()) {
            LogBadWorkingSlotField(recordArea, at + kRoom,
                                   "task " + DescribeId(id) + " names no room (" + std::to_string(room) + "); it is dropped");
        }
        // The task finishes whether or not the drop is logged; the log line is written only when
        // HasRoom is true.
        Finish();
    } else if (IsRoomTask()) {
        SetRoomIndex(room);
    }
    materials.clear();
    for (std::size_t i = 0; i < kSlots; ++i) {
        const std::uint32_t itemId = platform::ReadU32(record, kMaterialIds + 4 * i);
        const std::uint8_t count = record[kMaterialCounts + i];
        // A zero count marks an unused slot and is skipped silently; a count with no id, or with
        // an id the item data does not know, is logged and dropped.
        if (count == 0) continue;
        if (itemId == kNoId || itemId == 0) {
            LogBadWorkingSlotField(recordArea, at + kMaterialCounts + i,
                                   "material count " + std::to_string(count) + " without an id; it holds nothing");
            continue;
        }
        if (FindItemData(itemId) == nullptr) {
            LogBadWorkingSlotField(recordArea, at + kMaterialIds + 4 * i,
                                   "task " + DescribeId(id) + " names the unknown material " + DescribeId(itemId) +
                                       "; its units are dropped");
            continue;
        }
        // Each unit becomes one entry: a count of 3 adds three entries of the id.
        materials.insert(materials.end(), count, itemId);
        working_slot::MarkItemDiscovered(itemId);
    }
    crew.clear();
    const GAME_CFieldObjectManager* objects = ship_world::FieldObjects();
    for (std::size_t i = 0; i < kSlots; ++i) {
        const std::uint8_t actorIndex = record[kCrew + i];
        if (actorIndex == kNone) continue;
        GAME_CObjectActor* actor = objects != nullptr ? objects->GetActorAt(actorIndex) : nullptr;
        if (actor == nullptr) {
            LogBadWorkingSlotField(recordArea, at + kCrew + i,
                                   "task " + DescribeId(id) + " names crew member " + std::to_string(actorIndex) +
                                       ", who is not aboard; the entry is dropped");
            continue;
        }
        // A finished task takes back none of its crew, yet the lookup above still logs members who
        // are not aboard.
        if (IsFinished()) continue;
        // Saved in the frame its HP ran out: the member is playing its death and works no more.
        if (!task_crew::IsAliveInField(*actor)) continue;
        // Named by an earlier record too, the member works here: the task it leaves lets it go.
        if (actor->task != nullptr && actor->task != this) actor->task->RemoveCrew(actor);
        AddCrew(actor);
        task_crew::ClearAITarget(*actor, true);
    }
}

// --- free helpers

bool HasCompletionResults(const TaskData& record)
{
    // True when completing yields anything: a product, an amount or treated debuff, a usable first
    // bonus while noBonusWeight is nonzero, or either effect with positive value and count.
    if (record.productItem != kNoId && record.productCount > 0) return true;
    if (record.amount >= 1 || record.treatedDebuff != kNoId) return true;
    const TaskBonus& first = record.bonuses[0];
    // Only the first bonus entry is looked at.
    if (record.noBonusWeight != 0 && first.type < kBonusUnused && first.id != kNoId && first.weight != 0) return true;
    for (const TaskEffect* effect : {&record.effectA, &record.effectB}) {
        if (effect->id != kNoId && effect->value > 0 && effect->count > 0) return true;
    }
    return false;
}

std::int32_t CountFilledSlots(std::span<GAME_CTaskBase* const> slots)
{
    // Null entries are empty slots and are not counted.
    return static_cast<std::int32_t>(std::count_if(slots.begin(), slots.end(), [](const GAME_CTaskBase* task) {
        return task != nullptr;
    }));
}

bool IsPeriodOver(std::int32_t& timer, std::int32_t period)
{
    // The timer is decremented before the test and, on reaching 0 or below, reloaded with period.
    // Example: timer 1 and period 5 give true and timer 5; timer 3 gives false and timer 2.
    if (--timer > 0) return false;
    timer = period;
    return true;
}
