// The event window's text: the whole text, the part typed out so far, its measured lines and the typing.
#include "game/ui/screens/story/event_text.h"

#include <algorithm>

#include "game/ui/kit/text_lines.h"
#include "game/ui/kit/ui_draw.h"

void GAME_CEventText::SetText(const char16_t* text)
{
    fullText.clear();
    shownText.clear();
    lineWidths.clear();
    // Typing restarts from the first character; revealAccumulator is not reset here.
    revealedCount = 0;
    soundCounter = 0;
    widestLine = 0;
    lineCount = 0;
    if (text == nullptr) return;
    fullText = text;
    SplitLines();
}

void GAME_CEventText::Append(std::u16string_view more)
{
    // revealedCount is left as it is, so typing continues from where it stopped into the added
    // part.
    fullText += more;
    SplitLines();
}

void GAME_CEventText::SplitLines()
{
    lineWidths.clear();
    widestLine = 0;
    // lineWidths gets one width per line of the full text, and widestLine keeps the largest.
    for (const std::u16string& line : SplitTextLines(fullText)) {
        const auto width = static_cast<std::int32_t>(MeasureUIText(line));
        lineWidths.push_back(width);
        widestLine = std::max(widestLine, width);
    }
    lineCount = static_cast<std::int32_t>(lineWidths.size());
}

void GAME_CEventText::TypeOut(bool fast)
{
    // A speed of zero or less falls back to the normal speed.
    float step = speed > 0.0f ? speed : kNormalSpeed;
    // Fast typing is six times the step and never below 6 characters a frame. For example, speed
    // 0.5 gives 3 a frame.
    if (fast) step = std::max(step * kFastFactor, kFastFactor);
    revealAccumulator += step;
    // The whole characters owed are taken from the accumulator and the fraction is carried over.
    // At speed 0.5, a character appears every second frame.
    const auto count = static_cast<std::uint32_t>(revealAccumulator);
    if (count < 1) return;
    revealedCount += count;
    revealAccumulator -= static_cast<float>(count);
    const auto length = static_cast<std::uint32_t>(fullText.size());
    revealedCount = std::min(revealedCount, length);
    const std::size_t shownBefore = shownText.size();
    shownText.assign(fullText, 0, revealedCount);
    soundCounter += count;
    // At speed 1, count is 1 each frame, so the counter passes 1 every second character and the
    // sound plays then, but only if the shown text grew.
    if (soundCounter > static_cast<std::uint32_t>(step)) {
        soundCounter = 0;
        if (shownText.size() > shownBefore && typingSound != kNoSound) PlayUISE(typingSound);
    }
}

void GAME_CEventText::RevealAll()
{
    // The rest appears silently.
    soundCounter = 0;
    revealAccumulator = 0.0f;
    // With the accumulator at zero and revealedCount at the full length, the next TypeOut clamps
    // to the length and copies the whole text into shownText.
    revealedCount = static_cast<std::uint32_t>(fullText.size());
}
