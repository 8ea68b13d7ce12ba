// A text read a line at a time, with each line's number, for the tools' line-based sources.
#pragma once

#include <string_view>

namespace tools {

// Lines end at '\n' and keep any '\r'. After the last '\n' comes one more line, empty when the
// text ends with one, so a file's last line is read whether or not it ends with a newline.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // The next line, numbered from 1 by Number(); false when the text is used up.
    bool Next(std::string_view& line)
    {
        if (start_ > text_.size()) return false;
        std::size_t end = text_.find('\n', start_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(start_, end - start_);
        start_ = end + 1;
        ++number_;
        return true;
    }

    int Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t start_ = 0;
    int number_ = 0;
};

}  // namespace tools
