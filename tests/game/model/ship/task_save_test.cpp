// The task area of a save slot: tasks written and made again as they were, the 1235-record limit, clamped fields and untrusted records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "game/services/data/item_data.h"
#include "game/services/data/static_lookups.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/task_care.h"
#include "game/model/ship/task_manager.h"
#include "platform/little_endian.h"
#include "tests/support/log_capture.h"
#include "tests/support/shipped_ids.h"
#include "tests/support/task_world.h"

namespace {

using namespace support::shipped;

namespace slot = save_layout::slot;

// What a task is, in the terms its record keeps.
using Materials = std::vector<std::pair<std::uint32_t, std::int32_t>>;
using TaskSummary =
    std::tuple<std::int32_t, std::uint32_t, std::int32_t, std::int32_t, Materials, std::vector<std::int32_t>, std::uint32_t>;

// Fixture for the task area of a save slot: EmptySlot gives a fresh slot image, Record views one
// task record inside it, and Summarise reduces the live tasks to comparable tuples, so a state
// summarised before a write can be checked against the state after RestoreFromSave.
class TaskSaveTest : public support::TaskWorld {
protected:
    // Every image starts as kSlotSize zero bytes passed through InitSlotRecord, so two writes of
    // the same tasks can be compared over the task area alone.
    static std::vector<std::uint8_t> EmptySlot()
    {
        std::vector<std::uint8_t> image(save_layout::kSlotSize, 0);
        InitSlotRecord(image);
        return image;
    }

    static std::span<std::uint8_t> Record(std::vector<std::uint8_t>& image, std::size_t index)
    {
        // Record r begins r * task_record::kSize bytes past slot::kTasks; the span writes straight
        // into the image, so changes made through it are what RestoreFromSave reads.
        return std::span<std::uint8_t>(image).subspan(slot::kTasks + index * task_record::kSize, task_record::kSize);
    }

    std::vector<TaskSummary> Summarise() const
    {
        std::vector<TaskSummary> summaries;
        for (const GAME_CTaskBase* task : Tasks().tasks) {
            // Finished tasks are skipped, matching the records that are written, so a restore is
            // compared only on tasks still at work.
            if (task == nullptr || task->IsFinished()) continue;
            std::vector<std::int32_t> crew;
            // Crew are summarised by field index, the form a record keeps, rather than by pointer.
            for (const GAME_CObjectActor* actor : task->crew) crew.push_back(Field().GetActorIndex(actor));
            Materials materials;
            for (const ItemCount& pair : task->CollectMaterialPairs()) materials.emplace_back(pair.itemId, pair.count);
            // What was delivered counts, not in which order (a doctor keeps its task data's).
            std::sort(materials.begin(), materials.end());
            // Tuple order: kind, id, progress, room index, sorted material pairs, crew indices,
            // repeat.
            summaries.emplace_back(task->GetKind(), task->id, task->progress, task->GetRoomIndex(), materials, crew,
                                   task->repeat);
        }
        return summaries;
    }
};

TEST_F(TaskSaveTest, TasksComeBackFromTheirRecordsAndAreWrittenAgainByteForByte)
{
    GAME_CRoomBase& workshop = Place(kWorkshop, 0, 0);
    GAME_CRoomBase& kitchen = Place(kKitchen, 2, 0);
    GAME_CRoomBase& infirmary = Place(kInfirmary, 4, 0);
    GAME_CRoomBase& engine = Place(kEngine, 5, 0);
    GAME_CObjectActor& crafter = AddCrew(0, 0);
    GAME_CObjectActor& patient = AddCrew(4, 0);
    GAME_CObjectActor& doctor = AddCrew(4, 0);

    GAME_CTaskBase* craft =
        GAME_CTaskBase::CreateFromRequest(MakeItemCraftRequest(*FindTaskData(MakeTag("TC01")), NumberOf(workshop), 0));
    ASSERT_NE(craft, nullptr);
    // Delivered out of order and with a duplicate, so the sorted pairs (two scrap iron, one
    // timber) are what must come back.
    craft->materials = {kScrapIron, kTimber, kScrapIron};
    craft->repeat = 1;
    craft->AddCrew(&crafter);
    ASSERT_NE(GAME_CTaskBase::CreateFromRequest(MakeCookingRequest(NumberOf(kitchen))), nullptr);
    GAME_CTaskBase* care = GAME_CTaskBase::CreateFromRequest(MakePatientRequest(NumberOf(infirmary), 0, 0, 0));
    ASSERT_NE(care, nullptr);
    care->AddCrew(&patient);
    // A progress of 77 is set so it is carried through the record and back rather than starting
    // from zero.
    care->progress = 77;
    GAME_CTaskBase* beside = GAME_CTaskBase::CreateFromRequest(MakeDoctorRequest(NumberOf(infirmary)));
    ASSERT_NE(beside, nullptr);
    beside->AddCrew(&doctor);
    // A doctor keeps its materials in the slots of its task data's pairs, whatever came first.
    TaskData& doctorData = const_cast<TaskData&>(*beside->GetTaskData());
    // The shared task data is changed below, so its pairs are kept here and put back at the end of
    // the test.
    const std::array<ItemCount, 5> doctorMaterials = doctorData.materials;
    doctorData.materials = {ItemCount{kTimber, 2}, ItemCount{kScrapIron, 3}};
    beside->materials = {kScrapIron, kTimber, kScrapIron};
    GAME_CTaskBase* maintenance = GAME_CTaskBase::CreateFromRequest(MakeEngineMaintenanceRequest(NumberOf(engine), 0));
    ASSERT_NE(maintenance, nullptr);
    maintenance->progress = 500;
    GAME_CTaskBase* carry = GAME_CTaskBase::CreateFromRequest(MakeCarryFromStoreRequest(craft, NumberOf(workshop), kTimber, 4));
    ASSERT_NE(carry, nullptr);
    // Giving the carry a target item makes that part of its record go through the round trip as
    // well.
    carry->SetTargetIndex(CreateItemData(kTimber, 3));
    ASSERT_NE(GAME_CTaskBase::CreateFromRequest(MakeMealOnGridRequest()), nullptr);

    std::vector<std::uint8_t> first = EmptySlot();
    Tasks().WriteSaveRecords(first);
    const std::vector<TaskSummary> before = Summarise();
    // At least the seven tasks made above: craft, cooking, care, doctor, maintenance, carry and
    // the meal on the deck.
    ASSERT_GE(before.size(), 7u);
    std::size_t doctorRecord = 0;
    while (Record(first, doctorRecord)[task_record::kKind] != kTaskDoctor) ASSERT_LT(++doctorRecord, before.size());
    const std::span<std::uint8_t> written = Record(first, doctorRecord);
    // Pair order comes from the task data: timber first although scrap iron was delivered first,
    // then scrap iron, then kNoId where the pairs end.
    EXPECT_EQ(platform::ReadU32(written, task_record::kMaterialIds), kTimber);
    EXPECT_EQ(platform::ReadU32(written, task_record::kMaterialIds + 4), kScrapIron);
    EXPECT_EQ(platform::ReadU32(written, task_record::kMaterialIds + 8), kNoId);
    // Counts follow the same slots: one timber, two scrap iron.
    EXPECT_EQ(written[task_record::kMaterialCounts], 1);
    EXPECT_EQ(written[task_record::kMaterialCounts + 1], 2);

    // A meal from the deck works in no room: it is not brought back, and its member orders another.
    std::vector<std::uint8_t> expected = first;
    // The meal, made last, holds the last used record; copying the first unused record over it
    // gives the image expected once the meal is dropped on restore.
    const std::span<std::uint8_t> meal = Record(expected, before.size() - 1);
    ASSERT_EQ(meal[task_record::kKind], kTaskMealOnGrid);
    std::ranges::copy(Record(expected, before.size()), meal.begin());
    Tasks().RestoreFromSave(first);
    // The restored tasks equal the ones before, less the trailing meal.
    EXPECT_EQ(Summarise(), std::vector<TaskSummary>(before.begin(), before.end() - 1));
    const std::vector<GAME_CTaskBase*> doctors = TasksOfKind(kTaskDoctor);
    const std::vector<GAME_CTaskBase*> patients = TasksOfKind(kTaskPatient);
    ASSERT_EQ(doctors.size(), 1u);
    ASSERT_EQ(patients.size(), 1u);
    // The restored doctor is linked back to the restored patient task, not just made again beside
    // it.
    EXPECT_EQ(static_cast<const GAME_CTaskDoctor*>(doctors[0])->GetLinkedTask(), patients[0]);

    std::vector<std::uint8_t> second = EmptySlot();
    Tasks().WriteSaveRecords(second);
    // Only the task area is compared, byte for byte, against the first image with the meal
    // removed.
    EXPECT_TRUE(std::equal(expected.begin() + slot::kTasks, expected.begin() + slot::kTasks + slot::kTasksSize,
                           second.begin() + slot::kTasks));
    doctorData.materials = doctorMaterials;
}

TEST_F(TaskSaveTest, OnlyTheFirst1235TasksAreWrittenAndWideFieldsAreClampedNotWrapped)
{
    GAME_CRoomBase& workshop = Place(kWorkshop, 0, 0);
    GAME_CTaskBase* craft =
        GAME_CTaskBase::CreateFromRequest(MakeItemCraftRequest(*FindTaskData(MakeTag("TC01")), NumberOf(workshop), 1));
    ASSERT_NE(craft, nullptr);
    // 300 of one material cannot fit a count byte, and 40000 is above the int16 progress field's
    // range.
    craft->materials.assign(300, kScrapIron);
    craft->progress = 40000;
    craft->repeat = 1;
    while (Tasks().tasks.size() < 1300) ASSERT_NE(GAME_CTaskBase::CreateFromRequest(MakeMealOnGridRequest()), nullptr);
    Tasks().tasks[10]->Finish();

    std::vector<std::uint8_t> image = EmptySlot();
    Tasks().WriteSaveRecords(image);
    std::size_t used = 0;
    while (used < static_cast<std::size_t>(slot::kTaskRecordCount) && Record(image, used)[task_record::kKind] != 255) ++used;
    EXPECT_EQ(used, 1234u);
    const std::span<std::uint8_t> first = Record(image, 0);
    EXPECT_EQ(platform::ReadU32(first, task_record::kMaterialIds), kScrapIron);
    // The count is held at 255 rather than wrapping to 300 - 256 = 44.
    EXPECT_EQ(first[task_record::kMaterialCounts], 255);
    // Read back as int16, progress is 32767; wrapping 40000 would have given 40000 - 65536 =
    // -25536.
    EXPECT_EQ(static_cast<std::int16_t>(platform::ReadU16(first, task_record::kProgress)), 32767);
    // Bit 0 of the repeat bits belongs to record 0, the craft with repeat 1.
    EXPECT_EQ(platform::ReadU32(image, slot::kTaskRepeatBits) & 1u, 1u);
}

TEST_F(TaskSaveTest, UntrustedRecordsAreDroppedWithALogLineAndEveryTaskLeftIsSound)
{
    GAME_CRoomBase& workshop = Place(kWorkshop, 0, 0);
    AddCrew(0, 0);
    std::vector<std::uint8_t> image = EmptySlot();
    const auto write = [&](std::size_t index, std::uint32_t id, std::uint8_t kind, std::uint8_t room) {
        const std::span<std::uint8_t> record = Record(image, index);
        platform::WriteU32(record, task_record::kId, id);
        record[task_record::kKind] = kind;
        record[task_record::kRoom] = room;
        return record;
    };
    // Records 0 and 1 have kinds 1 and 40, which match no task; each should be dropped with its
    // own log line.
    write(0, MakeTag("TZZZ"), 1, 0);
    write(1, MakeTag("TZZZ"), 40, 0);
    std::span<std::uint8_t> craft = write(2, MakeTag("TC01"), kTaskItemCraft, static_cast<std::uint8_t>(NumberOf(workshop)));
    platform::WriteU32(craft, task_record::kMaterialIds, kScrapIron);
    craft[task_record::kMaterialCounts] = 2;
    // One known and one unknown material, so only the known pair (two scrap iron) should be kept.
    platform::WriteU32(craft, task_record::kMaterialIds + 4, MakeTag("ZZZZ"));
    craft[task_record::kMaterialCounts + 1] = 5;
    // Index 0 is the one member added above; 99 names no member.
    craft[task_record::kCrew] = 0;
    craft[task_record::kCrew + 1] = 99;
    // A progress of -5, which comes back as 0.
    platform::WriteU16(craft, task_record::kProgress, static_cast<std::uint16_t>(-5));
    std::span<std::uint8_t> doctor = write(3, MakeTag("TDCT"), kTaskDoctor, static_cast<std::uint8_t>(NumberOf(workshop)));
    // A doctor with a kind word of 0, whose patient task is therefore not among the records.
    platform::WriteU32(doctor, task_record::kKindWord, 0);
    // Maintenance in room 200, which no placed room has; it too must not survive.
    write(4, MakeTag("TMNT"), kTaskEngineMaintenance, 200);

    support::LogCapture log;
    Tasks().RestoreFromSave(image);
    EXPECT_TRUE(log.Contains("kind 1 is no task's"));
    EXPECT_TRUE(log.Contains("kind 40 is no task's"));
    EXPECT_TRUE(log.Contains("unknown material 'ZZZZ'"));
    EXPECT_TRUE(log.Contains("crew member 99"));
    EXPECT_TRUE(log.Contains("doctor whose patient task is not saved"));

    StepSimulation(1);
    // Of the five records only the craft is left, with its room, a progress of 0, the known
    // material alone and crew that all resolve to field members.
    ASSERT_EQ(Tasks().tasks.size(), 1u);
    const GAME_CTaskBase* task = Tasks().tasks[0];
    EXPECT_EQ(task->GetKind(), kTaskItemCraft);
    EXPECT_EQ(task->GetRoom(), &workshop);
    EXPECT_EQ(task->progress, 0);
    EXPECT_EQ(task->CountMaterial(kScrapIron), 2);
    EXPECT_EQ(task->materials.size(), 2u);
    for (const GAME_CObjectActor* actor : task->crew) EXPECT_GE(Field().GetActorIndex(actor), 0);
}

// A member works at one task: named by two records it works at the later one, which the earlier
// lets go of, and a member saved in the frame its HP ran out is playing its death and comes back in
// no task (a heal would otherwise hold it as its patient, and its task would count it as crew until
// the death ends).
TEST_F(TaskSaveTest, EachMemberComesBackInOneTaskAtMostAndADyingOneInNone)
{
    GAME_CRoomBase& workshop = Place(kWorkshop, 0, 0);
    GAME_CRoomBase& infirmary = Place(kInfirmary, 4, 0);
    GAME_CObjectActor& worker = AddCrew(0, 0);
    GAME_CObjectActor& dying = AddCrew(2, 0);
    dying.status.hp = 0;
    StepSimulation(1);
    ASSERT_TRUE(dying.IsDying());
    std::vector<std::uint8_t> image = EmptySlot();
    const std::span<std::uint8_t> craft = Record(image, 0);
    platform::WriteU32(craft, task_record::kId, MakeTag("TC01"));
    craft[task_record::kKind] = kTaskItemCraft;
    craft[task_record::kRoom] = static_cast<std::uint8_t>(NumberOf(workshop));
    // All crew slots are set to kNone first, so only the slots written below name anyone.
    std::fill_n(craft.begin() + task_record::kCrew, task_record::kSlots, task_record::kNone);
    craft[task_record::kCrew] = static_cast<std::uint8_t>(Field().GetActorIndex(&worker));
    const std::span<std::uint8_t> care = Record(image, 1);
    // The heal starts as a copy of the craft record, so both name the worker in slot 0; slot 1
    // then adds the dying member.
    std::copy(craft.begin(), craft.end(), care.begin());
    platform::WriteU32(care, task_record::kId, MakeTag("THHP"));
    platform::WriteU32(care, task_record::kKindWord, kNoId);
    care[task_record::kKind] = kTaskPatient;
    care[task_record::kRoom] = static_cast<std::uint8_t>(NumberOf(infirmary));
    care[task_record::kCrew + 1] = static_cast<std::uint8_t>(Field().GetActorIndex(&dying));

    Tasks().RestoreFromSave(image);
    const std::vector<GAME_CTaskBase*> crafts = TasksOfKind(kTaskItemCraft);
    const std::vector<GAME_CTaskBase*> heals = TasksOfKind(kTaskPatient);
    ASSERT_EQ(crafts.size(), 1u);
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_TRUE(crafts[0]->crew.empty());
    // The worker ends in the heal, the later record, which also takes it as its patient; the craft
    // keeps no crew.
    EXPECT_EQ(worker.task, heals[0]);
    EXPECT_EQ(heals[0]->crew, std::vector<GAME_CObjectActor*>{&worker});
    EXPECT_EQ(heals[0]->GetTargetIndex().actor, &worker);
    // The dying member, named by the heal, is left in no task.
    EXPECT_EQ(dying.task, nullptr);
}

}  // namespace
