// The ending (slot 46): a letterboxed strip of desert where the hull rolls in, a rat walks to a cow, and all fades to black.
#include "game/ui/screens/story/ui_ending.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/sprite_registry.h"
#include "framework/math/scalar.h"
#include "game/model/ship/ship.h"
#include "game/model/ship/ship_body_render.h"
#include "game/model/world/background_view.h"
#include "game/model/world/camera2d.h"
#include "game/model/world/game_world.h"
#include "game/services/data/static_database.h"
#include "game/services/data/tag.h"
#include "game/services/save/working_slot.h"
#include "game/services/sound/sound_player.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/ui_manager.h"

namespace {

// The sprite group the cow sprites are looked up in and drawn from.
constexpr int kEnemySpriteGroup = 3;
// Each background tile repeats every 398 units across the canvas.
constexpr float kTileWidth = 398.0f;
// Height of each black letterbox bar, at the top and at the bottom.
constexpr float kBarHeight = 60.0f;
// The rat's and the cow's feet rest this far above the canvas's bottom edge.
constexpr float kGroundLift = 67.0f;
constexpr float kStartEndMark = 1200.0f;
// The rat starts 100 units left of the canvas and walks 3 units a frame.
constexpr float kRatStart = -100.0f;
constexpr float kRatStep = 3.0f;
// In the cow stage, the cow starts moving once counter_ reaches 60.
constexpr std::int32_t kCowStartsAt = 60;
constexpr std::int32_t kCowRestFrames = 120;
// Alpha byte in the top eight bits, as Alpha below also builds it; this is fully opaque.
constexpr std::uint32_t kBlack = 0xFF000000u;
// The hideout at the end of the road.
constexpr std::uint32_t kVisitedAtTheEnd = MakeTag("AD29");
constexpr const char* kCowNames[5] = {"cow_02_01", "cow_02_02", "cow_02_03", "cow_02_04", "cow_01_01"};
// Index into kCowNames of the standing sprite, also shown once the animation is over.
constexpr int kCowStanding = 4;

// The cow's loop: which of the five sprites, for how many frames.
struct CowStep {
    int sprite;
    std::int32_t frames;
};
// The steps add up to 185 frames, which is kCowLoopFrames.
constexpr CowStep kCowLoop[] = {{4, 30}, {0, 10}, {1, 30}, {0, 10}, {4, 15}, {2, 10}, {3, 10},
                                {2, 10}, {4, 15}, {2, 10}, {3, 10}, {2, 10}, {4, 15}};

// Black at the given opacity, clamped to 0 to 1. For example, 0.5 gives 127 in the top byte.
std::uint32_t Alpha(float share) { return static_cast<std::uint32_t>(std::clamp(share, 0.0f, 1.0f) * 255.0f) << 24; }

}  // namespace

GAME_CUIEnding::GAME_CUIEnding(const UIScreenContext& context)
    : GAME_CUIScreen({.mover = {.kind = UIMover::Kind::kImmediate}}, &context)
{
}

// Assumes the world has a ship.
GAME_CShipBodyRender* GAME_CUIEnding::Hull() const { return Context().world.ship->body.get(); }

void MarkEndHideoutVisited(const GAME_CStaticDatabase* database)
{
    std::int32_t position = -1;
    // The hideout is marked only when the database finds it and reports a position of zero or
    // more.
    if (database != nullptr && database->FindHideoutDataIndexed(kVisitedAtTheEnd, &position) != nullptr && position >= 0) {
        working_slot::MarkHideoutVisited(static_cast<std::uint32_t>(position));
    }
}

void GAME_CUIEnding::OnEnterState(UIScreenState state)
{
    GAME_CGameWorld& world = Context().world;
    switch (state) {
    case kOpening: {
        world.held = 1;
        // Every opening waits afresh for the other screens to go.
        retryCounter_ = 0;
        MarkEndHideoutVisited(Context().Database());
        stages_.Reset(kHullWaits);
        cowTime_ = 0;
        counter_ = 0;
        EnterStage(kHullWaits);
        // The camera is zeroed so the strip starts from a fixed view.
        world.ship->SetZoomedOut(false);
        GAME_CCamera2D& camera = *world.camera;
        camera.positionX = camera.positionY = 0.0f;
        camera.velocityX = camera.velocityY = 0.0f;
        camera.targetX = 0;
        for (std::size_t i = 0; i < cowSprites_.size(); ++i) {
            // Sprites are looked up afresh on every opening; a missing one stays at whatever index
            // the lookup returns.
            cowSprites_[i] = vesk::resource::FindSpriteIndex(kEnemySpriteGroup, kCowNames[i]);
        }
        ratSprites_ = {FindUISprite("dot_rat0_0"), FindUISprite("dot_rat0_1"), FindUISprite("dot_rat0_2")};
        working_slot::MarkEndingReachedInSystem();
        break;
    }
    case kMain:
        // A fade with zero frames, which clears any fade still running as the main state begins.
        Context().ui.StartFade({.from = 0, .to = 0, .frames = 0, .channel = 0});
        world.endingScene = 1;
        break;
    case kClosing:
        world.endingScene = 0;
        // StepTransition counts the closing frames up from this.
        counter_ = 0;
        break;
    default: break;
    }
}

bool GAME_CUIEnding::StepTransition(UIScreenState state)
{
    // Opening waits on StandAlone; closing takes kClosingFrames (60) frames.
    if (state == kOpening) return StandAlone(retryCounter_);
    return ++counter_ >= kClosingFrames;
}

void GAME_CUIEnding::UpdateMain(bool)
{
    // The lambda resets counter_ and sets up the stage Advance hands it, before this frame's step
    // runs.
    stages_.Advance([this](Stage stage) {
        counter_ = 0;
        EnterStage(stage);
    });
    StepStage();
}

void GAME_CUIEnding::EnterStage(Stage stage)
{
    GAME_CGameWorld& world = Context().world;
    GAME_CShipBodyRender* hull = Hull();
    switch (stage) {
    case kHullWaits:
        duration_ = 180;
        viewScroll_ = 0.0f;
        ratPosition_ = kRatStart;
        endMark_ = kStartEndMark;
        walkCounter_ = 0;
        cowTime_ = 0;
        world.shipHidden = 1;
        world.endingScene = 1;
        if (hull != nullptr) {
            hull->alternativeDraw = 1;
            hull->alternativeX = -kCanvasWidth;
            hull->alternativeY = 0.0f;
            hull->sinking = 0;
            hull->shakeX = hull->shakeY = 0.0f;
        }
        break;
    // Half a canvas width of frames: the hull travels from -W to -W/2 at one unit a frame, W being
    // kCanvasWidth.
    case kHullRollsIn: duration_ = static_cast<std::int32_t>(kCanvasWidth - kCanvasWidth * 0.5f); break;
    case kRatWalks:
        walkCounter_ = 0;
        ratPosition_ = kRatStart;
        endMark_ = kStartEndMark;
        cowTime_ = 0;
        break;
    case kFadeOut:
        endMark_ = kStartEndMark;
        cowTime_ = 0;
        // FadeOut adds 2 to counter_ each frame, so its 60 lasts 30 frames, and the follow shot's
        // 60 lasts 30 frames as well.
        duration_ = 60;
        break;
    case kFollowShot:
        duration_ = 60;
        // The view starts one canvas width behind the rat. The cow stands 1793 units ahead of it
        // at endMark_.
        viewScroll_ = ratPosition_ - kCanvasWidth;
        endMark_ = ratPosition_ + 1793.0f;
        if (hull != nullptr) hull->alternativeDraw = 0;
        break;
    case kCow: counter_ = 0; break;
    case kFadeToBlack:
        duration_ = 180;
        // The music fades out over the same 180 frames as the black fade.
        PlayUISE(static_cast<std::int32_t>(kLastStageSE));
        Context().Sound().StopBGM(180);
        break;
    }
}

void GAME_CUIEnding::WalkAndScroll(std::int32_t counterStep)
{
    ++walkCounter_;
    ratPosition_ += kRatStep;
    // The view scrolls by between 1 and 7 a frame, following a sine of counter_ in degrees. At 0
    // the step is 4, at 90 it is 7 and at 270 it is 1, so the camera surges and slows against the
    // rat's steady 3.
    viewScroll_ += std::floor((std::sin(static_cast<float>(counter_ % 360) * vesk::math::kFloatDegreesToRadians) + 1.0f) * 3.0f + 1.0f);
    counter_ += counterStep;
}

void GAME_CUIEnding::StepStage()
{
    switch (stages_.Current()) {
    case kHullWaits:
        if (++counter_ >= duration_) stages_.Go(kHullRollsIn);
        break;
    case kHullRollsIn: {
        if (GAME_CShipBodyRender* hull = Hull()) {
            ++hull->animationTimer;
            if (hull->sinking == 0) hull->shakeX = hull->shakeY = 0.0f;
            const float t = static_cast<float>(counter_) / static_cast<float>(std::max(duration_, 1));
            // Linear from -W at t = 0 to -W/2 at t = 1, W being kCanvasWidth.
            hull->alternativeX = (t - 1.0f) * kCanvasWidth - kCanvasWidth * 0.5f * t;
            hull->alternativeY = 5.0f;
            // The last frame pins the hull exactly at its resting place.
            if (counter_ + 1 >= duration_) {
                hull->alternativeX = -kCanvasWidth * 0.5f;
                hull->alternativeY = 5.0f;
            }
        }
        if (++counter_ >= duration_) stages_.Go(kRatWalks);
        break;
    }
    case kRatWalks:
        ++counter_;
        ++walkCounter_;
        ratPosition_ += kRatStep;
        // From -100 at 3 a frame, the rat walks until it reaches the canvas's right edge.
        if (ratPosition_ >= kCanvasWidth) stages_.Go(kFadeOut);
        break;
    case kFadeOut:
        counter_ += 2;
        ++walkCounter_;
        ratPosition_ += kRatStep;
        if (counter_ >= duration_) stages_.Go(kFollowShot);
        break;
    case kFollowShot:
        WalkAndScroll(2);
        if (counter_ >= duration_) stages_.Go(kCow);
        break;
    case kCow:
        WalkAndScroll(1);
        if (counter_ >= kCowStartsAt) ++cowTime_;
        // The rat stops 120 units short of the cow, and walkCounter_ = 0 holds it on its standing
        // frame.
        if (ratPosition_ >= endMark_ - 120.0f) {
            ratPosition_ = endMark_ - 120.0f;
            walkCounter_ = 0;
        }
        // The view stops 270 units before the cow.
        if (viewScroll_ + 200.0f >= endMark_ - 70.0f) viewScroll_ = endMark_ - 270.0f;
        // The stage lasts 740 + 120 = 860 counts. Since cowTime_ starts at count 60, the cow
        // stands still from count 800.
        if (counter_ >= kCowFrames + kCowRestFrames) stages_.Go(kFadeToBlack);
        break;
    case kFadeToBlack:
        if (++counter_ >= duration_) {
            // The ending closes itself and opens the staff roll.
            SetOpen(false);
            Context().ui.SetOpen(kSlotStaffRoll, true);
        }
        break;
    }
}

std::int32_t GAME_CUIEnding::CowSprite() const
{
    // Past its four loops, the cow only stands.
    if (cowTime_ >= kCowFrames) return cowSprites_[kCowStanding];
    std::int32_t time = cowTime_ % kCowLoopFrames;
    for (const CowStep& step : kCowLoop) {
        // Finds the step the time falls in. For example, time 45 is past the first step's 30
        // frames and 15 into the next step, so it falls in the third step, sprite 1.
        if (time < step.frames) return cowSprites_[static_cast<std::size_t>(step.sprite)];
        time -= step.frames;
    }
    return cowSprites_[kCowStanding];
}

void GAME_CUIEnding::DrawTiles(int image, float scroll, float y) const
{
    const GAME_CBackgroundView* background = Context().world.background.get();
    const std::int32_t texture = background != nullptr ? background->GetEndingImage(image) : -1;
    // A missing background or ending image draws nothing.
    if (texture < 0) return;
    vesk::graphics::DrawParam param;
    vesk::graphics::InitDrawParam(param);
    // Only the tiles that cover the canvas.
    float x = -std::fmod(std::max(scroll, 0.0f), kTileWidth);
    for (; x < kCanvasWidth; x += kTileWidth) DrawGroupSprite(-1, {x, y}, texture, param);
}

void GAME_CUIEnding::DrawRat() const
{
    // Four walk frames of four counts each map to sprites 0, 1, 0, 2. A walkCounter_ of 0 shows
    // sprite 0.
    const int frame = (walkCounter_ / 4) % 4;
    const std::int32_t sprite = ratSprites_[frame == 1 ? 1 : frame == 3 ? 2 : 0];
    vesk::graphics::DrawParam param;
    vesk::graphics::InitDrawParam(param);
    param.scaleX = param.scaleY = 2.0f;
    param.pivotX = 0.5f;
    param.pivotY = 1.0f;
    // World position minus the view scroll, pivoted at the bottom centre on the feet line.
    DrawUISprite({ratPosition_ - viewScroll_, kCanvasHeight - kGroundLift}, sprite, param);
    FlushUISprites();
}

void GAME_CUIEnding::DrawCow() const
{
    vesk::graphics::DrawParam param;
    vesk::graphics::InitDrawParam(param);
    param.scaleX = param.scaleY = 2.0f;
    param.pivotY = 1.0f;
    // The cow stands 29 units left of endMark_, scrolled with the view like the rat.
    DrawGroupSprite(kEnemySpriteGroup, {endMark_ - viewScroll_ - 29.0f, kCanvasHeight - kGroundLift}, CowSprite(), param);
}

void GAME_CUIEnding::PreDraw()
{
    if (State() == kClosed) return;
    // A duration below 1 draws only a black screen.
    if (duration_ < 1) {
        DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}, kBlack);
        return;
    }
    // The back strip scrolls at three quarters of the view's speed for depth.
    DrawTiles(0, 0.75f * viewScroll_, kBarHeight);
    DrawRat();
    if (GAME_CShipBodyRender* hull = Hull(); hull != nullptr && hull->alternativeDraw != 0) {
        hull->DrawBody();
        hull->DrawFront();
        FlushUISprites();
    }
    DrawCow();
    // The foreground strip hangs from the lower bar's top edge, under the bar drawn next.
    DrawTiles(1, viewScroll_, kCanvasHeight - kBarHeight);
    DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kBarHeight}, kBlack);
    DrawUIRect({0.0f, kCanvasHeight - kBarHeight}, {kCanvasWidth, kBarHeight}, kBlack);
    // Progress of the current stage from 0 to 1. The duration is floored at 1 so the division
    // never divides by zero.
    const float share = static_cast<float>(counter_) / static_cast<float>(std::max(duration_, 1));
    switch (stages_.Current()) {
    case kHullWaits:
    // These stages fade in from black; FadeOut and FadeToBlack fade to it. The other stages draw
    // no overlay.
    case kFollowShot: DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}, Alpha(1.0f - share)); break;
    case kFadeOut:
    case kFadeToBlack: DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}, Alpha(share)); break;
    default: break;
    }
}
