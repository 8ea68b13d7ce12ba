// The achievement popup (slot 49): slides in at the top of the view for each achievement unlocked.
#include "game/ui/screens/play/achieve_popup.h"

#include "game/services/achievement/achievements.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/ui_draw.h"

namespace {

// The popup's left edge and its two heights: kHiddenY puts it above the view, and kShownY puts its
// top at the view's top edge.
constexpr float kX = 85.0f;
constexpr float kHiddenY = -70.0f;
constexpr float kShownY = 0.0f;
// White with a zero alpha byte; each frame the current alpha is ORed into the top byte.
constexpr std::uint32_t kTextColor = 0x00FFFFFFu;

// Without an achievement manager nothing is popped. Callers treat any value at or above kNone as
// no notice.
std::uint32_t PopQueued()
{
    GAME_CAchievementManager* manager = PeekAchievementManager();
    return manager != nullptr ? PopAchievementNotice(*manager) : kNoAchievementNotice;
}

}  // namespace

GAME_CUIAchievePopup::GAME_CUIAchievePopup() { background_ = FindUISprite("ui_popup_bg"); }

// An index of kNone or a missing title key also counts as idle, so Update pulls a fresh notice
// instead of animating an empty popup.
bool GAME_CUIAchievePopup::IsIdle() const
{
    // A missing icon sprite leaves a blank where the icon goes but still shows the achievement.
    return (state_ == 0 && next_ == 0) || index_ >= kNone || titleKey_ == nullptr;
}

// The description key is the title key with "_DISCRIPT" appended, so a key "ABC" looks up
// "ABC_DISCRIPT".
void GAME_CUIAchievePopup::Take(std::uint32_t index)
{
    index_ = index;
    const AchievementGameRow& row = GetAchievementGameRow(static_cast<int>(index));
    icon_ = FindUISprite(row.icon.data());
    titleKey_ = row.messageKey.data();
    descriptionKey_.Assign(titleKey_);
    descriptionKey_.Append("_DISCRIPT");
}

// Runs once, on the first Update after next_ changes. It resets the frame counter and sets the
// tween for the new state.
void GAME_CUIAchievePopup::Enter(int state)
{
    state_ = state;
    counter_ = 0;
    switch (state) {
    case 1:
        InitTween(tween_, kX, kShownY, kTweenFrames, 0);
        RestartTweenFrom(tween_, {kX, kHiddenY});
        break;
    // State 4 loads the achievement that state 2 stored in index_, then fades it in just as state
    // 3 fades out.
    case 4:
        Take(index_);
        [[fallthrough]];
    case 3:
        // The point stays; the tween only measures the fade.
        InitTween(tween_, kX, kShownY, kTweenFrames, 0);
        tween_.from = {kX, kShownY - 1.0f};
        break;
    case 5:
        InitTween(tween_, kX, kHiddenY, kTweenFrames, 0);
        RestartTweenFrom(tween_, {kX, kShownY});
        break;
    default: break;
    }
}

// In the idle case, an empty queue returns before anything moves. A popped achievement starts from
// the hidden point with state 1 pending.
void GAME_CUIAchievePopup::Update(bool)
{
    if (IsIdle()) {
        const std::uint32_t index = PopQueued();
        if (index >= kNone) return;
        Take(index);
        state_ = 0;
        next_ = 1;
        counter_ = 0;
        pointX_ = kX;
        pointY_ = kHiddenY;
    }
    if (next_ != state_) Enter(next_);
    TweenPoint point{pointX_, pointY_};
    switch (state_) {
    case 1:
    case 5:
        UpdateTweenEaseOut(tween_, point);
        pointX_ = point.x;
        pointY_ = point.y;
        // The slide-in ends in the shown state; the slide-out ends idle.
        if (IsTweenFinished(tween_)) next_ = state_ == 1 ? 2 : 0;
        break;
    case 2:
        pointX_ = kX;
        pointY_ = kShownY;
        // The counter restarts at 0 when state 2 is entered, so the check passes on frame 239 and
        // an achievement stays shown for 240 frames.
        if (counter_ + 1 >= kShownFrames) {
            const std::uint32_t queued = PopQueued();
            if (queued < kNone) {
                // The shown one keeps its picture and texts while it fades; entering 4 takes the new ones.
                index_ = queued;
                next_ = 3;
            } else {
                next_ = 5;
            }
        }
        break;
    case 3:
    case 4: {
        TweenPoint ignored{};
        UpdateTweenEaseOut(tween_, ignored);
        // The chain 3 to 4 to 2 gives the next achievement its own full shown time.
        if (IsTweenFinished(tween_)) next_ = state_ == 3 ? 4 : 2;
        break;
    }
    default: break;
    }
    ++counter_;
    // Clearing the index once the slide-out has finished keeps PreDraw from drawing the last popup
    // again.
    if (state_ == 0 && next_ == 0) index_ = kNone;
}

std::uint32_t GAME_CUIAchievePopup::Alpha() const
{
    const float progress = GetTweenProgress(tween_);
    switch (state_) {
    case 1:
    case 4: return static_cast<std::uint32_t>(progress * 255.0f);
    case 2: return 255;
    case 3:
    case 5: return static_cast<std::uint32_t>(255.0f - progress * 255.0f);
    default: return 0;
    }
}

void GAME_CUIAchievePopup::PreDraw()
{
    if (IsIdle() && state_ == 0) return;
    if (index_ >= kNone || titleKey_ == nullptr) return;
    // An alpha of 255 shifted left by 24 becomes 0xFF000000; ORed with white it makes opaque
    // white.
    const std::uint32_t alpha = Alpha() << 24;
    const std::uint32_t white = 0x00FFFFFFu | alpha;
    DrawUISprite({pointX_, pointY_}, background_, white);
    DrawUISprite({pointX_ + 9.0f, pointY_ + 4.0f}, icon_, white);
    // The queued sprites are flushed before the texts are drawn.
    FlushUISprites();
    const std::uint32_t text = kTextColor | alpha;
    DrawUIText({pointX_ + 75.0f, pointY_ + 8.0f}, GetMessageTextExpanded(titleKey_), text);
    DrawUIText({pointX_ + 75.0f, pointY_ + 8.0f + UILineHeight()}, GetMessageTextExpanded(descriptionKey_.c_str()), text);
}
