// The side-scrolling mini-game scene: its states from the title to the ranking, its music and its pause menu.
#include "game/app/scene/scene_minigame.h"

#include <algorithm>
#include <cmath>

#include "framework/input/input_manager.h"
#include "framework/window/window_proc.h"
#include "game/app/scene/scene_stack.h"
#include "game/model/minigame/minigame_player.h"
#include "game/model/minigame/script_object_spawner.h"
#include "game/model/world/game_world.h"
#include "game/model/world/game_world_ready.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/sound/focus_mute.h"
#include "game/services/sound/sound_player.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/screens/arcade/minigame_cabinet.h"
#include "game/ui/screens/arcade/minigame_overlays.h"
#include "game/ui/screens/arcade/minigame_pause_menu.h"
#include "platform/little_endian.h"

namespace {

constexpr std::int32_t kEntrySE = 55;
constexpr std::int32_t kCancelSE = 2;
constexpr std::int32_t kTickSE = 3;
constexpr std::int32_t kGoSE = 39;
constexpr std::int32_t kPauseSE = 59;
constexpr std::int32_t kHitSE = 27;
constexpr std::int32_t kFallSE = 46;
constexpr std::int32_t kGameOverSE = 61;
constexpr std::uint32_t kArcadeMusic = 10;
constexpr std::uint32_t kFirstTrack = 1;
constexpr std::int32_t kMusicFade = 30;
constexpr std::int32_t kCountdownFrames = 180;
constexpr std::int32_t kStillFrames = 60;
constexpr std::int32_t kLandedFrames = 120;
constexpr std::int32_t kGameOverFrames = 180;
constexpr std::int32_t kRankingFrames = 600;
constexpr std::uint32_t kStartOrSelect = 0x1u | 0x2u;
constexpr int kKeyEnter = 44;
constexpr int kKeySpace = 74;
constexpr int kSlotUp = 0;
constexpr int kSlotDown = 1;

// Returns null while the input map is inactive, so every helper below reports false then rather
// than reading a stale map.
const GAME_CInputMap* Input() { return IsInputMapActive() ? GetInputMap() : nullptr; }

bool Triggered(int action)
{
    const GAME_CInputMap* input = Input();
    return input != nullptr && input->IsActionTriggered(action);
}

bool PadPressed(std::uint32_t mask)
{
    const GAME_CInputMap* input = Input();
    return input != nullptr && input->IsPadButtonInMode(GAME_CInputMap::kModePressed, mask);
}

// True when the input map puts the pointer anywhere inside the full canvas rectangle, so the title
// and ranking screens accept a pointer anywhere.
bool ClickedAnywhere()
{
    const GAME_CInputMap* input = Input();
    return input != nullptr && input->IsPointerInRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight});
}

bool SlotInMode(int mode, int slot)
{
    const GAME_CInputMap* input = Input();
    return input != nullptr && input->IsActionInMode(mode, slot);
}

// Volume factor to the settings block's percentage, rounded and kept within 0..100.
std::uint16_t VolumePercent(float factor)
{
    // The negated test sends zero, negative and NaN factors to 0; for example 0.456 gives 45.6,
    // rounded to 46, and 1.3 gives 130, capped at 100.
    if (!(factor > 0.0f)) return 0;
    return static_cast<std::uint16_t>(std::min(100.0f, std::round(factor * 100.0f)));
}

// Clears the main game's held flag; while it is set, the main-game update only updates the ship
// body and runs no simulation steps.
void ClearMenuPause()
{
    if (!IsGameWorldReady()) return;
    if (GAME_CGameWorld* world = PeekGameWorld()) world->held = 0;
}

bool FocusPauseOn()
{
    // A record too short to hold the four-byte field reads as off, so the read never runs past the
    // span.
    const std::span<std::uint8_t> settings = GetWorkingSystemRecord();
    return settings.size() >= save_layout::system::kPauseInactive + 4 &&
           platform::ReadU32(settings, save_layout::system::kPauseInactive) != 0;
}

}  // namespace

GAME_CSceneMiniGameSideScroll::GAME_CSceneMiniGameSideScroll()
{
    // The world is built first because the cabinet is made from its tuning; the current volumes
    // are then written into the working system record as percentages before the music fades out.
    world_ = std::make_unique<GAME_CMiniGameWorld>();
    cabinet_ = std::make_unique<GAME_CMiniGameCabinet>(world_->Tuning());
    GetSaveManager();
    PrepareMiniGameRanking();
    GAME_CSoundPlayer* sound = GetSoundPlayer();
    const std::span<std::uint8_t> settings = GetWorkingSystemRecord();
    if (settings.size() >= save_layout::system::kSeVolume + 2) {
        platform::WriteU16(settings, save_layout::system::kBgmVolume, VolumePercent(sound->bgmFactor));
        platform::WriteU16(settings, save_layout::system::kSeVolume, VolumePercent(sound->seVolume));
    }
    sound->StopBGM(kMusicFade);
    spawner_ = std::make_unique<GAME_CScriptObjectSpawner>();
    // The spawner runs one frame at once only when the game world is ready; otherwise it waits for
    // play.
    if (IsGameWorldReady()) spawner_->RunScriptGraphicFrame();
    pause_ = std::make_unique<GAME_CMiniGamePauseMenu>();
    overlays_ = std::make_unique<GAME_CMiniGameOverlays>();
}

GAME_CSceneMiniGameSideScroll::~GAME_CSceneMiniGameSideScroll()
{
    world_.reset();
    cabinet_.reset();
    spawner_.reset();
    ClearMenuPause();
    if (IsSoundPlayerReady()) {
        const GAME_CGameWorld* world = PeekGameWorld();
        // Resumes the travel's music when a world with a travel exists, otherwise the first track;
        // the pause menu is released last.
        const std::uint32_t track = world != nullptr && world->travel ? world->travel->ResumedMusic() : kFirstTrack;
        GetSoundPlayer()->PlayBGM(track, 0, true);
    }
    pause_.reset();
}

void GAME_CSceneMiniGameSideScroll::Update()
{
    // A state set during an update takes effect at the start of the next one; the counter is kept
    // when entering play or pause, so pausing and resuming does not restart it.
    if (next_ != state_) {
        state_ = next_;
        if (state_ != kPlay && state_ != kPause) counter_ = 0;
    }
    // Losing window focus during play opens the pause menu and holds the music, but only when the
    // pause-when-inactive setting is on.
    if (!vesk::window::GetWindowInputState().active && FocusPauseOn() && state_ == kPlay) {
        OpenPause();
        GetSoundPlayer()->HoldBGM();
    }
    // The ship's screens, which apply the mute option there, do not run here; the pause menu holds its music.
    ApplyFocusMute(*GetSoundPlayer());
    cabinet_->UpdateScanLine();
    controls_ = ReadMiniGameControls();
    switch (state_) {
    // kBackToTitle passes through kStart, so the title is reached two updates after leaving the
    // ranking or pause menu.
    case kStart: next_ = kTitle; break;
    case kTitle: UpdateTitle(); break;
    case kCountdown: UpdateCountdown(); break;
    case kPlay: UpdatePlay(); break;
    case kStill:
        // The still frame holds the world for 60 updates after the hit, then the fall begins with
        // its sound.
        if (++counter_ >= kStillFrames) {
            next_ = kFalling;
            PlayMiniGameSE(kFallSE);
        }
        break;
    case kFalling: UpdateFalling(); break;
    case kGameOver: UpdateGameOver(); break;
    case kRanking: UpdateRankingView(); break;
    case kScoreEntry: UpdateScoreEntry(); break;
    case kBackToTitle: next_ = kStart; break;
    case kPause: UpdatePause(); break;
    default: next_ = kStart; break;
    }
}

void GAME_CSceneMiniGameSideScroll::OpenPause()
{
    pause_->Open();
    next_ = kPause;
}

void GAME_CSceneMiniGameSideScroll::WorldStep()
{
    world_->controls = controls_;
    world_->Update();
}

void GAME_CSceneMiniGameSideScroll::UpdateTitle()
{
    // Decide or a click resets the world and starts the countdown; cancel ends this scene, pushes
    // the main game and lifts the menu pause.
    if (Triggered(kActionDecide) || ClickedAnywhere()) {
        world_->Reset();
        PlayMiniGameSE(kEntrySE);
        next_ = kCountdown;
    } else if (Triggered(kActionCancel)) {
        PlayMiniGameSE(kCancelSE);
        endFlag_ = 1;
        PushScene(kSceneGameMain);
        ClearMenuPause();
    }
}

void GAME_CSceneMiniGameSideScroll::UpdateCountdown()
{
    // With 180 frames, ticks play at frames 60 and 120; at frame 180 play starts with the go sound
    // and the arcade music, and the counter is reset for play.
    ++counter_;
    if (counter_ >= kCountdownFrames) {
        next_ = kPlay;
        PlayMiniGameSE(kGoSE);
        GetSoundPlayer()->PlayBGM(kArcadeMusic, 0, false);
        counter_ = 0;
    } else if (counter_ % 60 == 0) {
        PlayMiniGameSE(kTickSE);
    }
}

void GAME_CSceneMiniGameSideScroll::UpdatePlay()
{
    world_->inputEnabled = 1;
    // The pause check comes before the world step, so the frame that opens the pause does not
    // advance the world.
    if (PadPressed(kStartOrSelect)) {
        PlayMiniGameSE(kPauseSE);
        OpenPause();
        GetSoundPlayer()->HoldBGM();
        return;
    }
    WorldStep();
    // On death the music stops at once, the hit sound plays and the still state follows.
    if (world_->IsPlayerDead()) {
        GetSoundPlayer()->StopBGM(0);
        PlayMiniGameSE(kHitSE);
        next_ = kStill;
    }
    spawner_->RunScriptGraphicFrame();
}

void GAME_CSceneMiniGameSideScroll::UpdateFalling()
{
    // The counter starts at 0 on entering the fall: (0-1)&1 is 1, so the world steps; the next
    // frame gives 0 and skips. The fall therefore runs at half speed until the landing.
    if (world_->deathLanded == 0) {
        counter_ = (counter_ - 1) & 1;
        if (counter_ == 1) {
            WorldStep();
            spawner_->RunScriptGraphicFrame();
        }
        return;
    }
    // After landing the world steps twice per update, and the counter keeps counting from 0 or 1
    // up to 120 before the game-over state.
    WorldStep();
    WorldStep();
    if (++counter_ >= kLandedFrames) {
        next_ = kGameOver;
        PlayMiniGameSE(kGameOverSE);
    }
}

void GAME_CSceneMiniGameSideScroll::UpdateGameOver()
{
    spawner_->RunScriptGraphicFrame();
    // The game-over overlay stays for 180 frames; then the score is entered, and a returned
    // ranking row starts the name entry instead of going straight to the ranking.
    if (++counter_ < kGameOverFrames) return;
    next_ = kRanking;
    const std::int32_t row = EnterMiniGameScore(world_->score);
    if (row != kNoRankingRow) {
        entry_.Start(row);
        next_ = kScoreEntry;
    } else {
        entry_.row = kNoRankingRow;
    }
}

void GAME_CSceneMiniGameSideScroll::UpdateRankingView()
{
    ++counter_;
    // The ranking closes after 600 frames or at once on decide, Enter, Space or a pointer over the
    // canvas.
    const bool ended = counter_ >= kRankingFrames || Triggered(kActionDecide) ||
                       vesk::input::GetButton(GAME_CInputMap::kModePressed, kKeyEnter) != 0 ||
                       vesk::input::GetButton(GAME_CInputMap::kModePressed, kKeySpace) != 0 || ClickedAnywhere();
    if (ended) next_ = kBackToTitle;
}

void GAME_CSceneMiniGameSideScroll::UpdateScoreEntry()
{
    MiniGameNameKeys keys;
    keys.decide = Triggered(kActionDecide);
    keys.cancel = Triggered(kActionCancel);
    // Held and repeat modes are passed apart for each direction; a true result from Step means the
    // name is done and the ranking is shown.
    keys.upHeld = SlotInMode(GAME_CInputMap::kModeHeld, kSlotUp);
    keys.upRepeat = SlotInMode(GAME_CInputMap::kModeRepeat, kSlotUp);
    keys.downHeld = SlotInMode(GAME_CInputMap::kModeHeld, kSlotDown);
    keys.downRepeat = SlotInMode(GAME_CInputMap::kModeRepeat, kSlotDown);
    if (entry_.Step(keys)) next_ = kRanking;
}

void GAME_CSceneMiniGameSideScroll::UpdatePause()
{
    // Resume releases the music held when the pause opened; quit stops it and returns to the
    // title; any other result keeps the menu open.
    switch (pause_->Update()) {
    case MiniGamePauseChoice::kResume:
        next_ = kPlay;
        GetSoundPlayer()->ReleaseBGM();
        break;
    case MiniGamePauseChoice::kQuit:
        next_ = kBackToTitle;
        GetSoundPlayer()->StopBGM(0);
        break;
    default: break;
    }
}

void GAME_CSceneMiniGameSideScroll::Draw()
{
    // The title states draw only the title overlay; other states draw the background, the world,
    // the state's overlays, then the near view on top.
    if (state_ == kStart || state_ == kTitle) {
        overlays_->DrawTitle();
    } else {
        cabinet_->DrawBackground();
        world_->Draw();
        // Requiring next_ to equal kCountdown hides the countdown on its last frame, when play has
        // already been chosen.
        if (state_ == kCountdown && next_ == kCountdown) overlays_->DrawCountdown(counter_);
        overlays_->DrawHud(*world_);
        if (state_ == kRanking) overlays_->DrawRanking();
        if (state_ == kScoreEntry) overlays_->DrawScoreEntry(entry_);
        if (state_ == kPause) pause_->Draw();
        if (state_ == kGameOver) overlays_->DrawGameOver();
        cabinet_->DrawNearView();
    }
    // The queued UI sprites are flushed before the spawner draws, and again after the cabinet
    // overlay, which is drawn in every state with this update's controls.
    FlushUISprites();
    spawner_->Draw();
    cabinet_->DrawOverlay(controls_);
    FlushUISprites();
}
