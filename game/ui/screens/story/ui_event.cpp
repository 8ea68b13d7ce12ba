// The event window (slot 25): the story's texts typed out over the dimmed canvas until the player confirms them.
#include "game/ui/screens/story/ui_event.h"

#include <algorithm>
#include <vector>

#include "game/services/input/input_actions.h"
#include "game/services/text/message_text.h"
#include "game/ui/kit/screen_context.h"
#include "game/ui/kit/text_lines.h"
#include "game/ui/kit/ui_manager.h"

namespace {

// The panel's sprite positions on the canvas; the nine separators, one more than kPanelLines,
// start at kFirstSeparatorY and are kUILineStep apart.
constexpr vesk::math::Vec2 kIconAt{274.0f, 101.0f};
constexpr vesk::math::Vec2 kBgAt{140.0f, 60.0f};
constexpr vesk::math::Vec2 kRightAt{492.0f, 55.0f};
constexpr vesk::math::Vec2 kLeftAt{133.0f, 55.0f};
constexpr float kSeparatorX = 157.0f;
constexpr float kFirstSeparatorY = 87.0f;
constexpr int kSeparatorCount = 9;
constexpr float kPictureX = 112.0f;

}  // namespace

GAME_CUIEvent::GAME_CUIEvent(const UIScreenContext& context)
    : GAME_CUIScreen({.input = UIInputRule::kBlocksWhileOpen, .mover = {.kind = UIMover::Kind::kImmediate}}, &context)
{
    bgSprite_ = FindUISprite("ui_eventwindow_bg");
    rightSprite_ = FindUISprite("ui_eventwindow_right");
    leftSprite_ = FindUISprite("ui_eventwindow_left");
    separatorSprite_ = FindUISprite("ui_eventwindow_separator");
    iconSprite_ = FindUISprite("ui_eventwindow_icon");
}

void GAME_CUIEvent::SetMessageKey(const char* key)
{
    // Empties the window first, so a null key leaves it empty; SetText copies the expanded text
    // into pendingText before the temporary string is gone.
    SetText(nullptr);
    if (key != nullptr) SetText(GetMessageTextExpanded(key).c_str());
}

void GAME_CUIEvent::SetText(const char16_t* text)
{
    // The new text is only stored here; the next EveryFrame hands pendingText to text_, and until
    // then AllShown is false, so a confirmation cannot finish the old or the new text.
    finished = 0;
    pendingText.clear();
    text_.SetText(nullptr);
    textChanged = 0;
    if (text == nullptr) return;
    pendingText = text;
    textChanged = 1;
}

void GAME_CUIEvent::AppendText(std::u16string_view text)
{
    // Both copies grow. If a SetText is still pending, the next frame replaces text_ with the
    // whole of pendingText, including this part, and typing starts from its first character.
    pendingText += text;
    text_.Append(text);
    finished = 0;
}

void GAME_CUIEvent::ResetPicture()
{
    pictureSprite = kNoSprite;
    pictureScale = 1.0f;
    pictureGroup = kUISpriteGroup;
    pictureFlipX = 0;
    pictureFlipY = 0;
}

void GAME_CUIEvent::OnEnterState(UIScreenState state)
{
    if (state != kOpening) return;
    // What was set before the window opened is not shown.
    SetText(nullptr);
    ResetPicture();
}

void GAME_CUIEvent::EveryFrame()
{
    // Counts 0 to 31 and wraps; IsPromptShown lights the prompt for 16 to 31, the second half of
    // each 32 frames.
    promptCounter = (promptCounter + 1) % kPromptPeriod;
    if (textChanged != 0) {
        text_.SetText(pendingText.c_str());
        textChanged = 0;
        // The frame that takes a new text types nothing.
        return;
    }
    text_.TypeOut(IsUIActionHeld(kActionCancel));
}

void GAME_CUIEvent::UpdateMain(bool input)
{
    // The game-over screen withholds the input of the screens below it, not this window's.
    if (!input && !Context().ui.IsOpen(kSlotGameOver)) return;
    // CANCEL only confirms a fully shown text and never reveals the rest; returning here also
    // ignores a DECIDE in the same frame.
    if (IsUIActionHeld(kActionCancel)) {
        if (AllShown()) finished = 1;
        return;
    }
    // The click area is the whole canvas, so a click anywhere counts.
    if (IsUIActionTriggered(kActionDecide) || IsUIClickInRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight})) {
        // The first press reveals the rest of the text, and a second press confirms it.
        if (AllShown()) {
            finished = 1;
        } else {
            text_.RevealAll();
        }
    }
}

std::u16string GAME_CUIEvent::PromptText() { return kPrompt; }

vesk::math::Vec2 GAME_CUIEvent::PromptPosition() const
{
    // The line count is clamped to 0 through kPanelLines: with 11 lines, 8 is used, which puts the
    // prompt one step below the last line DrawLines shows.
    const std::size_t lines = std::min(static_cast<std::size_t>(std::max(text_.lineCount, 0)), kPanelLines);
    // The prompt's width is truncated to whole pixels and subtracted from the middle, so the
    // prompt ends at the middle.
    return {kCanvasWidth / 2.0f - static_cast<float>(static_cast<std::int32_t>(MeasureUIText(PromptText()))),
            text_.textPosition.y + static_cast<float>(lines) * kUILineStep};
}

bool GAME_CUIEvent::IsPromptShown() const
{
    return text_.widestLine != 0 && !pendingText.empty() && AllShown() && promptCounter >= kPromptShownFrom;
}

void GAME_CUIEvent::PreDraw()
{
    if (State() == kClosed) return;
    DrawUIRect({0.0f, 0.0f}, {kCanvasWidth, kCanvasHeight}, kDimColor);
    DrawPanel();
    // Reset on every draw, before DrawLines and PromptPosition read it: the first line's top is
    // one line height above its base at y 88.
    text_.textPosition = {kPanelTextX, kPanelFirstBaseY - UILineHeight()};
    DrawLines();
    if (IsPromptShown()) DrawUIText(PromptPosition(), PromptText(), textColor);
    FlushUISprites();
    if (pictureSprite != kNoSprite) {
        vesk::graphics::DrawParam param;
        param.scaleX = pictureScale;
        param.scaleY = pictureScale;
        // The picture stands on the canvas's lower edge.
        param.pivotY = 1.0f;
        param.flipX = static_cast<std::int32_t>(pictureFlipX);
        param.flipY = static_cast<std::int32_t>(pictureFlipY);
        DrawGroupSprite(pictureGroup, {kPictureX, kCanvasHeight}, pictureSprite, param);
    }
}

void GAME_CUIEvent::DrawPanel() const
{
    BeginUISprites();
    // The icon is drawn only while a picture is set.
    if (pictureSprite != kNoSprite) DrawUISprite(kIconAt, iconSprite_);
    DrawUISprite(kBgAt, bgSprite_);
    DrawUISprite(kRightAt, rightSprite_);
    DrawUISprite(kLeftAt, leftSprite_);
    for (int k = 0; k < kSeparatorCount; ++k) {
        DrawUISprite({kSeparatorX, kFirstSeparatorY + kUILineStep * static_cast<float>(k)}, separatorSprite_);
    }
    FlushUISprites();
}

// The shown text line by line, one separator apart; its last lines when there are more than the
// panel holds, so that what types out stays in sight.
void GAME_CUIEvent::DrawLines() const
{
    const std::vector<std::u16string> lines = SplitTextLines(text_.shownText);
    const std::size_t first = lines.size() > kPanelLines ? lines.size() - kPanelLines : 0;
    float y = text_.textPosition.y;
    for (std::size_t i = first; i < lines.size(); ++i) {
        DrawUIText({text_.textPosition.x, y}, lines[i], textColor);
        y += kUILineStep;
    }
}
