// Words set in the fonts for the generated sprites: the fonts made ready, one row of glyph cells and its crisp ink.
#include "tools/spritegen/lettering.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>

namespace spritegen {
namespace {

// A glyph's pixel is inked where it covers at least a third of the pixel.
constexpr int kInkCoverage = 85;

}  // namespace

bool PrepareRasterizer(tools::GlyphRasterizer& rasterizer, const std::vector<std::string>& fonts, int pixels,
                       int cell, const std::set<char16_t>& codes)
{
    for (const std::string& file : fonts) {
        if (!rasterizer.AddFace(file, 0, pixels)) return false;
    }
    rasterizer.SetVisibleCoverage(kInkCoverage);
    // An empty font list gives false here, and SetCellHeight is then never called, so no
    // rasterizer is left with a cell height but no face.
    return !fonts.empty() && rasterizer.SetCellHeight(cell, codes);
}

// Duplicates collapse in the set, so a code shared by several texts is gathered once.
void AddCodes(std::set<char16_t>& codes, std::u16string_view text) { codes.insert(text.begin(), text.end()); }

void AddCodes(std::set<char16_t>& codes, const tools::Wording& wording)
{
    // Gathers the codes of every script's form, so one rasterizer can set the wording in any of
    // them.
    for (int script = 0; script < tools::kScripts; ++script) AddCodes(codes, tools::InScript(wording, script));
}

// The run's height is the rasterizer's cell height, not the ink's. A code no font has is skipped
// with a warning, so the run can come out shorter than the text.
TextRun SetText(tools::GlyphRasterizer& rasterizer, std::u16string_view text, int spacing)
{
    TextRun run;
    run.height = rasterizer.CellHeight();
    for (char16_t code : text) {
        std::optional<tools::GlyphCell> cell = rasterizer.Render(code);
        if (!cell) {
            std::cerr << "warning: no font has code unit " << std::hex << static_cast<unsigned>(code) << std::dec
                      << "\n";
            continue;
        }
        // Spacing goes only between glyphs, added to the previous cell's advance: three glyphs of
        // advance 10 with spacing 2 give width 10+2+10+2+10 = 34, with nothing after the last.
        if (!run.cells.empty()) {
            run.cells.back().advance = static_cast<std::int16_t>(run.cells.back().advance + spacing);
            run.width += spacing;
        }
        run.width += cell->advance;
        run.cells.push_back(std::move(*cell));
    }
    return run;
}

// Each cell's covered pixels are drawn in solid ink, with no blending, and the pen moves by the
// cell's advance, which already holds the spacing SetText added.
void DrawText(PixelArt& art, const TextRun& run, int x, int y, Rgba ink)
{
    int penX = x;
    for (const tools::GlyphCell& cell : run.cells) {
        for (std::uint32_t row = 0; row < cell.height; ++row) {
            for (std::uint32_t column = 0; column < cell.width; ++column) {
                if (cell.coverage[row * cell.width + column] >= kInkCoverage) {
                    art.Dot(penX + static_cast<int>(column), y + static_cast<int>(row), ink);
                }
            }
        }
        penX += cell.advance;
    }
}

// Rows count from the top of each glyph cell; the result is the deepest inked row over all cells,
// or -1 when nothing is inked.
int LowestInkedRow(const TextRun& run)
{
    int lowest = -1;
    for (const tools::GlyphCell& cell : run.cells) {
        for (std::uint32_t row = 0; row < cell.height; ++row) {
            for (std::uint32_t column = 0; column < cell.width; ++column) {
                if (cell.coverage[row * cell.width + column] >= kInkCoverage) lowest = std::max(lowest, static_cast<int>(row));
            }
        }
    }
    return lowest;
}

// Like LowestInkedRow but takes the smallest inked row; -1 for a run with no ink, such as an empty
// one.
int HighestInkedRow(const TextRun& run)
{
    int highest = -1;
    for (const tools::GlyphCell& cell : run.cells) {
        for (std::uint32_t row = 0; row < cell.height; ++row) {
            for (std::uint32_t column = 0; column < cell.width; ++column) {
                if (cell.coverage[row * cell.width + column] < kInkCoverage) continue;
                if (highest < 0 || static_cast<int>(row) < highest) highest = static_cast<int>(row);
            }
        }
    }
    return highest;
}

// The two-pixel margin holds the one-pixel rim on every side: a run 40 wide with lineHeight 14
// gives a 44 x 18 sprite. Later draws paint over earlier ones, so the face covers the shadow, and
// the shadow covers the rim.
PixelArt RimmedLettering(const TextRun& run, int lineHeight, Rgba rim, Rgba shadow, Rgba face)
{
    PixelArt art(run.width + 4, lineHeight + 4);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) DrawText(art, run, 2 + dx, 2 + dy, rim);
        }
    }
    DrawText(art, run, 2, 3, shadow);
    DrawText(art, run, 2, 2, face);
    return art;
}

// Each script gets its own rasterizer, with its own pixel and cell sizes, holding only the codes
// of that script's texts. The loop stops at the first failure, leaving later scripts unprepared.
bool ScriptLettering::Prepare(const std::vector<std::string>& fonts, const Sizes& pixels, const Sizes& cells,
                              std::span<const tools::Wording> wordings)
{
    for (int script = 0; script < tools::kScripts; ++script) {
        std::set<char16_t> codes;
        for (const tools::Wording& wording : wordings) AddCodes(codes, tools::InScript(wording, script));
        const auto slot = static_cast<std::size_t>(script);
        if (!PrepareRasterizer(rasterizers_[slot], fonts, pixels[slot], cells[slot], codes)) return false;
    }
    return true;
}

TextRun ScriptLettering::Set(const tools::Wording& wording, int script)
{
    return SetText(rasterizers_[static_cast<std::size_t>(script)], tools::InScript(wording, script));
}

// True when any script's rasterizer reports clipped codes.
bool ScriptLettering::Clipped() const
{
    for (const tools::GlyphRasterizer& rasterizer : rasterizers_) {
        if (!rasterizer.ClippedCodes().empty()) return true;
    }
    return false;
}

// For each script the word is set once and drawn twice: base plus suffix unpressed, then base plus
// "_touch" plus suffix pressed.
void AddLetteredButtons(std::vector<tools::NamedImage>& sprites, const std::string& base, ScriptLettering& lettering,
                        const tools::Wording& wording, const DrawButton& draw)
{
    for (int script = 0; script < tools::kScripts; ++script) {
        const TextRun word = lettering.Set(wording, script);
        sprites.push_back(Named(base + tools::kScriptSuffixes[script], draw(word, false)));
        sprites.push_back(Named(base + "_touch" + tools::kScriptSuffixes[script], draw(word, true)));
    }
}

}  // namespace spritegen
