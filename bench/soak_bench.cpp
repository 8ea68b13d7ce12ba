// The game left running at x3 from road to road (aim: RSS growth under 5 KB a game hour): crew, enemies, tasks and travel
// stepped frame by frame for game hours, the road's texts confirmed and its questions answered; at each hideout the ship
// arrives (its screen, notice and log line), waits, and leaves by the next road from there as the map's departure does,
// with the autosave a departure makes. The enemies break rooms and sink the ship now and then: as a player would, the
// run builds a broken bridge or engine again and orders a driver once a game over has handed back. It reports the
// resident memory grown a game hour and the time a frame took on average, measured after a warm-up that takes the ship
// to its first hideout and out again: what the first arrival and departure take is taken once, and read over a few game
// hours it would pass for growth. CI's pass measures 24 game hours, seconds in the debug build, long enough that a page
// of 4 KB reads as a sixth of the aim (the aim is read in a release build: the address sanitizer holds freed memory back
// and grows the resident set regardless). VARNOLIS_SOAK_GAME_HOURS=4800 runs 200 game days, and
// VARNOLIS_SOAK_FULL_SHIP=1 runs the largest game: the larger hull furnished to the full, a crew of 128 and every
// workshop's list filled with repeating crafts.
// VARNOLIS_WORLD_FINGERPRINT=path writes the world at the run's end as a save builds it: with the same hours, two
// builds that must play alike write the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/road_reader.h"
#include "bench/travel_rig.h"
#include "bench/world_fingerprint.h"
#include "game/model/ship/task_manager.h"
#include "game/model/travel/travel_controller.h"
#include "game/services/data/static_database.h"
#include "game/services/save/save_manager.h"
#include "game/services/ui_port/ui_slots.h"
#include "tests/support/busy_road.h"

namespace {

using bench_support::TravelRig;

constexpr double kStepsPerGameHour = 6300.0 / 24.0;
constexpr int kStepsPerFrame = 3;  // speed x3
constexpr int kMaxWarmUpHours = 48;  // the first hideout lies a few game hours down the first road
constexpr int kGameHoursByDefault = 24;
constexpr int kFramesAtAHideout = 600;
constexpr std::int32_t kFuelAtAHideout = 100000;

// The resident set of this process in bytes, from the kernel's page counts. Read into the stack, so that the reading
// takes nothing from the heap: a file stream's buffer, taken at the first reading, grew the resident set by 64 KB
// before the second, and that read as the game's growth.
std::int64_t ResidentBytes()
{
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    std::array<char, 128> text{};
    const ssize_t length = read(file, text.data(), text.size() - 1);
    close(file);
    if (length <= 0) return 0;
    // The fields: total pages, resident pages, and more.
    const char* begin = text.data();
    const char* end = begin + length;
    const char* resident = std::find(begin, end, ' ');
    std::int64_t pages = 0;
    if (resident == end || std::from_chars(resident + 1, end, pages).ec != std::errc{}) return 0;
    return pages * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

int GameHoursToRun()
{
    const char* hours = std::getenv("VARNOLIS_SOAK_GAME_HOURS");
    const int asked = hours != nullptr ? std::atoi(hours) : 0;
    return asked > 0 ? asked : kGameHoursByDefault;
}

// What the ship did on its way.
struct Journey {
    int framesAtHideout = 0;
    int arrivals = 0;
    int departures = 0;
    int autosaves = 0;
    int gameOvers = 0;
    int roomsRebuilt = 0;
    bool gameOverOpen = false;
    std::size_t nextRoad = 0;
    bench_support::RoadReader reader;
};

// At a hideout, the roads from there in turn: the road's far end becomes the destination, the tank is filled.
void LeaveHideout(GAME_CGameWorld& world, Journey& journey)
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    const LocationRecord* here = world.travel->GetLocation();
    if (database == nullptr || here == nullptr) return;
    std::vector<std::int32_t> roads;
    database->CollectRoutesFrom(here->hideoutId, roads);
    if (roads.empty()) return;
    std::uint32_t roadId = kNoId;
    const RouteData* road = database->GetRouteDataAt(roads[journey.nextRoad++ % roads.size()], &roadId);
    if (road == nullptr) return;
    StartRoute(*world.travel, &roadId, road->startLocation == here->hideoutId, {}, {});
    ++journey.departures;
    world.ship->AddFuel(kFuelAtAHideout);
    ShowNextHideoutNotice(world);
}

// A game over (the hull sunk, or the ship stalled) ends the bridge's driver task, and the enemies can break the
// bridge or the engine: without a player to build them again and order a driver, the ship would stand on the road
// for good.
void KeepShipDriven(GAME_CGameWorld& world, Journey& journey)
{
    const bool gameOverOpen = world.ui->IsOpen(kSlotGameOver);
    if (gameOverOpen && !journey.gameOverOpen) ++journey.gameOvers;
    journey.gameOverOpen = gameOverOpen;
    const GAME_CRouteManager* route = world.travel->routeManager.get();
    if (gameOverOpen || route == nullptr || !route->IsUnderWay()) return;
    const std::size_t rooms = world.ship->rooms.size();
    // A broken room leaves its cells damaged: they are mended before a room can stand there again.
    if (support::FindBridge(*world.ship) == nullptr || rooms < 2) world.ship->ClearDamage();
    GAME_CRoomBase* bridge = support::PlaceDrivingRooms(*world.ship);
    if (world.ship->rooms.size() != rooms) {
        // A driver task still holds the room that broke: the new bridge takes a new one.
        ++journey.roomsRebuilt;
        world.tasks->FinishTasksOfKind(kTaskBridgeDriver);
    }
    if (bridge != nullptr && !world.tasks->HasBridgeDriverTask()) support::OrderBridgeDriver(world, *bridge);
}

// One frame of play: under way the ship drives; arrived, it waits and leaves again.
void PlayFrame(TravelRig& rig, GAME_CGameWorld& world, Journey& journey)
{
    const bool wasSaving = !GetSaveManager()->IsIdle();
    journey.reader.BeforeFrame(world);
    KeepShipDriven(world, journey);
    rig.Frame();
    if (!wasSaving && !GetSaveManager()->IsIdle()) ++journey.autosaves;
    const GAME_CRouteManager* route = world.travel->routeManager.get();
    if (route == nullptr || route->IsUnderWay() || world.travel->GetLocation() == nullptr) return;
    if (journey.framesAtHideout++ == 0) ++journey.arrivals;
    if (journey.framesAtHideout < kFramesAtAHideout) return;
    journey.framesAtHideout = 0;
    LeaveHideout(world, journey);
}

std::int64_t FramesOfGameHours(int hours)
{
    return static_cast<std::int64_t>(hours * kStepsPerGameHour / kStepsPerFrame);
}

void RunGameHours(TravelRig& rig, int hours, Journey& journey)
{
    GAME_CGameWorld& world = *PeekGameWorld();
    const std::int64_t frames = FramesOfGameHours(hours);
    for (std::int64_t frame = 0; frame < frames; ++frame) PlayFrame(rig, world, journey);
}

// Play until the ship has come to a hideout and left it again; the game hours it took, or 0 when it never did.
double WarmUp(TravelRig& rig, Journey& journey)
{
    GAME_CGameWorld& world = *PeekGameWorld();
    const std::int64_t most = FramesOfGameHours(kMaxWarmUpHours);
    std::int64_t frame = 0;
    for (; frame < most && journey.departures == 0; ++frame) PlayFrame(rig, world, journey);
    return journey.departures > 0 ? static_cast<double>(frame) * kStepsPerFrame / kStepsPerGameHour : 0.0;
}

void BM_SoakResidentGrowthPerGameHour(benchmark::State& state)
{
    TravelRig rig({.heavy = std::getenv("VARNOLIS_SOAK_FULL_SHIP") != nullptr});
    if (!rig.Ok()) {
        state.SkipWithError("the road could not be set up");
        return;
    }
    // The game as a player has it once the title is gone: the common screen up, which a hideout's screen stands in for.
    PeekGameWorld()->ui->SetOpen(kSlotCommon, true);
    const int hours = GameHoursToRun();
    Journey journey;
    const double warmUpHours = WarmUp(rig, journey);
    if (warmUpHours <= 0.0) {
        state.SkipWithError("the ship did not come to a hideout and leave it again");
        return;
    }
    const std::int64_t before = ResidentBytes();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) RunGameHours(rig, hours, journey);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    const double grown = static_cast<double>(ResidentBytes() - before);
    const double gameHours = static_cast<double>(hours) * static_cast<double>(state.iterations());
    state.counters["rss_kb_per_game_hour"] = grown / 1024.0 / gameHours;
    state.counters["game_hours"] = gameHours;
    state.counters["warm_up_hours"] = warmUpHours;
    state.counters["frame_ms"] = took.count() / (gameHours * kStepsPerGameHour / kStepsPerFrame);
    state.counters["arrivals"] = journey.arrivals;
    state.counters["autosaves"] = journey.autosaves;
    state.counters["game_overs"] = journey.gameOvers;
    state.counters["rooms_rebuilt"] = journey.roomsRebuilt;
    if (const char* path = std::getenv("VARNOLIS_WORLD_FINGERPRINT")) {
        if (!bench_support::WriteWorldFingerprint(path)) state.SkipWithError("the world's fingerprint could not be written");
    }
}
BENCHMARK(BM_SoakResidentGrowthPerGameHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
