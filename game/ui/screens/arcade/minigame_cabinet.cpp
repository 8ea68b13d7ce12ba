// The arcade cabinet drawn around the mini-game: the field's backdrop and near view, the bezel, the scan line and the controller panel.
#include "game/ui/screens/arcade/minigame_cabinet.h"

#include <cmath>
#include <iterator>

#include "framework/graphics/sprite_registry.h"
#include "game/model/minigame/minigame_world.h"
#include "game/services/data/tuning_records.h"

namespace {

// Sprite group of the near view, which is looked up apart from the cabinet pieces in
// kMiniGameSpriteGroup.
constexpr int kNearViewGroup = 6;
// The y where the field ends and the controller panel starts. The panel is drawn from here, the
// near view stands on it, and the scan line starts its pause once it passes this y.
constexpr float kFieldBottom = 260.0f;
// How far the stick leans while left or right is held; left leans by the negative value.
constexpr float kStickTilt = 20.0f;

// The cabinet's pictures, in the order of their names below.
enum Piece : std::size_t { kBackground, kFrame, kAdjustment, kScan, kPanel, kKeyhole, kCoinSlot, kPushBar, kStickCover,
                           kStick, kButtonFrameLeft, kButtonFrameRight, kButtonLeft, kButtonLeftHeld, kButtonRight,
                           kButtonRightHeld };
// Names are looked up by Piece index, so a new piece needs its enum entry, its name at the same
// position and a larger kPieceCount together; the assert below catches a count mismatch.
constexpr const char* kPieceNames[] = {
    "minigame_bg", "ui_minigame_frame", "ui_minigame_adjustment", "ui_minigame_scan", "ui_minigame_bg_controller",
    "ui_minigame_keyhole", "ui_minigame_insertcoin", "ui_minigame_pushbar", "ui_minigame_stick_cover", "ui_minigame_stick",
    "ui_minigame_button_frame_left", "ui_minigame_button_frame_right", "ui_minigame_button_left",
    "ui_minigame_button_left_touch", "ui_minigame_button_right", "ui_minigame_button_right_touch"};
static_assert(std::size(kPieceNames) == GAME_CMiniGameCabinet::kPieceCount);

// A picture of the cabinet at its top-left corner, mirrored as asked.
struct PlacedPiece {
    Piece piece;
    float x, y;
    // Both flips default to false, so table entries list them only where a corner is mirrored.
    bool flipX = false;
    bool flipY = false;
};
// The bezel's four corners: one picture, mirrored into each.
constexpr PlacedPiece kBezel[] = {{kFrame, 0.0f, 0.0f},
                                  {kFrame, 580.0f, 0.0f, true},
                                  {kFrame, 0.0f, 200.0f, false, true},
                                  {kFrame, 580.0f, 200.0f, true, true}};
// The controller panel's fixed pictures under the stick, in draw order.
constexpr PlacedPiece kPanelPictures[] = {{kPanel, 0.0f, kFieldBottom}, {kKeyhole, 27.0f, 315.0f}, {kCoinSlot, 69.0f, 268.0f},
                                          {kPushBar, 35.0f, 286.0f}, {kStickCover, 179.0f, 301.0f}};

// Every cabinet piece comes from the mini-game sprite group; the default look draws it unmirrored
// and unturned.
void Draw(std::int32_t sprite, float x, float y, const MiniGameLook& look = {})
{
    DrawMiniGameSprite(kMiniGameSpriteGroup, sprite, {x, y}, look);
}

}  // namespace

GAME_CMiniGameCabinet::GAME_CMiniGameCabinet(const TuningBlock& tuning)
{
    // Sprite indices are resolved once here, so the draw calls do no name lookups.
    for (std::size_t piece = 0; piece < kPieceCount; ++piece) {
        pieces_[piece] = vesk::resource::FindSpriteIndex(kMiniGameSpriteGroup, kPieceNames[piece]);
    }
    nearView_ = vesk::resource::FindSpriteIndex(kNearViewGroup, "nearview_1_1");
    // The width lets DrawNearView put a second copy right after the first.
    nearViewWidth_ = MiniGameSpriteSize(kNearViewGroup, nearView_).x;
    // The tuning value divided by 60 is the distance added each update, for example 120 gives 2.
    // The division happens before the cast, so the tuning field's type decides whether a fraction
    // survives.
    scanSpeed = static_cast<float>(tuning.scanSpeed / 60);
    // The pause is turned from seconds into whole updates, for example 1.5 gives 90.
    scanPause = static_cast<std::int32_t>(std::trunc(tuning.scanPause * 60.0f));
}

// Called once per update. The moving line steps down until it is below kFieldBottom. Waiting then
// counts updates and restarts the line at kScanStart, above the top. With a pause of 90, the line
// restarts on the 91st waiting update, because the test is strictly greater.
void GAME_CMiniGameCabinet::UpdateScanLine()
{
    if (scanState == kScanMoving) {
        scanY += scanSpeed;
        if (scanY > kFieldBottom) {
            scanWait = 0;
            scanState = kScanWaiting;
        }
    } else if (++scanWait > scanPause) {
        scanY = kScanStart;
        scanState = kScanMoving;
    }
}

// The backdrop fills from the canvas origin.
void GAME_CMiniGameCabinet::DrawBackground() const { Draw(pieces_[kBackground], 0.0f, 0.0f); }

void GAME_CMiniGameCabinet::DrawNearView() const
{
    MiniGameLook look;
    // A bottom pivot stands both copies on kFieldBottom whatever their height, covering twice
    // nearViewWidth_ from x 0.
    look.pivotY = 1.0f;
    DrawMiniGameSprite(kNearViewGroup, nearView_, {0.0f, kFieldBottom}, look);
    DrawMiniGameSprite(kNearViewGroup, nearView_, {nearViewWidth_, kFieldBottom}, look);
}

void GAME_CMiniGameCabinet::DrawOverlay(const MiniGameControls& controls) const
{
    const auto draw = [this](const PlacedPiece& placed) {
        Draw(pieces_[placed.piece], placed.x, placed.y, {.flipX = placed.flipX, .flipY = placed.flipY});
    };
    // Draw order sets what covers what: the bezel and adjustment come first, then the scan line,
    // then the panel, stick and buttons on top of it.
    for (const PlacedPiece& corner : kBezel) draw(corner);
    Draw(pieces_[kAdjustment], 0.0f, 0.0f);
    Draw(pieces_[kScan], 0.0f, scanY);
    for (const PlacedPiece& piece : kPanelPictures) draw(piece);
    // Left wins when both directions are held; with neither held, the stick stands upright.
    const float tilt = controls.left ? -kStickTilt : controls.right ? kStickTilt : 0.0f;
    // The pivot at the bottom centre turns the stick about its base.
    Draw(pieces_[kStick], 207.0f, 335.0f, {.angle = tilt, .pivotX = 0.5f, .pivotY = 1.0f});
    Draw(pieces_[kButtonFrameLeft], 367.0f, kFieldBottom);
    Draw(pieces_[kButtonFrameRight], 277.0f, kFieldBottom);
    // Each button swaps to its held picture while its control is down.
    Draw(pieces_[controls.fireHeld ? kButtonLeftHeld : kButtonLeft], 296.0f, 278.0f);
    Draw(pieces_[controls.jumpHeld ? kButtonRightHeld : kButtonRight], 498.0f, 278.0f);
}
