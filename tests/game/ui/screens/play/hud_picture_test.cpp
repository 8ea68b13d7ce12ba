// The HUD over the ship with a room highlighted, and the message log with a dozen lines of every kind.
// With VARNOLIS_HUD_PICTURE=<file> and VARNOLIS_LOG_PICTURE=<file> the tests also write the canvas as
// PPM pictures to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/app/framework_manager.h"
#include "game/app/scene/scene_stack.h"
#include "game/model/object/field_draw.h"
#include "game/model/object/object_actor.h"
#include "game/services/clock/game_clock.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/tag.h"
#include "game/ui/screens/play/message_log.h"
#include "game/ui/screens/play/ui_common.h"
#include "tests/game/ui/ui_test_base.h"

namespace {

// Each test starts with the common HUD slot opened and 20 frames stepped, so it acts on the HUD
// after its opening has run.
class HudPictureTest : public support::UITest {
protected:
    void SetUp() override
    {
        support::UITest::SetUp();
        UI().SetOpen(kSlotCommon, true);
        StepFrames(20);
    }

    // A picture is written only when the named environment variable is set, and its value is the
    // file path; a failed write records a fatal failure.
    void WriteIfAsked(const char* variable) const
    {
        if (const char* path = std::getenv(variable)) {
            ASSERT_TRUE(WriteCanvasPicture(path));
        }
    }
};

TEST_F(HudPictureTest, TheButtonBarOverTheShipWithTheKitchenHighlighted)
{
    GAME_CShip& ship = *world->ship;
    // The two rooms go at columns 2 and 6 of row 1, and a null result means the placement failed.
    ASSERT_NE(ship.PlaceRoom(2, 1, FindRoomIdIndex(MakeTag("ID04"))), nullptr);
    ASSERT_NE(ship.PlaceRoom(6, 1, FindRoomIdIndex(MakeTag("ID03"))), nullptr);
    // Two crew members from the field pool are placed on the floor of row 3, at columns 1 and 5.
    for (int column : {1, 5}) {
        GAME_CObjectActor* member = world->fieldObjects->AcquireActorObject();
        ASSERT_NE(member, nullptr);
        ActorSetupRecord setup;
        ship.GetCellFloorPoint(column, 3, &setup.x, &setup.y, false);
        member->Init(setup);
    }
    // At speed 2 the x2 lamp is lit, which the pixel at (357, 321) checks.
    world->timeScale->speed = 2.0f;
    const float cell = ship.grid.cellWidth;
    // With cell width w, the middle of cell (2, 1) is the field point (2.5w, 1.5w), mapped to the
    // canvas the way the crew is drawn.
    const vesk::math::Vec2 kitchen = CurrentFieldFrame().ToScreen({2.5f * cell, 1.5f * cell});
    ClickAt(static_cast<int>(kitchen.x), static_cast<int>(kitchen.y));
    StepFrames(3);
    // The cell index is row times width plus column, so row 1, column 2 gives width + 2.
    ASSERT_EQ(UI().Get<GAME_CUICommon>()->CurrentCell(), 1 * ship.grid.width + 2);
    WriteIfAsked("VARNOLIS_HUD_PICTURE");
    // The lit x2 lamp's rim and the frame's light edge on the deck, beside the ticker's gap.
    EXPECT_EQ(CanvasPixel(357, 321) & 0xFFFFFFu, 0xE0CF6Bu);
    EXPECT_EQ(CanvasPixel(160, 311) & 0xFFFFFFu, 0xA8C6D6u);
    EXPECT_EQ(CanvasPixel(480, 311) & 0xFFFFFFu, 0xA8C6D6u);
}

TEST_F(HudPictureTest, TheMessageLogWithADozenLinesOfEveryKind)
{
    GAME_CUIMessageLog* log = UI().MessageLog();
    const char16_t* lines[] = {
        u"Found Scrap Metal.",          u"Heading for Dune Camp.",       u"Saving...",
        u"The kitchen was destroyed.",  u"The kitchen is finished.",     u"Achievement unlocked: First Steps",
        u"Found Cactus Fruit.",         u"Mika has died.",               u"Tobi was born!",
        u"The hull is badly damaged!",  u"Arrived at Dune Camp.",        u"Saving...",
    };
    // Each kind pairs with the line at the same index, and the loop bound of 12 matches both
    // arrays.
    const std::int32_t kinds[] = {0, 0, 1, 2, 3, 4, 0, 2, 3, 2, 0, 1};
    for (int i = 0; i < 12; ++i) log->AddMessage(lines[i], kinds[i]);
    GAME_CGameClock* clock = GetGameClock();
    clock->day = 12;
    clock->itemsFound = 34;
    clock->counter = 5;
    clock->enemiesDefeated = 7;
    log->SetOpen(true);
    StepFrames(20);
    StepFrames(1);
    // The picture is written only after the log reaches its main state.
    ASSERT_EQ(log->State(), UIScreenState::kMain);
    WriteIfAsked("VARNOLIS_LOG_PICTURE");
    EXPECT_NE(FindTextDraw(u"Mika has died."), nullptr);
}

}  // namespace
