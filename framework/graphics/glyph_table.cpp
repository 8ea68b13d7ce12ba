// Reading a ".abcd" glyph table, with every offset and count checked.
#include "framework/graphics/glyph_table.h"

#include <cmath>
#include <string>

#include "framework/log/log.h"
#include "platform/little_endian.h"

namespace vesk::resource {
namespace {

using platform::ReadF32;
using platform::ReadI16;
using platform::ReadU16;

// Parses a glyph table from bytes and answers lookups on it. Parse checks that the header and code
// table fit, then reads the cell height, the 16-bit code table and as many whole glyph records as
// the remaining bytes hold. It refuses the table, with a logged reason, on a short file or a
// non-finite float. Find maps code c to codes_[c - 1] and then to a record. Draws,
// CodeRunningOffTheImage and DrawsAnyCode build on Find, counting a glyph as drawable only when it
// has area and its edges lie within 0 to 1.
void Refuse(std::string_view source, const std::string& reason)
{
    log::Error("glyph table \"" + std::string(source) + "\": " + reason);
}

bool HasArea(const Glyph& glyph)
{
    return glyph.left < glyph.right && glyph.top < glyph.bottom;
}

// The edges are fractions of the image's width and height.
bool LiesOnTheImage(const Glyph& glyph)
{
    return glyph.left >= 0.0f && glyph.right <= 1.0f && glyph.top >= 0.0f && glyph.bottom <= 1.0f;
}

}  // namespace

std::optional<GlyphTable> GlyphTable::Parse(std::span<const uint8_t> bytes, std::string_view source)
{
    using namespace glyph_table;
    // The header ends where the code table starts, so a file shorter than kCodeTableOffset cannot
    // hold the count read next.
    if (bytes.size() < kCodeTableOffset) {
        Refuse(source, "file of " + std::to_string(bytes.size()) + " bytes is shorter than the " +
                           std::to_string(kCodeTableOffset) + "-byte header");
        return std::nullopt;
    }
    const size_t codeCount = ReadU16(bytes, kCodeCountOffset);
    const size_t recordsOffset = RecordsOffset(codeCount);
    // Every code entry must fit before any is read; a count of 0 leaves an empty code table, and
    // Find then finds nothing.
    if (bytes.size() < recordsOffset) {
        Refuse(source, "code table of " + std::to_string(codeCount) + " entries runs past the file of " +
                           std::to_string(bytes.size()) + " bytes");
        return std::nullopt;
    }

    GlyphTable table;
    table.cellHeight_ = ReadF32(bytes, kCellHeightOffset);
    if (!std::isfinite(table.cellHeight_)) {
        Refuse(source, "cell height is not a finite number");
        return std::nullopt;
    }
    table.codes_.resize(codeCount);
    for (size_t i = 0; i < codeCount; ++i) {
        table.codes_[i] = ReadI16(bytes, kCodeTableOffset + 2 * i);
    }
    // The file does not store the record count: records fill the rest of it,
    // and bytes too few for a whole record are left over.
    const size_t recordCount = (bytes.size() - recordsOffset) / kRecordSize;
    table.glyphs_.resize(recordCount);
    for (size_t i = 0; i < recordCount; ++i) {
        const size_t at = recordsOffset + i * kRecordSize;
        Glyph& glyph = table.glyphs_[i];
        glyph.left = ReadF32(bytes, at + kRecordLeftOffset);
        glyph.top = ReadF32(bytes, at + kRecordTopOffset);
        glyph.right = ReadF32(bytes, at + kRecordRightOffset);
        glyph.bottom = ReadF32(bytes, at + kRecordBottomOffset);
        glyph.advance = ReadI16(bytes, at + kRecordAdvanceOffset);
        // One non-finite edge refuses the whole table; the advance is not checked.
        if (!std::isfinite(glyph.left) || !std::isfinite(glyph.top) || !std::isfinite(glyph.right) ||
            !std::isfinite(glyph.bottom)) {
            Refuse(source, "glyph record " + std::to_string(i) + " has an edge that is not a finite number");
            return std::nullopt;
        }
    }
    return table;
}

const Glyph* GlyphTable::Find(char16_t code) const
{
    // Codes are 1-based: with codes_ = {2, -1}, code 1 looks up glyph 2, code 2 finds -1 and gives
    // null, and codes 0 and 3 give null without any lookup.
    if (code == 0 || code > codes_.size()) {
        return nullptr;
    }
    const int16_t index = codes_[code - 1];
    // Parse never checks these indices, so a table that points past its records still parses, and
    // such codes find nothing here.
    if (index < 0 || static_cast<size_t>(index) >= glyphs_.size()) {
        return nullptr;
    }
    return &glyphs_[static_cast<size_t>(index)];
}

bool GlyphTable::Draws(char16_t code) const
{
    const Glyph* glyph = Find(code);
    return glyph != nullptr && HasArea(*glyph) && LiesOnTheImage(*glyph);
}

std::optional<char16_t> GlyphTable::CodeRunningOffTheImage() const
{
    // Ascending scan, so the lowest such code is returned; glyphs with no area are passed over
    // even when they lie off the image.
    for (size_t code = 1; code <= codes_.size(); ++code) {
        const Glyph* glyph = Find(static_cast<char16_t>(code));
        if (glyph != nullptr && HasArea(*glyph) && !LiesOnTheImage(*glyph)) return static_cast<char16_t>(code);
    }
    return std::nullopt;
}

bool GlyphTable::DrawsAnyCode() const
{
    // An empty code table, or one in which no glyph passes Draws, gives false.
    for (size_t code = 1; code <= codes_.size(); ++code) {
        if (Draws(static_cast<char16_t>(code))) return true;
    }
    return false;
}

}  // namespace vesk::resource
