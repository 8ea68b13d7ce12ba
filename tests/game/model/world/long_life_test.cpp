// A furnished ship left to its crew for days while the player orders work, takes rooms down and builds them again, saving and loading along the way.
//
// The ship (kitchen, storerooms, water still, two quarters, workshop, infirmary) runs day after day
// with cooking and water on repeat. Every 700 steps the player does one thing drawn from the seed:
// the hull is hit, a missing room is ordered built again, a member is hurt, a craft, a patient's
// care or an upgrade is ordered, a member joins, or a room is taken down; the storerooms are kept
// stocked as a trader would. Checked every 50 steps: no meter of a member leaves 0 to its maximum,
// every member stands on the grid, every food store holds 0 to its capacity. Once a day, at a
// step drawn from the seed, the game is saved and loaded: the player sees what he saw, and the
// slot saved again is the one loaded but for what a load rebuilds (no save is kept while a room
// goes to pieces or a kitchen or turret is being built, as their rules say). CI lives three days;
// VARNOLIS_LONG_LIFE_DAYS=<days> and VARNOLIS_LONG_LIFE_SEED=<seed> live longer lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/session/play_session.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/task_base.h"
#include "game/model/ship/task_manager.h"
#include "game/model/ship/task_request.h"
#include "game/model/stores/food_storage.h"
#include "game/model/stores/stored_items.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/room_records.h"
#include "game/services/data/static_database.h"
#include "game/services/data/static_lookups.h"
#include "game/services/player/inventory.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/save/working_slot.h"
#include "game/services/ui_port/ui_slots.h"
#include "platform/little_endian.h"
#include "tests/support/save_comparison.h"
#include "tests/support/shipped_ids.h"
#include "tests/support/task_world.h"

namespace {

using namespace support::shipped;

constexpr int kStepsPerDay = 6300;
constexpr int kCiDays = 3;
constexpr std::uint32_t kCiSeed = 7;
constexpr int kCheckEvery = 50;
constexpr int kActEvery = 700;
constexpr std::uint32_t kRoundTripSlot = 2;
constexpr std::uint32_t kStill = MakeTag("ID19");
constexpr std::uint32_t kIronPlate = MakeTag("I010");
constexpr std::uint32_t kCopperWire = MakeTag("I004");
constexpr std::uint32_t kBandage = MakeTag("I015");
// Where each room stands on the ship's lower row, to be built again there once it is gone.
struct Spot {
    std::uint32_t roomId;
    std::int32_t x;
};
constexpr Spot kSpots[] = {{kKitchen, 0}, {kStoreroom, 2}, {kStill, 3}, {kHome, 4},
                           {kHome, 5},    {kWorkshop, 6},  {kStoreroom, 8}, {kInfirmary, 9}};

std::uint32_t FromEnvironment(const char* name, std::uint32_t fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? static_cast<std::uint32_t>(std::max(1L, std::strtol(value, nullptr, 10))) : fallback;
}

class LongLifeTest : public support::TaskWorld {
protected:
    // A number below n from the seeded sequence of the run.
    std::uint32_t Roll(std::uint32_t n)
    {
        noise_ = noise_ * 1103515245u + 12345u;
        return (noise_ >> 8) % std::max(1u, n);
    }

    GAME_CRoomBase* RoomAt(std::int32_t x) const { return Ship().GetRoomAtCell(x, 0); }

    // A finished room of the kind at the spot, or null.
    GAME_CRoomBase* FinishedAt(std::int32_t x, std::uint32_t roomId) const
    {
        GAME_CRoomBase* room = RoomAt(x);
        return room != nullptr && room->roomId == roomId && room->IsFinishedBuilding() ? room : nullptr;
    }

    void Order(const GAME_CTaskRequest& request, bool repeat = false)
    {
        if (!Tasks().CanCreateTask(request)) return;
        if (GAME_CTaskBase* task = GAME_CTaskBase::CreateFromRequest(request)) task->repeat = repeat ? 1 : 0;
    }

    // One thing the player does, drawn from the seed.
    void Act()
    {
        switch (Roll(12)) {
        case 0:
        case 1: Ship().AddCellDamage(static_cast<std::int32_t>(Roll(10)), 0, static_cast<std::int32_t>(5 + Roll(30))); break;
        case 2:
            for (const Spot& spot : kSpots) {
                const std::int32_t kind = FindRoomIdIndex(spot.roomId);
                if (RoomAt(spot.x) == nullptr && Ship().CanPlaceRoom(spot.x, 0, kind)) {
                    Ship().PlaceNewRoom(spot.x, 0, kind, spot.roomId, true);
                    break;
                }
            }
            break;
        case 3:
            if (!Field().crew.empty()) {
                GAME_CObjectActor* member = Field().crew[Roll(static_cast<std::uint32_t>(Field().crew.size()))];
                if (member != nullptr) member->status.AddHP(-static_cast<std::int32_t>(10000 + Roll(50000)));
            }
            break;
        case 4:
            if (GAME_CRoomBase* workshop = FinishedAt(6, kWorkshop)) {
                Order(MakeItemCraftRequest(*FindTaskData(MakeTag(Roll(2) != 0 ? "TC01" : "TC02")), NumberOf(*workshop), 0), Roll(2) != 0);
            }
            break;
        case 5:
            if (GAME_CRoomBase* infirmary = FinishedAt(9, kInfirmary)) Order(MakePatientRequest(NumberOf(*infirmary), 0, 0, 0));
            break;
        case 6:
            if (Field().crew.size() < 7) AddCrew(static_cast<std::int32_t>(Roll(10)), 0);
            break;
        case 7:
            if (GAME_CRoomBase* room = RoomAt(static_cast<std::int32_t>(Roll(10))); room != nullptr && Roll(3) == 0) {
                room->removeRequested = true;
            }
            break;
        case 8:
            if (GAME_CRoomBase* room = RoomAt(static_cast<std::int32_t>(Roll(10))); room != nullptr && room->IsFinishedBuilding()) {
                for (const auto& [id, record] : GetStaticDatabase()->Tasks()) {
                    if (record.kind != kTaskRoomUpgrade || std::find(record.ids.begin(), record.ids.end(), room->roomId) == record.ids.end()) continue;
                    Order(MakeRoomUpgradeRequest(record, NumberOf(*room)));
                    break;
                }
            }
            break;
        default: break;
        }
    }

    // The storerooms kept stocked with what the ship's work takes, as a trader would.
    void Restock()
    {
        for (const std::int32_t x : {2, 8}) {
            GAME_CRoomBase* room = FinishedAt(x, kStoreroom);
            GAME_CInventory* inventory = room != nullptr ? FindRoomInventory(room) : nullptr;
            if (inventory == nullptr) continue;
            for (const std::uint32_t item : {kScrapIron, kGrain, kTimber, kCloth, kIronPlate, kCopperWire, kBandage}) {
                for (int unit = 0; unit < 6 && CountStoredItem(item) < 15; ++unit) inventory->AddItem(item);
            }
        }
    }

    // The first rule of the running world that is broken, or empty.
    std::string BrokenRule() const
    {
        std::ostringstream out;
        for (const GAME_CObjectActor* member : Field().crew) {
            if (member == nullptr) continue;
            const GAME_CActorStatus& status = member->status;
            const auto outside = [&out](const char* meter, std::int32_t value, std::int32_t maximum) {
                if (value < 0 || value > std::int64_t{maximum} * 1000) out << meter << ' ' << value << " of " << maximum << "; ";
            };
            outside("hp", status.hp, status.computed.maxHp);
            outside("stamina", status.stamina, status.computed.maxStamina);
            outside("calorie", status.calorie, status.computed.maxCalorie);
            if (member->dead == 0 && !Ship().grid.IsInside(member->GetGridColumn(), member->GetGridRow())) {
                out << "a member at " << member->GetGridColumn() << ',' << member->GetGridRow() << " off the grid; ";
            }
        }
        for (std::int32_t i = 0; i < GetFoodStorageCount(); ++i) {
            const GAME_CFoodStorage* food = GetFoodStorageAt(i);
            if (food != nullptr && (food->GetCount() < 0 || food->GetCount() > food->GetCapacity())) {
                out << "a food store holds " << food->GetCount() << " of " << food->GetCapacity() << "; ";
            }
        }
        return out.str();
    }

    // What the player sees as a save keeps it: a break runs longer than the save's progress field
    // holds (32767 frames), and a loaded break goes on from there until its member is rested; a
    // meal from the deck is not brought back by a load, and its member orders another at its next
    // step.
    static std::string Comparable(const std::string& seen)
    {
        static const std::regex breakProgress("^(task 5 'TBRK' room [0-9-]+ progress )([0-9]+)");
        std::istringstream lines(seen);
        std::string out;
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, breakProgress)) {
                line = match[1].str() + std::to_string(std::min(32767, std::stoi(match[2].str()))) + match.suffix().str();
            }
            if (!line.starts_with("task 16 ")) out += line + "\n";
        }
        return out;
    }

    // The task records, with their repeat bits, without the meals on the deck, which a load does not
    // bring back.
    static std::vector<std::uint8_t> WithoutDeckMeals(std::vector<std::uint8_t> bytes)
    {
        using save_layout::slot::kTaskRecordCount;
        using save_layout::slot::kTaskRepeatBits;
        using save_layout::slot::kTasks;
        std::vector<std::pair<std::vector<std::uint8_t>, bool>> records;
        for (std::size_t r = 0; r < static_cast<std::size_t>(kTaskRecordCount); ++r) {
            const std::size_t at = kTasks + r * task_record::kSize;
            const std::uint8_t kind = bytes[at + task_record::kKind];
            if (kind == task_record::kNone) break;
            if (kind == kTaskMealOnGrid) continue;
            records.emplace_back(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                           bytes.begin() + static_cast<std::ptrdiff_t>(at + task_record::kSize)),
                                 GetSlotBit(bytes, kTaskRepeatBits, kTaskRecordCount, static_cast<std::uint32_t>(r)));
        }
        InitTaskSaveArea(bytes);
        for (std::size_t r = 0; r < records.size(); ++r) {
            std::copy(records[r].first.begin(), records[r].first.end(), bytes.begin() + static_cast<std::ptrdiff_t>(kTasks + r * task_record::kSize));
            SetSlotBit(bytes, kTaskRepeatBits, kTaskRecordCount, static_cast<std::uint32_t>(r), records[r].second);
        }
        return bytes;
    }

    // The item entries of the store record as what each room holds: a load adds the units room by
    // room in the ship's room order, each into the first stack with room, so the storerooms of a
    // ship whose rooms were rebuilt come back in another order, and stacks emptied unevenly in
    // another split, holding the same.
    static std::vector<std::uint8_t> WithItemsByRoom(std::vector<std::uint8_t> bytes)
    {
        using namespace save_layout::slot;
        const std::size_t entries = std::min<std::size_t>(platform::ReadU16(bytes, kStoreCounters), kStoreEntryCount);
        std::map<std::pair<std::uint16_t, std::uint32_t>, std::int64_t> held;
        for (std::size_t e = 0; e < entries; ++e) {
            const std::size_t at = kStore + e * kStoreEntrySize;
            held[{platform::ReadU16(bytes, at + 6), platform::ReadU32(bytes, at)}] += platform::ReadU16(bytes, at + 4);
        }
        std::size_t e = 0;
        for (const auto& [where, count] : held) {
            const std::size_t at = kStore + e++ * kStoreEntrySize;
            platform::WriteU32(bytes, at, where.second);
            platform::WriteU16(bytes, at + 4, static_cast<std::uint16_t>(count));
            platform::WriteU16(bytes, at + 6, where.first);
        }
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(kStore + e * kStoreEntrySize),
                  bytes.begin() + static_cast<std::ptrdiff_t>(kStore + entries * kStoreEntrySize), std::uint8_t{0});
        return bytes;
    }

    // A carry from the stores with nothing in hand is handed out anew after a load: its member
    // thinks at once and lets it go when nothing of its item can be reached, as it would at its
    // next thought in play.
    static std::vector<std::uint8_t> WithEmptyHandedCarriesUnmanned(std::vector<std::uint8_t> bytes)
    {
        for (int r = 0; r < save_layout::slot::kTaskRecordCount; ++r) {
            const std::size_t at = save_layout::slot::kTasks + static_cast<std::size_t>(r) * task_record::kSize;
            if (bytes[at + task_record::kKind] == task_record::kNone) break;
            if (bytes[at + task_record::kKind] != kTaskCarrierFromInventory || bytes[at + task_record::kMaterialCounts] != 0) continue;
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + task_record::kCrew), task_record::kSlots, task_record::kNone);
        }
        return bytes;
    }

    // Saved and loaded as the save screens do; empty when the load shows and saves again what was saved.
    static std::string RoundTripDifference()
    {
        const std::string seen = Comparable(support::WhatThePlayerSees());
        const std::vector<std::uint8_t> saved = support::BuildSlotCopy(kRoundTripSlot);
        GetSaveAreas().workingSlot.assign(saved.begin(), saved.end());
        SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
        const std::string loaded = Comparable(support::WhatThePlayerSees());
        if (loaded != seen) return "the load shows\n" + loaded + "where the player saw\n" + seen;
        const auto comparable = [](std::vector<std::uint8_t> bytes) {
            return WithoutDeckMeals(WithEmptyHandedCarriesUnmanned(WithItemsByRoom(support::WithoutRebuiltFields(std::move(bytes)))));
        };
        const std::vector<std::uint8_t> expected = comparable(saved);
        const std::vector<std::uint8_t> again = comparable(support::BuildSlotCopy(kRoundTripSlot));
        return again == expected ? std::string{} : "saved again, the slot differs:" + support::SlotDifferences(expected, again);
    }

    std::uint32_t noise_ = kCiSeed;
};

TEST_F(LongLifeTest, AFurnishedShipLivesOnForDaysThroughOrdersRemovalsAndLoads)
{
    for (const Spot& spot : kSpots) Place(spot.roomId, spot.x, 0);
    for (int i = 0; i < 4; ++i) AddCrew(4 + i, 0);
    Restock();
    Order(MakeCookingRequest(NumberOf(*RoomAt(0))));
    Order(MakeItemCraftRequest(*FindTaskData(MakeTag("TC15")), NumberOf(*RoomAt(3)), 0), true);

    noise_ = FromEnvironment("VARNOLIS_LONG_LIFE_SEED", kCiSeed);
    const int days = static_cast<int>(FromEnvironment("VARNOLIS_LONG_LIFE_DAYS", kCiDays));
    for (int day = 0; day < days; ++day) {
        int saveAt = static_cast<int>(Roll(kStepsPerDay));
        for (int step = 0; step < kStepsPerDay; ++step) {
            StepSimulation(1);
            // The birth window is the player's to close; here it closes at once.
            if (UI().IsOpen(kSlotActorBirth)) UI().SetOpen(kSlotActorBirth, false);
            if (step % kActEvery == 0) {
                Act();
                Restock();
            }
            if (step % kCheckEvery == 0) {
                const std::string broken = BrokenRule();
                ASSERT_TRUE(broken.empty()) << "day " << day << " step " << step << ": " << broken;
            }
            if (step == saveAt && support::AnyRoomASaveDoesNotKeep()) saveAt += kCheckEvery;
            if (step == saveAt) {
                const std::string difference = RoundTripDifference();
                ASSERT_TRUE(difference.empty()) << "day " << day << " step " << step << ": " << difference;
            }
        }
    }
}

}  // namespace
