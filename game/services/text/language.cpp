// The game's five languages: their index, message file, font slot and window title.
#include "game/services/text/language.h"

#include <array>
#include <atomic>

#include "framework/achievement/platform_language.h"
#include "framework/app/window_title.h"

namespace {

// Each language's message file and the font slot its texts use, kept together so one lookup gives
// both.
struct LanguageFiles {
    std::string_view messageFile;
    std::uint32_t fontSlot;
};

// Rows follow the language indices 0 to 4: Japanese, English, Korean, traditional Chinese,
// simplified Chinese. Japanese and English share font slot 0.
constexpr std::array<LanguageFiles, kLanguageCount> kLanguages = {{
    {"message/japanese.mes", 0},
    {"message/english.mes", 0},
    {"message/korean.mes", 2},
    {"message/traditionalChinese.mes", 3},
    {"message/simplifiedChinese.mes", 4},
}};

// Set by the start-up, -1 before; start-up jobs on the loader thread read it.
std::atomic<std::int64_t> g_startLanguage{-1};

// An index outside the table takes the English row instead of reading past the array; for example,
// index 7 gives "message/english.mes" and font slot 0.
const LanguageFiles& FilesOf(std::uint32_t language)
{
    return kLanguages[language < kLanguages.size() ? language : kLanguageEnglish];
}

}  // namespace

std::uint32_t LanguageIndexFromPlatformCode(std::int32_t platformCode)
{
    using namespace vesk::achievement;
    // Only the four codes listed here pick their own language. Every other code takes English, the
    // English code included.
    switch (platformCode) {
    case kPlatformLanguageJapanese:
        return kLanguageJapanese;
    case kPlatformLanguageKorean:
        return kLanguageKorean;
    case kPlatformLanguageSimplifiedChinese:
        return kLanguageSimplifiedChinese;
    case kPlatformLanguageTraditionalChinese:
        return kLanguageTraditionalChinese;
    default:
        return kLanguageEnglish;
    }
}

std::uint32_t GetPlatformLanguageIndex()
{
    return LanguageIndexFromPlatformCode(vesk::achievement::GetPlatformLanguageCode());
}

std::uint32_t GetStartLanguageIndex()
{
    // The value is held as a signed 64-bit number so that -1 can mean unset while any 32-bit index
    // still fits. While it is unset, each call asks the platform again.
    const std::int64_t language = g_startLanguage.load();
    return language >= 0 ? static_cast<std::uint32_t>(language) : GetPlatformLanguageIndex();
}

// A 32-bit index widens to a value that is never negative, so once it is set it stays set until
// ForgetStartLanguage.
void SetStartLanguageIndex(std::uint32_t language) { g_startLanguage.store(language); }

void ForgetStartLanguage() { g_startLanguage.store(-1); }

std::string_view GetMessageFileForLanguage(std::uint32_t language) { return FilesOf(language).messageFile; }

std::uint32_t GetFontSlotForLanguage(std::uint32_t language) { return FilesOf(language).fontSlot; }

std::u16string_view GetWindowTitleForLanguage(std::uint32_t language)
{
    // Only Japanese has its own title; Korean and both Chinese languages show the English one.
    return language == kLanguageJapanese ? vesk::app::kTitleJapanese : vesk::app::kTitleEnglish;
}
