// The binding screens' one class: 30 rows of actions and what each is bound to, rebound by pressing a key or a pad button.
#include "game/ui/screens/menus/ui_binding_config.h"

#include "game/services/input/input_map.h"
#include "game/services/save/save_layout.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/widget_builders.h"
#include "game/ui/kit/widgets/ui_label_object.h"
#include "game/ui/kit/widgets/ui_null_object.h"

namespace {

// RowBindingText cuts the device's name for a bound value to at most 63 UTF-16 units, so a 70-unit
// name shows only its first 63.
constexpr std::size_t kNameLimit = 63;

// These adapters give the input map's calls the one shape the strategy's function pointers take:
// every value travels as int32, and the pad's unsigned button masks are cast to it and back.
std::int32_t PollKey() { return FindPressedKey(); }
std::int32_t PollPad() { return static_cast<std::int32_t>(FindPressedPadButton()); }
std::int32_t DefaultKey(int action) { return GetInputMap()->GetDefaultKeyBinding(action); }
std::int32_t DefaultPad(int action) { return static_cast<std::int32_t>(GetInputMap()->GetDefaultPadBinding(action)); }
std::u16string KeyName(std::int32_t value) { return GetKeyboardKeyName(value); }
std::u16string PadName(std::int32_t value) { return GetPadButtonName(static_cast<std::uint32_t>(value)); }
void SetKey(int action, std::int32_t value) { GetInputMap()->SetKeyBinding(action, value); }
void SetPad(int action, std::int32_t value) { GetInputMap()->SetPadBinding(action, static_cast<std::uint32_t>(value)); }

}  // namespace

// A function-local static is built on the first call and returned by reference;
// GAME_CUIBindingConfig keeps only a reference in strategy_, so the object has to outlive every
// screen that uses it, which a static does.
const UIBindingDeviceStrategy& KeyboardBindingStrategy()
{
    // The fields follow UIBindingDeviceStrategy's order: device, slot, title key, block offset in
    // the system record, then the poll, default, name and setter functions.
    static const UIBindingDeviceStrategy strategy{BindingDevice::kKeyboard, kSlotKeyboardConfig,
                                                  "ADD_TEXT_UI_OPTION_MOUSE_KEYCONFIG", save_layout::system::kKeyBindings,
                                                  &PollKey, &DefaultKey, &KeyName, &SetKey};
    return strategy;
}

const UIBindingDeviceStrategy& PadBindingStrategy()
{
    static const UIBindingDeviceStrategy strategy{BindingDevice::kPad, kSlotControllerConfig,
                                                  "ADD_TEXT_UI_OPTION_CONTROLLERCONFIG", save_layout::system::kPadBindings,
                                                  &PollPad, &DefaultPad, &PadName, &SetPad};
    return strategy;
}

// The strategy supplies the slot, title key and block offset, so the keyboard and pad screens
// share the same row count and the same hit-rectangle numbers.
GAME_CUIBindingConfig::GAME_CUIBindingConfig(const UIScreenContext& context, const UIBindingDeviceStrategy& strategy)
    : GAME_CUISettingsWindow(context, Layout{.slot = strategy.slot,
                                             .titleKey = strategy.titleKey,
                                             .rowCount = kBindingRowCount,
                                             .blockOffset = strategy.blockOffset,
                                             .hitLeft = 127.0f,
                                             .hitTop = 90.0f,
                                             .hitRight = 519.0f,
                                             .hitHeight = 17.0f,
                                             .keepsButtonOnOpen = true,
                                             .decidesFirst = true,
                                             .barScrollsSilently = true}),
      strategy_(strategy)
{
    // Both sprite ids keep their default of -1 until found here; RefreshRow switches each row
    // between them and kNoSprite.
    changedSprite_ = FindUISprite("ui_keyconfig_highlight_changed");
    frameSprite_ = FindUISprite("ui_keyconfig_frame_left");
    BuildWindow();
}

void GAME_CUIBindingConfig::BuildRowPictures(GAME_CUINullObject* list, int r, float y)
{
    // The changed mark stands one unit left of and above the row's y, and the key frame 18 units
    // in; both start white with no sprite chosen until RefreshRow.
    Row& row = rows_[static_cast<std::size_t>(r)];
    row.changedMark = MakeUIGroupUnder(list, -1.0f, y - 1.0f);
    row.keyFrame = MakeUIGroupUnder(list, 18.0f, y);
    row.changedMark->SetColor(kUIWhite);
    row.keyFrame->SetColor(kUIWhite);
    AddWidget(row.changedMark);
    AddWidget(row.keyFrame);
}

void GAME_CUIBindingConfig::BuildRowTexts(GAME_CUINullObject* list, int r, float y)
{
    Row& row = rows_[static_cast<std::size_t>(r)];
    // The binding text starts empty and RefreshRow fills it from the working copy; the action
    // label takes its text key from BindingRowKey.
    row.binding = MakeUILabel(list, "", 55.0f, y, 0.5f);
    row.action = MakeUILabel(list, BindingRowKey(r), 108.0f, y);
    AddWidget(row.binding);
    AddWidget(row.action);
}

void GAME_CUIBindingConfig::OnEnterState(UIScreenState state)
{
    // The changed marks are cleared only on opening, so every visit starts with none shown.
    if (state == kOpening) changed_.fill(false);
    GAME_CUISettingsWindow::OnEnterState(state);
}

// Only the refusal flag is reset; the rows read their values in RefreshRow.
void GAME_CUIBindingConfig::LoadWidgets() { refused_ = false; }

std::array<std::int32_t, kInputActionCount> GAME_CUIBindingConfig::Bindings() const
{
    // Bindings returns a fresh snapshot of the working copy on each call; changing the returned
    // array has no effect until WriteBindings stores it.
    std::array<std::int32_t, kInputActionCount> bindings{};
    Work().ReadBindings(bindings);
    return bindings;
}

std::u16string GAME_CUIBindingConfig::RowBindingText(int row) const
{
    const int action = BindingRowAction(row);
    // A row with no action, where BindingRowAction is negative, shows an empty binding.
    if (action < 0) return u"";
    std::u16string name = strategy_.name(Bindings()[static_cast<std::size_t>(action)]);
    if (name.size() > kNameLimit) name.resize(kNameLimit);
    return name;
}

void GAME_CUIBindingConfig::RefreshRow(int r, bool shown)
{
    const Row& row = rows_[static_cast<std::size_t>(r)];
    row.binding->SetVisible(shown);
    row.action->SetVisible(shown);
    // A hidden row gets kNoSprite for both pictures. A shown row gets the changed mark only if its
    // flag is set, and the key frame only if it binds an action.
    row.changedMark->SetSprite(shown && changed_[static_cast<std::size_t>(r)] ? changedSprite_ : kNoSprite);
    const bool binds = BindingRowAction(r) >= 0;
    row.keyFrame->SetSprite(shown && binds ? frameSprite_ : kNoSprite);
    // Text is rewritten only for shown rows.
    if (shown) row.binding->SetTextW(RowBindingText(r).c_str());
}

bool GAME_CUIBindingConfig::DecideRow(int row)
{
    const int action = BindingRowAction(row);
    // A row without an action returns false, plays nothing and stays on the browse page. Otherwise
    // the action is remembered for Capture before the own page opens.
    if (action < 0) return false;
    PlayUISE(kSeUIDecide);
    editedAction_ = action;
    GoPage(Page::kOwn);
    return true;
}

void GAME_CUIBindingConfig::EnterOwnPage()
{
    // Each capture starts with the hold counter at zero and no refusal, then prompts in a dialog
    // tied to this screen's slot.
    holdCounter_ = 0;
    refused_ = false;
    PromptInDialog(static_cast<std::uint32_t>(strategy_.slot), GetMessageTextExpanded("ADD_TEXT_UI_CONFIG_DIALOG_XINPUT_01"));
}

void GAME_CUIBindingConfig::UpdateOwnPage()
{
    // Closing the dialog, whether by Capture or otherwise, returns to browsing. While a refusal
    // notice is up, no key or button is captured.
    if (!IsDialogShown()) {
        GoPage(Page::kBrowse);
        return;
    }
    if (!refused_) Capture();
}

void GAME_CUIBindingConfig::Capture()
{
    const GAME_CInputMap* map = GetInputMap();
    // A release of START or SELECT (mask 0x1 | 0x2) is checked before polling, so tapping one ends
    // the capture with nothing changed.
    if (map->IsPadButtonInMode(GAME_CInputMap::kModeReleased, kCaptureControlButtons)) {
        CloseDialog();
        return;
    }
    std::int32_t value = strategy_.poll();
    bool fromDefaults = false;
    // The counter only counts while a control button is held. It passes kDefaultHoldFrames on the
    // 11th held frame, reaching 11, and the action's default then replaces the polled value.
    if (map->IsPadButtonInMode(GAME_CInputMap::kModeHeld, kCaptureControlButtons) && ++holdCounter_ > kDefaultHoldFrames) {
        value = strategy_.defaultOf(editedAction_);
        fromDefaults = true;
    }
    // An unusable polled value, such as one with nothing pressed, waits for a later frame. A
    // default is applied without this check.
    if (!IsUsableBinding(strategy_.device, value) && !fromDefaults) return;
    std::array<std::int32_t, kInputActionCount> bindings = Bindings();
    // ApplyBindingCapture edits the snapshot and the changed flags. On a refusal nothing is
    // written back, and refused_ stops capturing until the notice's dialog closes.
    if (ApplyBindingCapture(strategy_.device, bindings, editedAction_, value, changed_) == BindingCapture::kRefused) {
        refused_ = true;
        NoticeInDialog(static_cast<std::uint32_t>(strategy_.slot),
                       {.text = GetMessageTextExpanded("ADD_TEXT_UI_CONFIG_DIALOG_02")});
        return;
    }
    // Only an accepted capture is written to the working copy; closing the dialog makes the next
    // UpdateOwnPage return to browsing.
    Work().WriteBindings(bindings);
    CloseDialog();
}

void GAME_CUIBindingConfig::PutStoredInForce()
{
    const std::array<std::int32_t, kInputActionCount> bindings = Bindings();
    // Every action's stored value is pushed into the input map through the strategy's setter.
    for (int action = 0; action < kInputActionCount; ++action) strategy_.putInForce(action, bindings[static_cast<std::size_t>(action)]);
}

void GAME_CUIBindingConfig::ResetToDefaults()
{
    // The reset fills the working copy with every action's default. It leaves the input map and
    // the changed marks as they are.
    std::array<std::int32_t, kInputActionCount> bindings{};
    for (int action = 0; action < kInputActionCount; ++action) bindings[static_cast<std::size_t>(action)] = strategy_.defaultOf(action);
    Work().WriteBindings(bindings);
}

// Leaving always reopens the options screen.
void GAME_CUIBindingConfig::OpenNextScreen() { Context().ui.SetOpen(kSlotOption, true); }
