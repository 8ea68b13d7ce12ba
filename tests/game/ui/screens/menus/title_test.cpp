// The title screen: the first start's menu, the pointer and the keys on the menu, exit, language pictures and continue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/graphics/sprite_registry.h"
#include "framework/process/quitting.h"
#include "game/app/scene/scene_initialize.h"
#include "game/model/object/object_enemy.h"
#include "game/model/session/play_session.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_world.h"
#include "game/model/world/camera2d.h"
#include "game/model/world/game_world.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/tag.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_image.h"
#include "game/services/sound/sound_player.h"
#include "game/services/text/language.h"
#include "game/services/text/message_text.h"
#include "game/ui/screens/menus/ui_achieve_list.h"
#include "game/ui/screens/menus/ui_title.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

class TitleTest : public support::GameFixture {
protected:
    GAME_CUITitle& Title() const { return *UI().Get<GAME_CUITitle>(); }

    bool PlayedInLastFrame(std::uint32_t id) const
    {
        const auto& effects = frames.back().soundEffects;
        return std::find(effects.begin(), effects.end(), id) != effects.end();
    }

    // Frames until the title waits for a button.
    void ReachPressStart()
    {
        ASSERT_TRUE(StepUntil([&] { return Title().GetSubState() == GAME_CUITitle::kPressStart; }, 300));
    }

    // A key past the prompt, and the frame after it.
    void OpenMenu()
    {
        ASSERT_NO_FATAL_FAILURE(ReachPressStart());
        PressAction(kActionDecide);
        StepFrames(2);
        ASSERT_GT(Title().EntryCount(), 0);
    }

    int CountTextDraws(const std::u16string& text) const
    {
        const auto& texts = frames.back().texts;
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const auto& draw) { return draw.text == text; }));
    }
};

TEST_F(TitleTest, TheFirstStartShowsTheLogosThenTheFourEntryMenuAfterAKey)
{
    StartGame();
    ASSERT_TRUE(StepUntilStartupState(GAME_CSceneInitialize::kCompanyLogo));
    ASSERT_TRUE(StepUntilStartupState(GAME_CSceneInitialize::kEngineLogo));
    ASSERT_TRUE(StepUntilMainGame());
    ASSERT_TRUE(UI().IsOpen(kSlotTitle));
    // The logo falls, bounces and settles before the prompt comes; the title's music plays.
    EXPECT_EQ(Title().State(), GAME_CUITitle::kOpening);
    EXPECT_LT(Title().LogoY(), 0.0f);
    EXPECT_EQ(GetSoundPlayer()->PlayingBgm(), 0u);
    ASSERT_NO_FATAL_FAILURE(ReachPressStart());
    EXPECT_EQ(Title().LogoY(), 96.0f);
    for (int i = 0; i < GAME_CUITitle::kImageCount; ++i) EXPECT_NE(Title().GetTexture(i), -1) << "picture " << i;

    // The prompt is laid twice a frame: the title's own pass ends with its Draw, and the screen
    // manager runs that Draw again after it.
    StepFrames(1);
    EXPECT_EQ(CountTextDraws(GetMessageTextExpanded("TITLE_PRESS_START")), 2);

    // Nothing has been played in the save the start-up wrote, so the menu has four entries.
    PressAction(kActionDecide);
    StepFrames(1);
    EXPECT_TRUE(PlayedInLastFrame(kSeDecide));
    StepFrames(1);
    EXPECT_EQ(Title().GetSubState(), GAME_CUITitle::kMenuWithoutSave);
    EXPECT_EQ(Title().EntryCount(), 4);
    EXPECT_EQ(Title().GetCursor(), 0);
}

TEST_F(TitleTest, APointerMovesTheCursorFirstAndRunsTheEntryOnALaterFrameWhileHeldKeysBlockDecide)
{
    StartToMainGame();
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_EQ(Title().EntryCount(), 4);

    // Holding down blocks decide for as long as it is held; the cursor moves once.
    HoldAction(kActionCursorDown, 10);
    StepFrames(1);
    EXPECT_TRUE(PlayedInLastFrame(kSeCursor));
    EXPECT_EQ(Title().GetCursor(), 1);
    PressAction(kActionDecide);
    StepFrames(1);
    EXPECT_FALSE(PlayedInLastFrame(kSeDecide));
    EXPECT_FALSE(UI().IsOpen(kSlotAchieveList));
    StepFrames(10);

    // The pointer on the third entry (options): the cursor moves there, nothing runs.
    ClickAt(320, 230);
    StepFrames(1);
    EXPECT_EQ(Title().GetCursor(), 2);
    EXPECT_TRUE(PlayedInLastFrame(kSeCursor));
    EXPECT_FALSE(UI().IsOpen(kSlotOption));
    // On the entry under the cursor it runs, from the title.
    StepFrames(1);
    ClickAt(320, 200);
    StepFrames(2);
    EXPECT_EQ(Title().GetCursor(), 1);
    ClickAt(320, 200);
    StepFrames(1);
    EXPECT_TRUE(PlayedInLastFrame(kSeDecide));
    ASSERT_TRUE(UI().IsOpen(kSlotAchieveList));
    EXPECT_EQ(UI().Get<GAME_CUIAchieveList>()->openedFromTitle, 1u);
    // The list is left with cancel; the title stays where it was.
    StepFrames(20);
    PressAction(kActionCancel);
    ASSERT_TRUE(StepUntil([&] { return !UI().IsOpen(kSlotAchieveList); }, 40));
    EXPECT_FALSE(UI().IsOpen(kSlotPause));
    EXPECT_EQ(Title().GetSubState(), GAME_CUITitle::kMenuWithoutSave);
}

TEST_F(TitleTest, ExitSetsTheQuitFlagAndWritesNothing)
{
    StartToMainGame();
    const std::string before = support::ReadBytes(SavePath());
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    HoldAction(kActionCursorUp, 1);  // up from the first entry wraps to exit
    StepFrames(2);
    ASSERT_EQ(Title().GetCursor(), 3);
    PressAction(kActionDecide);
    StepFrames(1);
    EXPECT_TRUE(vesk::process::IsQuitting());
    StopGame();
    EXPECT_EQ(support::ReadBytes(SavePath()), before);
}

TEST_F(TitleTest, TheChineseLanguagesShowTheEnglishPicturesAndAPlayedSaveGivesSixEntries)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    GetPlayerData()->language = 4;
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kPlaySeconds, 1);
    UI().SetOpen(kSlotTitle, true);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EXPECT_EQ(Title().GetLanguageVariant(), 1);
    EXPECT_EQ(Title().EntryCount(), 6);

    // Continue loads nothing: the zoom is already at 2 when it starts, so play starts in its first frame.
    PressAction(kActionDecide);
    StepFrames(2);
    EXPECT_TRUE(UI().IsOpen(kSlotCommon));
    EXPECT_TRUE(UI().IsOpen(kSlotShipStatus));
    StepFrames(1);
    EXPECT_EQ(Title().State(), GAME_CUITitle::kClosing);
    // No music is stored with this slot: the desert plays.
    EXPECT_EQ(GetSoundPlayer()->PlayingBgm(), 1u);
    StepFrames(2);
    EXPECT_FALSE(UI().IsOpen(kSlotTitle));
    for (int i = 0; i < GAME_CUITitle::kImageCount; ++i) EXPECT_EQ(Title().GetTexture(i), -1);
}

TEST_F(TitleTest, ContinuingAGameOnAWastelandRoadWithNoStoredMusicPlaysTheRoadsOwnMusic)
{
    // A slot on the road from Rusty Gear Post to Mirage Market, whose music is the wasteland's
    // (track 2), applied as a load applies it; it stores no music of its own.
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kRouteId, 3);
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kClockBgm, 0xFFFFFFFFu);
    SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
    ASSERT_EQ(GetGameWorld()->travel->routeManager->GetRouteId(), 3u);
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kPlaySeconds, 1);
    UI().SetOpen(kSlotTitle, true);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_EQ(Title().EntryCount(), 6);
    PressAction(kActionDecide);
    ASSERT_TRUE(StepUntil([&] { return UI().IsOpen(kSlotCommon); }, 60));
    EXPECT_EQ(GetSoundPlayer()->PlayingBgm(), 2u);
    // The road's music stays: nothing fades it out for another.
    StepFrames(400);
    EXPECT_EQ(GetSoundPlayer()->PlayingBgm(), 2u);
}

TEST_F(TitleTest, ContinuingAGameDrivenBackAlongItsRoadPlaysThePieceOfTheRoadsEndItLeft)
{
    // Road 1 runs from Cheddar Springs to Rusty Gear Post, the desert (track 1) on its first half and
    // the wasteland (track 2) on its second. The slot drives it back from Rusty Gear Post, a tenth of
    // the way out: the ship is still on the wasteland's half.
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kRouteId, 1);
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kRouteReversed, 1);
    platform::WriteI32(GetWorkingSlot(), save_layout::slot::kRoutePosition, 240);
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kClockBgm, 0xFFFFFFFFu);
    SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
    ASSERT_TRUE(GetGameWorld()->travel->routeManager->IsReversed());
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kPlaySeconds, 1);
    UI().SetOpen(kSlotTitle, true);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    PressAction(kActionDecide);
    ASSERT_TRUE(StepUntil([&] { return UI().IsOpen(kSlotCommon); }, 60));
    EXPECT_EQ(GetSoundPlayer()->PlayingBgm(), 2u);
    // The travel music agrees: it fades nothing out for another piece.
    for (int frame = 0; frame < 400; ++frame) {
        StepFrames(1);
        ASSERT_EQ(GetSoundPlayer()->PlayingBgm(), 2u) << "frame " << frame;
    }
}

// Behind the title stands the saved game's world as it was left: the ship's closed hull with its
// turrets and the damage to it, and the enemy beside it. The entries hide what stands behind them,
// so the news ticker running under the last one never runs through its words, in English as in
// Japanese; the hull reads the same facing either way, its wheels under it. A new game begun from
// the title brings its own enemy.
TEST_F(TitleTest, BehindTheTitleStandsTheSavedWorldWithItsTurretsTillANewGameBringsItsOwnEnemy)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    GAME_CGameWorld& world = *GetGameWorld();
    GAME_CShip& ship = *world.ship;
    int turrets = 0;
    for (const std::uint32_t room : {MakeTag("ID15"), MakeTag("ID16"), MakeTag("ID17")}) {
        const std::int32_t kind = FindRoomIdIndex(room);
        bool placed = false;
        for (std::int32_t y = 0; y < ship.grid.height && !placed; ++y) {
            for (std::int32_t x = 0; x < ship.grid.width && !placed; ++x) {
                placed = ship.CanPlaceRoom(x, y, kind) && ship.PlaceRoom(x, y, kind) != nullptr;
            }
        }
        turrets += placed ? 1 : 0;
    }
    ASSERT_EQ(turrets, 3);
    std::int32_t hitX = 0;
    std::int32_t hitY = 0;
    ASSERT_TRUE(ship.AddDamageAtRandomCell(10, &hitX, &hitY));
    // Badly damaged besides: every other cell of the hull.
    for (std::int32_t y = 0; y < ship.grid.height; ++y) {
        for (std::int32_t x = y % 2; x < ship.grid.width; x += 2) ship.AddCellDamage(x, y, 5);
    }
    GAME_CObjectEnemy* enemy = world.fieldObjects->AcquireEnemyObject();
    ASSERT_NE(enemy, nullptr);
    EnemySetupRecord raider;
    InitEnemySetupRecord(raider);
    raider.enemyId = MakeTag("E001");
    const std::int32_t beside = world.travel->routeManager->GetPosition() + 60;
    raider.routePositions = {beside, beside};
    enemy->Init(raider);
    StepFrames(30);

    const auto drawsOf = [this](const auto& taken) {
        return std::count_if(frames.back().sprites.begin(), frames.back().sprites.end(), taken);
    };
    const auto weapon = [&](const support::RecordedSpriteDraw& draw) {
        if (draw.group != 2) return false;
        for (const auto& levels : ship.weaponSprites) {
            if (std::find(levels.begin(), levels.end(), draw.ref) != levels.end()) return true;
        }
        return false;
    };
    const auto damage = [&](const support::RecordedSpriteDraw& draw) {
        return draw.group == 2 && draw.ref == ship.body->damageMarkerIndex;
    };
    const auto enemies = [](const support::RecordedSpriteDraw& draw) { return draw.group == GAME_CObjectEnemy::kEnemySpriteGroup; };
    const auto cover = [](const support::RecordedSpriteDraw& draw) {
        return draw.group == GAME_CShipBodyRender::kHullSpriteGroup && draw.ref == 1;
    };
    ASSERT_GT(drawsOf(enemies), 0);

    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kPlaySeconds, 1);
    // The canvas's pixels in a rectangle.
    const auto pixels = [this](int left, int top, int right, int bottom) {
        std::vector<std::uint32_t> taken;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) taken.push_back(CanvasPixel(x, y));
        }
        return taken;
    };
    for (const std::uint32_t language : {kLanguageJapanese, kLanguageEnglish}) {
        GetPlayerData()->language = language;
        UI().SetOpen(kSlotTitle, true);
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        // The ticker's notice runs under the exit entry (its narrowest picture, the Korean one, is 52 wide).
        StepFrames(40);
        const std::vector<std::uint32_t> exitWithTheTickerUnder = pixels(296, 306, 344, 326);
        StepFrames(40);
        EXPECT_EQ(pixels(296, 306, 344, 326), exitWithTheTickerUnder) << "language " << language;
        if (language != kLanguageEnglish) {
            ASSERT_TRUE(CloseScreen(kSlotTitle));
        }
    }
    ASSERT_EQ(Title().EntryCount(), 6);
    KeepCanvasPicture("title_over_a_furnished_ship");
    EXPECT_EQ(drawsOf(cover), 1);
    EXPECT_EQ(drawsOf(weapon), 3);
    EXPECT_EQ(drawsOf(damage), static_cast<std::ptrdiff_t>(ship.damageMarkers.size()));
    EXPECT_GT(drawsOf(enemies), 0);
    // Each damage mark stands on its own cell of the hull, under the title's pictures: what the marks
    // change of the picture (above the ticker) lies on damaged cells alone.
    const auto& drawnWithMarks = frames.back().sprites;
    const auto titleBackground = std::find_if(drawnWithMarks.begin(), drawnWithMarks.end(), [&](const auto& draw) {
        return draw.group == -1 && draw.ref == Title().GetTexture(GAME_CUITitle::kBackground);
    });
    EXPECT_TRUE(std::none_of(titleBackground, drawnWithMarks.end(), damage));
    constexpr int kAboveTheTicker = 300;
    constexpr int kWidth = static_cast<int>(kCanvasWidth);
    const std::vector<std::uint32_t> marked = pixels(0, 0, kWidth, kAboveTheTicker);
    std::vector<DamageMarker*> marks;
    marks.swap(ship.damageMarkers);
    StepFrames(1);
    const std::vector<std::uint32_t> unmarked = pixels(0, 0, kWidth, kAboveTheTicker);
    marks.swap(ship.damageMarkers);
    StepFrames(1);
    const float cellScale = ship.body->scaleX * ship_world::CameraZoom() * 0.25f;
    int markPixels = 0;
    int offCell = 0;
    for (int y = 0; y < kAboveTheTicker; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto at = static_cast<std::size_t>(y * kWidth + x);
            if (marked[at] == unmarked[at]) continue;
            ++markPixels;
            const auto column = static_cast<std::int32_t>(std::floor((x - ship.body->GetDrawRecord().x) / (ship.grid.cellWidth * cellScale)));
            const auto row = static_cast<std::int32_t>(std::floor((y - ship.body->GetDrawRecord().y) / (ship.grid.cellHeight * cellScale)));
            offCell += ship.FindCellDamage(column, row) == nullptr ? 1 : 0;
        }
    }
    EXPECT_GT(markPixels, 0);
    EXPECT_EQ(offCell, 0) << "of " << markPixels << " pixels of damage marks";
    // Facing the other way, the hull's upper works stand where they stood and its wheels stay under it
    // (the rows above the top deck, where no damage mark of a room can stand).
    const std::vector<std::uint32_t> upperWorks = pixels(160, 122, 480, 146);
    ship.body->scaleX = -ship.body->scaleX;
    StepFrames(1);
    KeepCanvasPicture("title_over_a_ship_facing_left");
    EXPECT_EQ(pixels(160, 122, 480, 146), upperWorks);
    const auto spriteWidth = [](std::int32_t ref) {
        return static_cast<float>(vesk::resource::GetSpriteRegistry()->GetSprite(GAME_CShipBodyRender::kHullSpriteGroup, ref)->GetWidth());
    };
    const float scale = std::fabs(ship.body->scaleX) * ship_world::CameraZoom() * 0.5f;
    const auto& drawn = frames.back().sprites;
    const auto body = std::find_if(drawn.begin(), drawn.end(), [](const auto& draw) {
        return draw.group == GAME_CShipBodyRender::kHullSpriteGroup && draw.ref == 2;
    });
    ASSERT_NE(body, drawn.end());
    for (const support::RecordedSpriteDraw& draw : drawn) {
        if (draw.group != GAME_CShipBodyRender::kHullSpriteGroup || draw.ref < 3) continue;
        EXPECT_LE(2.0f * std::fabs(draw.x - body->x) / scale + spriteWidth(draw.ref), spriteWidth(2)) << "wheel at " << draw.x;
    }

    // A new game: the title's own enemy comes in over the sand.
    PressAction(kActionCursorDown);
    StepFrames(2);
    PressAction(kActionCursorDown);
    StepFrames(2);
    PressAction(kActionDecide);
    ASSERT_TRUE(StepUntil([&] { return Title().GetSubState() == GAME_CUITitle::kNewGameQuestion; }, 10));
    StepFrames(1);
    AnswerDialog(0);
    ASSERT_TRUE(StepUntil([&] { return Title().GetSubState() == GAME_CUITitle::kNewGameAppearance; }, 600));
    StepFrames(30);
    KeepCanvasPicture("title_new_game");
    EXPECT_GT(drawsOf(enemies), 0);
    EXPECT_EQ(drawsOf(weapon), 3);
}

// A data set whose camera comes no closer than 1.8: the title's view stops there, and so does the
// continue's zoom towards 4; play starts all the same instead of the title waiting for 2 for ever.
TEST_F(TitleTest, ContinueStartsPlayWhenTheCameraCannotComeAsCloseAsTheTitlesView)
{
    ASSERT_NO_FATAL_FAILURE(StartPlaying());
    GAME_CCamera2D& camera = *GetGameWorld()->camera;
    camera.zoomMax = 1.8f;
    platform::WriteU32(GetWorkingSlot(), save_layout::slot::kPlaySeconds, 1);
    UI().SetOpen(kSlotTitle, true);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_EQ(Title().EntryCount(), 6);
    EXPECT_FLOAT_EQ(camera.zoom, 1.8f);
    PressAction(kActionDecide);
    ASSERT_TRUE(StepUntil([&] { return !UI().IsOpen(kSlotTitle); }, 60));
    EXPECT_TRUE(UI().IsOpen(kSlotCommon));
    EXPECT_TRUE(UI().IsOpen(kSlotShipStatus));
    EXPECT_FLOAT_EQ(camera.zoom, 1.8f);
}

}  // namespace
