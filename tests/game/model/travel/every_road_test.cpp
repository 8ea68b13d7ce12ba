// Every road of the shipped data set driven whole, either way, with each answer its questions offer:
// every event it holds met, every text read, and nothing the game logs as a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/math/random.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_enemy.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/stores/stored_items.h"
#include "game/model/session/play_session.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/standstill_notice.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/clock/game_clock.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/room_records.h"
#include "game/services/data/static_database.h"
#include "game/services/data/tag.h"
#include "game/services/data/world_records.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_manager.h"
#include "game/services/save/working_slot.h"
#include "game/services/text/language.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/screens/play/message_log.h"
#include "game/ui/screens/story/event_selection.h"
#include "game/ui/screens/story/ui_event.h"
#include "game/ui/screens/story/ui_game_over.h"
#include "tests/support/event_window.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"
#include "tools/datacheck/data_check.h"

namespace {

constexpr std::uint32_t kRoadCount = 7;
// The road on which an abandoned hull may be moved into.
constexpr std::uint32_t kHullRoad = 5;
// Units the road is driven on at each frame beside the ship's own drive: a bare hull taken on the
// way has no engine, and the whole data set is driven in seconds.
constexpr float kFastForward = 25.0f;
// Frames a road may take, its events' texts and questions included.
constexpr int kFramesPerRoad = 4000;

// A message key shown in place of its text: a run of capitals, digits and underscores that holds an
// underscore, as the texts' keys are written.
bool HoldsBareKey(std::u16string_view text)
{
    std::size_t run = 0;
    bool underscore = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i] : u' ';
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_') {
            ++run;
            underscore = underscore || c == u'_';
            continue;
        }
        if (underscore && run >= 4) return true;
        run = 0;
        underscore = false;
    }
    return false;
}

// Lines of the message log that read the key's text.
int LinesReading(const GAME_CUIMessageLog& log, const char* key)
{
    int count = 0;
    for (int i = 0; i < log.CountLines(); ++i) {
        count += std::u16string_view(log.GetLine(i).text.c_str()) == GetMessageTextExpanded(key) ? 1 : 0;
    }
    return count;
}

// An enemy of the kind risen at the road position, as the road's scripts raise them.
void SpawnEnemy(std::uint32_t enemyId, std::int32_t position)
{
    GAME_CObjectEnemy* enemy = GetGameWorld()->fieldObjects->AcquireEnemyObject();
    ASSERT_NE(enemy, nullptr);
    EnemySetupRecord setup;
    InitEnemySetupRecord(setup);
    setup.enemyId = enemyId;
    setup.routePositions = {position, position};
    enemy->Init(setup);
}

class EveryRoad : public support::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // Texts read and questions answered with the run's answer (0 the first choice, 1 the second)
    // while the road is driven on, until done() holds; false when it did not within the bound.
    bool DriveUntil(GAME_CRouteManager& route, const std::function<bool()>& done, int maxFrames)
    {
        bool pressed = false;
        return StepUntil(
            [&] {
                const GAME_CUIEventSelectionObject& choices = *GetEventSelection();
                const GAME_CUIEvent* window = UI().Get<GAME_CUIEvent>();
                if (pressed) {
                    pressed = false;  // DECIDE goes up before it goes down again
                } else if (choices.State() == 2) {
                    // Asked over an empty panel: no text, nor its NEXT, lies under the choices.
                    EXPECT_TRUE(window->pendingText.empty()) << "a text under the question at " << route.GetPosition();
                    if (GetParam() == 0 || choices.Cursor() != 0) ++questions;
                    PressAction(GetParam() == 1 && choices.Cursor() == 0 ? kActionCursorDown : kActionDecide);
                    pressed = true;
                } else if (!choices.IsActive() && support::EventTextWaits(window)) {
                    PressAction(kActionDecide);
                    pressed = true;
                }
                // A text is up from its first letter until it is read: the ship stood under it,
                // unharmed, with no enemy about that could strike, and did not come in.
                const std::int32_t position = route.GetPosition();
                const std::int64_t hull = GetGameWorld()->ship->GetRemainingHull();
                const bool textUp = window != nullptr && window->IsOpen() && !window->pendingText.empty() && !window->IsFinished();
                if (textWasUp) {
                    textsUnderWay += position != textAt || (textUp && hull < hullBefore);
                    arrivalsUnderText += position >= route.GetLength() && textAt < route.GetLength();
                }
                textsUnderWay += textUp && AnEnemyCouldStrikeAt(position, &engaged);
                // A danger comes only once the warning that announces it has been read: the clock's
                // raiders are those about while theirs is up, as all left on the road are while the
                // warning of a turn back is, an ambush's enemies those rising just after its own, and
                // a storm's blow (hull lost with no enemy in reach) comes just after its text, as a
                // refused toll's comes just after the question.
                const auto shows = [&](const std::u16string& text) { return textUp && window->pendingText.find(text) != std::u16string::npos; };
                const bool ambushUp = shows(warnings[1]) || shows(warnings[3]);
                // An ambush says whether other foes were told of before it; a turn back tells of them again.
                if (ambushUp && framesSinceAmbush > 0) wrongBands += shows(foesTold ? warnings[1] : warnings[3]);
                foesTold = foesTold || shows(warnings[0]) || ambushUp;
                turnBacksTold += shows(warnings[4]) && !turnBackUp;
                turnBackUp = shows(warnings[4]);
                cacheTold = cacheTold || shows(warnings[5]);
                const auto& enemies = GetGameWorld()->fieldObjects->enemies;
                for (const GAME_CObjectEnemy* enemy : enemies) {
                    const bool rose = std::ranges::find(enemiesBefore, enemy) == enemiesBefore.end();
                    if (shows(warnings[0]) || shows(warnings[4]) || (rose && framesSinceAmbush <= 30 && !ambushUp)) warned.push_back(enemy);
                }
                enemiesBefore.assign(enemies.begin(), enemies.end());
                unwarnedNear += AnEnemyCouldStrikeAt(position, &warned);
                unwarnedBlows += hull < hullBefore && framesSinceStorm > 30 && !AnEnemyCouldStrikeAt(position);
                // Counted from the frame after: what comes with its warning's first frame was not warned of.
                framesSinceAmbush = ambushUp ? 0 : framesSinceAmbush + 1;
                framesSinceStorm = shows(warnings[2]) || choices.IsActive() ? 0 : framesSinceStorm + 1;
                textWasUp = textUp;
                textAt = position;
                hullBefore = hull;
                if (window != nullptr && window->IsOpen()) NoteBareKey(window->pendingText);
                if (choices.IsActive()) NoteBareKey(choices.Title().c_str());
                // The ship drives on only when the road does: not while it stands for an event, changes
                // hulls or turns round.
                if (!route.IsHolding() && !UI().IsOpen(kSlotShipChange) && !GetGameWorld()->ship->IsTurning()) {
                    route.Move(kFastForward);
                }
                return done();
            },
            maxFrames);
    }

    // What the map does as a hideout is chosen under way: the same road again, turned round at the
    // mirrored distance when the heading changes.
    GAME_CRouteManager& ChooseUnderWay(std::uint32_t roadId, bool forward)
    {
        GAME_CGameWorld& world = *GetGameWorld();
        const GAME_CRouteManager& before = *world.travel->routeManager;
        const std::int32_t at = before.IsForward() == forward ? before.GetPosition() : before.GetLength() - before.GetPosition();
        StartRoute(*world.travel, &roadId, forward, {}, {});
        world.ship->SetRoutePosition(at);
        world.travel->routeManager->SetPosition(at);
        ShowNextHideoutNotice(world);
        return *world.travel->routeManager;
    }

    // Past the road's enemies a save is made and loaded: the load brings back the enemies the save
    // held, told of before it, and no others. Then the ship turns back as the map turns it, which puts
    // what it passed ahead of it, drives back in where it set out and sets out on the same road again:
    // whatever comes at it is told of first by a warning of its own, and coming in at either end
    // leaves no fight behind for the next trip. On the way back the map is chosen again: the far end,
    // back once more and the same way; the foes are told of again for each turn back alone.
    void SaveLoadAndTurnBack(std::uint32_t roadId, bool forward, std::uint32_t language)
    {
        GAME_CGameWorld& world = *GetGameWorld();
        const auto& enemies = world.fieldObjects->enemies;
        GAME_CRouteManager* road = world.travel->routeManager.get();
        // As far on as no enemy could strike there, short of the events that end the road.
        const std::int32_t length = road->GetLength();
        std::int32_t turnAt = length - 200;
        while (turnAt > 0 && (AnEnemyCouldStrikeAt(turnAt) || AnEnemyCouldStrikeAt(turnAt + 50))) turnAt -= 25;
        ASSERT_TRUE(DriveUntil(*road, [&] { return road->GetPosition() >= turnAt && Quiet(*road); }, kFramesPerRoad));

        const auto onField = [&] {
            std::vector<std::pair<std::uint32_t, std::int32_t>> kinds;
            for (const GAME_CObjectEnemy* enemy : enemies) kinds.emplace_back(enemy->GetEnemyId(), enemy->homePosition);
            std::ranges::sort(kinds);
            return kinds;
        };
        const auto held = onField();
        BuildSlotImage(2);
        std::ranges::copy(GetSaveAreas().ImageSlot(2), GetWorkingSlot().begin());
        SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
        ChooseLanguage(language);  // the leg's, where the system record holds another
        EXPECT_EQ(onField(), held) << "the load brought enemies the save did not hold";
        warned.assign(enemies.begin(), enemies.end());
        enemiesBefore = warned;

        // An enemy risen since the turn point was chosen may stand in reach as the ship turns: that
        // fight goes on in sight, and only the others need telling of again.
        const std::int32_t at = world.travel->routeManager->GetPosition();
        engaged.clear();
        for (const GAME_CObjectEnemy* enemy : enemies) {
            if (CouldStrikeAt(enemy, at)) engaged.push_back(enemy);
        }
        const int toldBefore = turnBacksTold;
        road = &ChooseUnderWay(roadId, !forward);
        warned = engaged;
        for (const bool way : {forward, !forward, !forward}) {
            ASSERT_TRUE(DriveUntil(*road, [&] { return Quiet(*road); }, kFramesPerRoad));
            road = &ChooseUnderWay(roadId, way);
        }
        const std::uint32_t origin = forward ? road->GetRouteRecord()->startLocation : road->GetRouteRecord()->endLocation;
        ASSERT_TRUE(DriveUntil(*road, [&] {
            const LocationRecord* here = world.travel->GetLocation();
            return here != nullptr && here->hideoutId == origin && Quiet(*road);
        }, kFramesPerRoad)) << "turned back at " << at << ", did not come back in";
        EXPECT_EQ(turnBacksTold - toldBefore, foesTold ? 2 : 0) << "of two turns back";
        EXPECT_TRUE(StepUntil([&] { return enemies.empty(); }, 60)) << "the road's enemies stayed on it";
        engaged.clear();
        foesTold = false;

        std::uint32_t same = roadId;
        StartRoute(*world.travel, &same, forward, {}, {});
        ShowNextHideoutNotice(world);
        warned.clear();
        enemiesBefore.clear();
    }

    bool Quiet(const GAME_CRouteManager& route)
    {
        return !route.IsRouteEventRunning() && !UI().IsOpen(kSlotEvent) && !GetEventSelection()->IsActive() &&
               !UI().IsOpen(kSlotShipChange);
    }

    // Calls a label of the road's script from outside, as the road meets an event, and reads it through.
    void Meet(GAME_CRouteManager& route, std::uint32_t label, const std::string& what)
    {
        route.Script().Call(label);
        ASSERT_TRUE(DriveUntil(route, [&] { return Quiet(route); }, kFramesPerRoad)) << what << " never ends";
    }

    // A live enemy, neither dying nor leaving nor among those besides, that could come within its
    // reach of the ship: it keeps within its reach of its home.
    static bool CouldStrikeAt(const GAME_CObjectEnemy* enemy, std::int32_t position)
    {
        return enemy != nullptr && enemy->dead == 0 && !enemy->IsInDeathLabel() && !enemy->IsInLabel(u"退却") &&
               std::abs(std::int64_t{enemy->homePosition} - position) < 2 * std::int64_t{enemy->hpRecord.reach};
    }
    static bool AnEnemyCouldStrikeAt(std::int32_t position, const std::vector<const GAME_CObjectEnemy*>* besides = nullptr)
    {
        const auto& enemies = GetGameWorld()->fieldObjects->enemies;
        return std::any_of(enemies.begin(), enemies.end(), [&](const GAME_CObjectEnemy* enemy) {
            return (besides == nullptr || std::ranges::find(*besides, enemy) == besides->end()) && CouldStrikeAt(enemy, position);
        });
    }

    int Told(const char* key) const { return LinesReading(*UI().MessageLog(), key); }

    void NoteBareKey(std::u16string_view text)
    {
        if (HoldsBareKey(text) && std::find(bareKeys.begin(), bareKeys.end(), text) == bareKeys.end()) bareKeys.emplace_back(text);
    }

    int questions = 0;  // answered
    bool foesTold = false;  // since the ship set out: the clock's raiders or an ambush
    int wrongBands = 0;  // ambushes told as the first band after other foes were, or as a second before
    int turnBacksTold = 0;
    bool turnBackUp = false;
    bool cacheTold = false;
    int textsUnderWay = 0;  // frames a text was up while the ship moved, was hit or could be
    int arrivalsUnderText = 0;
    int unwarnedNear = 0;  // frames an enemy no warning told of could strike
    int unwarnedBlows = 0;  // frames the hull took a blow no warning told of
    // Of the clock's raiders, an ambush, a storm, a second band's ambush and a turn back, in the leg's
    // language, and the word of a cache.
    std::u16string warnings[6];
    std::vector<const GAME_CObjectEnemy*> warned;
    std::vector<const GAME_CObjectEnemy*> engaged;  // in reach as the ship turned back
    std::vector<const GAME_CObjectEnemy*> enemiesBefore;  // on the field the frame before
    int framesSinceAmbush = 1000;
    int framesSinceStorm = 1000;
    bool textWasUp = false;
    std::int32_t textAt = 0;
    std::int64_t hullBefore = 0;
    std::vector<std::u16string> bareKeys;  // texts shown with a key for want of its text
};

// Each road is set out on from either end. As it sets out its random calls (the raiders and supplies
// the clock brings) and then its random events are met one by one, since the dice would meet only
// some; then the road is driven to its far end through its fixed events. No text is up while the
// ship drives, is hit or stands where an enemy could strike, nor as it comes in, and no enemy comes
// near the ship, nor a storm strikes, before the warning of it has been read. A road taken again
// the other way keeps the fixed events it has met, so every road is driven forward once before any
// is driven back. Past its enemies, each road is saved and loaded, turned back on and driven back in,
// then set out on again; an enemy left behind on its last stretch is driven off as the ship comes in.
// An ambush is told as a second band once other foes were told of, and a cache's crates are found.
// Road 7 driven forward ends the journey, so it is driven last. The road's enemies stay on the road.
TEST_P(EveryRoad, IsDrivenToItsEndEitherWayWithNoFaultLogged)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    GAME_CGameWorld& world = *GetGameWorld();
    vesk::math::SeedRandom(11 + static_cast<std::uint32_t>(GetParam()));
    support::LogCapture log;

    struct Leg {
        std::uint32_t road;
        bool forward;
    };
    std::vector<Leg> legs;
    for (std::uint32_t road = 1; road < kRoadCount; ++road) legs.push_back({road, true});
    legs.push_back({kRoadCount, false});
    for (std::uint32_t road = 1; road < kRoadCount; ++road) legs.push_back({road, false});
    legs.push_back({kRoadCount, true});

    for (std::size_t legIndex = 0; legIndex < legs.size(); ++legIndex) {
        const Leg& leg = legs[legIndex];
        // Each leg is read in the next of the five languages.
        const auto language = static_cast<std::uint32_t>(legIndex % kLanguageCount);
        ChooseLanguage(language);
        StepFrames(1);
        const std::string name = "road " + std::to_string(leg.road) + (leg.forward ? " forward" : " backward") +
                                 " in language " + std::to_string(language);
        SCOPED_TRACE(name);
        const RouteData* record = GetStaticDatabase()->FindRouteData(leg.road);
        ASSERT_NE(record, nullptr);
        std::uint32_t road = leg.road;
        StartRoute(*world.travel, &road, leg.forward, {}, {});
        ShowNextHideoutNotice(world);
        GAME_CRouteManager& route = *world.travel->routeManager;
        std::int32_t full = world.ship->AddFuel(world.ship->fuelCapacity);  // what the road burns, the data check allows for
        warnings[0] = GetMessageTextExpanded("ROUTE_RAIDERS_AHEAD");
        warnings[1] = GetMessageTextExpanded("ROUTE_AMBUSH_01");
        warnings[2] = GetMessageTextExpanded("ROUTE_STORM_01");
        warnings[3] = GetMessageTextExpanded("ROUTE_AMBUSH_02");
        warnings[4] = GetMessageTextExpanded("ROUTE_TURNED_BACK");
        warnings[5] = GetMessageTextExpanded("ROUTE_CACHE_01");
        warned.clear();
        enemiesBefore.clear();
        foesTold = false;
        framesSinceAmbush = framesSinceStorm = 1000;
        hullBefore = world.ship->GetRemainingHull();
        // The road's start spends the clock's accumulators on its random calls (the raiders and
        // supplies the clock brings): each is met, since the dice would meet only some. Answered the
        // second way, the road is met without the first list's raiders: its ambush is then the first
        // foes told of.
        for (const auto* calls : {&record->firstLabels, &record->secondLabels}) {
            if (GetParam() == 1 && calls == &record->firstLabels) continue;
            for (const RouteWeightedLabel& call : *calls) {
                route.Script().Call(call.label);
                route.Script().Update();
            }
        }

        // Set out: the first units meet the setting-out event, which places the random events.
        ASSERT_TRUE(DriveUntil(route, [&] { return route.GetPosition() >= 10 && Quiet(route); }, kFramesPerRoad))
            << "stuck setting out at " << route.GetPosition();
        // With the clock's raiders on the road, each random event is met where it lies, in the order
        // the ship comes to them; then the ship is taken back to where it set out.
        std::vector<std::pair<std::int32_t, std::uint32_t>> placed;
        for (const auto& event : route.Events()->randomEvents) {
            const std::int32_t at = leg.forward ? event->GetFrom() : route.GetLength() - event->GetFrom();
            placed.emplace_back(at, static_cast<std::uint32_t>(event->GetLabel()));
        }
        route.Events()->randomEvents.clear();
        std::sort(placed.begin(), placed.end());
        const std::int32_t setOutAt = route.GetPosition();
        for (const auto& [at, label] : placed) {
            route.SetPosition(at);
            world.ship->SetRoutePosition(at);
            const std::uint32_t found = GetGameClock()->itemsFound;
            cacheTold = false;
            ASSERT_NO_FATAL_FAILURE(Meet(route, label, "the event at " + std::to_string(at)));
            // A cache's two crates lie in the sand by the ship, which finds each as it takes it aboard.
            if (cacheTold) {
                EXPECT_TRUE(StepUntil([&] { return GetGameClock()->itemsFound >= found + 2; }, 60)) << "the cache's crates, at " << at;
            }
        }
        route.SetPosition(setOutAt);
        world.ship->SetRoutePosition(setOutAt);

        // Moved into the abandoned hull, the ship stands with its engine idle and says so once; as
        // the player does what it says, connects the main shaft and chooses the way on the map
        // again, it sets out by its own drive.
        if (GetParam() == 0 && leg.road == kHullRoad && leg.forward) {
            ASSERT_TRUE(DriveUntil(route, [&] { return world.ship->shipTag == MakeTag("SHP3") && Quiet(route); }, kFramesPerRoad));
            const std::int32_t at = route.GetPosition();
            StepFrames(120);
            EXPECT_EQ(route.GetPosition(), at) << "drove with its engine idle";
            EXPECT_EQ(Told("OLIF_STANDSTILL_ENGINE_STOPPED"), 1);
            for (GAME_CRoomBase* room : world.ship->rooms) {
                if (room->kind == kRoomKindEngine) room->engineMode = kEngineConnected;
            }
            world.ship->RecalcStats();
            StepFrames(StandstillNotice::kSettleFrames + 1);
            EXPECT_EQ(route.GetPosition(), at) << "drove with nobody at the wheel";
            EXPECT_EQ(Told("OLIF_STANDSTILL_NO_COURSE"), 1);
            // The map's choice of the road's end again, the way the ship already heads: no turn back.
            GAME_CRouteManager& again = ChooseUnderWay(leg.road, true);
            EXPECT_TRUE(StepUntil([&] { return again.GetPosition() > at; }, 600)) << "did not set out again";
            StepFrames(2);
            EXPECT_FALSE(UI().IsOpen(kSlotEvent)) << "told of a turn back";
        }
        ASSERT_NO_FATAL_FAILURE(SaveLoadAndTurnBack(leg.road, leg.forward, language));
        full = world.ship->AddFuel(world.ship->fuelCapacity);

        GAME_CRouteManager& onward = *world.travel->routeManager;
        const std::uint32_t end = leg.forward ? record->endLocation : record->startLocation;
        const bool journeyEnds = leg.road == kRoadCount && leg.forward;
        // An enemy the ship leaves far behind on its last stretch is still on the road as it comes in.
        bool leftBehind = false;
        const bool arrived = DriveUntil(
            onward,
            [&] {
                if (!leftBehind && onward.GetPosition() >= onward.GetLength() / 2) {
                    SpawnEnemy(MakeTag("E001"), onward.GetPosition() - 1000);
                    leftBehind = true;
                }
                if (journeyEnds) return UI().IsOpen(kSlotEnding);
                const LocationRecord* here = world.travel->GetLocation();
                return onward.GetPosition() >= onward.GetLength() && here != nullptr && here->hideoutId == end && Quiet(onward);
            },
            kFramesPerRoad);
        ASSERT_TRUE(arrived) << "at " << onward.GetPosition() << " of " << onward.GetLength() << ", event running "
                             << onward.IsRouteEventRunning() << ", event window " << UI().IsOpen(kSlotEvent)
                             << ", question " << GetEventSelection()->IsActive();
        EXPECT_EQ(textsUnderWay, 0) << "frames a text was up while the ship drove, was hit or could be";
        EXPECT_EQ(arrivalsUnderText, 0);
        EXPECT_EQ(unwarnedNear, 0) << "frames an enemy no warning told of could strike";
        EXPECT_EQ(unwarnedBlows, 0) << "frames the hull took a blow no warning told of";
        EXPECT_EQ(wrongBands, 0) << "ambushes told as the wrong band";
        textsUnderWay = arrivalsUnderText = unwarnedNear = unwarnedBlows = wrongBands = 0;
        EXPECT_TRUE(StepUntil([&] { return world.fieldObjects->enemies.empty(); }, 60)) << "the road's enemies came in with the ship";
        EXPECT_FALSE(UI().IsOpen(kSlotGameOver));
        EXPECT_LE(full - world.ship->fuel, data_check::RoadFuelUnits(*GetStaticDatabase(), *record));
        for (int i = 0; i < UI().MessageLog()->CountLines(); ++i) {
            const std::u16string_view line = UI().MessageLog()->GetLine(i).text.c_str();
            NoteBareKey(line);
        }
    }
    for (const std::u16string& text : bareKeys) ADD_FAILURE() << "a key shown for its text: " << std::string(text.begin(), text.end());

    // The oasis twice each way, the toll and the hull each way, the lookout until it is aboard.
    EXPECT_GE(questions, 8);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.rfind("info: ", 0), 0u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, EveryRoad, ::testing::Values(0, 1));

// Every road's game over, for each of its three causes, on the road driven either way: whatever the
// road took, the ship is left where it can go on. It is towed back to the hideout it set out from,
// still bound the same way; the enemies that stood beside it have gone; it is not wrecked again; and
// it has an engine and a bridge, or aboard what they are built from. Before the first game over the
// engine and the bridge are taken out, as a wreck's lost room may take them. The caravan's mending
// costs no less than the same mending with scrap iron from a market: the tow is never the cheap repair.
// What the caravan gives, a full tank and a rested crew, is left in the message log.
class EveryRoadsGameOver : public support::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    std::uint32_t Road() const { return static_cast<std::uint32_t>(GetParam() / 2 + 1); }
    bool Forward() const { return GetParam() % 2 == 0; }

    // A room kind aboard, or every material it is built from.
    static bool HasOrCanBuild(const GAME_CShip& ship, std::uint32_t roomId)
    {
        if (ship.CountIntactRoomsOfKind(FindRoomIdIndex(roomId)) > 0) return true;
        const RoomData* room = GetStaticDatabase()->FindRoomData(roomId);
        if (room == nullptr) return false;
        for (const ItemCount& material : room->materials) {
            if (IsUnusedItemCount(material)) break;
            if (CountItemAboard(material.itemId) < material.count) return false;
        }
        return true;
    }
};

TEST_P(EveryRoadsGameOver, LeavesTheShipAtItsHideoutAbleToGoOn)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    GAME_CGameWorld& world = *GetGameWorld();
    GAME_CShip& ship = *world.ship;
    vesk::math::SeedRandom(5 + static_cast<std::uint32_t>(GetParam()));
    const RouteData* record = GetStaticDatabase()->FindRouteData(Road());
    ASSERT_NE(record, nullptr);
    const std::uint32_t departure = Forward() ? record->startLocation : record->endLocation;
    for (const std::uint32_t roomId : {MakeTag("ID23"), MakeTag("ID01")}) {
        for (std::size_t i = ship.rooms.size(); i-- > 0;) {
            if (ship.rooms[i] != nullptr && ship.rooms[i]->roomId == roomId) ship.RemoveRoom(static_cast<std::int32_t>(i));
        }
    }

    // The caravan's mending is told when there is damage to mend, and only then.
    bool mendingTold = false;
    const auto noteMending = [&] {
        mendingTold = mendingTold || UI().Get<GAME_CUIEvent>()->pendingText.find(GetMessageTextExpanded("ROUTE_GAMEOVER_MENDED")) != std::u16string::npos;
    };
    for (const std::uint32_t cause : {GAME_CUIGameOver::kCauseHull, GAME_CUIGameOver::kCauseCrewGone, GAME_CUIGameOver::kCauseStalled}) {
        SCOPED_TRACE("road " + std::to_string(Road()) + (Forward() ? " forward" : " backward") + ", cause " +
                     std::to_string(cause));
        std::uint32_t road = Road();
        StartRoute(*world.travel, &road, Forward(), {}, {});
        GAME_CRouteManager* route = world.travel->routeManager.get();
        const std::int32_t middle = route->GetLength() / 2;
        route->SetPosition(middle);
        ship.SetRoutePosition(middle);
        route->Events()->fixedEvents.clear();
        ASSERT_NO_FATAL_FAILURE(SpawnEnemy(MakeTag("E001"), middle + 60));
        ASSERT_NO_FATAL_FAILURE(SpawnEnemy(MakeTag("E002"), middle - 60));
        StepFrames(60);

        if (cause == GAME_CUIGameOver::kCauseHull) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            ASSERT_TRUE(ship.GetLowestFloorCell(&x, &y));
            ship.AddCellDamage(x, y, ship.hullMax);
        } else {
            // The screen's cause words: 1 is a stall, 2 the crew gone.
            UI().SetGameOverCause(cause == GAME_CUIGameOver::kCauseStalled ? 1 : 2);
            UI().SetOpen(kSlotGameOver, true);
        }
        ASSERT_TRUE(StepUntil([&] { return UI().IsOpen(kSlotGameOver); }, 10));
        ASSERT_EQ(UI().Get<GAME_CUIGameOver>()->cause, cause);
        // The stall finds the purse empty: nothing is taken, so nothing is listed.
        const bool emptyPurse = cause == GAME_CUIGameOver::kCauseStalled;
        GetPlayerData()->AddMoney(emptyPurse ? -kMaxMoney : kMaxMoney);
        const ItemData& scrap = *GetStaticDatabase()->FindItemData(MakeTag("I001"));
        const std::int64_t mending = (ship.hullMax - ship.GetRemainingHull()) * scrap.buyPrice / scrap.valueE;
        const int tows = LinesReading(*UI().MessageLog(), "ROUTE_GAMEOVER_TOWED_LOG");
        int textsUnderAttack = 0;  // frames a game-over text waited with an enemy still fighting
        bool listed = false;
        mendingTold = false;
        ASSERT_TRUE(StepConfirmingEventsUntil([&] {
            textsUnderAttack += support::EventTextWaits(UI().Get<GAME_CUIEvent>()) &&
                std::any_of(world.fieldObjects->enemies.begin(), world.fieldObjects->enemies.end(),
                            [](const GAME_CObjectEnemy* enemy) { return enemy != nullptr && enemy->dead == 0 && !enemy->IsInLabel(u"退却"); });
            listed = listed || UI().Get<GAME_CUIGameOver>()->GetSubState() == GAME_CUIGameOver::kLosses;
            noteMending();
            return !UI().IsOpen(kSlotGameOver);
        }, 3000));
        EXPECT_EQ(textsUnderAttack, 0);
        EXPECT_EQ(listed, !emptyPurse) << "nothing taken, and a list of losses";
        EXPECT_TRUE(mendingTold || cause != GAME_CUIGameOver::kCauseHull) << "the wreck's mending is charged untold";
        EXPECT_LE(GetPlayerData()->money, kMaxMoney - mending) << "the tow mended the hull for less than scrap iron would";

        ASSERT_FALSE(StepUntil([&] { return UI().IsOpen(kSlotGameOver); }, 600)) << "ended again";
        EXPECT_EQ(LinesReading(*UI().MessageLog(), "ROUTE_GAMEOVER_TOWED_LOG"), tows + 1) << "the tow is not in the message log";
        route = world.travel->routeManager.get();
        // Towed back to where it set out, on this road or on another that ends there.
        EXPECT_EQ(route->GetDeparture(), departure) << "turned round";
        EXPECT_EQ(route->GetPosition(), 0) << "left where it ended";
        const LocationRecord* here = world.travel->GetLocation();
        ASSERT_NE(here, nullptr) << "at no hideout";
        EXPECT_EQ(here->hideoutId, departure);
        EXPECT_TRUE(world.fieldObjects->enemies.empty()) << "the enemies stayed";
        EXPECT_GT(ship.fuel, 0);
        EXPECT_TRUE(HasOrCanBuild(ship, MakeTag("ID23"))) << "no engine, nor what one is built from";
        EXPECT_TRUE(HasOrCanBuild(ship, MakeTag("ID01"))) << "no bridge, nor what one is built from";
        EXPECT_FALSE(UI().IsOpen(kSlotEvent));
        EXPECT_TRUE(UI().IsOpen(kSlotCommon));
    }

    // A crew lost while the ship stands at the road's far hideout: the ship stays where it stands.
    std::uint32_t road = Road();
    StartRoute(*world.travel, &road, Forward(), {}, {});
    GAME_CRouteManager* route = world.travel->routeManager.get();
    route->SetPosition(route->GetLength());
    ship.SetRoutePosition(route->GetLength());
    const std::uint32_t destination = Forward() ? record->endLocation : record->startLocation;
    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return world.travel->GetLocation() != nullptr && !route->IsRouteEventRunning(); }, 600));
    UI().SetGameOverCause(2);
    UI().SetOpen(kSlotGameOver, true);
    mendingTold = false;
    ASSERT_TRUE(StepConfirmingEventsUntil([&] {
        noteMending();
        return !UI().IsOpen(kSlotGameOver);
    }, 3000));
    EXPECT_FALSE(mendingTold) << "a whole hull's mending told";
    StepFrames(60);
    EXPECT_EQ(LinesReading(*UI().MessageLog(), "ROUTE_GAMEOVER_GO_ON_LOG"), 1) << "the caravan's help is not in the message log";
    route = world.travel->routeManager.get();
    EXPECT_EQ(route->GetPosition(), route->GetLength()) << "towed away from the hideout it stood at";
    ASSERT_NE(world.travel->GetLocation(), nullptr);
    EXPECT_EQ(world.travel->GetLocation()->hideoutId, destination);
}

// Roads 1 to 7, each forward (even) and backward (odd).
INSTANTIATE_TEST_SUITE_P(EachRoadEitherWay, EveryRoadsGameOver, ::testing::Range(0, 14));

}  // namespace
