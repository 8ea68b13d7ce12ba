// The game's five languages: their index, message file, font slot and window title.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kLanguageCount = 5;
inline constexpr std::uint32_t kLanguageJapanese = 0;
inline constexpr std::uint32_t kLanguageEnglish = 1;
inline constexpr std::uint32_t kLanguageKorean = 2;
inline constexpr std::uint32_t kLanguageTraditionalChinese = 3;
inline constexpr std::uint32_t kLanguageSimplifiedChinese = 4;

// The language index of a storefront language code: Japanese, Korean and the two Chinese
// scripts have their own texts, every other code gets English.
std::uint32_t LanguageIndexFromPlatformCode(std::int32_t platformCode);
// The same for the code the storefront reported at start-up.
std::uint32_t GetPlatformLanguageIndex();
// The language a first start takes: the platform's, unless the start-up found its files missing
// or damaged and put English in force instead. The start-up says which; unset, the platform's.
std::uint32_t GetStartLanguageIndex();
void SetStartLanguageIndex(std::uint32_t language);
// Unset again, once the game has ended.
void ForgetStartLanguage();

// The message file of a language index (indices past the five take English).
std::string_view GetMessageFileForLanguage(std::uint32_t language);
// The font slot its texts are drawn with, whichever language is in force: slot 0, the system
// font, for Japanese and English. Slot 1 is the mini-game's and never chosen here.
std::uint32_t GetFontSlotForLanguage(std::uint32_t language);

// The window title: Japanese for language 0, English for every other.
std::u16string_view GetWindowTitleForLanguage(std::uint32_t language);
