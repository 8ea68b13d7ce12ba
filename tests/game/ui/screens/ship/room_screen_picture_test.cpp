// The dining hall and the build cursor drawn over the running game's ship; the market's and the storeroom's rows beside their scroll bars.
// With VARNOLIS_UI_PICTURE_DIR=<folder> the test also writes each canvas as a PPM picture to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/text/utf.h"
#include "game/model/ship/task_base.h"
#include "game/model/ship/task_request.h"
#include "game/model/travel/travel_controller.h"
#include "game/services/achievement/achievements.h"
#include "game/services/data/static_database.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/text/language.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_room_access.h"
#include "game/ui/screens/hideout/ui_shop.h"
#include "game/ui/screens/menus/ui_achieve_list.h"
#include "game/ui/screens/ship/room_task_list.h"
#include "game/ui/screens/ship/ui_build_select_grid.h"
#include "game/ui/screens/ship/ui_dining_hall.h"
#include "game/ui/screens/ship/ui_engine_room.h"
#include "game/ui/screens/ship/ui_hospital.h"
#include "game/ui/screens/ship/ui_inventory.h"
#include "game/ui/screens/ship/ui_mind_control.h"
#include "game/ui/screens/ship/ui_task_cancel.h"
#include "platform/little_endian.h"
#include "tests/game/ui/screens/ship/room_screen_test_base.h"

namespace {

class RoomScreenPictureTest : public support::RoomScreenTest {
protected:
    // WCAG's relative luminance of an sRGB colour, channels 0..255.
    static double Luminance(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
    {
        const auto linear = [](std::uint32_t channel) {
            const double c = static_cast<double>(channel) / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
    }

    // The colour most pixels of the region show: the bar, between and around the letters over it.
    std::uint32_t MostCommonPixel(const UIRect& region) const
    {
        std::map<std::uint32_t, int> counts;
        for (int y = static_cast<int>(region.position.y); y < static_cast<int>(region.position.y + region.size.y); ++y) {
            for (int x = static_cast<int>(region.position.x); x < static_cast<int>(region.position.x + region.size.x); ++x) {
                ++counts[CanvasPixel(x, y)];
            }
        }
        return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    }

    // Every text of the last frame that stands over the bar (a part of it 4 units square at least,
    // within the clip it was drawn under) keeps a contrast of 4.5 to 1 to the bar under that part.
    // How many texts stood over it.
    int ExpectTextsReadOver(const UIRect& bar, const std::string& what) const
    {
        int over = 0;
        for (const support::RecordedTextDraw& text : frames.back().texts) {
            UIRect region{{text.x, text.y}, {MeasureUIText(text.text, static_cast<int>(text.font)), UILineHeight(static_cast<int>(text.font))}};
            std::vector<UIRect> limits{bar};
            if (text.clip) limits.push_back({{text.clip->position.x, text.clip->position.y}, {text.clip->size.x, text.clip->size.y}});
            for (const UIRect& limit : limits) {
                const float left = std::max(region.position.x, limit.position.x);
                const float top = std::max(region.position.y, limit.position.y);
                const float right = std::min(region.position.x + region.size.x, limit.position.x + limit.size.x);
                const float bottom = std::min(region.position.y + region.size.y, limit.position.y + limit.size.y);
                region = {{left, top}, {right - left, bottom - top}};
            }
            if (region.size.x < 4.0f || region.size.y < 4.0f) continue;
            ++over;
            // The text's colour is kept as RGBA bytes from the lowest, the canvas's as ARGB.
            const double ink = Luminance(text.color & 0xFFu, text.color >> 8 & 0xFFu, text.color >> 16 & 0xFFu);
            const std::uint32_t pixel = MostCommonPixel(region);
            const double under = Luminance(pixel >> 16 & 0xFFu, pixel >> 8 & 0xFFu, pixel & 0xFFu);
            const double contrast = (std::max(ink, under) + 0.05) / (std::min(ink, under) + 0.05);
            EXPECT_GE(contrast, 4.5) << what << ": \"" << vesk::text::Utf16ToUtf8(text.text) << "\" in " << std::hex << text.color
                                     << " over " << pixel;
        }
        return over;
    }

    // ExpectTextsReadOver over each place the last frame drew the sprite (a list's row highlight).
    int ExpectTextsReadOverSprite(const char* sprite, const std::string& what) const
    {
        const std::int32_t index = FindUISprite(sprite);
        const vesk::math::Vec2 size = UISpriteSize(index);
        int over = 0;
        for (const support::RecordedSpriteDraw& draw : frames.back().sprites) {
            if (draw.group != kUISpriteGroup || draw.ref != index || (draw.color >> 24) == 0) continue;
            over += ExpectTextsReadOver({{draw.x, draw.y}, size}, what);
        }
        return over;
    }
};

TEST_F(RoomScreenPictureTest, TheDiningHallAndTheBuildCursorDrawOverTheShip)
{
    GAME_CRoomBase& kitchen = Place("ID04", 0, 3);
    Place("ID23", 2, 2);
    Store("I020", 1);
    Store("I025", 3);
    OpenScreenOf(kitchen);
    StepFrames(2);
    Keep("dining_hall");
    // The window frame's light edge at its left, and the yellow stock gauge's frame.
    EXPECT_EQ(CanvasPixel(62, 200) & 0xFFFFFFu, 0xA8C6D6u);

    PressAction(kActionMenuTabChange);
    StepFrames(20);
    Keep("dining_hall_tasks");
    const vesk::math::Vec2 button = *UI().Get<GAME_CUIDiningHall>()->TaskTab().Controller()->AddTaskButton()->GetPosition();
    ClickAt(static_cast<int>(button.x), static_cast<int>(button.y));
    StepFrames(20);
    Keep("add_task");
    ASSERT_TRUE(CloseScreen(kSlotAddTask));
    ASSERT_TRUE(CloseScreen(kSlotDiningHall));

    GAME_CRoomBase& cannon = Place("ID16", 5, 3);
    OpenScreenOf(cannon);
    StepFrames(2);
    Keep("ammunition");
    ASSERT_TRUE(CloseScreen(kSlotBullet));

    UI().SetOpen(kSlotBuild, true);
    StepFrames(25);
    Keep("build_menu");
    ASSERT_TRUE(CloseScreen(kSlotBuild));

    auto* cursor = UI().Get<GAME_CUIBuildSelectGrid>();
    cursor->mode = FindRoomIdIndex(MakeTag("ID20"));
    cursor->roomData = GetStaticDatabase()->FindRoomData(MakeTag("ID20"));
    cursor->SetOpen(true);
    StepFrames(20);
    world->ship->cursorWord = 1;
    StepFrames(2);
    Keep("build_cursor_keys");
    EXPECT_TRUE(FindSpriteDraw(kUISpriteGroup, "ui_cursor_grid_build") != nullptr);
    EXPECT_TRUE(FindSpriteDraw(kUISpriteGroup, "ui_common_lower_base2") != nullptr);
    world->ship->cursorWord = 0;
    float minX = 0.0f;
    float minY = 0.0f;
    world->ship->GetGridScreenMin(&minX, &minY);
    const float cell = world->ship->grid.cellWidth * std::fabs(world->ship->body->scaleX) * world->camera->zoom * 0.25f;
    ClickAt(static_cast<int>(minX + 4.5f * cell), static_cast<int>(minY + 2.5f * cell));
    StepFrames(3);
    Keep("build_cursor");
    EXPECT_EQ(cursor->CursorCell(), 2 * world->ship->grid.width + 4);
    EXPECT_TRUE(FindSpriteDraw(kUISpriteGroup, "ui_labelbase") != nullptr);
}

// The market and the storeroom lay the wide row highlight and row lines that the sound room shares
// from their rows: they ran on under the scroll bar, over it in the storeroom, and past it in the
// market. Canvas points with the window at rest; its scroll bar stands at 525 to 533, its caps a
// pixel wider.
TEST_F(RoomScreenPictureTest, TheMarketsAndTheStoreroomsRowsEndShortOfTheirScrollBars)
{
    constexpr int kBarLeft = 525;
    constexpr int kBarRight = 533;
    const auto rowMiddle = [](int row) { return 113 + 18 * row; };

    const std::uint32_t town = MakeTag("AD01");
    ASSERT_TRUE(world->travel->SetCurrentLocation(&town));
    UI().SetOpen(kSlotShop, true);
    ASSERT_TRUE(StepUntil([&] { return UI().Get<GAME_CUIShop>()->State() == UIScreenState::kMain; }, 30));
    StepFrames(2);
    ASSERT_EQ(UI().Get<GAME_CUIShop>()->SelectedRow(), 0);
    // Right of the bar each column of the window reads as it does above the list, down to the
    // list's foot: no line, no highlight.
    for (int x = kBarRight + 2; x <= kBarRight + 3; ++x) {
        const std::uint32_t plain = CanvasPixel(x, 100);
        for (int y = 105; y < 105 + 18 * GAME_CUIShop::kRows; ++y) ASSERT_EQ(CanvasPixel(x, y), plain) << x << ", " << y;
    }
    // The highlight reaches the row's right end, and stops short of the bar.
    const std::uint32_t onRowEnd = CanvasPixel(kBarLeft - 4, rowMiddle(0));
    const std::uint32_t onBar = CanvasPixel(kBarLeft + 1, rowMiddle(0));
    PressAction(kActionCursorDown);
    StepFrames(2);
    EXPECT_NE(CanvasPixel(kBarLeft - 4, rowMiddle(0)), onRowEnd);
    EXPECT_EQ(CanvasPixel(kBarLeft + 1, rowMiddle(0)), onBar);
    ASSERT_TRUE(CloseScreen(kSlotShop));

    // The storeroom's highlight on its first row leaves the bar as it is with the cursor elsewhere.
    Store("I001", 2);
    Store("I002", 2);
    GAME_CRoomBase* storeroom = world->ship->GetRoomAtCell(9, 3);
    ASSERT_NE(storeroom, nullptr);
    OpenScreenOf(*storeroom);
    StepFrames(2);
    ASSERT_EQ(UI().Get<GAME_CUIInventory>()->SelectedRow(), 0);
    std::vector<std::uint32_t> selected;
    for (int x = kBarLeft; x <= kBarRight + 2; ++x) selected.push_back(CanvasPixel(x, rowMiddle(0)));
    const std::uint32_t storeRowEnd = CanvasPixel(kBarLeft - 4, rowMiddle(0));
    PressAction(kActionCursorDown);
    StepFrames(2);
    ASSERT_EQ(UI().Get<GAME_CUIInventory>()->SelectedRow(), 1);
    for (int x = kBarLeft; x <= kBarRight + 2; ++x) EXPECT_EQ(CanvasPixel(x, rowMiddle(0)), selected[static_cast<std::size_t>(x - kBarLeft)]) << x;
    EXPECT_NE(CanvasPixel(kBarLeft - 4, rowMiddle(0)), storeRowEnd);
}

// Every text that stands over a bar or a gauge reads against the bar under it, at a contrast of at
// least 4.5 to 1 (WCAG's, of relative luminance): the names of a room's running tasks over their
// gauges (magenta for a task that waits for materials, sky blue for one that needs none, the
// progress in yellow), the time left over a task's progress bar half done and all but done, and an
// achievement's count over its bar, part full and full. The screens' pale green text read at 1.1 to
// 1 on the yellow bars and at 2.6 to 1 on magenta. In every language the care rooms' meters keep
// their titles and values clear of the bars or readable on them, and the chosen row of a room's list
// reads on the highlight laid under it (pale green read at 3.7 to 1 on it).
TEST_F(RoomScreenPictureTest, EveryTextOverABarOrAGaugeReadsAgainstIt)
{
    GAME_CRoomBase& engine = Place("ID23", 0, 2);
    GAME_CTaskBase* waiting = GAME_CTaskBase::CreateFromRequest(MakeRefuelRequest(MakeTag("TF01"), IndexOf(engine), 0));
    GAME_CTaskBase* upkeep = GAME_CTaskBase::CreateFromRequest(MakeEngineMaintenanceRequest(IndexOf(engine), 0));
    GAME_CTaskBase* nearlyDone = GAME_CTaskBase::CreateFromRequest(MakeRefuelRequest(MakeTag("TF01"), IndexOf(engine), 0));
    ASSERT_TRUE(waiting != nullptr && upkeep != nullptr && nearlyDone != nullptr);
    ASSERT_GT(GetUITaskView(waiting).materialTotal, 0);
    ASSERT_EQ(GetUITaskView(upkeep).materialTotal, 0);
    nearlyDone->progress = nearlyDone->GetTaskValue() - 1;
    engine.rememberedTab = static_cast<std::int32_t>(GAME_CUIEngineRoom::Page::kTasks);
    OpenScreenOf(engine);
    StepFrames(2);
    Keep("task_gauges");
    const GAME_CUIListController& rows = *UI().Get<GAME_CUIEngineRoom>()->TaskTab().Controller();
    ASSERT_EQ(rows.CountSetFlags(), 3u);
    for (std::uint32_t row = 0; row < 3; ++row) EXPECT_EQ(ExpectTextsReadOver(rows.GaugeAt(row), "task row " + std::to_string(row)), 1);

    auto& cancel = *UI().Get<GAME_CUITaskCancel>();
    for (const std::int32_t progress : {upkeep->GetTaskValue() / 2, upkeep->GetTaskValue() - 1}) {
        upkeep->progress = progress;
        cancel.task = upkeep;
        cancel.OpenForRoom(&engine);
        ASSERT_TRUE(StepUntil([&] { return cancel.State() == UIScreenState::kMain; }, 30));
        StepFrames(2);
        Keep("task_time_" + std::to_string(progress));
        EXPECT_GE(ExpectTextsReadOver(cancel.Bar().FullRect(), "time left at " + std::to_string(progress)), 1);
        ASSERT_TRUE(CloseScreen(kSlotTaskCancel));
    }
    ASSERT_TRUE(CloseScreen(kSlotEngineRoom));

    GetAchievementManager()->thresholds[0] = 6;
    platform::WriteU32(GetWorkingSystemRecord(), save_layout::system::kAchievementCounters, 2);
    for (const bool unlocked : {false, true}) {
        GetStorefrontAchievementRows()[0].achieved = unlocked ? 1 : 0;
        UI().SetOpen(kSlotAchieveList, true);
        const GAME_CUIAchieveList& list = *UI().Get<GAME_CUIAchieveList>();
        ASSERT_TRUE(StepUntil([&] { return list.State() == UIScreenState::kMain; }, 40));
        StepFrames(2);
        Keep(std::string("achievement_bar_") + (unlocked ? "full" : "part"));
        EXPECT_GE(ExpectTextsReadOver(list.SelectedPane().bar.FullRect(), unlocked ? "full achievement" : "part achievement"), 1);
        ASSERT_TRUE(CloseScreen(kSlotAchieveList));
    }

    GAME_CObjectActor* patient = AddCrewMember();
    ASSERT_NE(patient, nullptr);
    patient->status.hp = 20'000;
    patient->status.AddDebuff(MakeTag("N001"));
    patient->status.AddSkill(MakeTag("S001"));
    GAME_CRoomBase& infirmary = Place("ID05", 4, 3);
    GAME_CRoomBase& mindControl = Place("ID14", 8, 3);
    const auto expectCareRoomReads = [&](const GAME_CUICrewCareScreen& screen, const std::string& what) {
        for (const UICrewMeter meter : {UICrewMeter::kHP, UICrewMeter::kStamina, UICrewMeter::kCalorie}) {
            ExpectTextsReadOver(screen.Meters().Row(meter).Bar().FullRect(), what + ", meter " + std::to_string(int(meter)));
        }
        EXPECT_GE(ExpectTextsReadOverSprite("ui_select_highlight", what + ", chosen row"), 1);
    };
    for (std::uint32_t language = 0; language < kLanguageCount; ++language) {
        ChooseLanguage(language);
        const std::string in = " in " + std::string(GetMessageFileForLanguage(language));
        OpenScreenOf(infirmary);
        StepFrames(2);
        Keep("infirmary_" + std::to_string(language));
        expectCareRoomReads(*UI().Get<GAME_CUIHospital>(), "infirmary" + in);
        ASSERT_TRUE(CloseScreen(kSlotHospital));
        OpenScreenOf(mindControl);
        StepFrames(2);
        expectCareRoomReads(*UI().Get<GAME_CUIMindControl>(), "mind-control room" + in);
        ASSERT_TRUE(CloseScreen(kSlotMindControl));
    }
}

// The crew panel counts its members beside its heading: in every language the heading's letters,
// face and shadow, end a few clear columns short of the count's first digit, so the two read apart
// (the English word ran on to two columns from it and read as one with the count).
TEST_F(RoomScreenPictureTest, TheCrewPanelsCountStandsClearOfItsHeadingInEveryLanguage)
{
    constexpr std::uint32_t kFace = 0x9FE3DAu;
    constexpr std::uint32_t kShadow = 0x10161Bu;
    constexpr int kClearColumns = 4;
    GAME_CRoomBase& engine = Place("ID23", 2, 2);
    for (std::uint32_t language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        ChooseLanguage(language);
        OpenScreenOf(engine);
        // The room remembers its page: the screen opens on the task page once it has been shown.
        if (language == 0) PressAction(kActionMenuTabChange);
        StepFrames(20);
        Keep("crew_count_" + std::to_string(language));
        const char* heading = language == 0 ? "ui_text_actor" : language == 2 ? "ui_text_actor_kr" : "ui_text_actor_eng";
        const support::RecordedSpriteDraw* caption = FindSpriteDraw(kUISpriteGroup, heading);
        ASSERT_NE(caption, nullptr);
        const vesk::math::Vec2 size = UISpriteSize(FindUISprite(heading));
        // The count's first digit: the leftmost digit drawn on the heading's rows, right of its start.
        float firstDigit = kCanvasWidth;
        for (int digit = 0; digit < 10; ++digit) {
            const std::int32_t sprite = FindUISprite("ui_text_num_" + std::to_string(digit));
            for (const support::RecordedSpriteDraw& draw : frames.back().sprites) {
                if (draw.group == kUISpriteGroup && draw.ref == sprite && draw.x > caption->x && draw.y >= caption->y - 2.0f &&
                    draw.y < caption->y + size.y) {
                    firstDigit = std::min(firstDigit, draw.x);
                }
            }
        }
        ASSERT_LT(firstDigit, kCanvasWidth) << "no count beside the heading";
        int inkEnd = -1;
        for (int y = static_cast<int>(caption->y); y < static_cast<int>(caption->y + size.y); ++y) {
            for (int x = static_cast<int>(caption->x); x < static_cast<int>(firstDigit); ++x) {
                const std::uint32_t pixel = CanvasPixel(x, y) & 0xFFFFFFu;
                if (pixel == kFace || pixel == kShadow) inkEnd = std::max(inkEnd, x);
            }
        }
        EXPECT_GE(static_cast<int>(firstDigit) - inkEnd - 1, kClearColumns) << "the heading's ink ends at " << inkEnd;
        ASSERT_TRUE(CloseScreen(kSlotEngineRoom));
    }
}

}  // namespace
