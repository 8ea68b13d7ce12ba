// Errors of definition files and script sources, at their lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk::tools::script {

// One error of a definition file or a script source, at its line.
struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: error: message"; without the line for errors of a whole file (line 0).
    std::string ToString() const
    {
        std::string text = file;
        if (line > 0) {
            text += ':';
            text += std::to_string(line);
        }
        text += ": error: ";
        text += message;
        return text;
    }
};

using Diagnostics = std::vector<Diagnostic>;

// The error as the tools print it: ToString with each control byte (a zero, a newline, an escape)
// written as \xNN, so that a byte of a broken source can neither cut the line nor drive the terminal.
inline std::string PrintableLine(const Diagnostic& error)
{
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string line;
    for (const char c : error.ToString()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
            continue;
        }
        line += "\\x";
        line += kHexDigits[byte >> 4];
        line += kHexDigits[byte & 0x0F];
    }
    return line;
}

// A word as messages quote it: 'word'.
inline std::string Quoted(std::string_view word)
{
    std::string quoted;
    quoted.reserve(word.size() + 2);
    quoted += '\'';
    quoted += word;
    quoted += '\'';
    return quoted;
}

}  // namespace vesk::tools::script
