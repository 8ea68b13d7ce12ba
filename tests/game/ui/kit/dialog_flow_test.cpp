// The dialog flow as screens use it: asking, telling after a yes, the poll, the game's hold and the running text; and every question of the screens, on the choice and with the alignment its screen gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "game/app/scene/scene_initialize.h"
#include "game/model/object/object_actor.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/task_base.h"
#include "game/model/ship/task_request.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/camera2d.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/quest_boards.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/save/working_slot.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/selection_dialog.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_text.h"
#include "game/ui/screens/crew/ui_actor_status.h"
#include "game/ui/screens/crew/ui_room_actor_info.h"
#include "game/ui/screens/hideout/ui_gas_station.h"
#include "game/ui/screens/menus/settings_window.h"
#include "game/ui/screens/menus/ui_option.h"
#include "game/ui/screens/menus/ui_save_slot.h"
#include "game/ui/screens/menus/ui_title.h"
#include "game/ui/screens/ship/ui_build_select_grid.h"
#include "game/ui/screens/ship/ui_bullet.h"
#include "game/ui/screens/ship/ui_task_cancel.h"
#include "game/ui/screens/story/ui_staff_roll.h"
#include "platform/file_system.h"
#include "platform/little_endian.h"
#include "tests/game/ui/screens/ship/room_screen_test_base.h"
#include "tests/support/message_data.h"
#include "tests/game/ui/ui_test_base.h"

namespace {

// Dialog tests on the shared UI fixture. WaitFor polls every frame for up to 30 frames. Polling an
// answered dialog also closes it, so a WaitFor call takes the answer.
class DialogFlowTest : public support::UITest {
protected:
    bool WaitFor(UIDialogAnswer answer)
    {
        return StepUntil([&] { return PollDialog() == answer; }, 30);
    }
};

TEST_F(DialogFlowTest, AHoldingDialogStopsTheGameUntilItGoesAnsweredOrNot)
{
    // Taken away by its screen before any answer: the dialog is gone and the game runs again.
    AskInDialog(kSlotBuildSelectGrid, {.text = u"?", .holdsGame = world});
    StepFrames(2);
    EXPECT_EQ(world->held, 1u);
    EXPECT_EQ(PollDialog(), UIDialogAnswer::kNone);
    CloseDialog();
    StepFrames(1);
    // After CloseDialog and one frame, the poll reports kGone instead of an answer, and the hold
    // is released.
    EXPECT_EQ(PollDialog(), UIDialogAnswer::kGone);
    EXPECT_EQ(world->held, 0u);

    // The cursor starts on no: decide answers no, the poll closes the dialog and the hold ends.
    AskInDialog(kSlotBuildSelectGrid, {.text = u"?", .holdsGame = world});
    StepFrames(2);
    PressAction(kActionDecide);
    ASSERT_TRUE(WaitFor(UIDialogAnswer::kNo));
    StepFrames(1);
    EXPECT_FALSE(IsDialogShown());
    EXPECT_EQ(world->held, 0u);

    // A yes with a notice told in the same dialog: the game stands until the notice is pressed.
    const UIDialogItem items[] = {{u"ITEM", FindUISprite("ui_icon_actor")}};
    AskInDialog(kSlotBuildSelectGrid, {.text = u"?", .focusOnYes = true, .holdsGame = world, .items = items});
    StepFrames(2);
    EXPECT_EQ(GetInDisplaySelection()->LineCount(), 2u);
    PressAction(kActionDecide);
    ASSERT_TRUE(WaitFor(UIDialogAnswer::kYes));
    // The notice opens in the same slot right after the yes. The hold carries over from question
    // to notice, so held stays 1.
    CloseDialog();
    NoticeInDialog(kSlotBuildSelectGrid, {.text = u"!"});
    StepFrames(3);
    EXPECT_TRUE(IsDialogShown());
    EXPECT_EQ(PollDialog(), UIDialogAnswer::kNone);
    EXPECT_EQ(world->held, 1u);
    PressAction(kActionDecide);
    ASSERT_TRUE(WaitFor(UIDialogAnswer::kGone));
    EXPECT_EQ(world->held, 0u);

    // A dialog that does not hold the game leaves the flag to its screen.
    world->held = 1;
    NoticeInDialog(kSlotBullet, {.text = u"!"});
    StepFrames(2);
    CloseDialog();
    StepFrames(1);
    EXPECT_EQ(world->held, 1u);
    world->held = 0;

    // Work under way: the running text takes the dots of the frame count and is cut to its limit.
    BusyInDialog(kSlotBullet);
    StepFrames(1);
    const std::u16string running = GetMessageTextExpanded("PAUSEUI_SAVE_RUNNING");
    SetDialogRunningText("PAUSEUI_SAVE_RUNNING", 8);
    // The running text is the expanded message followed by UIWaitingDots for frame count 8.
    EXPECT_EQ(GetInDisplaySelection()->Message(), running + std::u16string(UIWaitingDots(8)));
    // The third argument limits the whole message. With a limit of 2 only the first two units of
    // the text remain and no dots are shown.
    SetDialogRunningText("PAUSEUI_SAVE_RUNNING", 8, 2);
    EXPECT_EQ(GetInDisplaySelection()->Message(), running.substr(0, 2));
    CloseDialog();
}

// Every question the screens and the start-up ask in the shared dialog, asked as the player comes to it:
// the choice its cursor starts on and the alignment of its lines. The dialog opens on its first choice,
// its lines from the left; a screen moves either only where it says so, and a default the dialog flow
// gives all of them must not move one it does not say.
class DialogQuestionsTest : public support::RoomScreenTest {
protected:
    // The answer values the dialog uses for yes and no, compared with its cursorIndex. kLeft and
    // kCentred are the values of its alignment. kNoNotice marks a row whose yes is not followed.
    static constexpr int kYes = GAME_CUIInDisplaySelectionObject::kAnswerYes;
    static constexpr int kNo = GAME_CUIInDisplaySelectionObject::kAnswerNo;
    static constexpr int kLeft = 0;
    static constexpr int kCentred = 1;
    static constexpr int kNoNotice = -1;

    // One row of the table: names for the trace, the message key the dialog must show, the slot
    // expected as its owner, the expected start choice and alignment, and the steps that bring the
    // question up.
    struct Question {
        const char* screen;
        const char* key;
        int owner;
        int choice;
        int alignment;
        std::function<void()> ask;
        // The alignment of the notice a yes brings, where the row answers yes.
        int notice = kNoNotice;
    };

    // Two frames by default let the screen react to the press before the next step.
    void Press(int action, int frames = 2)
    {
        PressAction(action);
        StepFrames(frames);
    }
    // Thirty frames by default let an opened screen settle before input reaches it.
    void Open(int slot, int frames = 30)
    {
        UI().SetOpen(slot, true);
        StepFrames(frames);
    }
    void ClickOn(GAME_CUIObjectBase& widget)
    {
        const vesk::math::Vec2 at = widget.WorldPosition();
        // The click lands on the widget's world position, and four frames pass so the click is
        // handled.
        ClickAt(static_cast<int>(at.x), static_cast<int>(at.y));
        StepFrames(4);
    }
    // A click in the middle of a cell of the ship's grid.
    void ClickCell(int x, int y)
    {
        float minX = 0.0f;
        float minY = 0.0f;
        world->ship->GetGridScreenMin(&minX, &minY);
        // A cell's size on screen is cellWidth × |scaleX| × zoom × 0.25; fabs keeps it positive
        // when scaleX is negative. For example, a width of 64 at scale 1 and zoom 1 gives 16
        // pixels, so cell (2, 3) is clicked at minX + 40, minY + 56.
        const float cell = world->ship->grid.cellWidth * std::fabs(world->ship->body->scaleX) * world->camera->zoom * 0.25f;
        ClickAt(static_cast<int>(minX + (static_cast<float>(x) + 0.5f) * cell), static_cast<int>(minY + (static_cast<float>(y) + 0.5f) * cell));
        StepFrames(3);
    }
    // A yes to the save question once it stands, a write that fails, and the frames until the page that follows.
    void FailSaving(const std::function<bool()>& failed)
    {
        // The wait's result is not checked; Check's own wait fails later if no question comes.
        StepUntil([] { return Dialog().IsVisible() && Dialog().yesNoMode; }, 30);
        // The fault covers only the write the yes starts. It is cleared once the failure page
        // shows, or after 600 frames, so later saves succeed.
        platform::SetFileFaultForTesting(platform::FileFault::ShortWrite);
        AnswerDialog(kYes);
        StepUntil(failed, 600);
        platform::SetFileFaultForTesting(platform::FileFault::None);
    }
    // The question comes, is held against its row, and goes with every screen it stood over.
    void Check(const Question& question)
    {
        // Every failure inside Check is tagged with the screen and key of the row.
        SCOPED_TRACE(std::string(question.screen) + ": " + question.key);
        question.ask();
        const GAME_CUIInDisplaySelectionObject& dialog = Dialog();
        const auto owner = static_cast<std::uint32_t>(question.owner);
        // Up to 60 frames for a yes/no dialog whose owner slot matches the row.
        ASSERT_TRUE(StepUntil([&] { return dialog.IsVisible() && dialog.yesNoMode && dialog.ownerSlot == owner; }, 60));
        // The key's longest run of words between its arguments stands in the message.
        const std::u16string text = GetMessageTextExpanded(question.key);
        std::u16string words;
        // The loop walks the template between '%' signs and keeps the longest plain stretch. For
        // "Spend %d coins on %s?" the stretches are "Spend ", " coins on " and "?", so " coins on
        // " is kept. Width digits, '.', '-' and 'l' are skipped, and then one more unit for the
        // kind letter.
        for (std::size_t from = 0, cut = 0; from < text.size(); from = cut + 1) {
            cut = std::min(text.find(u'%', from), text.size());
            // After an argument, past its width, its length letter and its kind.
            std::size_t begin = from;
            // Taking the smaller of the skip and cut - 1 keeps begin from passing cut, for example
            // when the next '%' follows at once.
            if (from > 0) begin = std::min(text.find_first_not_of(u"0123456789.-l", from), cut - 1) + 1;
            if (cut - begin > words.size()) words = text.substr(begin, cut - begin);
        }
        EXPECT_NE(dialog.Message().find(words), std::u16string::npos) << "another question";
        // A question the dialog ends with "are you sure" is put as a statement in every language, or it asks twice.
        if (dialog.Message().ends_with(GetMessageTextExpanded("ARE_YOU_SURE"))) {
            for (const auto& [language, number] : support::kMessageLanguages) {
                const tools::MessageSource source = support::ReadMessageSource(language);
                // The key is looked up in each language's message source. Neither a half-width nor
                // a full-width question mark may appear in its text.
                const auto entry = std::ranges::find(source.entries, std::string(question.key), &tools::MessageFileEntry::key);
                ASSERT_NE(entry, source.entries.end());
                EXPECT_EQ(entry->text.find_first_of(u"?？"), std::u16string::npos) << "asks twice in " << language;
            }
        }
        EXPECT_EQ(dialog.cursorIndex, question.choice);
        EXPECT_EQ(dialog.alignment, question.alignment);
        // Only rows with a notice answer yes and wait for the notice, which is visible and not in
        // yes/no mode.
        if (question.notice != kNoNotice) {
            AnswerDialog(kYes);
            EXPECT_TRUE(StepUntil([&] { return dialog.IsVisible() && !dialog.yesNoMode; }, 30));
            EXPECT_EQ(dialog.alignment, question.notice) << "the notice";
        }
        CloseDialog();
        // Everything the question stood over must close within 120 frames. The extra frames and
        // the cleared hold let the next row start on a running game.
        EXPECT_TRUE(StepUntil([&] { return UI().CloseAllExcept(); }, 120));
        StepFrames(5);
        world->held = 0;
    }
};

TEST_F(DialogQuestionsTest, EveryQuestionStartsOnTheChoiceAndWithTheAlignmentItsScreenGives)
{
    GAME_CRoomBase& engine = Place("ID23", 0, 2);
    GAME_CRoomBase& bridge = Place("ID01", 2, 2);
    GAME_CRoomBase& kitchen = Place("ID04", 2, 3);
    GAME_CRoomBase& cannon = Place("ID16", 4, 3);
    GAME_CRoomBase& infirmary = Place("ID05", 5, 3);
    GAME_CRoomBase& mindControl = Place("ID14", 6, 3);
    // The quarters are made through PlaceNewRoom instead of Place, and the table reaches their
    // construction screen (kSlotRoomBuilding).
    GAME_CRoomBase* quarters = world->ship->PlaceNewRoom(7, 3, FindRoomIdIndex(MakeTag("ID03")), MakeTag("ID03"), false);
    ASSERT_NE(quarters, nullptr);
    Store("I001", 3);
    // The storeroom is taken from cell (9, 3) after Store.
    GAME_CRoomBase& storeroom = *world->ship->GetRoomAtCell(9, 3);
    // Two crew members, the last one aboard is never dismissed: one to dismiss, one hurt and with a skill.
    GAME_CObjectActor* leaving = AddCrewMember();
    GAME_CObjectActor* member = AddCrewMember();
    ASSERT_TRUE(leaving != nullptr && member != nullptr);
    GiveTraits(*member, {MakeTag("S001")}, {}, {});
    member->status.hp = 60'000;
    // The engine upkeep task is what the task-cancel screen is opened on below.
    GAME_CTaskBase* upkeep = GAME_CTaskBase::CreateFromRequest(MakeEngineMaintenanceRequest(IndexOf(engine), 0));
    ASSERT_NE(upkeep, nullptr);
    // At Cheddar Springs with money to spend, room in the tank, Q001 on its board and Q002 taken, and
    // the way to Old Well known.
    const std::uint32_t town = MakeTag("AD01");
    ASSERT_TRUE(world->travel->SetCurrentLocation(&town));
    GetPlayerData()->money = 5000;
    world->ship->fuelCapacity = 40;
    world->ship->fuel = 10;
    QuestBoardWriter board(GetWorkingSlot(), 0);
    // All 32 pairs are emptied first, so only pairs 0 and 1 are on the board. Mask 0x2 sets the
    // bit for pair 1.
    for (int pair = 0; pair < 32; ++pair) board.EmptyPair(pair);
    board.SetPair(0, MakeTag("Q001"), 3);
    board.SetPair(1, MakeTag("Q002"), 3);
    board.SetMask(0x2);
    for (const std::uint32_t bit : {0u, 1u, 3u}) working_slot::SetStoryFlag(bit, true);

    auto& roomCrew = *UI().Get<GAME_CUIRoomActorInfo>();
    auto& taskCancel = *UI().Get<GAME_CUITaskCancel>();
    const auto openRoomCrew = [&] {
        // The target crew member is set before OpenForRoom, so the screen opens on member.
        roomCrew.targetActor = member;
        roomCrew.OpenForRoom(&engine);
        StepFrames(5);
    };
    const auto openTaskCancel = [&] {
        taskCancel.task = upkeep;
        taskCancel.OpenForRoom(&engine);
        StepFrames(30);
    };
    // The storeroom screen opens, decide picks an item, and then the given button asks. Function B
    // asks the trash question and function A the put-out question.
    const auto trash = [&](int button) {
        OpenScreenOf(storeroom);
        Press(kActionDecide, 3);
        Press(button);
    };
    const auto settings = [&](int slot, int button, bool edited = false) {
        Open(slot);
        auto& window = *UI().Get<GAME_CUISettingsWindow>(slot);
        // Flipping the low bit of the last working byte makes the settings differ from those
        // saved. Rows that pass edited for the leave button expect the no-save question.
        if (edited) window.Work().Bytes().back() ^= 1;
        ClickOn(*window.BottomButton(button));
    };
    const auto restart = [&](bool savingFails) {
        StopGame();
        std::filesystem::remove_all(SavePath());
        // A folder where the save should be cannot be read; a fresh save that cannot be written fails.
        if (!savingFails) std::filesystem::create_directories(SavePath());
        // The fault is set before StartGame so the start-up's first write fails when asked to.
        platform::SetFileFaultForTesting(savingFails ? platform::FileFault::ShortWrite : platform::FileFault::None);
        StartGame();
        StepUntilStartupState(savingFails ? GAME_CSceneInitialize::kCreateFailed : GAME_CSceneInitialize::kPlayWithoutSaving);
        platform::SetFileFaultForTesting(platform::FileFault::None);
        // StopGame and StartGame replace the world, so the pointer is fetched again.
        world = GetGameWorld();
    };
    using Save = GAME_CUISettingsWindow;
    // The start-up asks as the owner of slot 48.
    constexpr int kStartUpOwner = 48;
    // Rows run in order and keep what their steps change. The engine stays connected and upgraded,
    // the upkeep task stays unrepeated and member stays assigned. The start-up rows come last
    // because they restart the game.
    const Question questions[] = {
        {"engine room", "ENGINEROOM_SHAFTCONNECT", kSlotEngineRoom, kYes, kLeft, [&] { OpenScreenOf(engine); Press(kActionDecide); }},
        {"engine room", "ENGINEROOM_SHAFTDISCONNECT", kSlotEngineRoom, kYes, kLeft, [&] {
             // With the shaft connected, the second row offers the disconnect, so the cursor moves
             // down before decide.
             engine.engineMode = kEngineConnected;
             OpenScreenOf(engine);
             Press(kActionCursorDown);
             Press(kActionDecide);
         }},
        {"engine room", "ENGINEROOM_LIMIT_OVER_YESNO", kSlotEngineRoom, kYes, kLeft, [&] {
             engine.ApplyUpgradeBits(1u << 2);  // the over-limit valve
             OpenScreenOf(engine);
             Press(kActionDecide);
         }},
        {"task cancel", "TASKCANCEL_CANCEL_YESNO", kSlotTaskCancel, kYes, kLeft, [&] { openTaskCancel(); Press(kActionMenuFunctionB); }},
        {"task cancel", "TASKCANCEL_TASKNOREPEAT_YESNO", kSlotTaskCancel, kYes, kLeft, [&] { openTaskCancel(); Press(kActionDecide); }},
        {"task cancel", "TASKCANCEL_TASKREPEAT_YESNO", kSlotTaskCancel, kYes, kLeft, [&] {
             // Turning repeat off makes the same decide bring up the repeat question rather than
             // the no-repeat question asked just before.
             upkeep->repeat = 0;
             openTaskCancel();
             Press(kActionDecide);
         }},
        {"room crew", "ACTOR_STATUS_BIND_YESNO", kSlotRoomActorInfo, kYes, kLeft, [&] { openRoomCrew(); Press(kActionDecide, 12); }},
        {"room crew", "ACTOR_STATUS_UNBIND_YESNO", kSlotRoomActorInfo, kYes, kLeft, [&] {
             // With member already assigned to the engine, decide asks the unbind question.
             engine.AssignCrew(member);
             openRoomCrew();
             Press(kActionDecide, 12);
         }},
        {"room crew", "ADD_TEXT_UI_ROOM_ACTOR_01", kSlotRoomActorInfo, kYes, kLeft, [&] {
             openRoomCrew();
             Press(kActionCursorDown);
             Press(kActionDecide, 12);
         }},
        {"crew status", "ADD_TEXT_UI_ACTOR_STATUS_01", kSlotActorStatus, kYes, kLeft, [&] {
             UI().Get<GAME_CUIActorStatus>()->OpenOnCrewMember(leaving);
             StepFrames(20);
             Press(kActionCursorDown);
             Press(kActionDecide);
         }, kLeft},
        {"storeroom", "INVENTORY_TRASH_YESNO", kSlotInventoryTrash, kYes, kCentred, [&] { trash(kActionMenuFunctionB); }},
        {"storeroom", "INVENTORY_TRASH_PUTOUT_YESNO", kSlotInventoryTrash, kYes, kCentred, [&] { trash(kActionMenuFunctionA); }},
        {"infirmary", "HOSPITAL_CURE_TARGET_HP", kSlotHospital, kNo, kCentred, [&] { OpenScreenOf(infirmary); Press(kActionDecide); }, kLeft},
        {"mind control", "MINDCONTROL_DELETE_SKILL_YESNO0", kSlotMindControl, kYes, kLeft, [&] { OpenScreenOf(mindControl); Press(kActionDecide); }, kLeft},
        {"construction", "ROOM_BUILDING_CANCEL_YESNO", kSlotRoomBuilding, kNo, kLeft, [&] { OpenScreenOf(*quarters); Press(kActionMenuFunctionB); }},
        {"build grid", "BUILD_ROOM_BREAK_YESNO", kSlotBuildSelectGrid, kYes, kLeft, [&] {
             // The mode is set before the grid opens. The first click on the kitchen's cell (2, 3)
             // selects it and the second asks.
             UI().Get<GAME_CUIBuildSelectGrid>()->mode = GAME_CUIBuildSelectGrid::kBreakMode;
             Open(kSlotBuildSelectGrid);
             ClickCell(2, 3);
             ClickCell(2, 3);
         }},
        {"ammunition", "BULLETUI_SELECT_RELOAD_YESNO", kSlotBullet, kNo, kCentred, [&] {
             OpenScreenOf(cannon);
             Press(kActionCursorDown);
             Press(kActionDecide);
         }, kCentred},
        {"ammunition", "BULLETUI_RELOAD_CANCEL_YESNO", kSlotBullet, kNo, kCentred, [&] {
             // A reload under way on the cannon makes its screen offer the cancel. The cursor
             // moves down at most twice to reach row 2.
             ASSERT_NE(GAME_CTaskBase::CreateFromRequest(MakeReloadRequest(IndexOf(cannon), MakeTag("I096"))), nullptr);
             OpenScreenOf(cannon);
             for (int row = 0; row < 2 && UI().Get<GAME_CUIBullet>()->CursorRow() < 2; ++row) Press(kActionCursorDown);
             Press(kActionDecide);
         }},
        {"dining hall", "KITCHEN_DECIDE_NOCHANGE_YESNO", kSlotDiningHall, kNo, kCentred, [&] { OpenScreenOf(kitchen); Press(kActionDecide); }},
        {"gas station", "GASSTATION_BUYCHECK_YESNO", kSlotGasStation, kNo, kLeft, [&] {
             Open(kSlotGasStation);
             // One step of fuel is added before buying, so the buy asks its question.
             ClickOn(*UI().Get<GAME_CUIGasStation>()->PlusButton());
             ClickOn(*UI().Get<GAME_CUIGasStation>()->BuyButton());
         }},
        {"pub", "PUB_RUMOR_LISTEN_YESNO", kSlotPub, kNo, kLeft, [&] { Open(kSlotPub); Press(kActionDecide, 8); }},
        {"market", "MARKET_BUY_YESNO", kSlotShop, kNo, kLeft, [&] { Open(kSlotShop); Press(kActionCursorRight, 3); Press(kActionDecide, 6); }},
        {"market", "MARKET_SELL_YESNO", kSlotShop, kNo, kLeft, [&] {
             Open(kSlotShop);
             Press(kActionMenuTabRight, 20);
             Press(kActionCursorRight, 3);
             Press(kActionDecide, 6);
         }},
        {"quest board", "QUESTBOARD_ACCEPT_YESNO", kSlotQuestBoard, kYes, kLeft, [&] { Open(kSlotQuestBoard); Press(kActionDecide); }},
        {"quest board", "QUESTBOARD_RETIRE_YESNO", kSlotQuestBoard, kYes, kLeft, [&] {
             Open(kSlotQuestBoard);
             Press(kActionCursorDown);
             Press(kActionMenuFunctionB);
         }},
        {"current quests", "QUESTBOARD_RETIRE_YESNO", kSlotCurrentQuest, kYes, kLeft, [&] { Open(kSlotCurrentQuest); Press(kActionMenuFunctionB); }},
        {"world map", "ADD_TEXT_UI_MAP_DIALOG", kSlotMap, kYes, kLeft, [&] {
             OpenScreenOf(bridge);
             Press(kActionDecide);
             // Held for one frame to move the map's cursor one step right.
             HoldAction(kActionCursorRight, 1);
             StepFrames(2);
             Press(kActionDecide, 3);
         }},
        {"options", "OPTION_SAVE_YESNO", kSlotOption, kNo, kLeft, [&] { settings(kSlotOption, Save::kButtonSave); }},
        {"options", "OPTION_DEFAULT_YESNO", kSlotOption, kNo, kLeft, [&] { settings(kSlotOption, Save::kButtonDefault); }},
        {"options", "OPTION_NOSAVE_YESNO", kSlotOption, kNo, kLeft, [&] { settings(kSlotOption, Save::kButtonLeave, true); }},
        {"options", "PAUSEUI_SAVE_RETRY_YESNO", kSlotOption, kNo, kLeft, [&] {
             // The settings are edited so the save has something to write, and then the write is
             // made to fail.
             settings(kSlotOption, Save::kButtonSave, true);
             FailSaving([&] { return UI().Get<GAME_CUIOption>()->GetPage() == Save::Page::kSaveRetry; });
         }},
        {"keys", "OPTION_SAVE_YESNO", kSlotKeyboardConfig, kNo, kLeft, [&] { settings(kSlotKeyboardConfig, Save::kButtonSave); }},
        {"keys", "OPTION_DEFAULT_YESNO", kSlotKeyboardConfig, kNo, kLeft, [&] { settings(kSlotKeyboardConfig, Save::kButtonDefault); }},
        {"keys", "OPTION_NOSAVE_YESNO", kSlotKeyboardConfig, kNo, kLeft, [&] { settings(kSlotKeyboardConfig, Save::kButtonLeave, true); }},
        {"pad", "OPTION_SAVE_YESNO", kSlotControllerConfig, kNo, kLeft, [&] { settings(kSlotControllerConfig, Save::kButtonSave); }},
        {"pad", "OPTION_DEFAULT_YESNO", kSlotControllerConfig, kNo, kLeft, [&] { settings(kSlotControllerConfig, Save::kButtonDefault); }},
        {"pad", "OPTION_NOSAVE_YESNO", kSlotControllerConfig, kNo, kLeft, [&] { settings(kSlotControllerConfig, Save::kButtonLeave, true); }},
        {"save slots", "PAUSEUI_SAVE_YESNO", kSlotPause, kNo, kLeft, [&] { Open(kSlotSaveSlots); Press(kActionDecide); }},
        {"save slots", "PAUSEUI_SAVE_RETRY_YESNO", kSlotPause, kNo, kLeft, [&] {
             Open(kSlotSaveSlots);
             Press(kActionDecide);
             FailSaving([&] { return UI().Get<GAME_CUISaveSlot>()->GetSubState() == GAME_CUISaveSlot::kSaveRetryQuestion; });
         }},
        {"save slots", "ADD_TEXT_UI_SAVELOAD_LOAD_YESNO", kSlotPause, kNo, kLeft, [&] {
             // Play time in image slot 0 gives the load screen a filled slot to ask about.
             UI().Get<GAME_CUISaveSlot>()->loadMode = 1;
             platform::WriteU32(GetSaveAreas().ImageSlot(0), save_layout::slot::kPlaySeconds, 1);
             Open(kSlotSaveSlots);
             Press(kActionDecide);
         }},
        {"title", "TITLE_FIRST_YESNO_WITH_SAVE", kSlotTitle, kNo, kLeft, [&] {
             // Play time in the working slot is what makes the title ask the with-save question.
             platform::WriteU32(GetWorkingSlot(), save_layout::slot::kPlaySeconds, 1);
             UI().SetOpen(kSlotTitle, true);
             StepUntil([&] { return UI().Get<GAME_CUITitle>()->GetSubState() == GAME_CUITitle::kPressStart; }, 300);
             Press(kActionDecide);
             Press(kActionCursorDown);
             Press(kActionCursorDown);
             Press(kActionDecide);
         }},
        {"staff roll", "PAUSEUI_SAVE_RETRY_YESNO", kSlotStaffRoll, kNo, kLeft, [&] {
             // With saving held back, the staff roll's save reaches its retry stage. The wait is
             // long because the roll runs for many frames first.
             GetSaveManager()->HoldBackSaving();
             UI().SetOpen(kSlotStaffRoll, true);
             StepUntil([&] { return UI().Get<GAME_CUIStaffRoll>()->GetStage() == GAME_CUIStaffRoll::kRetry; }, 20000);
         }},
        {"start-up", "SCENE_INIT_SAVEDATA_NOCREATEYESNO", kStartUpOwner, kYes, kLeft, [&] { restart(false); }},
        {"start-up", "SCENE_INIT_SAVEDATA_CREATEFAILED", kStartUpOwner, kYes, kLeft, [&] { restart(true); }},
    };
    // ASSERT_NO_FATAL_FAILURE ends the loop at the first row whose Check hit a fatal assertion,
    // since such an assertion only returns from Check.
    for (const Question& question : questions) ASSERT_NO_FATAL_FAILURE(Check(question));
}

}  // namespace
