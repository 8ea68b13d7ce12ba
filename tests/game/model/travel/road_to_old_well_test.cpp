// The shipped road from Cheddar Springs to Old Well, driven on the real data set as a player drives
// it, texts read and choices answered, until the ship stands at Old Well.
#include <gtest/gtest.h>

#include "framework/math/random.h"
#include "framework/text/format_text.h"
#include "game/model/session/play_session.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_enemy.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/route_save_block.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/achievement/achievements.h"
#include "game/services/clock/game_clock.h"
#include "game/services/data/tag.h"
#include "game/services/input/input_actions.h"
#include "game/services/data/static_database.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/text_lines.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/widgets/ui_icon_object.h"
#include "game/ui/screens/menus/ui_pause.h"
#include "game/ui/screens/menus/ui_save_slot.h"
#include "game/ui/screens/story/event_selection.h"
#include "game/ui/screens/story/ui_event.h"
#include "platform/little_endian.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr std::uint32_t kRoadToOldWell = 2;

class RoadToOldWell : public support::GameFixture {
protected:
    // Sets the new game's ship out for Old Well on fixed dice with its engines connected; the
    // hideout's notice is shown.
    void SetOutForOldWell()
    {
        GAME_CGameWorld& world = *GetGameWorld();
        vesk::math::SeedRandom(3);
        for (GAME_CRoomBase* room : world.ship->rooms) {
            if (room != nullptr && room->kind == 23) room->engineMode = kEngineConnected;
        }
        world.ship->RecalcStats();
        ASSERT_GT(world.ship->speed, 0.0f);
        std::uint32_t road = kRoadToOldWell;
        StartRoute(*world.travel, &road, true, {}, {});
        ShowNextHideoutNotice(world);
    }

    // Once the ship is under way, the raiders' event, placed on the road's first half as the ship
    // set out, is met where the ship is put.
    void MeetRaidersAt(std::int32_t position)
    {
        GAME_CRouteManager& route = *GetGameWorld()->travel->routeManager;
        ASSERT_TRUE(StepConfirmingEventsUntil([&] { return route.GetPosition() > 8 && !route.IsRouteEventRunning(); }, 3000));
        std::int32_t raiders = -1;
        for (const auto& event : route.Events()->randomEvents) {
            if (event != nullptr && event->GetTo() <= 1500) raiders = event->GetLabel();
        }
        ASSERT_NE(raiders, -1);
        route.SetPosition(position);
        route.Script().Call(static_cast<std::uint32_t>(raiders));
    }

    // The running game saved into the autosave slot, as the load screen's row lists where its ship is.
    std::vector<std::uint8_t> Save(std::u16string* line)
    {
        EXPECT_TRUE(StepUntilSaveIdle());
        BuildSlotImage(0);
        UI().SetOpen(kSlotSaveSlots, true);
        StepFrames(1);
        *line = UI().Get<GAME_CUISaveSlot>()->RowText(0, GAME_CUISaveSlot::kLabelLocation);
        UI().SetOpen(kSlotSaveSlots, false);
        const std::span<std::uint8_t> slot = GetSaveAreas().ImageSlot(0);
        return {slot.begin(), slot.end()};
    }

    static std::u16string Line(const char* key, const char* hideout)
    {
        return vesk::text::FormatText(GetMessageTextExpanded(key), {GetMessageTextExpanded(hideout)});
    }
};

// The toll gate stops the ship: while its question waits, frames pass and the ship stands where it
// met the gate, burning no fuel and coming in nowhere; the arrival is not announced under it.
// Answered, the gate's last line is read and the ship drives on to Old Well, the toll paid.
TEST_F(RoadToOldWell, TheTollsQuestionHoldsTheShipUntilItIsAnswered)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    ASSERT_NO_FATAL_FAILURE(SetOutForOldWell());
    GAME_CGameWorld& world = *GetGameWorld();
    GAME_CRouteManager& route = *world.travel->routeManager;
    const GAME_CUIEvent& window = *UI().Get<GAME_CUIEvent>();
    const std::u16string paid = GetMessageTextExpanded("ROUTE_TOLL_PAID");

    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return GetEventSelection()->IsActive(); }, 6000))
        << "no question by " << route.GetPosition();
    ASSERT_TRUE(StepUntil([&] { return GetEventSelection()->State() == 2; }, 60));
    const std::int32_t askedAt = route.GetPosition();
    const std::int32_t fuel = world.ship->fuel;
    const std::uint32_t clockStep = GetGameClock()->step;
    StepFrames(1200);
    EXPECT_TRUE(GetEventSelection()->IsActive());
    EXPECT_EQ(route.GetPosition(), askedAt) << "the ship drove on under the question";
    EXPECT_EQ(world.ship->fuel, fuel) << "fuel burnt under the question";
    EXPECT_EQ(GetGameClock()->step, clockStep) << "the clock ran under the question";
    EXPECT_EQ(world.travel->GetLocation(), nullptr);
    EXPECT_EQ(GetPlayerData()->money, 500) << "nothing paid before the answer";
    PressAction(kActionDecide);

    bool saidPaid = false;
    const bool arrived = StepConfirmingEventsUntil(
        [&] {
            saidPaid = saidPaid || (window.IsOpen() && window.Text().shownText.find(paid) != std::u16string::npos);
            const LocationRecord* here = world.travel->GetLocation();
            return here != nullptr && here->hideoutId == MakeTag("AD04") && !route.IsRouteEventRunning();
        },
        3000);
    ASSERT_TRUE(arrived) << "at " << route.GetPosition() << " of " << route.GetLength() << ", event window "
                         << UI().IsOpen(kSlotEvent) << ", route event " << route.IsRouteEventRunning();
    EXPECT_FALSE(route.IsHolding());
    EXPECT_LT(world.ship->fuel, fuel) << "the rest of the road was driven";
    EXPECT_EQ(GetPlayerData()->money, 400) << "the toll was paid";
    EXPECT_TRUE(saidPaid);
    EXPECT_TRUE(UI().IsOpen(kSlotCommon));
    EXPECT_FALSE(UI().IsOpen(kSlotEvent));
    EXPECT_FALSE(GetEventSelection()->IsActive());
}

// Raiders met just before the toll gate, their warning left unread: the ship stands under it, so
// the toll is not met and writes nothing on the raiders' page. Read, the warning sends the raiders'
// dune strider in ahead of the ship; then the toll's text comes on a page of its own. The road still
// ends at Old Well.
TEST_F(RoadToOldWell, AnEventsTextHoldsTheShipShortOfTheNextEventWhoseTextComesOnAPageOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    ASSERT_NO_FATAL_FAILURE(SetOutForOldWell());
    GAME_CGameWorld& world = *GetGameWorld();
    GAME_CRouteManager& route = *world.travel->routeManager;
    ASSERT_NO_FATAL_FAILURE(MeetRaidersAt(2220));  // just short of the toll gate at 2250

    const GAME_CUIEvent& window = *UI().Get<GAME_CUIEvent>();
    const std::u16string raidersText = GetMessageTextExpanded("ROUTE_AMBUSH_01");
    const std::u16string tollText = GetMessageTextExpanded("ROUTE_TOLL_01");
    StepFrames(1);  // the raiders' event runs in the frame's script, after the frame's drive
    const std::int32_t metAt = route.GetPosition();
    StepFrames(600);
    EXPECT_EQ(route.GetPosition(), metAt) << "the ship drove on under the warning";
    EXPECT_EQ(SplitTextLines(window.pendingText), std::vector<std::u16string>{raidersText});
    for (const GAME_CObjectEnemy* enemy : world.fieldObjects->enemies) {
        EXPECT_NE(enemy->homePosition, metAt + 300) << "the strider came before its warning was read";
    }
    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return window.pendingText.find(tollText) != std::u16string::npos; }, 600))
        << "at " << route.GetPosition() << ": " << std::string(window.pendingText.begin(), window.pendingText.end());
    EXPECT_EQ(SplitTextLines(window.pendingText), std::vector<std::u16string>{tollText});
    EXPECT_LE(MeasureUIText(tollText), 300.0f);

    bool answered = false;
    bool striderCame = false;
    const bool arrived = StepConfirmingEventsUntil(
        [&] {
            if (!answered && GetEventSelection()->State() == 2) {
                answered = true;
                PressAction(kActionDecide);
            }
            // The raiders' event notes where the ship stands as it is met and sends its strider in
            // 300 further on.
            if (const RouteVariable* noted = route.Script().FindRouteVariable("here"); noted != nullptr && !striderCame) {
                for (const GAME_CObjectEnemy* enemy : world.fieldObjects->enemies) {
                    striderCame = striderCame || (enemy->GetEnemyId() == MakeTag("E002") && enemy->homePosition == noted->value);
                }
            }
            const LocationRecord* here = world.travel->GetLocation();
            return here != nullptr && here->hideoutId == MakeTag("AD04") && !route.IsRouteEventRunning();
        },
        6000);
    ASSERT_TRUE(arrived) << "at " << route.GetPosition() << " of " << route.GetLength();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(striderCame) << "the raiders sent no strider";
    EXPECT_FALSE(UI().IsOpen(kSlotEvent));
}

// Raiders met just short of Old Well, past the road's own events, their warning read: they send
// their dune strider in 300 beyond where the ship stands, past the road's end. The strider keeps to the road like every enemy, back from its ends, so it cannot stand
// beside the ship at Old Well and shoot the hull to pieces while the ship lies at the hideout, where
// no road is driven and the turret has nothing loaded; nor does it wait there for ever for a ship
// it cannot reach, but leaves after a while.
TEST_F(RoadToOldWell, RaidersSentPastTheRoadsEndCannotShellTheShipAtTheHideoutAndLeave)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    ASSERT_NO_FATAL_FAILURE(SetOutForOldWell());
    GAME_CGameWorld& world = *GetGameWorld();
    GAME_CRouteManager& route = *world.travel->routeManager;
    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return route.GetPosition() > 8 && !route.IsRouteEventRunning(); }, 3000));
    std::int32_t raiders = -1;
    for (const auto& event : route.Events()->randomEvents) {
        if (event != nullptr && event->GetTo() <= 1500) raiders = event->GetLabel();
    }
    ASSERT_NE(raiders, -1);
    route.Events()->fixedEvents.clear();  // the toll gate is passed
    route.SetPosition(route.GetLength() - 40);
    route.Script().Call(static_cast<std::uint32_t>(raiders));

    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return route.GetPosition() >= route.GetLength() && !route.IsRouteEventRunning(); }, 6000))
        << "stopped at " << route.GetPosition();
    const LocationRecord* here = world.travel->GetLocation();
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->hideoutId, MakeTag("AD04"));
    const GAME_CObjectEnemy* strider = nullptr;
    for (const GAME_CObjectEnemy* enemy : world.fieldObjects->enemies) {
        if (enemy->GetEnemyId() == MakeTag("E002") && enemy->homePosition > route.GetLength()) strider = enemy;
    }
    ASSERT_NE(strider, nullptr) << "the raiders' strider was sent in beyond the road's end";

    const std::int64_t hull = world.ship->GetRemainingHull();
    StepFrames(1800);
    const std::int32_t margin = route.GetLength() / 10;
    EXPECT_LE(strider->routePosition, route.GetLength() - margin);
    EXPECT_EQ(world.ship->GetRemainingHull(), hull) << "the strider shelled the ship at Old Well";

    // Nor does it stand there for ever while the ship lies at Old Well out of its reach: it leaves.
    EXPECT_TRUE(StepUntil([&] { return world.fieldObjects->enemies.empty(); }, 6000))
        << "the strider still stands beside Old Well";
    EXPECT_EQ(world.ship->GetRemainingHull(), hull);
}

// The same raiders met with Old Well's own coming in still ahead: their strider came as their
// warning was read, and the coming in drives it off with the rest of the road's fight, within the
// second its leaving takes.
TEST_F(RoadToOldWell, RaidersMetJustShortOfOldWellLeaveAsTheShipComesIn)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    ASSERT_NO_FATAL_FAILURE(SetOutForOldWell());
    GAME_CGameWorld& world = *GetGameWorld();
    GAME_CRouteManager& route = *world.travel->routeManager;
    ASSERT_NO_FATAL_FAILURE(MeetRaidersAt(route.GetLength() - 40));
    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return route.GetPosition() >= route.GetLength() && !route.IsRouteEventRunning(); }, 6000));
    EXPECT_TRUE(StepUntil([&] { return world.fieldObjects->enemies.empty(); }, 60)) << "the strider stands beside Old Well";
}

// A slot says where its ship is: stopped at Cheddar Springs when ordered out but not yet moved, on
// its way to Old Well on the road, stopped at Old Well once come in. Each loads with every warning still ahead of the
// danger it announces. No save is taken while a road's event runs, which a load would not run on:
// the departure's autosave waits until the warning of the raiders the clock brought has been read,
// and the pause menu offers no save meanwhile. Saved on the road, the ambush still comes with its
// warning, read before its strider rises.
TEST_F(RoadToOldWell, ASlotSaysWhereTheShipIsAndLoadsWithEveryWarningAheadOfItsDanger)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    std::int32_t record = -1;
    GetStaticDatabase()->FindRouteDataIndexed(kRoadToOldWell, &record);
    platform::WriteI32(route_block::Working(), route_block::RouteRecord(static_cast<std::size_t>(record)) + route_block::kFirstAccumulator, 2000);
    ASSERT_NO_FATAL_FAILURE(SetOutForOldWell());
    GAME_CGameWorld& world = *GetGameWorld();
    const GAME_CUIEvent& window = *UI().Get<GAME_CUIEvent>();
    const auto shows = [&](const char* key) { return window.IsOpen() && window.pendingText.find(GetMessageTextExpanded(key)) != std::u16string::npos; };
    std::u16string line;
    const auto load = [&](const std::vector<std::uint8_t>& bytes) {
        GetSaveAreas().workingSlot.assign(bytes.begin(), bytes.end());
        SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
        return world.travel->routeManager.get();
    };
    GAME_CRouteManager* route = load(Save(&line));
    EXPECT_EQ(line, Line("ADD_TEXT_UI_SAVELOAD_SLOT_AJITO_STOP", "AD01")) << "ordered out";
    ASSERT_FALSE(world.fieldObjects->enemies.empty()) << "the clock's raiders";

    // An autosave stamps its time into the slot as it is built.
    int autosaves = 0;
    bool savedUnderEvent = false;
    const auto stamp = [] { return platform::ReadU32(GetSaveAreas().ImageSlot(0), save_layout::slot::kLastSaveTime + 24); };
    std::uint32_t stamped = stamp();
    const auto noteAutosave = [&] {
        autosaves += stamp() != stamped ? 1 : 0;
        savedUnderEvent = savedUnderEvent || (stamp() != stamped && route->IsRouteEventRunning());
        stamped = stamp();
    };
    ASSERT_TRUE(StepUntil([&] {
        noteAutosave();
        if (route->GetPosition() == 0) world.ship->speed = 8.0f;  // fast enough to meet the warning on its way off the start
        return shows("ROUTE_RAIDERS_AHEAD");
    }, 3000)) << "the raiders were not warned of as the ship set out";
    UI().SetOpen(kSlotPause, true);
    StepFrames(GAME_CUIScreen::kSlideFrames);
    EXPECT_EQ(UI().Get<GAME_CUIPause>()->RowButton(GAME_CUIPause::kRowSave)->Color(), kUIGrey) << "a save offered under the warning";
    UI().SetOpen(kSlotPause, false);
    ASSERT_TRUE(StepConfirmingEventsUntil([&] {
        noteAutosave();
        return route->GetPosition() >= 100 && !route->IsRouteEventRunning();
    }, 3000));
    EXPECT_EQ(autosaves, 1);
    EXPECT_FALSE(savedUnderEvent) << "the departure's autosave was taken under the raiders' warning";
    route = load(Save(&line));
    EXPECT_EQ(line, Line("ADD_TEXT_UI_SAVELOAD_SLOT_AJITO_MOVE", "AD04")) << "on the road";

    const std::size_t raiders = world.fieldObjects->enemies.size();
    bool ambushWarned = false;
    ASSERT_TRUE(StepConfirmingEventsUntil([&] {
        if (GetEventSelection()->State() == 2) PressAction(kActionDecide);
        ambushWarned = ambushWarned || shows("ROUTE_AMBUSH_02");  // a second band, besides the raiders told of
        EXPECT_TRUE(ambushWarned || world.fieldObjects->enemies.size() <= raiders) << "an enemy rose unwarned at " << route->GetPosition();
        return route->GetPosition() >= route->GetLength() && !route->IsRouteEventRunning();
    }, 6000)) << "at " << route->GetPosition();
    EXPECT_TRUE(ambushWarned);
    Save(&line);
    EXPECT_EQ(line, Line("ADD_TEXT_UI_SAVELOAD_SLOT_AJITO_STOP", "AD04")) << "come in";
}

// The road's own moments earn their achievements: setting out is the first road driven and marks
// the road among the seven and Cheddar Springs among the hideouts, refusing the toll earns its
// own, coming in marks Old Well, and the cache met on the way its own.
TEST_F(RoadToOldWell, RefusingTheTollAndComingInEarnTheRoadsAchievements)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    ASSERT_NO_FATAL_FAILURE(SetOutForOldWell());
    GAME_CGameWorld& world = *GetGameWorld();
    GAME_CRouteManager& route = *world.travel->routeManager;
    const auto word = [](std::size_t at) { return platform::ReadU32(GetWorkingSystemRecord(), at); };
    const auto unlocked = [&](int row) { return (word(save_layout::system::kAchievementBits) >> row & 1u) != 0; };
    constexpr int kFirstRoad = 2;
    constexpr int kTollRefused = 6;
    constexpr int kHideoutsReached = 12;
    constexpr int kCratesFound = 16;

    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return GetEventSelection()->IsActive(); }, 6000))
        << "no question by " << route.GetPosition();
    EXPECT_TRUE(unlocked(kFirstRoad));
    EXPECT_EQ(word(save_layout::system::kAchievementSet0), 1u << 1) << "road 2 of the seven";
    EXPECT_FALSE(unlocked(kTollRefused));
    ASSERT_TRUE(StepUntil([&] { return GetEventSelection()->State() == 2; }, 60));
    PressAction(kActionCursorDown);
    StepFrames(2);
    ASSERT_EQ(GetEventSelection()->Cursor(), 1u);
    PressAction(kActionDecide);

    const bool arrived = StepConfirmingEventsUntil(
        [&] {
            const LocationRecord* here = world.travel->GetLocation();
            return here != nullptr && here->hideoutId == MakeTag("AD04") && !route.IsRouteEventRunning();
        },
        6000);
    ASSERT_TRUE(arrived) << "at " << route.GetPosition() << " of " << route.GetLength();
    EXPECT_EQ(GetPlayerData()->money, 500) << "the toll was refused";
    StepFrames(2 * kAchievementCount);
    EXPECT_TRUE(unlocked(kTollRefused));
    EXPECT_EQ(word(save_layout::system::kAchievementSet12), (1u << 0) | (1u << 3)) << "Cheddar Springs and Old Well";
    EXPECT_EQ(word(save_layout::system::kAchievementCounters + 4 * kHideoutsReached), 2u);
    EXPECT_FALSE(unlocked(kHideoutsReached)) << "two of six";
    // The cache's crates, buried in the sand, are found as the message log's tally counts items found.
    EXPECT_TRUE(unlocked(kCratesFound));
    EXPECT_GE(GetGameClock()->itemsFound, 2u);
}

// A player with an empty purse who answers the toll with "pay" cannot pay it: the gate is broken
// as on a refusal, with its own words, and nothing says the toll was paid. Only a real refusal
// earns the refusal's achievement.
TEST_F(RoadToOldWell, AnEmptyPurseThatAnswersPayBreaksThroughInstead)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    GetPlayerData()->AddMoney(-GetPlayerData()->money);
    ASSERT_EQ(GetPlayerData()->money, 0);
    ASSERT_NO_FATAL_FAILURE(SetOutForOldWell());
    GAME_CGameWorld& world = *GetGameWorld();
    GAME_CRouteManager& route = *world.travel->routeManager;
    const GAME_CUIEvent& window = *UI().Get<GAME_CUIEvent>();
    const std::u16string paid = GetMessageTextExpanded("ROUTE_TOLL_PAID");
    const std::u16string purseShort = GetMessageTextExpanded("ROUTE_TOLL_SHORT");
    constexpr int kTollRefused = 6;

    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return GetEventSelection()->IsActive(); }, 6000))
        << "no question by " << route.GetPosition();
    ASSERT_TRUE(StepUntil([&] { return GetEventSelection()->State() == 2; }, 60));
    ASSERT_EQ(GetEventSelection()->Cursor(), 0u);
    PressAction(kActionDecide);

    bool saidPaid = false;
    bool saidShort = false;
    const bool arrived = StepConfirmingEventsUntil(
        [&] {
            saidPaid = saidPaid || (window.IsOpen() && window.Text().shownText.find(paid) != std::u16string::npos);
            saidShort = saidShort || (window.IsOpen() && window.Text().shownText.find(purseShort) != std::u16string::npos);
            const LocationRecord* here = world.travel->GetLocation();
            return here != nullptr && here->hideoutId == MakeTag("AD04") && !route.IsRouteEventRunning();
        },
        6000);
    ASSERT_TRUE(arrived) << "at " << route.GetPosition() << " of " << route.GetLength();
    EXPECT_FALSE(saidPaid) << "nothing was paid";
    EXPECT_TRUE(saidShort);
    EXPECT_EQ(GetPlayerData()->money, 0);
    StepFrames(2 * kAchievementCount);
    EXPECT_EQ(platform::ReadU32(GetWorkingSystemRecord(), save_layout::system::kAchievementBits) >> kTollRefused & 1u, 0u);
}

}  // namespace
