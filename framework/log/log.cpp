// The log: lines to stderr under one lock, or to a sink that tests set.
#include "framework/log/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace vesk::log {
namespace {

std::mutex& LogMutex()
{
    static std::mutex mutex;
    return mutex;
}

Sink& CurrentSink()
{
    static Sink sink;
    return sink;
}

bool IsControlByte(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// The length of the well-formed UTF-8 character starting at text[at] (shortest form, no surrogate,
// at most U+10FFFF); 0 when the bytes there are not one.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the bounds of the second byte, which rule out the ill-formed forms
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// Whether the line must be escaped: it holds a control byte, or a byte of 0x80 and above that is no
// part of a UTF-8 character.
bool NeedsEscape(std::string_view line)
{
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte < 0x80) {
            if (IsControlByte(byte)) return true;
            ++at;
            continue;
        }
        const std::size_t length = Utf8CharacterLength(line, at);
        if (length == 0) return true;
        at += length;
    }
    return false;
}

// Messages carry bytes from files (a damaged save's ids, names in a package): a newline there would
// split the line, a zero byte or a byte that is no UTF-8 text make the log binary to the tools that
// read it, an escape code drive the terminal. Each such byte is written as \xNN instead; UTF-8
// text (the game's Japanese labels, say) stays as it is.
std::string EscapeBytes(std::string_view line)
{
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(line.size() + 8);
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        const std::size_t length = byte < 0x80 ? (IsControlByte(byte) ? 0 : 1) : Utf8CharacterLength(line, at);
        if (length != 0) {
            text.append(line.substr(at, length));
            at += length;
            continue;
        }
        text += "\\x";
        text.push_back(kHexDigits[byte >> 4]);
        text.push_back(kHexDigits[byte & 0x0F]);
        ++at;
    }
    return text;
}

}  // namespace

std::string_view LevelPrefix(Level level)
{
    switch (level) {
    case Level::Info: return "info: ";
    case Level::Warning: return "warning: ";
    case Level::Error: return "error: ";
    }
    return "";
}

void Write(Level level, std::string_view line)
{
    std::string escaped;
    if (NeedsEscape(line)) {
        escaped = EscapeBytes(line);
        line = escaped;
    }
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    // Built whole first so one fwrite puts the line out in one piece.
    std::string text(LevelPrefix(level));
    text.append(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void Info(std::string_view line) { Write(Level::Info, line); }
void Warning(std::string_view line) { Write(Level::Warning, line); }
void Error(std::string_view line) { Write(Level::Error, line); }

void SetSink(Sink sink)
{
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

}  // namespace vesk::log
