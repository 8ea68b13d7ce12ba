// The journey as a player makes it on the shipped data: a new game from the title by clicks and keys alone.
//
// The player reads the screens and the world to decide what to press (where a button stands, what a
// list shows, what lies aboard), never changes the world himself: every change comes from a key or a
// click through the input map or the window. The route: the engine's main shaft connected, the game
// at x3, two quests of Cheddar Springs done with grain bought and iron plates made in the workshop,
// the catapult loaded, armour plating built from the build menu; the road to Old Well with its toll
// paid; the rumour of Windmill Rock bought at the Old Well pub; the windy road to Windmill Rock; two
// quests there done with goods from its market, the rumour of the Last Oasis bought, a second armour
// plating and a cannon turret built from iron plates of its market, the tank topped up and both
// turrets loaded for the last road; that road driven to the Last Oasis,
// the ending and the staff roll watched to the title. Each road's event texts are read and
// confirmed, its questions answered as the player chooses. The run is seeded and so the same each
// time.
// With VARNOLIS_UI_PICTURE_DIR=<folder> the scenario also keeps the canvas at its stops as PPM pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "framework/math/random.h"
#include "game/model/object/field_draw.h"
#include "game/model/object/field_object_manager.h"
#include "game/model/object/object_enemy.h"
#include "game/model/ship/room_base.h"
#include "game/model/ship/ship.h"
#include "game/model/stores/ammo_storage.h"
#include "game/model/stores/market_trade.h"
#include "game/model/stores/stored_items.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/data/id_tags.h"
#include "game/services/data/room_records.h"
#include "game/services/data/static_database.h"
#include "game/services/data/static_lookups.h"
#include "game/services/data/tag.h"
#include "game/services/data/task_records.h"
#include "game/services/data/world_records.h"
#include "game/services/input/input_actions.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/save/working_slot.h"
#include "game/services/text/message_text.h"
#include "game/services/text/tag_text.h"
#include "game/ui/kit/selection_dialog.h"
#include "game/ui/kit/widgets/ui_icon_object.h"
#include "game/ui/kit/widgets/ui_label_object.h"
#include "game/ui/kit/widgets/ui_list_object.h"
#include "game/ui/screens/hideout/ui_ajito_menu.h"
#include "game/ui/screens/hideout/ui_gas_station.h"
#include "game/ui/screens/hideout/ui_map.h"
#include "game/ui/screens/hideout/ui_pub.h"
#include "game/ui/screens/hideout/ui_quest_board.h"
#include "game/ui/screens/hideout/ui_shop.h"
#include "game/ui/screens/menus/ui_title.h"
#include "game/ui/screens/play/ui_common.h"
#include "game/ui/screens/ship/room_screen.h"
#include "game/ui/screens/ship/room_task_list.h"
#include "game/ui/screens/ship/room_task_tab.h"
#include "game/ui/screens/ship/ui_add_task.h"
#include "game/ui/screens/ship/ui_build.h"
#include "game/ui/screens/ship/ui_build_select_grid.h"
#include "game/ui/screens/ship/ui_bullet.h"
#include "game/ui/screens/ship/ui_engine_room.h"
#include "game/ui/screens/story/event_selection.h"
#include "game/ui/screens/story/ui_ending.h"
#include "game/ui/screens/story/ui_event.h"
#include "platform/little_endian.h"
#include "tests/support/event_window.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr std::uint32_t kSeed = 61;
// Room kinds the player looks for on the ship.
constexpr std::int32_t kBridge = 1;
constexpr std::int32_t kWorkshop = 6;
constexpr std::int32_t kCatapult = 15;
constexpr std::int32_t kCannon = 16;
constexpr std::int32_t kEngine = 23;
// Frames a road may take at x3 before the player gives up on it, and the closing scenes.
constexpr int kRoadFrames = 6000;
constexpr int kClosingFrames = 12000;

// The road's questions and the player's answers, by the question's message key; a question not
// listed is answered with its first choice, as the cursor offers it.
struct KnownQuestion {
    const char* key;
    std::uint32_t answer;
};
constexpr KnownQuestion kAnswers[] = {
    {"ROUTE_TOLL_CHOICE", 0},     // pay the toll
    {"ROUTE_OASIS_CHOICE", 0},    // rest at the oasis
    {"ROUTE_LOOKOUT_CHOICE", 0},  // take the lookout post aboard
    {"ROUTE_HULL_CHOICE", 1},     // leave the abandoned hull
};

std::string Narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

class PlaythroughTest : public support::GameFixture {
protected:
    GAME_CGameWorld& World() const { return *GetGameWorld(); }
    GAME_CShip& Ship() const { return *GetGameWorld()->ship; }
    const GAME_CRouteManager* Route() const { return GetGameWorld()->travel->routeManager.get(); }
    GAME_CUIInDisplaySelectionObject& Dialog() const { return *GetInDisplaySelection(); }

    // --- the player at the keys

    // One frame as the player sits at it: an event text shown whole is confirmed, a road's question
    // answered by the keys. A wreck or a lost crew ends the journey: the player was not ready for
    // the road. Only the last frame's record is kept.
    void Frame()
    {
        if (UI().IsOpen(kSlotGameOver) && wreck_.empty()) {
            std::ostringstream out;
            out << "the journey ended in a game over at frame " << played_;
            if (Route() != nullptr) out << " on road " << Route()->GetRouteId() << " at " << Route()->GetPosition() << " of " << Route()->GetLength();
            out << " (hull " << Ship().GetRemainingHull() << " of " << Ship().hullMax << ")";
            wreck_ = out.str();
        }
        AnswerRoadEvent();
        StepFrames(1);
        ++played_;
        if (frames.size() > 2) frames.erase(frames.begin(), frames.end() - 1);
    }

    void AnswerRoadEvent()
    {
        const GAME_CUIEventSelectionObject* choices = PeekEventSelection();
        if (choices != nullptr && choices->IsActive()) {
            decidePressed_ = false;
            if (choices->State() != 2) return;
            const std::u16string_view title = choices->Title().c_str();
            std::uint32_t wanted = 0;
            for (const KnownQuestion& known : kAnswers) {
                if (GetMessageTextExpanded(known.key) == title) wanted = known.answer;
            }
            if (frameOfLastKey_ + 2 > played_) return;
            frameOfLastKey_ = played_;
            if (choices->Cursor() != wanted) {
                PressAction(kActionCursorDown);
                return;
            }
            if (questionsAnswered_.empty() || questionsAnswered_.back() != Narrow(title)) {
                questionsAnswered_.push_back(Narrow(title));
                KeepCanvasPicture("question-" + std::to_string(questionsAnswered_.size()));
            }
            PressAction(kActionDecide);
            return;
        }
        // A key held down is no new press: DECIDE goes down one frame and up the next.
        const bool waiting = support::EventTextWaits(UI().Get<GAME_CUIEvent>());
        if (waiting && !decidePressed_) PressAction(kActionDecide);
        decidePressed_ = waiting && !decidePressed_;
    }

    void Wait(int count)
    {
        for (int i = 0; i < count && wreck_.empty(); ++i) Frame();
    }

    bool WaitUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames && wreck_.empty(); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    void Press(int action)
    {
        PressAction(action);
        Wait(2);
    }

    void Click(float x, float y)
    {
        ClickAt(static_cast<int>(x), static_cast<int>(y));
        Wait(2);
    }

    // A click in the middle of a button; it acts once its press has played out.
    void ClickIcon(GAME_CUIIconObject& icon)
    {
        const vesk::math::Vec2 at = icon.WorldPosition();
        const vesk::math::Vec2 size = *icon.GetSize();
        const vesk::math::Vec2 pivot = *icon.GetPivot();
        Click(at.x + size.x * (0.5f - pivot.x), at.y + size.y * (0.5f - pivot.y));
        WaitUntil([&] { return !icon.IsDecided() && !icon.IsBusy(); }, 30);
        Wait(2);
    }

    // The field as the player waits on it: the HUD up and idle, no window nor question over it.
    void WaitForField()
    {
        const GAME_CUICommon& hud = *UI().Get<GAME_CUICommon>();
        ASSERT_TRUE(WaitUntil([&] {
            return hud.IsOpen() && hud.State() == UIScreenState::kMain && hud.SubStateNow() == GAME_CUICommon::kIdle && World().held == 0 &&
                   !Dialog().IsVisible() && !UI().IsOpen(kSlotEvent);
        }, 600)) << "the field did not come back";
        Wait(2);
    }

    // A click in the upper part of a grid cell, above the crew walking on its floor.
    void ClickCell(int column, int row)
    {
        const vesk::math::Vec2 point = CurrentFieldFrame().ToScreen(
            {(static_cast<float>(column) + 0.5f) * Ship().grid.cellWidth, (static_cast<float>(row) + 0.25f) * Ship().grid.cellHeight});
        Click(point.x, point.y);
    }

    // The shared dialog, once it rests, answered by the keys (0 yes, 1 no).
    void AnswerDialogByKeys(int answer)
    {
        ASSERT_TRUE(WaitUntil([&] { return Dialog().visible && Dialog().state == 2; }, 60)) << "no question came";
        Wait(2);
        ASSERT_TRUE(Dialog().yesNoMode) << Narrow(Dialog().Message());
        if (Dialog().cursorIndex != answer) Press(kActionCursorDown);
        ASSERT_EQ(Dialog().cursorIndex, answer);
        Press(kActionDecide);
    }

    // The one-button notice after an answer, confirmed.
    void ConfirmNotice()
    {
        ASSERT_TRUE(WaitUntil([&] { return Dialog().visible && Dialog().state == 2 && !Dialog().yesNoMode && Dialog().EnterButton()->State() == 1; }, 60))
            << "no notice came";
        Press(kActionDecide);
        ASSERT_TRUE(WaitUntil([&] { return !Dialog().visible; }, 60));
    }

    GAME_CRoomBase* RoomOfKind(std::int32_t kind) const
    {
        for (GAME_CRoomBase* room : Ship().rooms) {
            if (room != nullptr && room->kind == kind) return room;
        }
        return nullptr;
    }

    std::int64_t Aboard(const char (&id)[5]) const { return CountStoredItem(MakeTag(id)) + CountFieldItem(MakeTag(id)); }
    std::uint32_t StandsAt() const
    {
        const LocationRecord* here = World().travel->GetLocation();
        return here != nullptr ? here->hideoutId : kNoId;
    }

    // --- the ship's rooms

    // A room's screen by two clicks on its cell, open and resting.
    GAME_CUIRoomScreen* OpenRoom(const GAME_CRoomBase& room)
    {
        WaitForField();
        ClickCell(room.gridX, room.gridY);
        ClickCell(room.gridX, room.gridY);
        GAME_CUIRoomScreen* screen = nullptr;
        WaitUntil([&] {
            for (int slot = 1; slot < kUISlotCount && screen == nullptr; ++slot) {
                auto* candidate = UI().IsOpen(slot) ? dynamic_cast<GAME_CUIRoomScreen*>(UI().GetScreen(slot)) : nullptr;
                if (candidate != nullptr && candidate->target == &room && candidate->State() == UIScreenState::kMain) screen = candidate;
            }
            return screen != nullptr;
        }, 60);
        EXPECT_NE(screen, nullptr) << "the room's screen did not open";
        return screen;
    }

    void CloseRoom(GAME_CUIRoomScreen& screen)
    {
        Press(kActionCancel);
        ASSERT_TRUE(WaitUntil([&] { return !screen.IsOpen(); }, 60));
    }

    // The engine's main shaft connected: its option row decided and the question answered yes.
    void ConnectEngine()
    {
        GAME_CUIRoomScreen* screen = OpenRoom(*RoomOfKind(kEngine));
        ASSERT_NE(screen, nullptr);
        auto& engine = dynamic_cast<GAME_CUIEngineRoom&>(*screen);
        for (int step = 0; step < GAME_CUIEngineRoom::kOptionRows && engine.RowMode(engine.RowCursor()) != kEngineConnected; ++step) {
            Press(kActionCursorDown);
        }
        ASSERT_EQ(engine.RowMode(engine.RowCursor()), kEngineConnected);
        Press(kActionDecide);
        ASSERT_NO_FATAL_FAILURE(AnswerDialogByKeys(0));
        ASSERT_NO_FATAL_FAILURE(ConfirmNotice());
        KeepCanvasPicture("engine");
        ASSERT_NO_FATAL_FAILURE(CloseRoom(engine));
    }

    // An order in the room's add-task window: the task page, the add-task button, the task's row and
    // the order button.
    void OrderTask(const GAME_CRoomBase& room, const char (&id)[5])
    {
        GAME_CUIRoomScreen* screen = OpenRoom(room);
        ASSERT_NE(screen, nullptr);
        if (screen->FirstFrame().taskTab != nullptr && screen->FirstFrame().taskTab->IsVisible()) {
            ClickIcon(*screen->FirstFrame().taskTab);
            Wait(10);
        }
        ClickIcon(*screen->TaskTab().Controller()->AddTaskButton());
        GAME_CUIAddTask& adder = *UI().Get<GAME_CUIAddTask>();
        ASSERT_TRUE(WaitUntil([&] { return adder.State() == UIScreenState::kMain; }, 60)) << "no add-task window";
        const auto onTask = [&] {
            const std::size_t at = static_cast<std::size_t>(adder.FirstRow() + adder.CursorRow());
            return at < adder.Entries().size() && adder.Entries()[at]->id == MakeTag(id);
        };
        for (std::size_t step = 0; step < adder.Entries().size() && !onTask(); ++step) Press(kActionCursorDown);
        ASSERT_TRUE(onTask()) << id << " is not offered";
        KeepCanvasPicture(std::string("add-task-") + id);
        ClickIcon(*adder.NormalButton());
        ASSERT_TRUE(WaitUntil([&] { return !adder.IsOpen(); }, 60)) << "the order of " << id << " was refused";
        Wait(10);
        ASSERT_NO_FATAL_FAILURE(CloseRoom(*screen));
    }

    // The turret's reload with the ammunition: its row on the ammunition screen decided, asked yes.
    void LoadTurret(const GAME_CRoomBase& turret, const char (&id)[5])
    {
        GAME_CUIRoomScreen* screen = OpenRoom(turret);
        ASSERT_NE(screen, nullptr);
        auto& bullet = dynamic_cast<GAME_CUIBullet&>(*screen);
        for (int step = 0; step < 6 && bullet.RowLabel(bullet.CursorRow())->Key() != std::string_view(id); ++step) Press(kActionCursorDown);
        ASSERT_EQ(bullet.RowLabel(bullet.CursorRow())->Key(), std::string_view(id)) << id << " does not fit the turret";
        KeepCanvasPicture(std::string("turret-") + id);
        Press(kActionDecide);
        ASSERT_NO_FATAL_FAILURE(AnswerDialogByKeys(0));
        ASSERT_NO_FATAL_FAILURE(ConfirmNotice());
        ASSERT_NO_FATAL_FAILURE(CloseRoom(bullet));
    }

    // A room from the build menu: the HUD's build button, the room's row, the build button, then
    // two clicks on the first cell of the grid (from the lowest row up) that the room fits.
    void Build(const char (&id)[5])
    {
        WaitForField();
        ClickIcon(*UI().Get<GAME_CUICommon>()->Icon(GAME_CUICommon::kBuild));
        GAME_CUIBuild& menu = *UI().Get<GAME_CUIBuild>();
        ASSERT_TRUE(WaitUntil([&] { return menu.State() == UIScreenState::kMain; }, 60)) << "no build menu";
        GAME_CUIListObject& list = *menu.List();
        const auto onRoom = [&] {
            const UIListObjectRowDesc* row = list.ShownRow(list.Top() + list.Cursor());
            return row != nullptr && row->argument == static_cast<std::intptr_t>(MakeTag(id));
        };
        for (std::uint32_t step = 0; step < list.ShownCount() && !onRoom(); ++step) Press(kActionCursorDown);
        ASSERT_TRUE(onRoom()) << id << " is not in the build menu";
        ASSERT_FALSE(menu.BuildButton()->IsDisabled()) << id << " cannot be built";
        KeepCanvasPicture(std::string("build-") + id);
        ClickIcon(*menu.BuildButton());
        GAME_CUIBuildSelectGrid& cursor = *UI().Get<GAME_CUIBuildSelectGrid>();
        ASSERT_TRUE(WaitUntil([&] { return cursor.State() == UIScreenState::kMain; }, 60)) << "no grid cursor";
        Wait(10);
        const std::int32_t kind = FindRoomIdIndex(MakeTag(id));
        const std::size_t rooms = Ship().rooms.size();
        for (std::int32_t row = Ship().grid.height - 1; row >= 0 && Ship().rooms.size() == rooms; --row) {
            for (std::int32_t column = 0; column < Ship().grid.width && Ship().rooms.size() == rooms; ++column) {
                if (!Ship().CanPlaceRoom(column, row, kind)) continue;
                ClickCell(column, row);
                ClickCell(column, row);
            }
        }
        ASSERT_EQ(Ship().rooms.size(), rooms + 1) << id << " found no place";
        ASSERT_TRUE(WaitUntil([&] { return !cursor.IsOpen(); }, 60));
    }

    // --- the hideouts

    // The hideout menu from the HUD's button, once its block has slid out, and a facility's card
    // chosen and entered; the facility's screen resting.
    void OpenFacility(int facility, int slot)
    {
        WaitForField();
        const GAME_CUICommon& hud = *UI().Get<GAME_CUICommon>();
        ASSERT_TRUE(WaitUntil([&] { return hud.HideoutBlock()->GetPosition()->x > 0.0f && !hud.Icon(GAME_CUICommon::kHideout)->IsDisabled(); }, 300))
            << "the hideout button did not come";
        ClickIcon(*hud.Icon(GAME_CUICommon::kHideout));
        const GAME_CUIAjitoMenu& menu = *UI().Get<GAME_CUIAjitoMenu>();
        ASSERT_TRUE(WaitUntil([&] { return menu.State() == UIScreenState::kMain; }, 60)) << "no hideout menu";
        ASSERT_TRUE(menu.Offers(facility)) << "facility " << facility;
        // A click chooses a card once the last one chosen has grown to fill the panel.
        for (int step = 0; step < 4 && menu.Selection() != facility; ++step) {
            ASSERT_TRUE(WaitUntil([&] { return !menu.IsEmphasizing(); }, 30));
            const vesk::math::Vec2 home = GAME_CUIAjitoMenu::HomeOf(facility);
            Click(home.x, home.y);
        }
        ASSERT_EQ(menu.Selection(), facility);
        ASSERT_TRUE(WaitUntil([&] { return !menu.IsEmphasizing(); }, 30));
        Press(kActionDecide);
        ASSERT_TRUE(WaitUntil([&] { return UI().IsOpen(slot) && UI().Get<GAME_CUIScreen>(slot)->State() == UIScreenState::kMain; }, 60))
            << "facility " << facility << " did not open";
        Wait(5);
    }

    // The facility closed onto the hideout menu, and the menu closed.
    void LeaveFacility(int slot)
    {
        Press(kActionCancel);
        const GAME_CUIAjitoMenu& menu = *UI().Get<GAME_CUIAjitoMenu>();
        ASSERT_TRUE(WaitUntil([&] { return !UI().IsOpen(slot) && menu.State() == UIScreenState::kMain; }, 90));
        Press(kActionCancel);
        ASSERT_TRUE(WaitUntil([&] { return !UI().IsOpen(kSlotAjitoMenu); }, 90));
    }

    // A quest on the hideout's board, its row walked to by the keys, decided and asked yes: taken
    // from the offers, or delivered once taken.
    void AnswerQuest(const char (&id)[5], GAME_CUIQuestBoard::Page question, int attempt = 0)
    {
        ASSERT_NO_FATAL_FAILURE(OpenFacility(GAME_CUIAjitoMenu::kQuest, kSlotQuestBoard));
        GAME_CUIQuestBoard& board = *UI().Get<GAME_CUIQuestBoard>();
        const std::u16string name = GetMessageTextExpanded(id);
        const auto onQuest = [&] { return board.Window().RowAt(board.List().cursor).label->Literal() == name; };
        for (int step = 0; step < board.OfferCount() && !onQuest(); ++step) Press(kActionCursorDown);
        ASSERT_TRUE(onQuest()) << id << " is not on the board";
        // Goods still on their way to the hold, or in a crew member's hands, are not yet at hand: the
        // player comes back a little later.
        if (question == GAME_CUIQuestBoard::kAskDelivery && board.DeliveryButton()->IsDisabled() && attempt < 10) {
            ASSERT_NO_FATAL_FAILURE(LeaveFacility(kSlotQuestBoard));
            Wait(300);
            AnswerQuest(id, question, attempt + 1);
            return;
        }
        KeepCanvasPicture(std::string("quest-") + id + (question == GAME_CUIQuestBoard::kAskDelivery ? "-delivery" : ""));
        Press(kActionDecide);
        ASSERT_TRUE(WaitUntil([&] { return board.CurrentPage() == question; }, 30)) << id << ": the board did not ask";
        ASSERT_NO_FATAL_FAILURE(AnswerDialogByKeys(0));
        ASSERT_NO_FATAL_FAILURE(ConfirmNotice());
        ASSERT_TRUE(WaitUntil([&] { return board.CurrentPage() == GAME_CUIQuestBoard::kList; }, 60));
        ASSERT_NO_FATAL_FAILURE(LeaveFacility(kSlotQuestBoard));
    }

    // Goods bought at the market: each good's row walked to, its quantity stepped by the right key
    // (ten at a time with the page key held), then one purchase of them all.
    void Buy(std::initializer_list<std::pair<const char*, int>> goods)
    {
        ASSERT_NO_FATAL_FAILURE(OpenFacility(GAME_CUIAjitoMenu::kMarket, kSlotShop));
        GAME_CUIShop& shop = *UI().Get<GAME_CUIShop>();
        std::string names;
        for (const auto& [id, count] : goods) {
            names += std::string("-") + id;
            const std::u16string name = GetMessageTextExpanded(id);
            const auto onGood = [&] { return shop.RowName(shop.SelectedRow())->Literal() == name; };
            for (std::size_t step = 0; step < shop.Trade().GoodsCount() && !onGood(); ++step) Press(kActionCursorDown);
            ASSERT_TRUE(onGood()) << id << " is not sold here";
            for (int tens = 0; tens < count / 10; ++tens) {
                HoldAction(kActionMenuFunctionA, 3);
                Wait(1);
                PressAction(kActionCursorRight);
                Wait(3);
            }
            for (int ones = 0; ones < count % 10; ++ones) Press(kActionCursorRight);
            ASSERT_EQ(shop.Trade().Quantity(static_cast<std::size_t>(shop.ScrollTop() + shop.SelectedRow())), count) << id;
        }
        Press(kActionDecide);
        ASSERT_TRUE(WaitUntil([&] { return shop.CurrentPage() == GAME_CUIShop::kBuyConfirm; }, 30)) << "the market refused" << names;
        KeepCanvasPicture("market" + names);
        ASSERT_NO_FATAL_FAILURE(AnswerDialogByKeys(0));
        ASSERT_TRUE(WaitUntil([&] { return shop.CurrentPage() == GAME_CUIShop::kBought; }, 30));
        ASSERT_NO_FATAL_FAILURE(ConfirmNotice());
        ASSERT_TRUE(WaitUntil([&] { return shop.CurrentPage() == GAME_CUIShop::kBuyList; }, 60));
        ASSERT_NO_FATAL_FAILURE(LeaveFacility(kSlotShop));
    }

    // A rumour of the pub, its row walked to, listened to for its price, read and put away.
    void BuyRumour(const char (&id)[5])
    {
        ASSERT_NO_FATAL_FAILURE(OpenFacility(GAME_CUIAjitoMenu::kPub, kSlotPub));
        GAME_CUIPub& pub = *UI().Get<GAME_CUIPub>();
        std::int32_t position = -1;
        GetStaticDatabase()->FindRumorDataIndexed(MakeTag(id), &position);
        const auto onRumour = [&] { return pub.ListedPosition(pub.List().top + pub.List().cursor) == static_cast<std::uint32_t>(position); };
        for (int step = 0; step < pub.List().count && !onRumour(); ++step) Press(kActionCursorDown);
        ASSERT_TRUE(onRumour()) << id << " is not told here";
        Press(kActionDecide);
        ASSERT_NO_FATAL_FAILURE(AnswerDialogByKeys(0));
        ASSERT_TRUE(WaitUntil([&] { return pub.CurrentStep() == GAME_CUIPub::kText; }, 60)) << id << " was not told";
        Wait(10);
        KeepCanvasPicture(std::string("rumour-") + id);
        Press(kActionCancel);
        ASSERT_TRUE(WaitUntil([&] { return pub.CurrentStep() == GAME_CUIPub::kList; }, 60));
        ASSERT_NO_FATAL_FAILURE(LeaveFacility(kSlotPub));
    }

    // Fuel bought at the gas station: the plus button pressed for each unit, then BUY, asked yes.
    void BuyFuel(int units)
    {
        ASSERT_NO_FATAL_FAILURE(OpenFacility(GAME_CUIAjitoMenu::kFuel, kSlotGasStation));
        GAME_CUIGasStation& station = *UI().Get<GAME_CUIGasStation>();
        for (int unit = 0; unit < units; ++unit) {
            const vesk::math::Vec2 plus = station.PlusButton()->WorldPosition();
            Click(plus.x, plus.y);
            Wait(4);
        }
        ASSERT_EQ(station.Amount(), units);
        KeepCanvasPicture("gas-station");
        ClickIcon(*station.BuyButton());
        ASSERT_TRUE(WaitUntil([&] { return station.CurrentPage() == GAME_CUIGasStation::kConfirming; }, 30)) << "the fuel was refused";
        ASSERT_NO_FATAL_FAILURE(AnswerDialogByKeys(0));
        ASSERT_NO_FATAL_FAILURE(ConfirmNotice());
        ASSERT_TRUE(WaitUntil([&] { return station.CurrentPage() == GAME_CUIGasStation::kChoosing; }, 60));
        ASSERT_NO_FATAL_FAILURE(LeaveFacility(kSlotGasStation));
    }

    // --- the roads

    // The arrow key that takes the map's cursor from the point to the hideout, as the player sees
    // the cursor go: to the neighbour least off the arrow's direction, when less than a right angle
    // off. Failing that, the arrow nearest the hideout's direction.
    static int ArrowToward(const HideoutData& from, std::uint32_t id)
    {
        const GAME_CStaticDatabase& database = *GetStaticDatabase();
        const HideoutData* target = database.FindHideoutData(id);
        constexpr std::pair<int, std::pair<float, float>> kArrows[] = {
            {kActionCursorRight, {1.0f, 0.0f}}, {kActionCursorLeft, {-1.0f, 0.0f}}, {kActionCursorDown, {0.0f, 1.0f}}, {kActionCursorUp, {0.0f, -1.0f}}};
        const auto angle = [&](const HideoutData& to, std::pair<float, float> direction) {
            const float dx = static_cast<float>(to.mapX - from.mapX);
            const float dy = static_cast<float>(to.mapY - from.mapY);
            const float length = std::sqrt(dx * dx + dy * dy);
            return length > 0.0f ? std::acos(std::clamp((dx * direction.first + dy * direction.second) / length, -1.0f, 1.0f)) : 10.0f;
        };
        int nearest = kActionCursorRight;
        float nearestAngle = 10.0f;
        for (const auto& [key, direction] : kArrows) {
            const HideoutData* best = nullptr;
            std::uint32_t bestId = kNoId;
            float bestAngle = std::acos(0.0f);
            for (std::uint32_t neighbour : from.neighbours) {
                const HideoutData* point = database.FindHideoutData(neighbour);
                if (point != nullptr && angle(*point, direction) < bestAngle) {
                    best = point;
                    bestId = neighbour;
                    bestAngle = angle(*point, direction);
                }
            }
            if (best != nullptr && bestId == id) return key;
            if (target != nullptr && angle(*target, direction) < nearestAngle) {
                nearest = key;
                nearestAngle = angle(*target, direction);
            }
        }
        return nearest;
    }

    // The bridge's map: Browse, the cursor walked over the points by the arrow keys, decide on the
    // hideout and the question answered yes.
    void SetOutFor(const char (&id)[5])
    {
        GAME_CUIRoomScreen* screen = OpenRoom(*RoomOfKind(kBridge));
        ASSERT_NE(screen, nullptr);
        auto& map = dynamic_cast<GAME_CUIMap&>(*screen);
        Press(kActionDecide);
        ASSERT_EQ(map.CurrentMode(), GAME_CUIMap::Mode::kBrowse);
        const GAME_CStaticDatabase& database = *GetStaticDatabase();
        const auto cursorId = [&] {
            std::uint32_t at = kNoId;
            database.GetHideoutDataAt(map.CursorPointIndex(), &at);
            return at;
        };
        for (int step = 0; step < 8 && cursorId() != MakeTag(id); ++step) {
            const HideoutData* cursor = database.GetHideoutDataAt(map.CursorPointIndex(), nullptr);
            ASSERT_NE(cursor, nullptr);
            HoldAction(ArrowToward(*cursor, MakeTag(id)), 1);
            Wait(12);
        }
        ASSERT_EQ(cursorId(), MakeTag(id)) << "the map's cursor did not reach " << id;
        KeepCanvasPicture(std::string("map-") + id);
        Press(kActionDecide);
        ASSERT_NO_FATAL_FAILURE(AnswerDialogByKeys(0));
        ASSERT_TRUE(WaitUntil([&] { return !map.IsOpen(); }, 60));
        ASSERT_NE(Route(), nullptr);
        ASSERT_EQ(Route()->GetDestination(), MakeTag(id));
    }

    // The road driven to the hideout at its end, its texts read and its questions answered.
    void DriveTo(const char (&id)[5])
    {
        ASSERT_TRUE(WaitUntil([&] { return StandsAt() == MakeTag(id) && Route()->GetPosition() >= Route()->GetLength(); }, kRoadFrames))
            << (wreck_.empty() ? "the ship did not reach " + std::string(id) : wreck_);
        KeepCanvasPicture(std::string("arrived-") + id);
    }

    // The last road driven until the ending opens at its end, its texts read.
    void DriveToTheEnding()
    {
        ASSERT_TRUE(WaitUntil([&] { return UI().IsOpen(kSlotEnding); }, kRoadFrames))
            << (wreck_.empty() ? "no ending at " + std::to_string(Route()->GetPosition()) + " of the last road" : wreck_);
        std::printf("the Last Oasis reached at frame %d, hull %lld of %d\n", played_, static_cast<long long>(Ship().GetRemainingHull()), Ship().hullMax);
        const GAME_CUIEnding& ending = *UI().Get<GAME_CUIEnding>();
        ASSERT_TRUE(WaitUntil([&] { return ending.GetStage() == GAME_CUIEnding::kRatWalks; }, kClosingFrames)) << "the ending stands still";
        KeepCanvasPicture("ending");
    }

    int played_ = 0;
    int frameOfLastKey_ = -100;
    bool decidePressed_ = false;
    std::vector<std::string> questionsAnswered_;
    std::string wreck_;
};

TEST_F(PlaythroughTest, ANewPlayerPreparesTheShipAndDrivesFromCheddarSpringsToTheStaffRoll)
{
    vesk::math::MarkRandomClockSeeded();
    vesk::math::SeedRandom(kSeed);
    ASSERT_NO_FATAL_FAILURE(StartNewGameToFirstRoad());
    GAME_CPlayerData& player = *GetPlayerData();

    // Cheddar Springs. The game at x3; the engine's shaft connected, which the opening left loose.
    ASSERT_NO_FATAL_FAILURE(WaitForField());
    ASSERT_TRUE(WaitUntil([&] { return StandsAt() == MakeTag("AD01"); }, 60));
    ClickIcon(*UI().Get<GAME_CUICommon>()->Icon(GAME_CUICommon::kSpeed3));
    ASSERT_NO_FATAL_FAILURE(ConnectEngine());
    ASSERT_GT(Ship().speed, 0.0f);
    // The build menu lists the armour plating and the cannon turret with what they take before any
    // of it is aboard.
    for (const std::uint32_t room : {MakeTag("ID24"), MakeTag("ID16")}) EXPECT_EQ(UI().Get<GAME_CUIBuild>()->CanBuildRoom(room), GAME_CUIBuild::kRowDisabled) << room;

    // Grain for the baker, bought and handed over at once; iron plates for the smith, made in the
    // workshop from scrap iron, with five more for armour plating.
    ASSERT_NO_FATAL_FAILURE(AnswerQuest("Q001", GAME_CUIQuestBoard::kAskAccept));
    ASSERT_NO_FATAL_FAILURE(AnswerQuest("Q002", GAME_CUIQuestBoard::kAskAccept));
    ASSERT_NO_FATAL_FAILURE(Buy({{"I020", 10}}));
    std::int32_t money = player.money;
    ASSERT_NO_FATAL_FAILURE(AnswerQuest("Q001", GAME_CUIQuestBoard::kAskDelivery));
    EXPECT_EQ(player.money, money + 300);
    ASSERT_NO_FATAL_FAILURE(Buy({{"I001", 25}}));
    ASSERT_NO_FATAL_FAILURE(LoadTurret(*RoomOfKind(kCatapult), "I096"));
    GAME_CRoomBase& workshop = *RoomOfKind(kWorkshop);
    for (int order = 0; order < 4; ++order) ASSERT_NO_FATAL_FAILURE(OrderTask(workshop, "TC01"));
    ASSERT_TRUE(WaitUntil([&] { return Aboard("I010") >= 4; }, 6000)) << "the workshop made " << Aboard("I010") << " iron plates";
    money = player.money;
    ASSERT_NO_FATAL_FAILURE(AnswerQuest("Q002", GAME_CUIQuestBoard::kAskDelivery));
    EXPECT_EQ(player.money, money + 500);
    for (int order = 0; order < 5; ++order) ASSERT_NO_FATAL_FAILURE(OrderTask(workshop, "TC01"));
    ASSERT_TRUE(WaitUntil([&] { return Aboard("I010") >= 5; }, 6000)) << "the workshop made " << Aboard("I010") << " iron plates";
    const std::int32_t hull = Ship().hullMax;
    ASSERT_NO_FATAL_FAILURE(Build("ID24"));
    ASSERT_TRUE(WaitUntil([&] { return Ship().hullMax > hull; }, 6000)) << "the armour plating was not built";

    // The road to Old Well, its toll paid; the rumour of Windmill Rock at its pub.
    ASSERT_NO_FATAL_FAILURE(SetOutFor("AD04"));
    ASSERT_NO_FATAL_FAILURE(DriveTo("AD04"));
    ASSERT_NO_FATAL_FAILURE(BuyRumour("R004"));

    // The windy road to Windmill Rock. Engine parts for the windmill and fuel cans for the stranded
    // cart, both from its market; the rumour of the Last Oasis; the tank topped up for the last road.
    ASSERT_NO_FATAL_FAILURE(SetOutFor("AD05"));
    ASSERT_NO_FATAL_FAILURE(DriveTo("AD05"));
    ASSERT_NO_FATAL_FAILURE(AnswerQuest("Q006", GAME_CUIQuestBoard::kAskAccept));
    ASSERT_NO_FATAL_FAILURE(AnswerQuest("Q005", GAME_CUIQuestBoard::kAskAccept));
    ASSERT_NO_FATAL_FAILURE(Buy({{"I012", 2}}));
    ASSERT_NO_FATAL_FAILURE(AnswerQuest("Q006", GAME_CUIQuestBoard::kAskDelivery));
    ASSERT_NO_FATAL_FAILURE(Buy({{"I013", 3}}));
    ASSERT_NO_FATAL_FAILURE(AnswerQuest("Q005", GAME_CUIQuestBoard::kAskDelivery));
    ASSERT_NO_FATAL_FAILURE(BuyRumour("R005"));
    // As the rumour says, from the market here: a second armour plating and the cannon turret. The
    // plates wait aboard the damaged ship while the rest is bought, since only scrap iron mends it.
    EXPECT_EQ(UI().Get<GAME_CUIBuild>()->CanBuildRoom(MakeTag("ID16")), GAME_CUIBuild::kRowDisabled);
    ASSERT_NO_FATAL_FAILURE(Buy({{"I010", 9}}));
    const std::int32_t fuel = Ship().fuel;
    ASSERT_NO_FATAL_FAILURE(BuyFuel(5));
    EXPECT_EQ(Ship().fuel, fuel + 5);
    // As the rumour warns: the catapult, which spent its cheese bombs on the way, and the cannon
    // loaded with as many of them as the money left buys at its market.
    ASSERT_NO_FATAL_FAILURE(Buy({{"I096", 15}}));
    ASSERT_NO_FATAL_FAILURE(LoadTurret(*RoomOfKind(kCatapult), "I096"));
    const std::int32_t plated = Ship().hullMax;
    ASSERT_NO_FATAL_FAILURE(Build("ID24"));
    // The cannon turret's plates are free again once the armour plating's carriers have taken its five.
    ASSERT_TRUE(WaitUntil([&] { return UI().Get<GAME_CUIBuild>()->CanBuildRoom(MakeTag("ID16")) == GAME_CUIBuild::kRowEnabled; }, 1200)) << "no plates left for the cannon turret";
    ASSERT_NO_FATAL_FAILURE(Build("ID16"));
    ASSERT_TRUE(WaitUntil([&] { return Ship().hullMax > plated && RoomOfKind(kCannon)->IsFinishedBuilding(); }, 6000)) << "the rooms were not built";
    ASSERT_NO_FATAL_FAILURE(LoadTurret(*RoomOfKind(kCannon), "I096"));
    // The hull the roads wore, mended as the game tells: scrap iron from the market, carried to the
    // damage by the idle crew; each piece mends four points on one cell, so a piece more for each.
    const std::int64_t worn = Ship().hullMax - Ship().GetRemainingHull();
    std::printf("Windmill Rock: hull %lld of %d, $%d\n", static_cast<long long>(Ship().GetRemainingHull()), Ship().hullMax, player.money);
    ASSERT_NO_FATAL_FAILURE(Buy({{"I001", static_cast<int>(worn / 4 + static_cast<std::int64_t>(Ship().damageMarkers.size()))}}));
    ASSERT_TRUE(WaitUntil([&] { return Ship().GetRemainingHull() >= Ship().hullMax; }, 12000)) << "mended to " << Ship().GetRemainingHull();

    // The Last Oasis stands on the map now, a road away.
    EXPECT_TRUE(working_slot::StoryFlag(static_cast<std::uint32_t>(GetStaticDatabase()->FindHideoutData(MakeTag("AD29"))->discoveryBit)));
    EXPECT_EQ(questionsAnswered_.front(), Narrow(GetMessageTextExpanded("ROUTE_TOLL_CHOICE")));

    // The last road, driven to the Last Oasis; the ending and the staff roll play out and the game
    // comes back to the title, the ending seen.
    ASSERT_NO_FATAL_FAILURE(SetOutFor("AD29"));
    ASSERT_NO_FATAL_FAILURE(DriveToTheEnding());
    ASSERT_TRUE(WaitUntil([&] { return UI().IsOpen(kSlotStaffRoll); }, kClosingFrames)) << "no staff roll after the ending";
    Wait(300);
    KeepCanvasPicture("staff-roll");
    ASSERT_TRUE(WaitUntil([&] { return !UI().IsOpen(kSlotStaffRoll) && UI().IsOpen(kSlotTitle); }, kClosingFrames)) << "the staff roll did not end on the title";
    EXPECT_TRUE(working_slot::EndingSeen());
    std::printf("the journey took %d frames after the opening; questions answered: %zu\n", played_, questionsAnswered_.size());
}

}  // namespace
