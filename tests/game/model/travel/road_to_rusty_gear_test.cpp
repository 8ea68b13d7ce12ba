// The shipped road from Cheddar Springs to Rusty Gear Post, the road a new game's opening stands on,
// taken as the first road of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/model/session/play_session.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/task_manager.h"
#include "game/model/travel/route_event.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/route_save_block.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/clock/game_clock.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/static_database.h"
#include "game/services/data/tag.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/text/language.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/screens/play/message_log.h"
#include "game/ui/screens/play/ui_common.h"
#include "game/ui/screens/play/ui_common_access.h"
#include "game/ui/screens/story/event_selection.h"
#include "game/ui/screens/story/ui_event.h"
#include "platform/little_endian.h"
#include "tests/support/event_window.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr std::uint32_t kRoadToRustyGear = 1;

class RoadToRustyGear : public support::GameFixture {
protected:
    // A new game's engines connected and the first road taken again from its start.
    void SetOutFromTheStart()
    {
        ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
        GAME_CGameWorld& world = *GetGameWorld();
        for (GAME_CRoomBase* room : world.ship->rooms) {
            if (room != nullptr && room->kind == 23) room->engineMode = kEngineConnected;
        }
        world.ship->RecalcStats();
        std::uint32_t road = kRoadToRustyGear;
        ASSERT_EQ(world.travel->routeManager->GetRouteId(), road);
        StartRoute(*world.travel, &road, true, {}, {});
        ShowNextHideoutNotice(world);
    }

    // The engines connected and the hull's speed raised well past a new game's.
    void MakeTheShipFast(GAME_CGameWorld& world)
    {
        for (GAME_CRoomBase* room : world.ship->rooms) {
            if (room != nullptr && room->kind == 23) room->engineMode = kEngineConnected;
        }
        GetStaticDatabase()->GetOrCreateShipData(world.ship->shipTag)->baseSpeed += 3000;
        world.ship->RecalcStats();
    }

    // The "Saving" lines the message log holds.
    int SavingLines()
    {
        const std::u16string saving = GetMessageTextExpanded("PAUSEUI_SAVE_RUNNING");
        int count = 0;
        for (int i = 0; i < UI().MessageLog()->CountLines(); ++i) {
            const auto& line = UI().MessageLog()->GetLine(i);
            if (line.kind == 1 && std::u16string_view(line.text.c_str()) == saving) ++count;
        }
        return count;
    }
};

// The opening runs on a route of its own and hands the ship to this road, none of which has been
// met: set out on it from the start, the ship comes to the oasis's question. The message log's
// tally has counted the events met, the oasis among them.
TEST_F(RoadToRustyGear, TheFirstRoadOfANewGameStillMeetsItsEvents)
{
    ASSERT_NO_FATAL_FAILURE(SetOutFromTheStart());
    GAME_CGameWorld& world = *GetGameWorld();
    const GAME_CRouteManager& route = *world.travel->routeManager;

    // The texts on the way read; the question itself is the player's.
    bool pressed = false;
    const bool asked = StepUntil(
        [&] {
            if (GetEventSelection()->IsActive()) return true;
            const bool waiting = support::EventTextWaits(UI().Get<GAME_CUIEvent>());
            if (waiting && !pressed) PressAction(kActionDecide);
            pressed = waiting && !pressed;
            return route.GetPosition() >= route.GetLength();
        },
        6000);
    ASSERT_TRUE(asked) << "stopped at " << route.GetPosition();
    EXPECT_TRUE(GetEventSelection()->IsActive()) << "no question by " << route.GetPosition();
    EXPECT_GE(GetGameClock()->counter, 1u) << "the oasis is met";
}

// A ship fast enough to pass the road's first event on the very step it sets out: the autosave made
// as it leaves holds that event or what it placed on the road (its ambushes, caches, storms and
// wrecks), so a game loaded from it meets them as the game that went on does.
TEST_F(RoadToRustyGear, TheDepartureAutosaveOfAFastShipKeepsTheEventsMetAsItSetsOut)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    GAME_CGameWorld& world = *GetGameWorld();
    MakeTheShipFast(world);
    ASSERT_GE(world.ship->speed, 3.0f);
    ASSERT_NE(GetPlayerData()->option48, 0u);
    std::uint32_t road = kRoadToRustyGear;
    StartRoute(*world.travel, &road, true, {}, {});
    ShowNextHideoutNotice(world);
    GAME_CRouteManager* route = world.travel->routeManager.get();
    ASSERT_EQ(route->Events()->randomEvents.size(), 0u);
    const std::size_t fixedBefore = route->Events()->fixedEvents.size();

    ASSERT_TRUE(StepUntil([&] { return route->GetPosition() > 0; }, 3000));
    ASSERT_TRUE(StepUntilSaveIdle());
    const std::size_t fixedLeft = route->Events()->fixedEvents.size();
    const std::size_t placed = route->Events()->randomEvents.size();
    ASSERT_EQ(fixedLeft, fixedBefore - 1) << "the first event is met as the ship sets out";
    ASSERT_GT(placed, 0u);

    const std::span<const std::uint8_t> autosave = GetSaveAreas().ImageSlot(save_layout::kAutoSaveSlot);
    GetSaveAreas().workingSlot.assign(autosave.begin(), autosave.end());
    SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
    route = world.travel->routeManager.get();
    ASSERT_NE(route, nullptr);
    EXPECT_GT(route->GetPosition(), 0);
    EXPECT_EQ(route->Events()->fixedEvents.size() + route->Events()->randomEvents.size(), fixedLeft + placed);
}

// A game saved at Cheddar Springs and continued from the title: the first departure after the
// continue makes its autosave, as every departure does, once the event met as the ship leaves has
// run its course; the autosave holds the ship under way.
TEST_F(RoadToRustyGear, TheFirstDepartureAfterAContinueMakesItsAutosave)
{
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    GAME_CSaveManager& saves = *GetSaveManager();
    ASSERT_TRUE(StepUntilSaveIdle());
    ASSERT_TRUE(saves.RequestSaveSlot(1));
    ASSERT_TRUE(StepUntilSaveIdle());
    StopGame();

    ASSERT_NO_FATAL_FAILURE(TakeTheTitlesFirstEntry());  // continue
    ASSERT_TRUE(StepUntil([&] { return UI().IsOpen(kSlotCommon) && !UI().IsOpen(kSlotTitle); }, 400));
    GAME_CGameWorld& world = *GetGameWorld();
    ASSERT_EQ(world.travel->routeManager->GetPosition(), 0);
    ASSERT_TRUE(StepUntilSaveIdle());
    const int before = SavingLines();

    // A quick ship, its engines connected, sets out for Rusty Gear Post and meets the oasis's
    // question on its very first step: the question's script still runs after that step, and the
    // departure saves all the same.
    MakeTheShipFast(world);
    std::uint32_t road = kRoadToRustyGear;
    StartRoute(*world.travel, &road, true, {}, {});  // as the map's choice of the road does
    ShowNextHideoutNotice(world);
    {
        auto& fixed = world.travel->routeManager->Events()->fixedEvents;
        const auto oasis = std::find_if(fixed.begin(), fixed.end(), [](const auto& event) { return event && event->GetFrom() == 1800; });
        ASSERT_NE(oasis, fixed.end());
        const std::int32_t label = (*oasis)->GetLabel();
        fixed.erase(oasis);
        fixed.insert(fixed.begin(), std::make_unique<GAME_CEventImpl>(RouteEventDescriptor{RouteEventDescriptor::kFixed, label, 0, 8}));
    }
    ASSERT_TRUE(StepUntil([&] { return world.travel->routeManager->GetPosition() > 0; }, 3000));
    ASSERT_TRUE(world.travel->routeManager->IsRouteEventRunning()) << "the oasis is not met as the ship sets out";
    bool pressed = false;  // the question answered with its first choice, its texts read
    ASSERT_TRUE(StepUntil([&] {
        const bool waits = GetEventSelection()->State() == 2 || support::EventTextWaits(UI().Get<GAME_CUIEvent>());
        if (waits && !pressed) PressAction(kActionDecide);
        pressed = waits && !pressed;
        return !GetEventSelection()->IsActive() && !UI().IsOpen(kSlotEvent);
    }, 3000));
    ASSERT_TRUE(StepUntil([&] { return SavingLines() > before; }, 600)) << "the departure made no autosave";
    ASSERT_TRUE(StepUntilSaveIdle());
    EXPECT_EQ(SavingLines(), before + 1);

    // Come in, the next road is chosen at once, the driver still at the wheel: the ship leaves on
    // the next step, and that departure saves too.
    GAME_CRouteManager* route = world.travel->routeManager.get();
    route->Events()->fixedEvents.clear();  // the road's events are others' scenarios: its last stretch
    route->Events()->randomEvents.clear();
    route->SetPosition(route->GetLength() - 40);
    world.ship->SetRoutePosition(route->GetPosition());
    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return route->GetPosition() >= route->GetLength() && world.travel->GetLocation() != nullptr; }, 600))
        << "stopped at " << route->GetPosition();
    ASSERT_TRUE(StepUntilSaveIdle());
    road = 3;
    StartRoute(*world.travel, &road, true, {}, {});
    ShowNextHideoutNotice(world);
    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return world.travel->routeManager->GetPosition() > 0; }, 3000));
    ASSERT_TRUE(StepUntilSaveIdle());
    EXPECT_EQ(SavingLines(), before + 2) << "setting out from Rusty Gear Post made no autosave";
    const std::span<const std::uint8_t> autosave = GetSaveAreas().ImageSlot(save_layout::kAutoSaveSlot);
    EXPECT_GT(platform::ReadI32(autosave, save_layout::slot::kTravel + route_block::kPosition), 0) << "the autosave holds the ship at its hideout";
}

// The options' route-autosave toggle is the departure's: on, the travel step that takes the ship off
// the road's end asks for the save itself, ahead of the road's script frame, or once a save still
// being written is done; turned off, setting out saves nothing, and in every language its name says
// it is made as the ship sets out, in the word the map's question to set out uses (the save is made
// as the ship leaves a hideout, never as it arrives).
TEST_F(RoadToRustyGear, TheRouteAutosaveToggleIsNamedForTheDepartureItControls)
{
    ASSERT_NO_FATAL_FAILURE(SetOutFromTheStart());
    GAME_CGameWorld& world = *GetGameWorld();
    ASSERT_TRUE(StepUntilSaveIdle());
    int before = SavingLines();
    world.ship->driveFlag = 1;
    world.travel->TravelStep();
    ASSERT_GT(world.travel->routeManager->GetPosition(), 0);
    EXPECT_EQ(SavingLines(), before + 1);
    world.travel->routeManager->SetPosition(0);
    ASSERT_TRUE(StepUntilSaveIdle());
    // Setting out while another save is still being written, the departure's autosave is kept owed
    // and made once that write is done.
    ASSERT_TRUE(GetSaveManager()->RequestSaveSlot(1));
    before = SavingLines();
    world.ship->driveFlag = 1;
    world.travel->TravelStep();
    ASSERT_GT(world.travel->routeManager->GetPosition(), 0);
    EXPECT_TRUE(StepConfirmingEventsUntil([&] { return SavingLines() > before; }, 600)) << "the departure lost its autosave";
    world.travel->routeManager->SetPosition(0);
    ASSERT_TRUE(StepUntilSaveIdle());

    GetPlayerData()->option48 = 0;
    before = SavingLines();
    ASSERT_TRUE(StepUntil([&] { return world.travel->routeManager->GetPosition() > 0; }, 3000));
    StepFrames(2);
    EXPECT_EQ(SavingLines(), before);

    struct Naming {
        std::uint32_t language;
        std::u16string_view setOut;
    };
    for (const Naming naming : {Naming{kLanguageEnglish, u"departure"}, Naming{kLanguageJapanese, u"出発"},
                                Naming{kLanguageKorean, u"출발"}, Naming{kLanguageTraditionalChinese, u"出發"},
                                Naming{kLanguageSimplifiedChinese, u"出发"}}) {
        ChooseLanguage(naming.language);
        const std::u16string toggle = GetMessageTextExpanded("ADD_TEXT_UI_OPTION_AUTOSAVEROUTE");
        EXPECT_NE(toggle.find(naming.setOut), std::u16string::npos) << naming.language;
        if (naming.language != kLanguageEnglish) {
            EXPECT_NE(GetMessageTextExpanded("MAPUI_SETTARGET_YESNODISP").find(naming.setOut), std::u16string::npos);
        }
    }
}

// The screens that show one room of the ship, as a decide on a cell opens them.
constexpr int kRoomScreenSlots[] = {kSlotRoomBuilding, kSlotDiningHall, kSlotBullet,   kSlotHospital, kSlotItemCreate,
                                    kSlotEngineRoom,   kSlotInventory,  kSlotMindControl, kSlotMap,    kSlotGameCenter};

// The pad cursor rests on a room while the road's events are read: the decide that confirms an
// event's last text is the event window's alone, and the room under the cursor stays shut.
TEST_F(RoadToRustyGear, TheDecideThatEndsAnEventOpensNoRoomUnderThePadCursor)
{
    ASSERT_NO_FATAL_FAILURE(SetOutFromTheStart());
    GAME_CGameWorld& world = *GetGameWorld();
    const GAME_CRouteManager& route = *world.travel->routeManager;

    PointerMove(-50, -50);
    SetPadCursorOn(world, true);
    StepFrames(2);
    const GAME_CUICommon& hud = *UI().Get<GAME_CUICommon>();
    const std::int32_t width = world.ship->grid.width;
    ASSERT_GE(hud.CurrentCell(), 0);
    // The cursor rests above the rooms the opening placed: a kitchen is built under it.
    ASSERT_NE(world.ship->PlaceRoom(hud.CurrentCell() % width, hud.CurrentCell() / width, FindRoomIdIndex(MakeTag("ID04"))),
              nullptr);
    StepFrames(1);
    ASSERT_NE(world.ship->GetRoomAtCell(hud.CurrentCell() % width, hud.CurrentCell() / width), nullptr)
        << "the pad cursor rests on no room";

    // Texts confirmed, not windows closed, and the oasis's question answered by the same decide,
    // which holds the ship until it is answered.
    std::int32_t textsConfirmed = 0;
    bool wasFinished = false;
    int openedRoomScreen = 0;
    bool answering = false;
    const GAME_CUIEvent& window = *UI().Get<GAME_CUIEvent>();
    const bool reachedTheEnd = StepConfirmingEventsUntil(
        [&] {
            for (int slot : kRoomScreenSlots) {
                if (UI().IsOpen(slot)) openedRoomScreen = slot;
            }
            // DECIDE goes up before it goes down again.
            answering = !answering && GetEventSelection()->State() == 2;
            if (answering) PressAction(kActionDecide);
            if (!wasFinished && window.IsFinished()) ++textsConfirmed;
            wasFinished = window.IsFinished();
            return openedRoomScreen != 0 || route.GetPosition() >= route.GetLength();
        },
        12000);
    EXPECT_EQ(openedRoomScreen, 0) << "a room screen opened after text " << textsConfirmed << ", at "
                                   << route.GetPosition();
    EXPECT_TRUE(reachedTheEnd) << "stopped at " << route.GetPosition();
    EXPECT_GE(textsConfirmed, 2);
}

}  // namespace
