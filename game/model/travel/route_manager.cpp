// The route manager: building a route, moving along it, its script frames, the stall watch and the route save block.
#include "game/model/travel/route_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "framework/log/log.h"
#include "game/services/player/player_data.h"
#include "game/services/data/static_database.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/model/script/script_package.h"
#include "game/model/travel/route_save_block.h"
#include "game/model/world/game_over_causes.h"
#include "game/model/world/game_world.h"
#include "platform/little_endian.h"

namespace {

// Each full 1000 in a saved accumulator buys one weighted random label call when the route is
// built.
constexpr std::int32_t kAccumulatorUnit = 1000;
// The clock raises an accumulator no further than its road's maximum, a few thousand; a saved value
// beyond this is damage, and would otherwise make millions of calls as the road starts.
constexpr std::int32_t kMaxSavedAccumulator = 100 * kAccumulatorUnit;

const GAME_CScriptPackage* RoutePackage()
{
    const GAME_CScriptPackageHolder* holder = GetScriptPackages();
    return holder != nullptr ? holder->Get(kScriptPackageRoute) : nullptr;
}

const vesk::utility::script_package::ProgramRecord* FindRouteProgram(std::uint32_t routeId)
{
    const GAME_CScriptPackage* package = RoutePackage();
    if (package == nullptr) return nullptr;
    // Returns the first entry with this id whose program is not empty, or null when none matches.
    for (std::uint32_t i = 0; i < package->GetEntryCount(); ++i) {
        const auto& entry = package->GetEntry(i);
        if (entry.id == routeId && !entry.program.IsEmpty()) return &entry.program;
    }
    return nullptr;
}

// A saved background-object list counts as empty when its first entry has id -1, id 0 with a
// position of 0 or less, or a depth of 0.
bool IsObjectListEmpty(std::span<const std::uint8_t> objects)
{
    // Fewer than 12 bytes cannot hold the three little-endian int32 fields read at 0, 4 and 8, so
    // the list counts as empty.
    if (objects.size() < 12) return true;
    const std::int32_t id = platform::ReadI32(objects, 0);
    const std::int32_t position = platform::ReadI32(objects, 4);
    const std::int32_t depth = platform::ReadI32(objects, 8);
    return id == -1 || (id == 0 && position <= 0) || depth == 0;
}

}  // namespace

// The script receives the manager itself, so its commands can reach back to this route.
GAME_CRouteManager::GAME_CRouteManager() : script_(this) {}

GAME_CRouteManager::~GAME_CRouteManager() = default;

// Attaches the program without looking up a label or clearing variables. FinishRegistration undoes
// both fields.
void GAME_CRouteManager::BeginRegistration(std::uint32_t routeId,
                                           const vesk::utility::script_package::ProgramRecord* program)
{
    routeId_ = routeId;
    script_.Attach(program);
}

void GAME_CRouteManager::FinishRegistration()
{
    script_.Attach(nullptr);
    routeId_ = kNoId;
}

// A false keepVariables clears the route variables. A missing creation label is stored as
// 0xFFFFFFFF.
void GAME_CRouteManager::BindScript(std::uint32_t routeId, bool keepVariables)
{
    // Attaching clears every thread: nothing runs until a label is jumped to.
    script_.Attach(FindRouteProgram(routeId));
    if (!keepVariables) script_.ClearRouteVariables();
    const std::optional<vesk::utility::script::ScriptLabel> label = script_.FindLabel(kRouteCreationLabel);
    creationLabel_ = label ? label->commandIndex : 0xFFFFFFFF;
}

// True only while the main thread runs a program that started at the creation label.
bool GAME_CRouteManager::IsInCreationLabel() const
{
    const vesk::utility::script::ScriptThreadBlock* threads = script_.GetThreads();
    return creationLabel_ != 0xFFFFFFFF && threads != nullptr && threads->Main().running != 0 &&
           threads->Main().startIndex == creationLabel_;
}

void GAME_CRouteManager::SetEnds(std::uint32_t departure, std::uint32_t destination)
{
    departure_ = departure;
    destination_ = destination;
}

// With no record, the route always counts as backward.
bool GAME_CRouteManager::IsForward() const { return record_ != nullptr && destination_ == record_->endLocation; }

// For example, length 1000 and position 300 give 700 on a backward route.
std::int64_t GAME_CRouteManager::RecordDistance(std::int64_t position) const
{
    return IsForward() ? position : std::int64_t{length_} - position;
}

// Clamped to [0, length_], so -5 becomes 0.
void GAME_CRouteManager::SetPosition(std::int64_t position)
{
    position_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(position, 0, length_));
}

void GAME_CRouteManager::RunCreationLabel()
{
    // Without the label the frame finds nothing to run: the threads were cleared when the script was bound.
    script_.JumpToLabel(kRouteCreationLabel);
    // One update runs the label's first frame immediately.
    script_.Update();
}

// Names are copied at a fixed width, with the last byte forced to a terminator. Free slots are
// reset to a default variable. A saved script word of 0 comes back as -1.
void GAME_CRouteManager::RestoreVariables(std::span<const std::uint8_t> block)
{
    auto& variables = script_.Variables();
    for (int i = 0; i < route_block::kVariableCount; ++i) {
        const std::size_t at = route_block::kVariables + static_cast<std::size_t>(i) * route_block::kVariableSize;
        RouteVariable variable;
        std::memcpy(variable.name.data(), block.data() + at, route_block::kVariableNameBytes);
        variable.name.back() = '\0';
        variable.value = platform::ReadI32(block, at + route_block::kVariableNameBytes);
        if (variable.IsFree()) variable = RouteVariable{};
        variables[static_cast<std::size_t>(i)] = variable;
    }
    for (int i = 0; i < route_block::kScriptWordCount; ++i) {
        const std::int32_t word = platform::ReadI32(block, route_block::kScriptWords + static_cast<std::size_t>(i) * 4);
        script_.scriptWords[static_cast<std::size_t>(i)] = word == 0 ? -1 : word;
    }
}

bool GAME_CRouteManager::BuildRoute(const std::uint32_t* routeId, std::span<std::uint8_t> savedBlock,
                                    std::span<const std::uint8_t> savedObjects, bool sameRoute)
{
    // Cleared first, so a failed build never leaves the start-route flag set.
    startRoute_ = 0;
    if (routeId == nullptr || *routeId == kNoId) return false;
    // A short block is dropped, and the build goes on as a new route.
    if (!savedBlock.empty() && savedBlock.size() < route_block::kSize) {
        vesk::log::Warning("route " + std::to_string(*routeId) + ": the saved route block is short; it is not used");
        savedBlock = {};
    }
    // On the same route the variables the travel controller carried over stay.
    BindScript(*routeId, sameRoute);
    routeId_ = *routeId;
    request_ = RouteRequest{};
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    record_ = database != nullptr ? database->FindRouteData(routeId_) : nullptr;
    if (record_ == nullptr) return false;

    halted_ = 0;
    events_ = std::make_unique<RouteEventList>();
    GAME_CGameWorld* world = PeekGameWorld();
    // A saved route restores position, variables and events. It reruns the creation label only
    // when the saved object list is empty.
    if (!savedBlock.empty()) {
        SetPosition(platform::ReadI32(savedBlock, route_block::kPosition));
        if (world != nullptr && world->background) world->background->SetLastSeenPosition(position_);
        RestoreVariables(savedBlock);
        RestoreRouteEvents(*events_, savedBlock);
        if (IsObjectListEmpty(savedObjects)) RunCreationLabel();
    } else {
        // With no world or no travel controller, filling is allowed.
        const bool mayFill = world == nullptr || world->travel == nullptr || world->travel->CanSpawnOnRoute();
        // On the same route the fresh event list stays empty.
        if (!sameRoute && mayFill) FillRouteEventsFromRecord(*events_, *record_);
        RunCreationLabel();
    }
    // New routes spend the accumulators of the working block. Restored routes spend those of their
    // saved block.
    SpendAccumulators(savedBlock.empty() ? route_block::Working() : savedBlock);
    stallCounter_ = 0;
    return true;
}

// The return value is unused. An unknown route leaves the position at -1, and the range check
// returns.
void GAME_CRouteManager::SpendAccumulators(std::span<std::uint8_t> block)
{
    std::int32_t position = -1;
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    if (database == nullptr || block.size() < route_block::kSize) return;
    // Looks up this route's index among the route records, which selects its record inside the
    // block.
    database->FindRouteDataIndexed(routeId_, &position);
    if (position < 0 || position >= route_block::kRouteRecordCount) return;
    std::span<std::uint8_t> record =
        block.subspan(route_block::RouteRecord(static_cast<std::size_t>(position)), route_block::kRouteRecordSize);
    SpendAccumulator(record, route_block::kFirstAccumulator, record_->firstLabels);
    SpendAccumulator(record, route_block::kSecondAccumulator, record_->secondLabels);
}

void GAME_CRouteManager::SpendAccumulator(std::span<std::uint8_t> record, std::size_t offset,
                                          std::span<const RouteWeightedLabel> labels)
{
    std::vector<WeightedValue> entries;
    entries.reserve(labels.size());
    // Labels are converted into weighted entries, each keeping its weight, for PickWeightedIndex.
    for (const RouteWeightedLabel& label : labels) entries.push_back({static_cast<std::int32_t>(label.label), label.weight});
    std::int32_t accumulator = platform::ReadI32(record, offset);
    if (accumulator > kMaxSavedAccumulator) {
        vesk::log::Warning("save data: route " + std::to_string(routeId_) + " has a random-call accumulator of " +
                           std::to_string(accumulator) + "; " + std::to_string(kMaxSavedAccumulator) + " is taken");
        accumulator = kMaxSavedAccumulator;
    }
    // For example, 2500 makes two weighted calls, each run for one frame, and writes back 500.
    while (accumulator >= kAccumulatorUnit) {
        const std::int64_t drawn = PickWeightedIndex(entries);
        if (drawn < 0) return;  // nothing to place: the accumulator stays
        script_.Call(static_cast<std::uint32_t>(entries[static_cast<std::size_t>(drawn)].value));
        script_.Update();
        accumulator -= kAccumulatorUnit;
    }
    // A negative saved accumulator is written back as 0.
    platform::WriteI32(record, offset, std::max(accumulator, 0));
}

// Nothing changes the route unless the start entry has both a route id and a command index.
bool GAME_CRouteManager::LoadStartRoute()
{
    startRoute_ = 0;
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    if (database == nullptr) return false;
    const StartRouteEntry& entry = database->StartRoute();
    if (entry.routeId == kNoId || entry.commandIndex == kNoId) return false;
    BindScript(entry.routeId, false);
    routeId_ = entry.routeId;
    request_ = RouteRequest{};
    record_ = database->FindRouteData(routeId_);
    // Restarts at a fixed command instead of a label, and tells the script a restart jump
    // happened.
    script_.Restart(entry.commandIndex);
    script_.OnJump(vesk::utility::script::kJumpRestart);
    // A fixed length is used, and there is no event list, so Move meets no events on this route.
    length_ = kStartRouteLength;
    events_.reset();
    if (GAME_CGameWorld* world = PeekGameWorld(); world != nullptr && world->ui) world->ui->SetOpen(kSlotEvent, true);
    stallCounter_ = 0;
    startRoute_ = 1;
    return true;
}

std::int32_t GAME_CRouteManager::Move(float distance)
{
    // A halted route ignores the move, and its stall counter is not reset.
    if (halted_ != 0) return position_;
    // NaN or infinity moves nothing.
    if (!std::isfinite(distance)) distance = 0.0f;
    fraction_ += distance;
    // Sub-unit remainders carry over between calls. For example, 0.4 + 0.8 = 1.2 moves 1 and keeps
    // 0.2. Likewise -0.3 + -0.9 moves -1 and keeps -0.2.
    const double whole = std::trunc(static_cast<double>(fraction_));
    fraction_ -= static_cast<float>(whole);
    const std::int64_t oldPosition = position_;
    // Far moves stop at the ends: no unit past them holds an event, and the walk stays bounded.
    const std::int64_t newPosition =
        std::clamp<std::int64_t>(oldPosition + static_cast<std::int64_t>(std::clamp(whole, -4.0e18, 4.0e18)), 0, length_);
    GAME_CGameWorld* world = PeekGameWorld();
    if (newPosition != oldPosition) {
        stallCounter_ = 0;
        const std::int64_t step = newPosition > oldPosition ? 1 : -1;
        // Walks each unit from the old position toward the new one, not including the new one.
        // Lookups use record distance, so backward routes read from the far end.
        for (std::int64_t unit = oldPosition; unit != newPosition && events_ != nullptr; unit += step) {
            const std::int64_t distanceOnRecord = RecordDistance(unit);
            const std::int32_t label = FindRouteEventAt(*events_, static_cast<std::int32_t>(
                                                                      std::clamp<std::int64_t>(distanceOnRecord, INT32_MIN, INT32_MAX)));
            // Units without an event give -1 and are passed over.
            if (label == -1) continue;
            // An event met while others still run keeps the speed from before them: theirs may
            // already have put the game to the first speed, which is not the player's.
            const bool eventsUnderWay = script_.IsRunning();
            script_.Call(static_cast<std::uint32_t>(label));
            ++eventsMet_;
            if (!eventsUnderWay && world != nullptr && world->timeScale) savedSpeed_ = world->timeScale->speed;
            // Only the first event met is called. Units after it in the same move are not checked.
            break;
        }
        const GAME_CStaticDatabase* database = GetStaticDatabase();
        // Reaching either end shows balloons, if marked ids exist and any crew is aboard.
        if ((newPosition == 0 || newPosition >= length_) && database != nullptr && !database->MarkedIds().empty() &&
            world != nullptr && world->fieldObjects && !world->fieldObjects->crew.empty()) {
            world->fieldObjects->ShowRandomCrewBalloons(database->MarkedIds(),
                                                        static_cast<std::int32_t>(world->fieldObjects->crew.size()));
        }
    }
    // Any move that is not halted clears the stall count, even one of zero distance.
    stallCounter_ = 0;
    position_ = static_cast<std::int32_t>(newPosition);
    return position_;
}

void GAME_CRouteManager::RunScript()
{
    script_.Update();
    const std::int32_t running = script_.IsRunning() ? 1 : 0;
    const GAME_CPlayerData* player = GetPlayerData();
    GAME_CGameWorld* world = PeekGameWorld();
    // Runs only on a change between running and idle, and only when option36 is 0.
    if (running != lastRunState_ && player != nullptr && player->option36 == 0 && world != nullptr && world->timeScale) {
        // savedSpeed_ is restored only if it is one of the player's speed settings.
        if (std::find(player->speeds.begin(), player->speeds.end(), savedSpeed_) != player->speeds.end()) {
            world->timeScale->speed = savedSpeed_;
        }
    }
    lastRunState_ = running;
}

void GAME_CRouteManager::CountStall()
{
    GAME_CGameWorld* world = PeekGameWorld();
    // A running script or blocked input restarts the count.
    if (script_.IsRunning() || (world != nullptr && world->inputBlocked != 0)) {
        stallCounter_ = 0;
        return;
    }
    ++stallCounter_;
    const GAME_CPlayerData* player = GetPlayerData();
    const bool hasFuel = world != nullptr && world->ship && world->ship->fuel > 0;
    std::int64_t limit = 0;
    if (hasFuel) {
        const std::int32_t recordLimit = record_ != nullptr ? record_->stallLimits[1] : 0;
        // With fuel aboard, the route's second limit applies when it is 1 or more. Otherwise the
        // player's constant applies, or 7200 without player data.
        limit = recordLimit >= 1 ? recordLimit : (player != nullptr ? player->constant7200 : 7200);
    } else {
        const std::int32_t recordLimit = record_ != nullptr ? record_->stallLimits[0] : 0;
        limit = recordLimit > 0 ? recordLimit : (player != nullptr ? player->constant840 : 840);
    }
    // The test is an equality, so the game-over screen opens once per run of idle frames. Counts
    // past the limit do not reopen it.
    if (stallCounter_ == limit && world != nullptr && world->ui) {
        world->ui->SetOpen(kSlotGameOver, true);
        world->ui->SetGameOverCause(kGameOverCauseStalled);
    }
}

void GAME_CRouteManager::WriteSaveBlock(std::span<std::uint8_t> slot) const
{
    // A slot too small to hold the travel block is left untouched.
    if (slot.size() < save_layout::slot::kTravel + route_block::kSize) return;
    std::span<std::uint8_t> block = slot.subspan(save_layout::slot::kTravel, route_block::kSize);
    platform::WriteU32(block, route_block::kRouteId, routeId_);
    // With no record, the route is saved as not reversed. The direction word is always written as
    // 0.
    const bool reversed = record_ != nullptr && destination_ != record_->endLocation;
    platform::WriteU32(block, route_block::kReversed, reversed ? 1 : 0);
    platform::WriteU32(block, route_block::kDirection, 0);
    platform::WriteI32(block, route_block::kPosition, position_);

    // The variable area is zeroed first, so names shorter than the field are zero-padded.
    std::memset(block.data() + route_block::kVariables, 0, route_block::kVariableCount * route_block::kVariableSize);
    const auto& variables = script_.Variables();
    for (int i = 0; i < route_block::kVariableCount; ++i) {
        const std::size_t at = route_block::kVariables + static_cast<std::size_t>(i) * route_block::kVariableSize;
        const RouteVariable& variable = variables[static_cast<std::size_t>(i)];
        const std::string_view name = variable.Name();
        std::memcpy(block.data() + at, name.data(), name.size());
        platform::WriteI32(block, at + route_block::kVariableNameBytes, variable.value);
    }
    for (int i = 0; i < route_block::kScriptWordCount; ++i) {
        platform::WriteI32(block, route_block::kScriptWords + static_cast<std::size_t>(i) * 4,
                           script_.scriptWords[static_cast<std::size_t>(i)]);
    }

    // Unused event entries are filled with 0xFF, so each of their int32 fields reads as -1.
    std::memset(block.data() + route_block::kFixedEvents, 0xFF, route_block::kFixedEventCount * route_block::kFixedEventSize);
    std::memset(block.data() + route_block::kRandomEvents, 0xFF,
                route_block::kRandomEventCount * route_block::kRandomEventSize);
    // With no event list, both event areas stay all 0xFF.
    if (events_ == nullptr) return;
    std::size_t written = 0;
    for (const auto& event : events_->fixedEvents) {
        // Null events take no entry. Events beyond the capacity are left out.
        if (event == nullptr || written >= route_block::kFixedEventCount) continue;
        const std::size_t at = route_block::kFixedEvents + written++ * route_block::kFixedEventSize;
        platform::WriteI32(block, at, event->GetLabel());
        platform::WriteI32(block, at + 4, event->GetFrom());
        platform::WriteI32(block, at + 8, event->GetTo());
    }
    written = 0;
    for (const auto& event : events_->randomEvents) {
        if (event == nullptr || written >= route_block::kRandomEventCount) continue;
        const std::size_t at = route_block::kRandomEvents + written++ * route_block::kRandomEventSize;
        platform::WriteI32(block, at, event->GetLabel());
        platform::WriteI32(block, at + 4, event->GetFrom());
        platform::WriteI32(block, at + 8, event->GetTo());
        platform::WriteI32(block, at + 12, event->GetWeight());
    }
}

std::int32_t GAME_CRouteManager::GetRouteRecordValue() const
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    std::span<std::uint8_t> block = route_block::Working();
    std::int32_t position = -1;
    // Returns 0 when there is no database, no working block or no matching record in range.
    if (database == nullptr || block.empty() || database->FindRouteDataIndexed(routeId_, &position) == nullptr ||
        position < 0 || position >= route_block::kRouteRecordCount) {
        return 0;
    }
    // Reads the 16-bit scan level stored in this route's record of the working block.
    return platform::ReadU16(block, route_block::RouteRecord(static_cast<std::size_t>(position)) + route_block::kScanLevel);
}

// After release, Move walks no events and the save block writes none.
void GAME_CRouteManager::ReleaseEvents() { events_.reset(); }
