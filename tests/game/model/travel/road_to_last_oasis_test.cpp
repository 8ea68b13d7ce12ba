// The shipped road from Windmill Rock to the Last Oasis, the hardest of the journey: its ambush
// wrecks a ship that set out unprepared, and a caravan takes the wreck back where it can go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/math/random.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_actor.h"
#include "game/model/object/object_enemy.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/item_drops.h"
#include "game/model/ship/ship.h"
#include "game/model/stores/ammo_storage.h"
#include "game/model/travel/route_commands.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/route_save_block.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/static_database.h"
#include "game/services/data/tag.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/selection_dialog.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/screens/play/message_log.h"
#include "game/ui/screens/play/resident_bar.h"
#include "game/ui/screens/story/event_selection.h"
#include "game/ui/screens/story/ui_event.h"
#include "game/ui/screens/story/ui_game_over.h"
#include "platform/little_endian.h"
#include "tests/support/event_window.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_data.h"
#include "tools/datacheck/data_check.h"

namespace {

constexpr std::uint32_t kRoadToLastOasis = 7;

class RoadToLastOasis : public support::GameFixture {
protected:
    GAME_CGameWorld& World() const { return *GetGameWorld(); }
    GAME_CRouteManager& Route() const { return *World().travel->routeManager; }

    void ConnectTheEngines() const
    {
        for (GAME_CRoomBase* room : World().ship->rooms) {
            if (room != nullptr && room->kind == kRoomKindEngine) room->engineMode = kEngineConnected;
        }
    }

    // The room put on the lowest row that takes it, as far left as it goes there.
    void PlaceWhereItFits(std::uint32_t roomId) const
    {
        GAME_CShip& ship = *World().ship;
        const std::int32_t kind = FindRoomIdIndex(roomId);
        for (int y = ship.grid.height - 1; y >= 0; --y) {
            for (int x = 0; x < ship.grid.width; ++x) {
                if (ship.CanPlaceRoom(x, y, kind) && ship.PlaceRoom(x, y, kind) != nullptr) return;
            }
        }
        FAIL() << "no cell takes " << TagText(roomId);
    }

    // The road's raiders' count at the most the clock raises it to, as days of play leave it.
    void LetTheRaidersGather() const
    {
        std::int32_t record = -1;
        GetStaticDatabase()->FindRouteDataIndexed(kRoadToLastOasis, &record);
        ASSERT_GE(record, 0);
        platform::WriteI32(route_block::Working(), route_block::RouteRecord(static_cast<std::size_t>(record)) + route_block::kFirstAccumulator, 3000);
    }

    // The ship moved into the abandoned hull on the road to Windmill Rock, the question answered as
    // the cursor offers it, and the hull's engine connected. The old hull is left badly damaged, its
    // alert told before the question: none comes after the answer, in the log, nor in the ticker once
    // the crew leave it.
    void TakeTheAbandonedHull()
    {
        World().ship->AddCellDamage(0, 0, World().ship->hullMax * 3 / 4);
        const std::u16string danger = GetMessageTextExpanded("OLIF_SHIP_DAMAGE_DANGER");
        const GAME_CUIMessageLog& log = *UI().MessageLog();
        const auto alerts = [&] {
            int lines = 0;
            for (int i = 0; i < log.CountLines(); ++i) lines += danger == log.GetLine(i).text.c_str() ? 1 : 0;
            return lines;
        };
        int alertsWhenAsked = -1;
        bool oldAlertAfterLeaving = false;
        std::uint32_t road = 5;
        StartRoute(*World().travel, &road, true, {}, {});
        ShowNextHideoutNotice(World());
        ASSERT_TRUE(StepConfirmingEventsUntil([&] { return Route().GetPosition() > 8 && !Route().IsRouteEventRunning(); }, 3000));
        Route().SetPosition(990);
        World().ship->SetRoutePosition(990);
        bool pressed = false;
        const GAME_CUIInfoBarObject& ticker = UI().Resident()->infoBar;
        ASSERT_TRUE(StepUntil([&] {
            const bool asked = GetEventSelection()->State() == 2;
            const bool answer = (asked || support::EventTextWaits(UI().Get<GAME_CUIEvent>())) && !pressed && alerts() > 0;
            if (answer) PressAction(kActionDecide);
            if (asked && alertsWhenAsked < 0) alertsWhenAsked = alerts();
            pressed = answer;
            const bool left = UI().IsOpen(kSlotShipChange) || World().ship->shipTag == MakeTag("SHP3");
            for (std::uint32_t row = 0; row < ticker.RowCount() && left; ++row) {
                oldAlertAfterLeaving = oldAlertAfterLeaving || danger == ticker.GetRow(row).text;
            }
            return World().ship->shipTag == MakeTag("SHP3") && !UI().IsOpen(kSlotShipChange) && !Route().IsRouteEventRunning();
        }, 3000));
        EXPECT_EQ(alerts(), alertsWhenAsked);
        EXPECT_FALSE(oldAlertAfterLeaving);
        ConnectTheEngines();
    }

    // A new game's ship, its engines connected, set out for the Last Oasis from Windmill Rock.
    void SetOutForTheLastOasis()
    {
        ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
        GAME_CGameWorld& world = World();
        vesk::math::SeedRandom(7);
        ConnectTheEngines();
        world.ship->RecalcStats();
        std::uint32_t road = kRoadToLastOasis;
        StartRoute(*world.travel, &road, true, {}, {});
        ShowNextHideoutNotice(world);
    }

    // The road's ambush met where the ship stands: the iron scorpion and a dune strider come. The
    // ship sets out first, which places the ambush among the road's random events (its first).
    void MeetTheAmbushAt(std::int32_t position)
    {
        ASSERT_TRUE(StepConfirmingEventsUntil([&] { return Route().GetPosition() > 8 && !Route().IsRouteEventRunning(); }, 3000));
        auto& events = Route().Events()->randomEvents;
        ASSERT_FALSE(events.empty());
        const std::int32_t ambush = events.front()->GetLabel();
        events.clear();
        Route().SetPosition(position);
        World().ship->SetRoutePosition(position);
        Route().Script().Call(static_cast<std::uint32_t>(ambush));
        ASSERT_TRUE(StepConfirmingEventsUntil([&] { return !Route().IsRouteEventRunning(); }, 600));
        bool scorpion = false;
        for (const GAME_CObjectEnemy* enemy : World().fieldObjects->enemies) {
            scorpion = scorpion || enemy->GetEnemyId() == MakeTag("E016");
        }
        ASSERT_TRUE(scorpion) << "the ambush brought no iron scorpion";
    }

    // Enemies whose reach holds the ship.
    int EnemiesInReach() const
    {
        int count = 0;
        for (const GAME_CObjectEnemy* enemy : World().fieldObjects->enemies) {
            if (enemy == nullptr || enemy->dead != 0) continue;
            if (std::abs(enemy->hpRecord.reach) >= std::abs(enemy->routePosition - Route().GetPosition())) ++count;
        }
        return count;
    }

    // An enemy that can still strike has the ship in its reach: one neither dying nor leaving.
    bool StruckAtInReach() const
    {
        for (const GAME_CObjectEnemy* enemy : World().fieldObjects->enemies) {
            if (enemy == nullptr || enemy->dead != 0 || enemy->IsInDeathLabel() || enemy->IsInLabel(u"退却")) continue;
            if (std::abs(enemy->hpRecord.reach) >= std::abs(enemy->routePosition - Route().GetPosition())) return true;
        }
        return false;
    }

    // The hull as the earlier roads leave it by Windmill Rock: what a journey takes from it lost in
    // blows of 10 to 30 on random cells, none of which breaks a room.
    void WearTheHull() const
    {
        GAME_CShip& ship = *World().ship;
        std::int64_t left = data_check::kJourneyHullLoss;
        for (int blow = 0; blow < 1000 && left > 0; ++blow) {
            const std::int32_t x = vesk::math::RandInt(ship.grid.width);
            const std::int32_t y = vesk::math::RandInt(ship.grid.height);
            const auto amount = static_cast<std::int32_t>(std::min<std::int64_t>(left, 10 + vesk::math::RandInt(21)));
            const GAME_CRoomBase* room = ship.GetRoomAtCell(x, y);
            if (!ship.grid.IsInside(x, y) || ship.grid.GetCell(x, y)->usable == 0 || (room != nullptr && room->GetRemainingDurability() <= amount)) continue;
            ship.AddCellDamage(x, y, amount);
            left -= amount;
        }
        ASSERT_EQ(left, 0) << "the hull could not be worn without breaking a room";
    }

    // The hull mended as the game tells: scrap iron bought for what a quest pays at Windmill Rock,
    // brought aboard and carried to the damage by the idle crew. A piece mends its points on one
    // cell; what is left of it when the cell is whole is lost, so a piece more is bought for each.
    void MendTheHull()
    {
        GAME_CShip& ship = *World().ship;
        const ItemData& scrap = *GetStaticDatabase()->FindItemData(MakeTag("I001"));
        const std::int64_t damage = ship.hullMax - ship.GetRemainingHull();
        const auto pieces = static_cast<std::int32_t>((damage + scrap.valueE - 1) / scrap.valueE + ship.damageMarkers.size());
        EXPECT_LE(pieces * scrap.buyPrice, (GetStaticDatabase()->FindQuestData(MakeTag("Q005"))->money)) << "mending costs more than a quest pays";
        std::int32_t x = 0;
        std::int32_t y = 0;
        ASSERT_TRUE(ship.GetLowestFloorCell(&x, &y));
        ASSERT_EQ(DropOrStoreItemStacks(MakeTag("I001"), pieces, x, y), 0);
        World().timeScale->speed = GetPlayerData()->speeds[2];
        ASSERT_TRUE(StepUntil([&] { return ship.GetRemainingHull() >= ship.hullMax; }, 9000))
            << "the crew mended the hull only to " << ship.GetRemainingHull() << " of " << ship.hullMax;
    }

    // A new game of the seed set out for the Last Oasis as days of play leave the road, its raiders'
    // count at the most the clock raises it to and the hull worn as the earlier roads wear it;
    // prepared as the rumour and the opening say and mended, or bare (mended if asked): armour plating
    // on the hull, a cannon turret loaded with iron shells and the catapult with cheese bombs, a gunner
    // at each.
    void SetOutSeeded(std::uint32_t seed, bool prepared, bool mended = false)
    {
        vesk::math::MarkRandomClockSeeded();
        vesk::math::SeedRandom(seed);
        ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
        vesk::math::SeedRandom(seed);  // the road's run is the seed's, however long the opening's texts take to read
        GAME_CShip& ship = *World().ship;
        ConnectTheEngines();
        ASSERT_NO_FATAL_FAILURE(WearTheHull());
        if (prepared) {
            for (const std::uint32_t id : {MakeTag("ID24"), MakeTag("ID16")}) ASSERT_NO_FATAL_FAILURE(PlaceWhereItFits(id));
            for (GAME_CRoomBase* room : ship.rooms) {
                if (room == nullptr || (room->roomId != MakeTag("ID15") && room->roomId != MakeTag("ID16"))) continue;
                GAME_CAmmoImpl* store = GetOrCreateAmmoStorage(ship.GetRoomIndex(room));
                const std::uint32_t round = MakeTag(room->roomId == MakeTag("ID16") ? "I041" : "I096");
                store->SetAmmoId(&round);
                while (store->GetCount() < store->GetCapacity()) store->AddOne();
                ASSERT_GT(store->GetCount(), 10);
            }
            ship.RecalcStats();
            ASSERT_NO_FATAL_FAILURE(MendTheHull());
            std::size_t gunners = 0;
            for (GAME_CRoomBase* room : ship.rooms) {
                if (room != nullptr && (room->roomData->flags & kRoomTurret) != 0) room->AssignCrew(World().fieldObjects->crew[gunners++]);
            }
        } else if (mended) {
            ASSERT_NO_FATAL_FAILURE(MendTheHull());
        }
        ship.RecalcStats();
        ASSERT_NO_FATAL_FAILURE(LetTheRaidersGather());
        std::uint32_t road = kRoadToLastOasis;
        StartRoute(*World().travel, &road, true, {}, {});
        ShowNextHideoutNotice(World());
        World().timeScale->speed = GetPlayerData()->speeds[2];
    }

    // The road driven at x3 as a player reads it, each text for a second before DECIDE, until the
    // ending or a game over opens; counts the frames a text waited while an enemy could strike, the
    // hull lost while an enemy of the ambush (all but the crawlers) fights, and those beaten.
    bool ReadTheRoad()
    {
        int reading = 0;
        std::int64_t hull = World().ship->GetRemainingHull();
        return StepUntil([&] {
            bool ambushFights = false;
            for (const GAME_CObjectEnemy* enemy : World().fieldObjects->enemies) {
                if (enemy->GetEnemyId() == MakeTag("E001")) continue;
                if (enemy->hpRecord.hp <= 0) beaten.insert(enemy);
                ambushFights = ambushFights || (enemy->hpRecord.hp > 0 && !enemy->IsInLabel(u"退却"));
            }
            ambushToll += ambushFights ? std::max<std::int64_t>(hull - World().ship->GetRemainingHull(), 0) : 0;
            hull = World().ship->GetRemainingHull();
            const bool waits = support::EventTextWaits(UI().Get<GAME_CUIEvent>());
            textsUnderAttack += waits && StruckAtInReach() ? 1 : 0;
            reading = waits ? reading + 1 : 0;
            if (reading == 60) PressAction(kActionDecide);
            return UI().IsOpen(kSlotEnding) || UI().IsOpen(kSlotGameOver);
        }, 9000);
    }

    int textsUnderAttack = 0;
    std::int64_t ambushToll = 0;
    std::set<const GAME_CObjectEnemy*> beaten;

    // The hull given out, and the game-over sequence played through, its texts read. Before play
    // goes on it lists what it took, the money and the lost room by name, until the player goes on.
    void WreckAndReadThrough()
    {
        GAME_CShip& ship = *World().ship;
        std::int32_t x = 0;
        std::int32_t y = 0;
        ASSERT_TRUE(ship.GetLowestFloorCell(&x, &y));
        GetPlayerData()->money = 250;  // less than the tolls ask: the list shows what was taken
        ship.AddCellDamage(x, y, ship.hullMax);
        ASSERT_TRUE(StepUntil([&] { return UI().IsOpen(kSlotGameOver); }, 10));
        const GAME_CUIGameOver& gameOver = *UI().Get<GAME_CUIGameOver>();
        ASSERT_EQ(gameOver.cause, GAME_CUIGameOver::kCauseHull);
        ASSERT_TRUE(StepConfirmingEventsUntil([&] { return gameOver.GetSubState() == GAME_CUIGameOver::kLosses; }, 3000));
        ASSERT_TRUE(StepUntil([&] { return support::GameOverLossesWait(UI()) && gameOver.GetRevealedLosses() == static_cast<std::int32_t>(gameOver.losses.size()); }, 120));
        StepFrames(120);
        ASSERT_TRUE(UI().IsOpen(kSlotGameOver)) << "play went on before the losses were read";
        const std::u16string& shown = GetInDisplaySelection()->Message();
        std::int64_t money = 0;
        for (const LossRecord& loss : gameOver.losses) {
            money += loss.kind == 0 ? loss.amount : 0;
            if (loss.kind == 3) {
                EXPECT_NE(shown.find(loss.name.c_str()), std::u16string::npos) << "the lost room is not named";
            }
        }
        EXPECT_GE(money, 200);
        EXPECT_EQ(money, 250 - GetPlayerData()->money) << "the list shows money that was never taken";
        EXPECT_NE(shown.find(UIFullWidthNumber(money)), std::u16string::npos) << "the money lost is not shown";
        KeepCanvasPicture("wreck_losses");
        ASSERT_TRUE(StepConfirmingEventsUntil([&] { return !UI().IsOpen(kSlotGameOver); }, 3000));
    }
};

// Wrecked by the ambush, the ship is towed back to Windmill Rock, where it set out: it stands at the
// hideout, the ambush's enemies have gone, and it is not wrecked again while the player gets ready
// to go on. The view shows the ship where it showed it before it sank.
TEST_F(RoadToLastOasis, AWreckedShipIsTowedBackToWindmillRockAwayFromTheEnemies)
{
    ASSERT_NO_FATAL_FAILURE(SetOutForTheLastOasis());
    ASSERT_NO_FATAL_FAILURE(MeetTheAmbushAt(3200));
    ASSERT_TRUE(StepUntil([&] { return EnemiesInReach() > 0; }, 600)) << "the ambush never came";
    const std::int16_t scrollX = World().ship->scrollX;
    const std::int16_t scrollY = World().ship->scrollY;
    ASSERT_NO_FATAL_FAILURE(WreckAndReadThrough());

    int wrecks = 0;
    bool wasOver = false;
    for (int frame = 0; frame < 1800; ++frame) {
        StepFrames(1);
        const bool over = UI().IsOpen(kSlotGameOver);
        if (over && !wasOver) ++wrecks;
        wasOver = over;
    }
    EXPECT_EQ(wrecks, 0) << "wrecked again beside the enemies at " << Route().GetPosition();
    EXPECT_EQ(Route().GetPosition(), 0) << "left where it sank";
    const LocationRecord* here = World().travel->GetLocation();
    ASSERT_NE(here, nullptr) << "at no hideout";
    EXPECT_EQ(here->hideoutId, MakeTag("AD05"));
    EXPECT_EQ(EnemiesInReach(), 0);
    EXPECT_TRUE(World().fieldObjects->enemies.empty()) << "the ambush's enemies are still on the road";
    // The view did not follow the sinking hull down: it shows the ship as it stood before.
    EXPECT_EQ(World().ship->scrollX, scrollX);
    EXPECT_EQ(World().ship->scrollY, scrollY) << "the view stays scrolled down, the ship drawn high";
    KeepCanvasPicture("towed_back_to_windmill_rock");
}

// A wreck takes the room it draws, whichever it is: a ladder the crew on the lower deck climb to the
// bridge included. A ship told to set out that none of its crew can steer then says why it stands
// and what to build.
TEST_F(RoadToLastOasis, AWreckTakesTheRoomItDrawsALadderIncludedAndAShipThatCannotMoveSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(SetOutForTheLastOasis());
    GAME_CShip& ship = *World().ship;
    // Of the upper decks only the bridge, the engine and the ladders stand; the crew are below.
    for (std::size_t i = ship.rooms.size(); i-- > 0;) {
        const std::uint32_t id = ship.rooms[i]->roomId;
        if (ship.rooms[i]->gridY < 3 && id != MakeTag("ID01") && id != MakeTag("ID22") && id != MakeTag("ID23")) ship.RemoveRoom(static_cast<std::int32_t>(i));
    }
    for (GAME_CObjectActor* actor : World().fieldObjects->crew) {
        if (actor != nullptr) actor->cellY = 3;
    }
    // The wreck's room loss, its draw made to fall on a ladder.
    std::uint32_t seed = 0;
    GAME_CRoomBase* drawn = nullptr;
    while (drawn == nullptr || drawn->roomId != MakeTag("ID22")) {
        vesk::math::SeedRandom(++seed);
        drawn = ship.GetRoom((vesk::math::Rand() >> 2) % ship.CountRoomsOnGrid());
    }
    vesk::math::SeedRandom(seed);
    route_commands::Losses(Route().Script(), 30, {}, 0);
    EXPECT_TRUE(drawn->removeRequested) << "the wreck passed over the ladder it drew";

    // Without a way up to the bridge, setting out with the crew below says why the ship stands.
    for (std::size_t i = ship.rooms.size(); i-- > 0;) {
        if (ship.rooms[i]->roomId == MakeTag("ID22")) ship.RemoveRoom(static_cast<std::int32_t>(i));
    }
    std::uint32_t road = kRoadToLastOasis;
    StartRoute(*World().travel, &road, true, {}, {});
    ShowNextHideoutNotice(World());
    const GAME_CUIMessageLog& log = *UI().MessageLog();
    EXPECT_EQ(std::u16string_view(log.GetLine(log.CountLines() - 1).text.c_str()), GetMessageTextExpanded("OLIF_NO_WAY_TO_BRIDGE"));
}

// The rumour of the Last Oasis warns of the road's scorpion and walkers and says how to get ready
// with what Windmill Rock sells, whichever hull the ship has: one moved into the abandoned hull (which
// has no turret) and so prepared, armour plating on the hull and a cannon turret loaded with iron
// shells, drives the whole road, raiders and ambush and all, to the journey's end. The road is met as
// days of play leave it, with its raiders' count at the most the clock raises it to.
TEST_F(RoadToLastOasis, AShipPreparedAsTheRumourSaysDrivesTheRoadToTheEnding)
{
    vesk::math::MarkRandomClockSeeded();
    vesk::math::SeedRandom(7);
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    // In every language the rumour names the rooms it asks for, what loads their turrets on which
    // tab, and what mends the hull, by their own names; so does the opening's word on the catapult.
    // Every room the rumour names is built of what Windmill Rock's market sells.
    const std::pair<const char*, std::vector<const char*>> told[] = {
        {"R005_DISCRIPT", {"ID24", "ID16", "I041", "BULLETUI_TAB_BULLET", "I001"}},
        {"ROUTE_START_08", {"ID15", "I096", "BULLETUI_TAB_BULLET"}}};
    const std::vector<std::uint32_t>& sold = GetStaticDatabase()->FindHideoutData(MakeTag("AD05"))->marketItems;
    for (const auto& [language, number] : support::kMessageLanguages) {
        std::map<std::string, std::u16string> texts;
        for (const auto& entry : support::ReadMessageSource(language).entries) texts[entry.key] = entry.text;
        for (const auto& [key, names] : told) {
            for (const char* name : names) EXPECT_NE(texts[key].find(texts[name]), std::u16string::npos) << language << ": " << key << " names no " << name;
        }
        for (const auto& [id, room] : GetStaticDatabase()->Rooms()) {
            if (texts["R005_DISCRIPT"].find(texts[TagText(id)]) == std::u16string::npos) continue;
            for (const ItemCount& material : room->materials) {
                EXPECT_TRUE(IsUnusedItemCount(material) || std::ranges::count(sold, material.itemId) == 1) << language << ": R005 asks for " << TagText(id);
            }
        }
    }
    GAME_CGameWorld& world = World();
    ConnectTheEngines();
    ASSERT_NO_FATAL_FAILURE(TakeTheAbandonedHull());
    GAME_CShip& ship = *world.ship;
    for (const std::uint32_t id : {MakeTag("ID24"), MakeTag("ID16")}) ASSERT_NO_FATAL_FAILURE(PlaceWhereItFits(id));
    int loaded = 0;
    for (GAME_CRoomBase* room : ship.rooms) {
        if (room == nullptr || (room->roomData->flags & kRoomTurret) == 0) continue;
        GAME_CAmmoImpl* store = GetOrCreateAmmoStorage(ship.GetRoomIndex(room));
        ASSERT_NE(store, nullptr);
        const std::uint32_t shell = MakeTag("I041");
        store->SetAmmoId(&shell);
        while (store->GetCount() < store->GetCapacity()) store->AddOne();
        loaded += store->GetCount();
    }
    ASSERT_EQ(loaded, 12) << "the cannon turret took no iron shells";
    ship.RecalcStats();

    ASSERT_NO_FATAL_FAILURE(LetTheRaidersGather());
    std::uint32_t road = kRoadToLastOasis;
    StartRoute(*world.travel, &road, true, {}, {});
    ShowNextHideoutNotice(world);
    ASSERT_FALSE(world.fieldObjects->enemies.empty()) << "no raiders wait on the road";

    // The storm is counted ridden out once it has struck, not while its text waits to be read.
    constexpr std::size_t kStormsRidden = save_layout::system::kAchievementCounters + 4 * 15;
    const std::u16string storm = GetMessageTextExpanded("ROUTE_STORM_01");
    bool stormTold = false;
    bool countedUntold = false;
    bool wrecked = false;
    ASSERT_TRUE(StepConfirmingEventsUntil(
        [&] {
            if (support::EventTextWaits(UI().Get<GAME_CUIEvent>()) && UI().Get<GAME_CUIEvent>()->Text().shownText.find(storm) != std::u16string::npos) {
                stormTold = true;
                countedUntold = countedUntold || platform::ReadU32(GetWorkingSystemRecord(), kStormsRidden) != 0;
            }
            wrecked = wrecked || UI().IsOpen(kSlotGameOver);
            return wrecked || UI().IsOpen(kSlotEnding);
        },
        9000))
        << "stopped at " << Route().GetPosition();
    EXPECT_FALSE(wrecked) << "wrecked at " << Route().GetPosition() << " of " << Route().GetLength();
    EXPECT_TRUE(UI().IsOpen(kSlotEnding));
    EXPECT_EQ(Route().GetPosition(), Route().GetLength()) << "the journey ends short of the Last Oasis";
    EXPECT_GT(ship.GetRemainingHull(), 0);
    EXPECT_TRUE(stormTold);
    EXPECT_FALSE(countedUntold) << "the storm was counted ridden out before it struck";
    EXPECT_EQ(platform::ReadU32(GetWorkingSystemRecord(), kStormsRidden), 1u);
}

// The road's danger matches its rumour, each seeded run read as a player reads it, the hull worn as
// the earlier roads wear it: a bare ship is wrecked and towed back to Windmill Rock (in most runs,
// these among them) and meets the road afresh when it sets out again; one prepared and mended as
// the rumour says comes in at the Last Oasis and none of the road's enemies comes in with it. Its texts come and close between the fights: none waits for the
// player while an enemy can strike.
class RoadToLastOasisSeeded : public RoadToLastOasis, public ::testing::WithParamInterface<std::tuple<std::uint32_t, bool>> {};

TEST_P(RoadToLastOasisSeeded, IsLostBareAndWonPreparedWithNoTextUnderAttack)
{
    const auto [seed, prepared] = GetParam();
    ASSERT_NO_FATAL_FAILURE(SetOutSeeded(seed, prepared));
    ASSERT_TRUE(ReadTheRoad()) << "stopped at " << Route().GetPosition();
    EXPECT_EQ(textsUnderAttack, 0) << "frames a text waited while an enemy could strike";
    if (prepared) {
        ASSERT_TRUE(UI().IsOpen(kSlotEnding)) << "wrecked at " << Route().GetPosition();
        EXPECT_TRUE(StepUntil([&] { return World().fieldObjects->enemies.empty(); }, 60)) << "the road's enemies came in with the ship";
        // It beats at least two of the ambush's three enemies, and loses to it at most half of what
        // the same ship bare, from a mended hull, loses.
        EXPECT_GE(beaten.size(), 2u);
        const std::int64_t preparedToll = ambushToll;
        TearDown();
        SetUp();
        ambushToll = 0;
        ASSERT_NO_FATAL_FAILURE(SetOutSeeded(seed, false, true));
        ASSERT_TRUE(ReadTheRoad()) << "stopped at " << Route().GetPosition();
        EXPECT_LE(preparedToll * 2, ambushToll);
        return;
    }
    ASSERT_TRUE(UI().IsOpen(kSlotGameOver)) << "a bare ship came through with " << World().ship->GetRemainingHull() << " hull";
    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return !UI().IsOpen(kSlotGameOver) && World().travel->GetLocation() != nullptr; }, 3000));
    EXPECT_EQ(World().travel->GetLocation()->hideoutId, MakeTag("AD05"));
    // Set out again from where it was towed, the road is met afresh: its set-out, which places the
    // storm and the ambush, waits at its start once more.
    std::uint32_t road = kRoadToLastOasis;
    StartRoute(*World().travel, &road, true, {}, {});
    EXPECT_EQ(Route().Events()->fixedEvents.size(), 2u) << "the road set out on again is calm";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoadToLastOasisSeeded, ::testing::Combine(::testing::Values(1u, 2u, 3u), ::testing::Bool()));

}  // namespace
