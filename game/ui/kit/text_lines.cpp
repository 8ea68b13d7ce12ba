// Splitting a text into the lines it carries.
#include "game/ui/kit/text_lines.h"

bool IsTextLineBreak(char16_t c) { return c == 10 || c == 13 || c == 27; }

std::vector<std::u16string> SplitTextLines(std::u16string_view text, TextLineLimits limits)
{
    std::vector<std::u16string> lines;
    // Zero lines allowed returns nothing at all, even in kEveryBreak mode for an empty text.
    if (limits.maxLines == 0) return lines;
    std::u16string current;
    bool lineOpen = false;  // characters or a break since the last stored line
    for (std::size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        const char16_t c = text[i];
        if (!IsTextLineBreak(c)) {
            // Characters past maxLineLength are dropped but still mark the line open, so an
            // overlong last line is kept.
            if (current.size() < limits.maxLineLength) current.push_back(c);
            lineOpen = true;
            continue;
        }
        // A break at index 0 has no break before it, so it still stores an empty first line.
        if (limits.ends == TextLineEnds::kRunsBreakOnce && i > 0 && IsTextLineBreak(text[i - 1])) continue;
        lines.push_back(std::move(current));
        current.clear();
        lineOpen = false;
        // Returning here also drops the line after the break, even in kEveryBreak mode.
        if (lines.size() == limits.maxLines) return lines;
    }
    // With "ab\n", kBreaksEndLines gives ["ab"] and kEveryBreak gives ["ab", ""].
    if (lineOpen || limits.ends == TextLineEnds::kEveryBreak) lines.push_back(std::move(current));
    return lines;
}
