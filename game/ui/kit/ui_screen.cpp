// The screen state machine every screen stands on: requests, the four states, pages, movers and the done rule.
#include "game/ui/kit/ui_screen.h"

#include <algorithm>

#include "game/model/world/game_world.h"
#include "game/ui/kit/dialog_flow.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/ui_manager.h"

// Delegates with no context, so the context-free constructor can never keep holdsGame or menuStick
// set.
GAME_CUIScreen::GAME_CUIScreen(UIInputRule rule, bool fieldControl)
    : GAME_CUIScreen(UIScreenSetup{.input = rule, .fieldControl = fieldControl}, nullptr)
{
}

GAME_CUIScreen::GAME_CUIScreen(const UIScreenSetup& setup, const UIScreenContext* context) : setup_(setup), context_(context)
{
    // Holding the game or the stick without the world to hold them would be a silent no-op.
    if (context_ == nullptr) setup_.holdsGame = setup_.menuStick = false;
    // The root heads both the owned draw list and the moved roots; when it could not be made,
    // neither list gets it and Root() stays null.
    root_ = MakeUIGroupNode(0.0f, 0.0f);
    if (root_ != nullptr) {
        widgets_.push_back(root_);
        movedRoots_.push_back(root_);
    }
}

// Everything in the draw list is deleted here, the root and every widget passed to AddWidget
// included.
GAME_CUIScreen::~GAME_CUIScreen() { DeleteWidgets(widgets_); }

void GAME_CUIScreen::AddWidget(GAME_CUIObjectBase* widget)
{
    if (widget != nullptr) widgets_.push_back(widget);
}

void GAME_CUIScreen::AddMovedRoot(GAME_CUIObjectBase* root)
{
    if (root != nullptr) movedRoots_.push_back(root);
}

void UIScreenRequests::Request(bool wanted)
{
    // An open is recorded only when the screen is not yet open, and a close only when it is; the
    // open flag itself is cleared only as the screen arrives closed.
    if (wanted && openFlag == 0) {
        open = 1;
        openFlag = 1;
    } else if (!wanted && openFlag != 0) {
        close = 1;
    }
}

UIScreenState UIScreenRequests::TakeNextState(UIScreenState next)
{
    // An open request wins over a close request taken in the same update.
    if (open != 0) {
        next = UIScreenState::kOpening;
    } else if (close != 0 && next != UIScreenState::kClosed) {
        // A close asked again once the closing has ended must not start it anew, or a caller that
        // closes a screen every frame would keep it closing for ever.
        next = UIScreenState::kClosing;
    }
    open = 0;
    close = 0;
    return next;
}

bool GAME_CUIScreen::PassesInput() const
{
    switch (setup_.input) {
    case UIInputRule::kAlwaysPasses: return true;
    case UIInputRule::kNeverPasses: return false;
    case UIInputRule::kPassesWhenSettled: return state_ == kMain && next_ == kMain;
    // kBlocksWhileOpen falls here: input passes only while the screen is not open.
    default: return !IsOpen();
    }
}

bool GAME_CUIScreen::StandsAsMenu() const
{
    // A waiting close makes the screen stop standing at once; a waiting open makes it stand before
    // its opening state is even entered.
    if (!setup_.menuStick || !IsOpen() || requests_.close != 0) return false;
    if (requests_.open != 0) return true;
    return state_ != kClosing && next_ != kClosing && next_ != kClosed;
}

bool GAME_CUIScreen::AnyWidgetBusyOrDecided() const
{
    return std::any_of(widgets_.begin(), widgets_.end(),
                       [](const GAME_CUIObjectBase* widget) { return widget->IsBusy() || widget->IsDecided(); });
}

void GAME_CUIScreen::ShowAllWidgets()
{
    for (GAME_CUIObjectBase* widget : widgets_) widget->SetVisible(true);
}

bool GAME_CUIScreen::UpdateWidgetsInTurn(bool input)
{
    // Once any widget is busy or decided, this and every later widget in the list is updated
    // without input: with A, B, C and B turning busy in its update, C gets false.
    bool free = input && !AnyWidgetBusyOrDecided();
    for (GAME_CUIObjectBase* widget : widgets_) {
        widget->UpdateTree(free);
        if (widget->IsBusy() || widget->IsDecided()) free = false;
    }
    return free;
}

bool GAME_CUIScreen::StandAlone(std::int32_t& retryCounter) const
{
    // The counter is decremented before it is tested, so a counter of 0 or 1 tries at once; after
    // a failed try the next comes kStandAloneRetryFrames calls later.
    if (--retryCounter > 0) return false;
    if (context_->ui.CloseAllExcept()) return true;
    retryCounter = kStandAloneRetryFrames;
    return false;
}

float GAME_CUIScreen::MoverAlpha() const
{
    if (setup_.mover.kind != UIMover::Kind::kFade || setup_.mover.frames < 1) return 1.0f;
    // fade_ runs from 0 to frames, so frames 15 with fade_ 6 gives 0.4.
    return static_cast<float>(fade_) / static_cast<float>(setup_.mover.frames);
}

void GAME_CUIScreen::SetHold(bool held) const { context_->world.held = held ? 1 : 0; }

void GAME_CUIScreen::GiveFieldStickBack() const
{
    if (setup_.menuStick && !context_->ui.IsOtherMenuStanding(*this)) context_->world.SetFieldStick(true);
}

bool GAME_CUIScreen::KeepsHoldOnClose() const
{
    return setup_.holdStaysWithSlot >= 0 && context_->ui.IsOpen(setup_.holdStaysWithSlot);
}

void GAME_CUIScreen::Update(bool input)
{
    lastInput_ = input;
    // Set on every update while open, so another screen clearing the hold in between is overridden
    // at this screen's next update.
    if (setup_.holdsGame) SetHold(true);
    BeginFrame(input);
    next_ = requests_.TakeNextState(next_);
    if (IsSuspended()) return;
    if (next_ != state_) {
        EnterState(next_);
        // Arriving closed ends the frame before IsHeldStill, EveryFrame or any mover step.
        if (state_ == kClosed) return;
    }
    if (IsHeldStill()) return;
    EveryFrame();
    if (state_ == kOpening || state_ == kClosing) {
        const bool moved = StepMover();
        const bool ownPartDone = StepTransition(state_);
        // The transition ends only when all three agree; without settlesAtOnce the new state is
        // entered at the next update via next_.
        if (moved && ownPartDone && !AnyWidgetBusyOrDecided()) {
            next_ = state_ == kOpening ? kMain : kClosed;
            if (setup_.settlesAtOnce) EnterState(next_);
        }
    } else if (state_ == kMain) {
        UpdateMain(input);
    }
}

void GAME_CUIScreen::EnterState(UIScreenState state)
{
    const UIScreenState left = state_;
    state_ = state;
    switch (state_) {
    case kClosed:
        requests_.openFlag = 0;
        if (setup_.holdsGame && !KeepsHoldOnClose()) SetHold(false);
        // A closing already gave the stick back on entry; only an arrival straight from opening or
        // main needs it here.
        if (left != kClosing) GiveFieldStickBack();
        break;
    case kOpening:
        StartMover(true);
        if (setup_.menuStick) context_->world.SetFieldStick(false);
        break;
    case kClosing:
        if (setup_.dialog == UIDialogOnClose::kClose) CloseDialog();
        if (setup_.dialog == UIDialogOnClose::kCloseAnsweringYes) CloseDialogAnsweringYes();
        GiveFieldStickBack();
        StartMover(false);
        break;
    default: break;
    }
    OnEnterState(state_);
}

void GAME_CUIScreen::StartMover(bool opening)
{
    const UIMover& mover = setup_.mover;
    // Only the slide sets up a tween; a fade keeps fade_, so a closing continues from wherever the
    // opening had reached.
    if (mover.kind != UIMover::Kind::kSlide) return;
    const TweenPoint to = opening ? mover.shown : mover.closedAt.value_or(mover.hidden);
    InitTween(slide_, to.x, to.y, mover.frames, 0);
    TweenPoint from = opening ? mover.hidden : mover.shown;
    // Closing from where the root stands starts the slide at the root's current position, which
    // matters when the opening was cut short mid-slide.
    if (!opening && mover.closesFromWhereItStands && root_ != nullptr) from = {root_->GetPosition()->x, root_->GetPosition()->y};
    RestartTweenFrom(slide_, from);
}

bool GAME_CUIScreen::StepMover()
{
    const UIMover& mover = setup_.mover;
    bool ended = true;
    if (mover.kind == UIMover::Kind::kSlide) {
        // Every moved root is set to the same eased point, so extra roots should be laid out
        // relative to that shared position.
        TweenPoint point = mover.shown;
        UpdateTweenEaseOut(slide_, point);
        const vesk::math::Vec2 position{point.x, point.y};
        for (GAME_CUIObjectBase* root : movedRoots_) root->SetPosition(&position);
        ended = IsTweenFinished(slide_);
    } else if (mover.kind == UIMover::Kind::kFade) {
        fade_ = std::clamp(fade_ + (state_ == kOpening ? 1 : -1), 0, std::max(mover.frames, 0));
        // An immediate mover leaves ended true, so its transition is done on its first frame once
        // StepTransition agrees.
        ended = fade_ == (state_ == kOpening ? std::max(mover.frames, 0) : 0);
    }
    // The moved roots are updated without input on every transition frame, whatever the mover
    // kind.
    for (GAME_CUIObjectBase* root : movedRoots_) root->UpdateTree(false);
    return ended;
}

void GAME_CUIScreen::Draw()
{
    // Widgets are drawn in draw-list order, the root first, and the sprites are flushed after them
    // all.
    DrawWidgets(widgets_);
    FlushUISprites();
}
