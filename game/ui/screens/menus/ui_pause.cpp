// The pause menu (slot 33): eight rows over the stopped game, the quit dialog and the return to the title.
#include "game/ui/screens/menus/ui_pause.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framework/math/scalar.h"
#include "framework/process/quitting.h"
#include "game/model/session/play_session.h"
#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_manager.h"
#include "game/services/save/working_slot.h"
#include "game/services/sound/sound_player.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/selection_dialog.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/kit/widget_builders.h"
#include "game/ui/kit/widgets/ui_icon_object.h"
#include "game/ui/kit/widgets/ui_label_object.h"
#include "game/ui/kit/widgets/ui_null_object.h"
#include "game/ui/screens/play/message_log.h"
#include "game/ui/screens/play/ui_ship_status.h"

namespace {

// Menu rows sit 38 apart from y 49 and are 34 tall, leaving a 4-pixel gap between them.
constexpr float kRowWidth = 242.0f;
constexpr float kRowHeight = 34.0f;
constexpr float kFirstRowY = 49.0f;
constexpr float kRowStep = 38.0f;
// The pressed-frame count given to every menu and dialog button.
constexpr std::int32_t kButtonDelay = 5;
// The screen each row opens above the menu; the return and quit rows open none.
constexpr std::array<int, GAME_CUIPause::kRowCount> kRowSlots{kSlotSoundRoom, -1, kSlotMessageLog, kSlotTalkLog,
                                                             kSlotSaveSlots, kSlotAchieveList, kSlotOption, -1};
// The pulse runs from 0 to 89. Draw takes the sine of twice that many degrees, 0 to 178, which is
// never negative: alpha goes from 128 at pulse 0 to 255 at pulse 45 and back down. The quit cursor
// shifts one pixel every 8 frames of it.
constexpr int kPulsePeriod = 90;
// Alpha of the black band behind the rows.
constexpr std::uint32_t kBandAlpha = 0x98;
// Alpha of the black cover drawn while another screen stands over the menu.
constexpr std::uint32_t kDimAlpha = 200;
constexpr std::uint32_t kVisible = 0xFFFFFFFFu;

// The entry pictures of rows 1 to 7 in Japanese, English and Korean.
constexpr const char* kRowSprites[GAME_CUIPause::kRowCount][3] = {
    {"ui_sound_button", "ui_sound_button", "ui_sound_button"},
    {"ui_pause_return_to_game", "ui_pause_return_to_game_eng", "ui_pause_return_to_game_kr"},
    {"ui_pause_message_log", "ui_pause_message_log_eng", "ui_pause_message_log_kr"},
    {"ui_pause_rumor_log", "ui_pause_rumor_log_eng", "ui_pause_rumor_log_kr"},
    {"ui_pause_save", "ui_pause_save_eng", "ui_pause_save_kr"},
    {"ui_pause_achievement", "ui_pause_achievement_eng", "ui_pause_achievement_kr"},
    {"ui_pause_option", "ui_pause_option_eng", "ui_pause_option_kr"},
    {"ui_pause_quit_the_game", "ui_pause_quite_the_game_eng", "ui_pause_quite_the_game_kr"},
};
// Button i shows entry i and passes i to RunQuitChoice, so this order must match the quit choice
// constants.
constexpr const char* kQuitKeys[3] = {"PAUSEUI_TEXT_RETURN_TO_TITLE", "PAUSEUI_TEXT_RETURN_TO_DESKTOP",
                                      "PAUSEUI_TEXT_CONTINUE"};
// Screens that keep the game stopped when the pause menu closes beneath them.
constexpr int kMenusHoldingTheGame[] = {kSlotMessageLog, kSlotTalkLog, kSlotAjitoMenu, kSlotPub, kSlotQuestBoard, kSlotShop, kSlotGasStation,
                                        kSlotBuild, kSlotCurrentQuest, kSlotItemDictionary, kSlotDiningHall, kSlotBullet, kSlotHospital,
                                        kSlotItemCreate, kSlotEngineRoom, kSlotInventory, kSlotMindControl, kSlotMap, kSlotAchieveList,
                                        kSlotOption};
// Screens opened over the pause menu, which it dims.
constexpr int kScreensOverThePause[] = {kSlotMessageLog, kSlotTalkLog, kSlotSaveSlots, kSlotAchieveList, kSlotOption,
                                        kSlotControllerConfig, kSlotKeyboardConfig, kSlotSoundRoom, kSlotInstruction};

void DrawFullCover(std::uint32_t alpha)
{
    // Black over the whole canvas, with the alpha clamped to 255 and placed in the top byte.
    DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}, std::min<std::uint32_t>(alpha, 255) << 24);
}

// The black of the fade to the title, `frames` into it.
void DrawFadeCover(std::int32_t frames)
{
    // Halfway through the fade the alpha is about 127; it stays at 255 from kFadeFrames on.
    const float amount = std::clamp(static_cast<float>(frames) / GAME_CUIPause::kFadeFrames, 0.0f, 1.0f);
    DrawFullCover(static_cast<std::uint32_t>(amount * 255.0f));
}

// A picture centred on its parent.
GAME_CUINullObject* MakeOverlay(GAME_CUIObjectBase* parent, const char* sprite)
{
    GAME_CUINullObject* overlay = MakeUIPictureUnder(parent, sprite, 0.0f, 0.0f);
    constexpr vesk::math::Vec2 kCentre{0.5f, 0.5f};
    overlay->SetPivot(&kCentre);
    return overlay;
}

}  // namespace

// Input never passes below this screen, and it holds the game while open.
GAME_CUIPause::GAME_CUIPause(const UIScreenContext& context)
    : GAME_CUIScreen({.input = UIInputRule::kNeverPasses, .mover = {.kind = UIMover::Kind::kImmediate}, .holdsGame = true,
                      .menuStick = true, .dialog = UIDialogOnClose::kClose},
                     &context)
{
    bigTextSprite_ = FindUISprite("ui_bigtext_pause");
    // One speech balloon per language column, chosen in Draw by UILanguageVariant.
    balloonSprites_ = {FindUISprite("mesballoon_15"), FindUISprite("mesballoon_15_eng"), FindUISprite("mesballoon_15_kr")};
    ratSprite_ = FindUISprite("dot_rat3_2");
    BuildMenu();
    BuildQuitDialog();
}

// The dialog's widgets live apart from the menu's list, so they are deleted here.
GAME_CUIPause::~GAME_CUIPause() { DeleteWidgets(dialogWidgets_); }

// Null when the world has no route manager, and SavingBarred treats that as barred.
const GAME_CRouteManager* GAME_CUIPause::CurrentRoute() const { return Context().world.travel->routeManager.get(); }

// No route, the new game's opening route, or a road's event under way: the game cannot be saved.
// A save keeps no event half run, so a warning up on the road would be gone from its load while
// the danger it announces stayed.
bool GAME_CUIPause::SavingBarred() const
{
    const GAME_CRouteManager* route = CurrentRoute();
    return route == nullptr || route->IsStartRoute() || route->IsRouteEventRunning();
}

// The sound room row is a small fixed button near the top. Every other row slides in from beyond
// the right edge to the canvas centre, and each row's release runs RunRow.
void GAME_CUIPause::BuildMenu()
{
    for (int row = 0; row < kRowCount; ++row) {
        UIIconObjectDesc desc;
        InitUIIconObjectDesc(&desc);
        if (row == kRowSoundRoom) {
            desc.hiddenX = desc.shownX = 199.0f;
            desc.hiddenY = desc.shownY = 27.0f;
            SetUIIconObjectDescSize(&desc, 42.0f, 34.0f);
        } else {
            desc.hiddenX = kCanvasWidth + kRowWidth;
            desc.shownX = kCanvasWidth * 0.5f;
            desc.hiddenY = desc.shownY = kFirstRowY + kRowStep * static_cast<float>(row);
            SetUIIconObjectDescSize(&desc, kRowWidth, kRowHeight);
            desc.pivotX = 0.5f;
            desc.pivotY = 0.5f;
            desc.appearTween = 1;
            desc.disappearTween = 1;
        }
        desc.pressedScaleX = 0.95f;
        desc.pressedScaleY = 0.95f;
        desc.normalSprite = FindUISprite(kRowSprites[row][0]);
        desc.soundEffect = kSeUIDecide;
        desc.releaseCallback = [this, row](GAME_CUIIconObject*) { RunRow(row); };
        desc.pressedFrames = kButtonDelay;
        MenuRow& entry = rows_[static_cast<std::size_t>(row)];
        entry.button = new GAME_CUIIconObject(&desc);
        if (row == kRowSoundRoom) {
            entry.highlight = MakeUIPictureUnder(entry.button, "ui_manual_button_touch", 0.0f, 0.0f);
        } else {
            entry.frame = MakeOverlay(entry.button, "ui_pause_enterbutton");
            entry.highlight = MakeOverlay(entry.button, "ui_pause_enterbutton_touch");
            AddWidget(entry.frame);
        }
        AddWidget(entry.highlight);
        AddWidget(entry.button);
        AddMovedRoot(entry.button);
    }
}

// Three buttons stacked 30 apart from y 167, with a cursor anchor to their left. UpdateQuitDialog
// moves the cursor 30 per choice to line up with them.
void GAME_CUIPause::BuildQuitDialog()
{
    dialogRoot_ = MakeUIGroupNode(0.0f, 0.0f);
    dialogWidgets_.push_back(dialogRoot_);
    dialogWidgets_.push_back(
        MakeUIPictureUnder(dialogRoot_, "ui_dialogbase", GAME_CUIInDisplaySelectionObject::kBoxX, GAME_CUIInDisplaySelectionObject::kBoxY));
    dialogWidgets_.push_back(MakeUILabel(dialogRoot_, "PAUSEUI_RETURN_TITLE_YESNO", kCanvasWidth * 0.5f, 106.0f, 0.5f));
    for (int i = 0; i < 3; ++i) {
        UIButtonSpec spec{.sprite = "ui_enterbutton",
                          .pressedSprite = "ui_enterbutton_touch",
                          .sound = kSeUIDecide,
                          .pressedFrames = kButtonDelay,
                          .pressedScale = 0.95f,
                          .release = [this, i](GAME_CUIIconObject*) { RunQuitChoice(i); }};
        PlaceUIButtonTopLeft(spec, 242.0f, 167.0f + 30.0f * static_cast<float>(i));
        GAME_CUIIconObject* button = MakeUIButton(dialogRoot_, spec);
        dialogWidgets_.push_back(button);
        quitButtons_[static_cast<std::size_t>(i)] = button;
        dialogWidgets_.push_back(MakeUILabel(button, kQuitKeys[i], 0.0f, 0.0f, 0.5f, 0.5f));
    }
    dialogCursorAnchor_ = MakeUIGroupUnder(dialogRoot_, 224.0f, 173.0f);
    dialogWidgets_.push_back(dialogCursorAnchor_);
    dialogCursorWidget_ = MakeUIPictureUnder(dialogCursorAnchor_, "ui_cursor_common_r90", 0.0f, 0.0f);
    dialogWidgets_.push_back(dialogCursorWidget_);
}

bool GAME_CUIPause::GameCleared() const
{
    return working_slot::EndingSeen();
}

void GAME_CUIPause::SetLanguageSprites()
{
    // Sets only the normal sprite of each row in the current language's column; -1 is passed for
    // the other sprite argument.
    const int column = UILanguageVariant();
    for (int row = 0; row < kRowCount; ++row) {
        const std::int32_t sprite = FindUISprite(kRowSprites[row][column]);
        rows_[static_cast<std::size_t>(row)].button->SetSprites(sprite, -1);
    }
}

void GAME_CUIPause::RefreshMenu()
{
    // The save row is disabled and greyed while saving is barred, and its frame is greyed to
    // match.
    const bool barred = SavingBarred();
    MenuRow& save = rows_[kRowSave];
    save.button->SetDisabled(barred);
    save.button->SetColor(barred ? kUIGrey : kUIWhite);
    save.frame->SetColor(barred ? kUIGrey : kUIWhite);
    MenuRow& sound = rows_[kRowSoundRoom];
    const bool cleared = GameCleared();
    // The sound room row shows only after the ending has been seen; otherwise its highlight is
    // hidden too.
    sound.button->SetVisible(cleared);
    sound.button->SetColor(cleared ? kVisible : kUIHidden);
    if (!cleared) sound.highlight->SetColor(kUIHidden);
    UpdateHighlight();
    // Resetting the counter keeps PreDraw from drawing a fade cover over the menu.
    fadeCounter_ = 0;
}

void GAME_CUIPause::UpdateHighlight()
{
    // A button decided by the pointer pulls the cursor to its row before the highlight is drawn,
    // so only one row is ever lit.
    for (int row = 0; row < kRowCount; ++row) {
        if (rows_[static_cast<std::size_t>(row)].button->IsDecided()) {
            cursor_ = row;
            break;
        }
    }
    for (int row = 0; row < kRowCount; ++row) {
        rows_[static_cast<std::size_t>(row)].highlight->SetColor(row == cursor_ ? kVisible : kUIHidden);
    }
}

void GAME_CUIPause::BeginFrame(bool input)
{
    // Without input, an open menu closes itself once a road event runs with the event screen up.
    if (State() != kClosed && State() != kClosing && !input) {
        const GAME_CRouteManager* route = CurrentRoute();
        if (route != nullptr && route->IsRouteEventRunning() && Context().ui.IsOpen(kSlotEvent)) SetOpen(false);
    }
    pulse_ = (pulse_ + 1) % kPulsePeriod;
    UpdateHighlight();
}

bool GAME_CUIPause::KeepsHoldOnClose() const
{
    return Context().ui.IsAnyOpen(kMenusHoldingTheGame);
}

void GAME_CUIPause::OnEnterState(UIScreenState state)
{
    if (state == kOpening) {
        SetLanguageSprites();
        pulse_ = 0;
        // Opening shows every row from return-to-game on; the sound room row's visibility is left
        // to RefreshMenu.
        for (int row = kRowReturnToGame; row < kRowCount; ++row) rows_[static_cast<std::size_t>(row)].button->SetVisible(true);
        // The return-to-game and title choices set this, so the next opening starts on
        // return-to-game. Coming back from a sub-screen keeps the row that opened it.
        if (resetCursor_) {
            resetCursor_ = false;
            cursor_ = kRowReturnToGame;
        }
        pages_.Reset(kMenu);
        RefreshMenu();
        showText_ = false;
        savingText_ = false;
    } else if (state == kClosing) {
        for (const MenuRow& row : rows_) row.button->SetVisible(false);
    }
}

bool GAME_CUIPause::UpdateTrees(bool input)
{
    for (const MenuRow& row : rows_) {
        // Each button gets the input the one before left, and the remainder is passed back.
        input = row.button->UpdateTree(input);
    }
    return input;
}

void GAME_CUIPause::UpdateMain(bool input)
{
    // Runs EnterSubState for a page that has just been entered, before the page is updated.
    pages_.Advance([this](SubState page) { EnterSubState(page); });
    // While a row is pressed or moving, no row takes input and the keys rest.
    const bool menuInput = UpdateTrees(!AnyWidgetBusyOrDecided() && pages_.Is(kMenu) && input);
    switch (pages_.Current()) {
    case kMenu:
        if (menuInput) UpdateMenuKeys();
        break;
    case kQuitDialog: UpdateQuitDialog(input); break;
    case kFadingOut:
        // The counter climbs by one a frame, and the page moves to the return once it reaches
        // kFadeFrames.
        if (++fadeCounter_ > kFadeFrames - 1) pages_.Go(kReturningToTitle);
        break;
    case kReturningToTitle: ReturnToTitle(); break;
    }
}

void GAME_CUIPause::EnterSubState(SubState subState)
{
    GAME_CUIManager& ui = Context().ui;
    switch (subState) {
    case kMenu: RefreshMenu(); break;
    case kQuitDialog: {
        // The dialog always opens with continue selected.
        quitChoices_.cursor = kChoiceContinue;
        const vesk::math::Vec2 position{0.0f, 60.0f};
        dialogCursorWidget_->SetPosition(&position);
        for (GAME_CUIIconObject* button : quitButtons_) button->SetVisible(true);
        break;
    }
    case kFadingOut:
        fadeCounter_ = 0;
        Context().Sound().StopBGM(kFadeFrames);
        // Closes slots 4 through 32, 29 in all, and stops the music over the same number of frames
        // as the fade.
        for (int slot = 4; slot <= 32; ++slot) ui.SetOpen(slot, false);
        break;
    case kReturningToTitle:
        // A re-read is owed when the save manager is busy or refuses the request. ReturnToTitle
        // retries it once the manager is idle.
        rereadOwed_ = !GetSaveManager()->IsIdle() || !GetSaveManager()->RequestReread();
        ui.SetOpen(kSlotPauseUpper, false);
        break;
    }
}

void GAME_CUIPause::UpdateMenuKeys()
{
    if (IsUIActionTriggered(kActionDecide)) {
        // Keys press the button rather than calling RunRow directly, so they go through the same
        // pressed delay and release callback as the pointer.
        rows_[static_cast<std::size_t>(cursor_)].button->Press();
    } else if (IsUIActionTriggered(kActionCancel)) {
        rows_[kRowReturnToGame].button->Press();
    } else {
        // The sound room's row, the first, counts only once the game has been cleared; the rows go round.
        const int first = GameCleared() ? kRowSoundRoom : kRowReturnToGame;
        // The list counts from the first row shown. Before the game is cleared, first is 1 and the
        // count is 7, so cursor 1 maps to 0; stepping up wraps to 6, which is the quit row.
        UIListView menu{.count = kRowCount - first, .visible = kRowCount - first, .cursor = cursor_ - first, .wrap = UIListWrap::kRing};
        if (menu.StepByKeys() != 0) cursor_ = menu.cursor + first;
    }
}

void GAME_CUIPause::UpdateQuitDialog(bool input)
{
    dialogRoot_->UpdateTree(input);
    // The cursor bobs between x 0 and 1 every 8 pulse frames and sits 30 lower for each choice.
    const vesk::math::Vec2 position{static_cast<float>((pulse_ / 8) % 2), 30.0f * static_cast<float>(quitChoices_.cursor)};
    dialogCursorWidget_->SetPosition(&position);
    if (IsUIActionTriggered(kActionDecide)) {
        quitButtons_[static_cast<std::size_t>(quitChoices_.cursor)]->Press();
    } else {
        quitChoices_.StepByKeys();
    }
}

void GAME_CUIPause::ReturnToTitle()
{
    // Held at full so the screen stays black on each frame this waits for the save manager.
    fadeCounter_ = kFadeFrames;
    GAME_CSaveManager* saves = GetSaveManager();
    if (!saves->IsIdle()) return;
    if (rereadOwed_) {
        // What the machine last did was that save, not the read: its result says nothing of the file.
        rereadOwed_ = false;
        if (saves->RequestReread()) return;
    }
    // A broken result shows the saving text and starts the rewrite; any other result shows the
    // loading text.
    savingText_ = saves->lastResult == GAME_CSaveManager::kBroken;
    showText_ = true;
    // A file the re-read found broken is set aside and written anew from the records in memory.
    if (savingText_) saves->RequestBackupAndRewrite();
    // Rebuilds the play session from the working slot and system record before opening the title
    // and closing the play screens.
    SetupPlaySession(GetWorkingSlot(), GetWorkingSystemRecord());
    GAME_CUIManager& ui = Context().ui;
    ui.MessageLog()->Clear();
    ui.SetOpen(kSlotTitle, true);
    ui.SetOpen(kSlotShipStatus, false);
    ui.SetOpen(kSlotCommon, false);
    ui.ClearInfoBarMessages();
    if (auto* status = ui.Get<GAME_CUIShipStatus>()) status->ClearNotice();
    SetOpen(false);
}

void GAME_CUIPause::RunRow(int row)
{
    if (row < 0 || row >= kRowCount) return;
    // Refuses the save row while saving is barred, however it was pressed.
    if (row == kRowSave && SavingBarred()) return;
    // The cursor follows the row that ran, so reopening after a sub-screen lands on that row.
    cursor_ = row;
    GAME_CUIManager& ui = Context().ui;
    switch (row) {
    case kRowReturnToGame:
        ui.SetOpen(kSlotPauseUpper, false);
        SetOpen(false);
        resetCursor_ = true;
        break;
    case kRowQuit: pages_.Go(kQuitDialog); break;
    // Every other row opens its screen above the menu, and the menu stays open beneath it.
    default: ui.SetOpen(kRowSlots[static_cast<std::size_t>(row)], true); break;
    }
}

void GAME_CUIPause::RunQuitChoice(int choice)
{
    switch (choice) {
    case kChoiceTitle:
        pages_.Go(kFadingOut);
        resetCursor_ = true;
        break;
    // Only marks the process as quitting; the menu stays as it is.
    case kChoiceDesktop: vesk::process::SetQuitting(); break;
    case kChoiceContinue: pages_.Go(kMenu); break;
    default: break;
    }
}

void GAME_CUIPause::PreDraw()
{
    // Nothing is drawn while closed, or while the counter is zero, as RefreshMenu leaves it.
    if (State() == kClosed || fadeCounter_ <= 0) return;
    DrawFadeCover(fadeCounter_);
}

void GAME_CUIPause::Draw()
{
    if (State() == kClosed) return;
    // A translucent black band 284 wide behind the rows.
    DrawUIRect({178.0f, 0.0f}, {284.0f, kCanvasHeight}, kBandAlpha << 24);
    const float wave = std::sin(2.0f * static_cast<float>(pulse_) * vesk::math::kFloatDegreesToRadians);
    const auto alpha = static_cast<std::uint8_t>(128.0f + 127.0f * wave);
    DrawUISprite({256.0f, 29.0f}, bigTextSprite_, (static_cast<std::uint32_t>(alpha) << 24) | 0x00FFFFFFu);
    DrawWidgets(widgets_);
    // Any page other than the menu draws the quit dialog, its balloon and the rat at twice its
    // size.
    if (!pages_.Is(kMenu)) {
        DrawWidgets(dialogWidgets_);
        const int column = UILanguageVariant();
        DrawUISprite({297.0f, 127.0f}, balloonSprites_[static_cast<std::size_t>(column)]);
        vesk::graphics::DrawParam param;
        vesk::graphics::InitDrawParam(param);
        param.scaleX = 2.0f;
        param.scaleY = 2.0f;
        DrawUISprite({302.0f, 132.0f}, ratSprite_, param);
    }
    FlushUISprites();
    // Drawn after the widgets are flushed, so the fade covers them.
    if (pages_.Is(kFadingOut) || pages_.Is(kReturningToTitle)) DrawFadeCover(fadeCounter_);
    if (pages_.Is(kReturningToTitle) && showText_) {
        const std::u16string text =
            GetMessageTextExpanded(savingText_ ? "PAUSEUI_RETURN_TITLE_SAVING" : "PAUSEUI_RETURN_TITLE_LOADING");
        // The loading or saving text is centred on the canvas over the black cover.
        DrawUIText({kCanvasWidth * 0.5f - MeasureUIText(text) * 0.5f, kCanvasHeight * 0.5f - UILineHeight() * 0.5f},
                   text, kUIWhite);
    }
    // Dims the whole menu while any of the listed screens is open above it.
    if (Context().ui.IsAnyOpen(kScreensOverThePause)) DrawFullCover(kDimAlpha);
    FlushUISprites();
}
