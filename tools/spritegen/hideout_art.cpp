// The hideout menu's sprites: the four facility cards with their names, the column's separators and the hideout headings.
#include "tools/spritegen/hideout_art.h"

#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <utility>

#include "tools/fontbuild/glyph_rasterizer.h"
#include "tools/spritegen/lettering.h"
#include "tools/spritegen/pixel_art.h"
#include "tools/spritegen/room_screen_art.h"
#include "tools/spritegen/ui_palette.h"

namespace spritegen {
namespace {

using namespace ui_style;

constexpr int kCardWidth = 128;
constexpr int kCardHeight = 78;
// The card's tab: the top 38 rows, one step of the menu's column, where a card resting in the column
// shows only its name. It closes with a dark line of its own; the picture lies below it.
constexpr int kStripHeight = 38;
constexpr int kNamePixels = 11;
constexpr int kNameCell = 14;
// Two pixels more between letters: the shadow, one pixel right of each letter, then never reaches
// the next, and a clear column stays between them.
constexpr int kNameSpacing = 2;
constexpr Rgba kSky = Hex(0xF2C98A);
constexpr Rgba kSand = Hex(0xD9A55B);
constexpr Rgba kSandDark = Hex(0xA8763A);
constexpr Rgba kWood = Hex(0x7A4E2B);
constexpr Rgba kWoodDark = Hex(0x4F3219);

struct Facility {
    const char* name;
    tools::Wording words;
    Rgba strip;
};

constexpr Facility kFacilities[] = {
    {"ui_ajito_button_fuel", {u"ガソリンスタンド", u"GAS STATION", u"주유소"}, Hex(0xB8463C)},
    {"ui_ajito_button_market", {u"マーケット", u"MARKET", u"마켓"}, Hex(0x3C7A4A)},
    {"ui_ajito_button_quest", {u"クエストボード", u"QUEST BOARD", u"퀘스트 게시판"}, Hex(0x3C5A8A)},
    {"ui_ajito_button_pub", {u"酒場", u"PUB", u"주점"}, Hex(0x8A5A2C)},
};

constexpr RoomHeading kHeadings[] = {
    {"ui_text_ajito", {u"アジト", u"HIDEOUT", u"아지트"}},
    {"ui_text_quest", {u"クエスト", u"QUESTS", u"퀘스트"}},
    {"ui_text_gas", {u"燃料", u"FUEL", u"연료"}},
    {"ui_text_shop", {u"ショップ", u"SHOP", u"상점"}},
};

// The world map's distance heading stands seven rows above the top of the shared dialog's box, which
// covers the rest of it while the map asks a question: its bar and words keep to those seven rows, so
// that no letter shows cut in half above the box. Kana stand for the kanji, which need more rows to
// read; the Hangul's first row, which holds only the tips of its two upright strokes, is left out; the
// shadow falls right of the letters, not under them.
constexpr tools::Wording kDistanceWords{u"キョリ", u"DISTANCE", u"거리"};
constexpr int kShortHeadingRows = 7;
constexpr ScriptLettering::Sizes kShortHeadingPixels = {8, 9, 8};
constexpr ScriptLettering::Sizes kShortHeadingCells = {11, 11, 11};
constexpr ScriptLettering::Sizes kShortHeadingRowsLeftOut = {0, 0, 1};

// The first row drawn: the highest inked one, less the rows left out.
bool FitsShortHeading(const TextRun& run, int top)
{
    return top >= 0 && LowestInkedRow(run) - top < kShortHeadingRows;
}

PixelArt ShortHeading(const TextRun& run, int top)
{
    PixelArt art(run.width + 10, kShortHeadingRows);
    art.Fill(0, 0, 3, kShortHeadingRows, kTealLight);
    DrawText(art, run, 6, -top, kOutline);
    DrawText(art, run, 5, -top, kTealLight);
    return art;
}

// The scene under a card's tab: sky, dunes and the facility's own building.
void DrawBackdrop(PixelArt& art)
{
    art.Fill(2, kStripHeight, kCardWidth - 4, kCardHeight - kStripHeight - 2, kSky);
    for (int x = 2; x < kCardWidth - 2; ++x) {
        const int rise = (x * 7 / 16) % 12 < 6 ? (x * 7 / 16) % 6 : 6 - (x * 7 / 16) % 6;
        art.Fill(x, kCardHeight - 18 - rise, 1, 16 + rise, kSand);
    }
    art.Fill(2, kCardHeight - 6, kCardWidth - 4, 4, kSandDark);
}

// A pump with its hose, beside a barrel.
void DrawFuel(PixelArt& art)
{
    art.OutlinedFill(54, 40, 20, 30, kOutline, Hex(0xD8463C));
    art.Fill(58, 44, 12, 8, kCream);
    art.Fill(74, 46, 8, 2, kOutline);
    art.Fill(80, 46, 2, 16, kOutline);
    art.OutlinedFill(88, 54, 14, 16, kOutline, kGrey);
    art.Fill(88, 60, 14, 2, kOutline);
}

// A stall under a striped awning with crates in front.
void DrawMarket(PixelArt& art)
{
    for (int i = 0; i < 8; ++i) art.Fill(34 + i * 8, 41, 8, 7, i % 2 == 0 ? Hex(0x3C9A5A) : kCream);
    art.Fill(36, 48, 2, 22, kWoodDark);
    art.Fill(96, 48, 2, 22, kWoodDark);
    art.OutlinedFill(44, 58, 14, 12, kOutline, kWood);
    art.OutlinedFill(60, 60, 12, 10, kOutline, kSandDark);
    art.OutlinedFill(74, 56, 16, 14, kOutline, kWood);
}

// A notice board on two posts with pinned papers.
void DrawQuest(PixelArt& art)
{
    art.Fill(44, 58, 3, 14, kWoodDark);
    art.Fill(82, 58, 3, 14, kWoodDark);
    art.OutlinedFill(38, 41, 54, 21, kOutline, kWood);
    art.Fill(44, 44, 12, 13, kCream);
    art.Fill(60, 46, 10, 11, kCream);
    art.Fill(74, 44, 12, 13, kCream);
    for (int x : {49, 64, 79}) art.Dot(x, 45, kRed);
}

// A low house with a lit window and a mug sign.
void DrawPub(PixelArt& art)
{
    art.OutlinedFill(40, 48, 50, 24, kOutline, kSandDark);
    for (int row = 0; row < 7; ++row) art.Fill(39 + row, 48 - row, 52 - 2 * row, 1, kWoodDark);
    art.OutlinedFill(48, 54, 12, 9, kOutline, kYellow);
    art.OutlinedFill(70, 56, 10, 16, kOutline, kWood);
    art.OutlinedFill(94, 45, 12, 12, kOutline, kCream);
    art.Fill(96, 47, 8, 8, Hex(0xE8B04A));
}

PixelArt Card(const Facility& facility, const TextRun& word, int index)
{
    PixelArt art(kCardWidth, kCardHeight);
    art.OutlinedRoundFill(0, 0, kCardWidth, kCardHeight, kOutline, kPanel);
    art.Fill(2, 2, kCardWidth - 4, kStripHeight - 2, facility.strip);
    art.Fill(2, 2, kCardWidth - 4, 1, kCream);
    art.Fill(2, kStripHeight - 1, kCardWidth - 4, 1, kOutline);
    DrawBackdrop(art);
    switch (index) {
    case 0: DrawFuel(art); break;
    case 1: DrawMarket(art); break;
    case 2: DrawQuest(art); break;
    default: DrawPub(art); break;
    }
    art.Frame(1, 1, kCardWidth - 2, kCardHeight - 2, kFrame);
    const int x = (kCardWidth - word.width) / 2;
    const int y = (kStripHeight - word.height) / 2;
    DrawText(art, word, x + 1, y + 1, kOutline);
    DrawText(art, word, x, y, kWhite);
    return art;
}

// A thin upright line, bright at the top and fading downwards; the right one mirrors the left one's shade.
PixelArt VerticalSeparator(bool left)
{
    constexpr int kHeight = 180;
    PixelArt art(3, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const auto alpha = static_cast<std::uint8_t>(230 - 190 * y / kHeight);
        art.Dot(left ? 0 : 2, y, Hex(0x9FE3DA, alpha));
        art.Dot(1, y, Hex(0x17393D, 200));
    }
    return art;
}

}  // namespace

std::vector<tools::NamedImage> DrawHideoutSprites(const std::vector<std::string>& fontFiles)
{
    std::set<char16_t> codes;
    for (const Facility& facility : kFacilities) AddCodes(codes, facility.words);
    tools::GlyphRasterizer names;
    std::vector<tools::NamedImage> headings = DrawRoomHeadings(fontFiles, kHeadings);
    ScriptLettering distance;
    if (headings.empty() || !PrepareRasterizer(names, fontFiles, kNamePixels, kNameCell, codes) ||
        !distance.Prepare(fontFiles, kShortHeadingPixels, kShortHeadingCells, {&kDistanceWords, 1})) {
        std::cerr << "error: the hideout menu's cards need a font\n";
        return {};
    }
    std::vector<tools::NamedImage> sprites;
    int index = 0;
    for (const Facility& facility : kFacilities) {
        for (int script = 0; script < tools::kScripts; ++script) {
            sprites.push_back(Named(std::string(facility.name) + tools::kScriptSuffixes[script],
                                    Card(facility, SetText(names, tools::InScript(facility.words, script), kNameSpacing), index)));
        }
        ++index;
    }
    sprites.push_back(Named("ui_separator_vertical_l", VerticalSeparator(true)));
    sprites.push_back(Named("ui_separator_vertical_r", VerticalSeparator(false)));
    for (tools::NamedImage& heading : headings) sprites.push_back(std::move(heading));
    for (int script = 0; script < tools::kScripts; ++script) {
        const TextRun word = distance.Set(kDistanceWords, script);
        const int top = HighestInkedRow(word) + kShortHeadingRowsLeftOut[static_cast<std::size_t>(script)];
        if (!FitsShortHeading(word, top)) {
            std::cerr << "error: the distance heading's letters take more than " << kShortHeadingRows << " rows\n";
            return {};
        }
        sprites.push_back(Named(std::string("ui_text_distance") + tools::kScriptSuffixes[script], ShortHeading(word, top)));
    }
    return sprites;
}

}  // namespace spritegen
