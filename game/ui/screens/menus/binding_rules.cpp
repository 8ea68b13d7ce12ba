// The 30 rows of the binding screens and the rules by which a captured key or pad button becomes a binding.
#include "game/ui/screens/menus/binding_rules.h"

#include "game/services/input/action_conflicts.h"

namespace {

// The order is the row order: entries 6 and 14 are the group headings, and every other entry names
// the action that BindingRowAction maps it to.
constexpr const char* kRowKeys[kBindingRowCount] = {
    "ADD_TEXT_UI_CONFIG_DECIDE",
    "ADD_TEXT_UI_CONFIG_CANCEL",
    "ADD_TEXT_UI_CONFIG_CURSOR_UP",
    "ADD_TEXT_UI_CONFIG_CURSOR_DOWN",
    "ADD_TEXT_UI_CONFIG_CURSOR_LEFT",
    "ADD_TEXT_UI_CONFIG_CURSOR_RIGHT",
    "ADD_TEXT_UI_CONFIG_TITLE_MENU",
    "ADD_TEXT_UI_CONFIG_MENU_FUNCTION_A",
    "ADD_TEXT_UI_CONFIG_MENU_FUNCTION_B",
    "ADD_TEXT_UI_CONFIG_MENU_TAB_LEFT",
    "ADD_TEXT_UI_CONFIG_MENU_TAB_RIGHT",
    "ADD_TEXT_UI_CONFIG_MENU_TAB_CHANGE",
    "ADD_TEXT_UI_CONFIG_MENU_PAGE_LEFT",
    "ADD_TEXT_UI_CONFIG_MENU_PAGE_RIGHT",
    "ADD_TEXT_UI_CONFIG_TITLE_GAMEPLAY",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_MENU",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_OUTER",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_ZOOMIN",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_ZOOMOUT",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SC_BUILD",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SC_KYOTEN",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SC_QUEST",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SC_PIMMET_LIST",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SC_ITEM_LIST",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SC_LOG",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SPEED_UP",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SPEED_DOWN",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SPEED_NEXT",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SC_PIMMET_SELECT",
    "ADD_TEXT_UI_CONFIG_GAMEPLAY_SC_ITEM_SELECT",
};

}  // namespace

// A row outside 0 to 29 gets an empty key rather than an out-of-range read.
const char* BindingRowKey(int row) { return row >= 0 && row < kBindingRowCount ? kRowKeys[row] : ""; }

int BindingRowAction(int row)
{
    if (row < 0 || row >= kBindingRowCount || row == kBindingHeaderRows[0] || row == kBindingHeaderRows[1]) return -1;
    // Rows before the first heading map directly; later ones skip one or two headings: row 5 gives
    // action 5, row 7 gives 6, row 15 gives 13, row 29 gives 27.
    if (row < kBindingHeaderRows[0]) return row;
    return row < kBindingHeaderRows[1] ? row - 1 : row - 2;
}

int BindingActionRow(int action)
{
    if (action < 0 || action >= kInputActionCount) return -1;
    if (action <= kLastBasicAction) return action;
    // The inverse mapping: actions after kLastBasicAction move down one row past the first
    // heading, and actions after kLastMenuAction move down two.
    return action <= kLastMenuAction ? action + 1 : action + 2;
}

std::int32_t UnboundValue(BindingDevice device) { return device == BindingDevice::kKeyboard ? kNoKey : 0; }

bool IsUsableBinding(BindingDevice device, std::int32_t value)
{
    // A keyboard value must be positive, so kNoKey and Escape's value never count; for a pad, any
    // non-zero mask is usable.
    return device == BindingDevice::kKeyboard ? value > 0 : value != 0;
}

BindingCapture ApplyBindingCapture(BindingDevice device, std::span<std::int32_t, kInputActionCount> bindings,
                                   int action, std::int32_t value, std::array<bool, kBindingRowCount>& changedRows)
{
    changedRows.fill(false);
    if (action < 0 || action >= kInputActionCount) return BindingCapture::kRefused;
    // An unbound keyboard action holds a negative value, and an unbound pad action holds 0,
    // matching UnboundValue.
    const bool unbound = device == BindingDevice::kKeyboard ? bindings[static_cast<std::size_t>(action)] < 0
                                                            : bindings[static_cast<std::size_t>(action)] == 0;
    // The swap below would hand the unbound value to DECIDE or CANCEL, so this case is refused
    // before anything is written.
    if (unbound && (value == bindings[kActionDecide] || value == bindings[kActionCancel])) return BindingCapture::kRefused;
    const std::int32_t previous = bindings[static_cast<std::size_t>(action)];
    // An unusable value, such as clearing a binding, skips the swap and is simply written to the
    // action.
    if (IsUsableBinding(device, value)) {
        for (int other = 0; other < kInputActionCount; ++other) {
            // Only conflicting actions swap, so actions that never conflict may share a value: if
            // action 3 holds 40 and a conflicting action 2 holds 38, capturing 38 for action 3
            // gives action 2 the value 40.
            if (bindings[static_cast<std::size_t>(other)] != value || !InputActionsConflict(other, action)) continue;
            bindings[static_cast<std::size_t>(other)] = previous;
            // Marks go through BindingActionRow, so heading rows are never marked changed.
            changedRows[static_cast<std::size_t>(BindingActionRow(other))] = true;
        }
    }
    bindings[static_cast<std::size_t>(action)] = value;
    changedRows[static_cast<std::size_t>(BindingActionRow(action))] = true;
    return BindingCapture::kApplied;
}
