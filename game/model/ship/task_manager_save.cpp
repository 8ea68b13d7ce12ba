// The task area of a save slot: every unfinished task written as a 44-byte record with its repeat bit, and the tasks made again from the records.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/services/data/tag.h"
#include "game/services/save/save_field_log.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"
#include "game/model/ship/task_care.h"
#include "game/model/ship/task_factory.h"
#include "game/model/ship/task_manager.h"
#include "platform/little_endian.h"

namespace {

using save_layout::slot::kTaskRecordCount;
// The repeat bitmap's offset inside the task area, which starts at kTasks, so the bit helpers
// below index the area and not the slot.
constexpr std::size_t kRepeatBits = save_layout::slot::kTaskRepeatBits - save_layout::slot::kTasks;

std::span<std::uint8_t> TaskArea(std::span<std::uint8_t> slot)
{
    return slot.subspan(save_layout::slot::kTasks, save_layout::slot::kTasksSize);
}

std::span<const std::uint8_t> TaskArea(std::span<const std::uint8_t> slot)
{
    return slot.subspan(save_layout::slot::kTasks, save_layout::slot::kTasksSize);
}

// Each 32-bit word holds the repeat bits of 32 records: record 37 reads bit 5 (37 % 32) of the
// second word, at kRepeatBits + 4.
bool GetRepeatBit(std::span<const std::uint8_t> area, std::size_t index)
{
    return (platform::ReadU32(area, kRepeatBits + 4 * (index / 32)) >> (index % 32) & 1u) != 0;
}

// Read, OR and write back, so a bit already set in the word stays set and no bit is ever cleared
// here.
void SetRepeatBit(std::span<std::uint8_t> area, std::size_t index)
{
    const std::size_t offset = kRepeatBits + 4 * (index / 32);
    platform::WriteU32(area, offset, platform::ReadU32(area, offset) | 1u << (index % 32));
}

std::string RecordName(std::size_t index) { return "task record " + std::to_string(index); }

// Counted from the start of the slot rather than the task area: field f of record 2 lies at kTasks
// + 2 * kSize + f.
std::size_t FieldOffset(std::size_t index, std::size_t field)
{
    return save_layout::slot::kTasks + index * task_record::kSize + field;
}

// The kind's request rebuilt from the record and the task made from it; null when the record names
// no task the game knows or the request is refused.
GAME_CTaskBase* CreateTaskFromSaveRecord(std::span<const std::uint8_t> record, std::size_t index)
{
    const std::optional<GAME_CTaskRequest> request = MakeRequestFromSaveRecord(record);
    if (!request) {
        // A record of kind kTaskItemCarrier without a request is dropped silently; any other kind
        // gets a log line naming its id.
        if (record[task_record::kKind] != kTaskItemCarrier) {
            LogBadWorkingSlotField(RecordName(index), FieldOffset(index, task_record::kId),
                                   "the unknown task " + DescribeId(platform::ReadU32(record, task_record::kId)) +
                                       "; it is dropped");
        }
        return nullptr;
    }
    GAME_CTaskBase* task = GAME_CTaskBase::CreateFromRequest(*request);
    if (task == nullptr) {
        // The ship refuses it: its room is not there, or another such task holds the room already.
        LogBadWorkingSlotField(RecordName(index), FieldOffset(index, task_record::kRoom),
                               "the task " + DescribeId(platform::ReadU32(record, task_record::kId)) + " of kind " +
                                   std::to_string(record[task_record::kKind]) + " cannot be made in room " +
                                   std::to_string(record[task_record::kRoom]) + "; it is dropped");
    }
    return task;
}

}  // namespace

// Records are packed from 0 in list order, so a task's record number is not its place in the list.
void GAME_CTaskManager::WriteSaveRecords(std::span<std::uint8_t> slot) const
{
    InitTaskSaveArea(slot);
    const std::span<std::uint8_t> area = TaskArea(slot);
    std::vector<std::pair<const GAME_CTaskBase*, std::size_t>> written;
    // List entries past kMaxTasks are never looked at.
    const std::size_t considered = std::min(tasks.size(), kMaxTasks);
    for (std::size_t i = 0; i < considered; ++i) {
        const GAME_CTaskBase* task = tasks[i];
        if (task == nullptr || task->IsFinished()) continue;
        // Only written tasks take a number: a list of A, a finished B and C gives A record 0 and C
        // record 1.
        const std::size_t record = written.size();
        task->SaveRecord(area, record);
        if (task->repeat != 0) SetRepeatBit(area, record);
        written.emplace_back(task, record);
    }
    // A doctor names its patient task by the record that task was written to, so that the link
    // holds whatever the list held between them.
    for (const auto& [task, record] : written) {
        const auto* doctor = dynamic_cast<const GAME_CTaskDoctor*>(task);
        if (doctor == nullptr) continue;
        const auto linked = std::find_if(written.begin(), written.end(),
                                         [&](const auto& entry) { return entry.first == doctor->GetLinkedTask(); });
        // The doctor's kind word is overwritten with the patient's record number, or kNoId when
        // its patient was not written (finished, null or beyond kMaxTasks).
        const std::uint32_t link = linked != written.end() ? static_cast<std::uint32_t>(linked->second) : kNoId;
        platform::WriteU32(area, record * task_record::kSize + task_record::kKindWord, link);
    }
}

// Runs in three passes over the records: make every task, then load each one's state and repeat
// bit, then link doctors to patients, which needs every restored task to exist.
void GAME_CTaskManager::RestoreFromSave(std::span<const std::uint8_t> slot)
{
    // The tasks of the world that was there go without leaving anything behind: the slot brings
    // its own crew and items.
    ForgetAllTasks();
    tasks.reserve(kMaxTasks);
    const std::span<const std::uint8_t> area = TaskArea(slot);
    std::vector<std::pair<GAME_CTaskBase*, std::size_t>> restored;
    for (std::size_t r = 0; r < static_cast<std::size_t>(kTaskRecordCount); ++r) {
        const std::span<const std::uint8_t> record = area.subspan(r * task_record::kSize, task_record::kSize);
        const std::uint8_t kind = record[task_record::kKind];
        // The first record of kind kNone ends the area; records after it are never read.
        if (kind == task_record::kNone) break;
        if (!HasTaskClass(kind)) {
            LogBadWorkingSlotField(RecordName(r), FieldOffset(r, task_record::kKind),
                                   "kind " + std::to_string(kind) + " is no task's; it is dropped");
            continue;
        }
        // The pair keeps the record number r, not the place in restored, because a doctor's saved
        // link names record numbers.
        if (GAME_CTaskBase* task = CreateTaskFromSaveRecord(record, r)) restored.emplace_back(task, r);
    }
    for (const auto& [task, record] : restored) {
        task->LoadRecord(area, record);
        task->repeat = GetRepeatBit(area, record) ? 1 : 0;
        // An unfinished room task whose room is gone is only finished here; it stays listed until
        // a later pass removes it.
        if (!task->IsFinished() && task->IsRoomTask() && task->GetRoom() == nullptr) {
            LogBadWorkingSlotField(RecordName(record), FieldOffset(record, task_record::kRoom),
                                   "room " + std::to_string(task->GetRoomIndex()) +
                                       " is not on the ship; the task is dropped");
            task->Finish();
        }
    }
    for (const auto& [task, record] : restored) {
        auto* doctor = dynamic_cast<GAME_CTaskDoctor*>(task);
        if (doctor == nullptr) continue;
        const auto linked = std::find_if(restored.begin(), restored.end(), [&](const auto& entry) {
            // The link must match both the record number and the patient kind; a number naming a
            // record of another kind links nothing.
            return entry.second == doctor->GetSavedLinkIndex() && entry.first->GetKind() == kTaskPatient;
        });
        if (linked != restored.end()) {
            doctor->SetLinkedTask(linked->first);
        } else if (!doctor->IsFinished()) {
            LogBadWorkingSlotField(RecordName(record), FieldOffset(record, task_record::kKindWord),
                                   "a doctor whose patient task is not saved; it is dropped");
            doctor->Finish();
        }
    }
    const GAME_CShip* ship = ship_world::Ship();
    const std::int32_t roomCount = ship != nullptr ? ship->CountRoomsOnGrid() : 0;
    // Every room still under construction without a room-build task in its bound slots gets one;
    // the made task is not checked here.
    for (std::int32_t number = 0; number < roomCount; ++number) {
        const GAME_CRoomBase* room = ship->GetRoom(number);
        if (room == nullptr || !room->underConstruction) continue;
        const bool building = std::any_of(room->boundTasks.begin(), room->boundTasks.end(), [](const GAME_CTaskBase* task) {
            return task != nullptr && task->GetKind() == kTaskRoomBuild;
        });
        if (!building) GAME_CTaskBase::CreateFromRequest(MakeRoomBuildRequest(number));
    }
    std::vector<std::int32_t> kitchens;
    // Kitchens are gathered first and their cooking requests made after the walk, so the walk
    // never sees tasks made during it.
    for (const GAME_CTaskBase* task : tasks) {
        if (task != nullptr && task->IsFinished() && task->GetKind() == kTaskCooking) kitchens.push_back(task->GetRoomIndex());
    }
    for (const std::int32_t room : kitchens) GAME_CTaskBase::CreateFromRequest(MakeCookingRequest(room));
}
