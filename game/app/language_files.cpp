// The files a language needs: registered, loaded and checked, and a stand-in font for the start-up's notice.
#include "game/app/language_files.h"

#include <iterator>
#include <string_view>

#include "framework/file/heap_block.h"
#include "framework/file/resource_file.h"
#include "framework/graphics/texture.h"
#include "framework/log/log.h"
#include "framework/memory/heaps.h"
#include "framework/text/font_manager.h"
#include "framework/text/message_file.h"
#include "game/services/player/player_data.h"
#include "game/services/text/language.h"

namespace varnolis {
namespace {

// The font files by slot: the system font of Japanese and English (and of every language's
// texts kept from before a change), the mini-game's, then one for each language of its own.
constexpr std::string_view kSlotFonts[] = {
    "font/font_system",
    "font/font_minigame",
    "font/font_korean",
    "font/font_traditionalChinese",
    "font/font_simplifiedChinese",
};
constexpr std::string_view kSystemFont = kSlotFonts[0];

constexpr float kSystemFontLineGap = 3.0f;

// A language's font must show this share, in tenths, of the distinct characters of its texts: one
// that lacks a rare character still serves, while another language's table, or one made for a
// larger image (whose cells fall on the blank part of this one, or cut across its glyphs), shows
// far fewer.
constexpr std::size_t kDrawnTenthsNeeded = 9;

std::uint32_t PlayerLanguage()
{
    const GAME_CPlayerData* player = GetPlayerData();
    return player ? player->language : kLanguageEnglish;
}

vesk::resource::TextureLoader FontLoader()
{
    return {vesk::memory::ResourceHeap(), vesk::memory::ResourceHeap()};
}

bool Registers(vesk::text::SYS_CFontManager& fonts, int slot, std::string_view font)
{
    const std::string name(font);
    const bool registered = fonts.RegisterFont(FontLoader(), slot, name + ".abcd", name + ".cvt", 1.0f, -1.0f, 0.0f);
    // Each font image carries its own file's name. One that carries another is another font's, on
    // which the glyph table would cut other glyphs: it is let go, so that the image is the file
    // refused rather than the table made for the right one.
    vesk::text::FontRecord* record = fonts.Font(slot);
    const vesk::resource::SYSWIN_CTexture* image = record != nullptr ? record->Image() : nullptr;
    const std::string_view own = font.substr(font.rfind('/') + 1);
    if (image == nullptr || image->GetName() == own) return registered;
    vesk::log::Error("font image \"" + name + ".cvt\": holds the image \"" + image->GetName() + "\", not \"" +
                     std::string(own) + "\"");
    record->textures.clear();
    return false;
}

// The file of a registered font that did not load: its glyph table, else its image; empty when
// the slot draws.
std::string RefusedFontFile(const vesk::text::SYS_CFontManager& fonts, int slot, std::string_view font)
{
    const vesk::text::FontRecord* record = fonts.Font(slot);
    if (record == nullptr || !record->glyphs.has_value()) return std::string(font) + ".abcd";
    if (record->Image() == nullptr) return std::string(font) + ".cvt";
    return {};
}

// Registers the system font in slot 0 unless it is the one registered there already (registered
// names that file) and draws; the file that did not load, or empty.
std::string RegisterSystemFont(std::string& registered)
{
    vesk::text::SYS_CFontManager* fonts = vesk::text::GetFontManager();
    if (fonts == nullptr) return {};
    // A font let go for drawing too few of another language's texts may serve this one.
    if (kSystemFont == registered && RefusedFontFile(*fonts, 0, kSystemFont).empty()) return {};
    registered = kSystemFont;
    Registers(*fonts, 0, kSystemFont);
    if (vesk::text::FontRecord* system = fonts->Font(0)) system->lineGap = kSystemFontLineGap;
    return RefusedFontFile(*fonts, 0, kSystemFont);
}

}  // namespace

void RegisterLanguageFonts(std::string& registeredSystemFont)
{
    vesk::text::SYS_CFontManager* fonts = vesk::text::GetFontManager();
    if (fonts == nullptr) return;
    registeredSystemFont.clear();
    RegisterSystemFont(registeredSystemFont);
    for (int slot = 1; slot < static_cast<int>(std::size(kSlotFonts)); ++slot) Registers(*fonts, slot, kSlotFonts[slot]);
}

std::string LoadLanguageFiles(std::string& registeredSystemFont)
{
    const std::uint32_t language = PlayerLanguage();
    if (!LoadMessageFileForLanguage()) return std::string(GetMessageFileForLanguage(language));
    if (std::string refused = RegisterSystemFont(registeredSystemFont); !refused.empty()) return refused;
    // The texts are drawn from slot 0 or from a slot of the language's own (Korean, the Chinese
    // scripts), which needs its font too.
    vesk::text::SYS_CFontManager* fonts = vesk::text::GetFontManager();
    const std::uint32_t slot = GetFontSlotForLanguage(language);
    if (fonts == nullptr || slot >= std::size(kSlotFonts)) return {};
    const std::string_view font = kSlotFonts[slot];
    if (std::string refused = RefusedFontFile(*fonts, static_cast<int>(slot), font); !refused.empty()) return refused;
    // Another file, or another language's table, in the glyph table's place would draw the texts
    // garbled or invisible. Such a font is let go, so that nothing is drawn with it.
    const vesk::text::FontRecord& record = *fonts->Font(static_cast<int>(slot));
    std::size_t characters = 0;
    std::size_t drawn = 0;
    for (const char16_t unit : vesk::text::InstalledTextUnits()) {
        if (unit < u' ') continue;  // control codes break lines or are skipped, never drawn
        ++characters;
        if (record.ShowsWholeGlyph(unit)) ++drawn;
    }
    if (drawn * 10 >= characters * kDrawnTenthsNeeded) return {};
    const std::string table = std::string(font) + ".abcd";
    vesk::log::Error("glyph table \"" + table + "\": draws " + std::to_string(drawn) + " of the " +
                     std::to_string(characters) + " characters of " + std::string(GetMessageFileForLanguage(language)) +
                     "; at least nine in ten are needed");
    fonts->ReleaseFont(static_cast<int>(slot));
    return table;
}

bool LoadMessageFileForLanguage()
{
    GAME_CPlayerData* player = GetPlayerData();
    const std::uint32_t language = player ? player->language : kLanguageEnglish;
    const std::string_view path = GetMessageFileForLanguage(language);
    std::size_t size = 0;
    void* block = vesk::file::ReadResourceFile(nullptr, path, &size);
    if (block == nullptr) return false;
    // The new texts are checked whole before they replace the old ones.
    const bool installed = vesk::text::ReplaceMessageFile(block, size, path);
    vesk::file::FreeFileBlock(block);
    if (installed && player != nullptr) player->fontIndex = GetFontSlotForLanguage(language);
    return installed;
}

bool KeepAFontForTheNotice(std::string& registeredSystemFont)
{
    if (GAME_CPlayerData* player = GetPlayerData()) player->fontIndex = 0;
    vesk::text::SYS_CFontManager* fonts = vesk::text::GetFontManager();
    if (fonts == nullptr) return false;
    if (!registeredSystemFont.empty() && RefusedFontFile(*fonts, 0, registeredSystemFont).empty()) return true;
    for (const std::string_view font : kSlotFonts) {
        if (font == registeredSystemFont || !Registers(*fonts, 0, font)) continue;
        registeredSystemFont = font;
        if (vesk::text::FontRecord* system = fonts->Font(0)) system->lineGap = kSystemFontLineGap;
        return true;
    }
    registeredSystemFont.clear();
    return false;
}

}  // namespace varnolis
