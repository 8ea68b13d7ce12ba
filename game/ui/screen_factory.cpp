// Makes the screen each slot of the screen manager holds.
#include "game/ui/screen_factory.h"

#include <array>
#include <type_traits>

#include "game/ui/kit/fade_in_out.h"
#include "game/ui/screens/arcade/game_center.h"
#include "game/ui/screens/crew/ui_actor_birth.h"
#include "game/ui/screens/crew/ui_actor_status.h"
#include "game/ui/screens/crew/ui_all_actor_info.h"
#include "game/ui/screens/crew/ui_room_actor_info.h"
#include "game/ui/screens/hideout/ui_ajito_menu.h"
#include "game/ui/screens/hideout/ui_ajito_root.h"
#include "game/ui/screens/hideout/ui_current_quest.h"
#include "game/ui/screens/hideout/ui_gas_station.h"
#include "game/ui/screens/hideout/ui_map.h"
#include "game/ui/screens/hideout/ui_pub.h"
#include "game/ui/screens/hideout/ui_quest_board.h"
#include "game/ui/screens/hideout/ui_shop.h"
#include "game/ui/screens/hideout/ui_talk_log.h"
#include "game/ui/screens/menus/ui_achieve_list.h"
#include "game/ui/screens/menus/ui_controller_config.h"
#include "game/ui/screens/menus/ui_instruction.h"
#include "game/ui/screens/menus/ui_item_dictionary.h"
#include "game/ui/screens/menus/ui_keyboard_config.h"
#include "game/ui/screens/menus/ui_option.h"
#include "game/ui/screens/menus/ui_pause.h"
#include "game/ui/screens/menus/ui_pause_upper.h"
#include "game/ui/screens/menus/ui_save_slot.h"
#include "game/ui/screens/menus/ui_sound_room.h"
#include "game/ui/screens/menus/ui_title.h"
#include "game/ui/screens/play/achieve_popup.h"
#include "game/ui/screens/play/message_log.h"
#include "game/ui/screens/play/resident_bar.h"
#include "game/ui/screens/play/ui_common.h"
#include "game/ui/screens/play/ui_ship_status.h"
#include "game/ui/screens/ship/ui_add_task.h"
#include "game/ui/screens/ship/ui_build.h"
#include "game/ui/screens/ship/ui_build_select_grid.h"
#include "game/ui/screens/ship/ui_bullet.h"
#include "game/ui/screens/ship/ui_dining_hall.h"
#include "game/ui/screens/ship/ui_engine_room.h"
#include "game/ui/screens/ship/ui_hospital.h"
#include "game/ui/screens/ship/ui_inventory.h"
#include "game/ui/screens/ship/ui_inventory_trash.h"
#include "game/ui/screens/ship/ui_item_create.h"
#include "game/ui/screens/ship/ui_mind_control.h"
#include "game/ui/screens/ship/ui_room_building.h"
#include "game/ui/screens/ship/ui_task_cancel.h"
#include "game/ui/screens/story/ui_ending.h"
#include "game/ui/screens/story/ui_event.h"
#include "game/ui/screens/story/ui_game_over.h"
#include "game/ui/screens/story/ui_ship_change.h"
#include "game/ui/screens/story/ui_staff_roll.h"

namespace {

// A screen that reaches the running game is handed the context; the others are made without it.
template <typename Screen>
GAME_CUIBase* MakeOne(const UIScreenContext& context)
{
    // The if constexpr chooses at compile time, so a screen class without a context constructor is
    // never asked for one.
    if constexpr (std::is_constructible_v<Screen, const UIScreenContext&>) {
        return new Screen(context);
    } else {
        return new Screen;
    }
}

// The screen classes, each of which names its own slot.
template <typename... Screens>
struct UIScreenTable {
    // Each class's kSlot, in list order, for the compile-time check below.
    static constexpr std::array<int, sizeof...(Screens)> kSlots{Screens::kSlot...};

    static GAME_CUIBase* Make(int slot, const UIScreenContext& context)
    {
        GAME_CUIBase* made = nullptr;
        // The fold over || stops at the first class whose kSlot equals slot, and the assignment
        // inside it sets made. When no class has that slot, such as 0 or kUISlotCount and above,
        // nothing is made and null is returned. The static_assert below keeps slots unique, so at
        // most one class matches.
        static_cast<void>(((slot == Screens::kSlot && (made = MakeOne<Screens>(context)) != nullptr) || ...));
        return made;
    }
};

using ScreenTable = UIScreenTable<
    GAME_CUIShipStatus,
    GAME_CUIResident,
    GAME_CUICommon,
    GAME_CUIBuild,
    GAME_CUIBuildSelectGrid,
    GAME_CUIAjitoRoot,
    GAME_CUIAjitoMenu,
    GAME_CUIPub,
    GAME_CUIQuestBoard,
    GAME_CUIShop,
    GAME_CUIGasStation,
    GAME_CUIRoomBuilding,
    GAME_CUIActorStatus,
    GAME_CUIDiningHall,
    GAME_CUIBullet,
    GAME_CUIHospital,
    GAME_CUIItemCreate,
    GAME_CUIEngineRoom,
    GAME_CUIInventory,
    GAME_CUIMindControl,
    GAME_CUIMap,
    GAME_CUIAddTask,
    GAME_CUITaskCancel,
    GAME_CUIShipChange,
    GAME_CUIEvent,
    GAME_CUIPauseUpper,
    GAME_CUICurrentQuest,
    GAME_CUIRoomActorInfo,
    GAME_CUIAllActorInfo,
    GAME_CUIGameCenter,
    GAME_CUIItemDictionary,
    GAME_CUIInventoryTrash,
    GAME_CUIPause,
    GAME_CUIMessageLog,
    GAME_CUITalkLog,
    GAME_CUIGameOver,
    GAME_CUITitle,
    GAME_CUIOption,
    GAME_CUIControllerConfig,
    GAME_CUIKeyboardConfig,
    GAME_CUIInstruction,
    GAME_CUIActorBirth,
    GAME_CUIAchieveList,
    GAME_CUISoundRoom,
    GAME_CUISaveSlot,
    GAME_CUIEnding,
    GAME_CUIStaffRoll,
    GAME_CUIFadeInOut,
    GAME_CUIAchievePopup>;

// Slots 1 to 49 each have exactly one class: a class that forgets its slot and takes its base's
// shows up here as a slot held twice.
constexpr bool HoldsEverySlotOnce()
{
    // Indexed by the slot itself, so slot 0 has an entry but is rejected by the range test.
    std::array<bool, kUISlotCount> held{};
    for (const int slot : ScreenTable::kSlots) {
        // A slot out of range or held twice makes the function false and so fails the build
        // through the static_assert.
        if (slot < 1 || slot >= kUISlotCount || held[static_cast<std::size_t>(slot)]) return false;
        held[static_cast<std::size_t>(slot)] = true;
    }
    // With no duplicates and every slot from 1 to kUISlotCount - 1, a count of kUISlotCount - 1
    // classes means every slot is filled.
    return ScreenTable::kSlots.size() == kUISlotCount - 1;
}
static_assert(HoldsEverySlotOnce());

}  // namespace

// The caller receives the screen made with new, or null for a slot no class names.
GAME_CUIBase* MakeScreen(int slot, const UIScreenContext& context) { return ScreenTable::Make(slot, context); }
