// One step of the game clock, with the hourly refills of the routes and the daily refresh.
#include "game/model/world/clock_step.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/text/format_text.h"
#include "game/services/data/static_database.h"
#include "game/services/data/tag.h"
#include "game/services/text/message_text.h"
#include "game/services/save/quest_boards.h"
#include "game/services/save/save_image.h"
#include "game/model/world/game_world.h"
#include "game/model/travel/route_save_block.h"
#include "game/model/world/game_world_ready.h"
#include "platform/little_endian.h"

namespace {

// Lines posted to the log by DailyRefresh are cut to this many UTF-16 units.
constexpr std::size_t kLogLineLength = 127;
// The log's colour of losses: a room broken, a crew member gone.
constexpr std::int32_t kExpiredQuestKind = 2;

// Null when the world does not exist yet or has no travel controller; otherwise the route manager
// pointer, which may itself be null.
const GAME_CRouteManager* CurrentRouteManager()
{
    const GAME_CGameWorld* world = PeekGameWorld();
    return world && world->travel ? world->travel->routeManager.get() : nullptr;
}

// Adds a non-negative amount in 64 bits, capped at the maximum but never below the starting value:
// 8 + 5 with maximum 10 gives 10, 12 + 5 with maximum 10 stays 12, and a negative amount adds
// nothing.
std::int32_t Raise(std::int32_t value, std::int32_t amount, std::int32_t maximum)
{
    const std::int64_t raised = std::int64_t{value} + std::max(amount, 0);
    return static_cast<std::int32_t>(std::max<std::int64_t>(std::min<std::int64_t>(raised, maximum), value));
}

}  // namespace

void StepGameClock(GAME_CGameClock& clock)
{
    const GAME_CRouteManager* route = CurrentRouteManager();
    // A holding route freezes the whole clock, with no step, hour or day, but only while the world
    // is ready.
    if (IsGameWorldReady() && route != nullptr && route->IsHolding()) return;
    // A day length of 0 counts as 1, so the modulo below never divides by zero and the step stays
    // at 0.
    const std::uint32_t length = std::max<std::uint32_t>(clock.DayLength(), 1);
    const std::uint32_t hourBefore = GetClockHour(clock);
    clock.step = (clock.step + 1) % length;
    const std::uint32_t hourAfter = GetClockHour(clock);
    // The refill runs once per hour change. The day advances only when the hour changed from 23 or
    // later, as on the wrap 23 → 0, and DailyRefresh follows that hour's HourlyRefill.
    if (hourBefore != hourAfter) {
        HourlyRefill();
        if (hourBefore >= 23) {
            ++clock.day;
            DailyRefresh();
        }
    }
    const std::int64_t minute = GetClockMinute(clock);
    const std::int64_t step = kClockMinuteStep;
    // The shown minute catches up by kClockMinuteStep, wrapping at 60, while it is at least one
    // step from the true minute, moving at most six times per call.
    for (int guard = 0; guard < 6 && std::abs(std::int64_t{clock.displayedMinute} - minute) >= step; ++guard) {
        clock.displayedMinute = (clock.displayedMinute + kClockMinuteStep) % 60;
    }
}

void HourlyRefill()
{
    const GAME_CStaticDatabase* database = GetStaticDatabase();
    // Without the static database no route is refilled.
    if (database == nullptr) return;
    const GAME_CRouteManager* current = CurrentRouteManager();
    // Used when there is no current route manager.
    const std::uint32_t currentId = current ? current->GetRouteId() : 0xFFFFFFFF;
    const RouteSaveBlock slot = route_block::Working();
    if (slot.empty()) return;
    std::size_t position = 0;
    for (const auto& [id, route] : database->Routes()) {
        // Records are handed out in the database's route order. The current route still uses up
        // its position, because the position counts on before the skip, so record n always belongs
        // to the nth route.
        if (position >= static_cast<std::size_t>(route_block::kRouteRecordCount)) break;
        const std::size_t record = route_block::RouteRecord(position);
        ++position;
        if (id == currentId) continue;
        // Words 17 and 18 of the route record are the hourly amounts, 19 and 20 their maxima.
        const auto& words = route.accumulatorWords;
        // Each accumulator is read from the working slot, raised by Raise and written back. The
        // first uses words[0] with cap words[2], the second words[1] with cap words[3].
        platform::WriteI32(slot, record + route_block::kFirstAccumulator,
                           Raise(platform::ReadI32(slot, record + route_block::kFirstAccumulator), words[0], words[2]));
        platform::WriteI32(slot, record + route_block::kSecondAccumulator,
                           Raise(platform::ReadI32(slot, record + route_block::kSecondAccumulator), words[1], words[3]));
    }
}

// A quest whose days ran out leaves the current quests: the log says which.
void DailyRefresh()
{
    // The offer sets refresh even without a world or UI; only the log lines are skipped then.
    const std::vector<std::uint32_t> expired = RefreshOfferSetsDaily(GetWorkingSlot());
    GAME_CGameWorld* world = PeekGameWorld();
    if (world == nullptr || !world->ui) return;
    for (const std::uint32_t quest : expired) {
        std::u16string line = vesk::text::FormatText(GetMessageTextExpanded("QUESTBOARD_EXPIRED"),
                                                     {GetMessageTextExpanded(TagText(quest))});
        line.resize(std::min(line.size(), kLogLineLength));
        world->ui->PostLine(line, kExpiredQuestKind);
    }
}
