// The font manager: font slots, text style, and the glyph-by-glyph draw, wrap and measure of UTF-16 texts.
#include "framework/text/font_manager.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "framework/file/resource_file.h"
#include "framework/graphics/device_record.h"
#include "framework/graphics/image_file.h"
#include "framework/log/log.h"
#include "framework/math/scalar.h"
#include "framework/memory/heaps.h"
#include "platform/graphics/resources.h"

namespace vesk::text {

namespace {

// Set by SetFontManager and returned by GetFontManager; nothing in this file creates or deletes
// it.
SYS_CFontManager* g_fonts = nullptr;
// DrawString calls this observer before any glyph goes out.
TextDrawObserver* g_textObserver = nullptr;

constexpr char16_t kSpace = 32;
constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kFullStop = 46;

// The measure and the line draw both end a line at a line feed or an escape; neither unit advances
// the pen.
bool IsLineBreak(char16_t unit)
{
    return unit == kLineFeed || unit == kEscape;
}

// Where the wrapped draw may break a line: after these code units.
bool EndsWord(char16_t unit)
{
    // A unit in this set ends the current word, and the unit stays at the end of that word.
    return unit == kSpace || unit == kIdeographicSpace || unit == kFullStop || unit == 0 || unit == kEscape;
}

// Texts are zero-terminated where they come from: nothing after a zero counts.
std::u16string_view UpToTerminator(std::u16string_view text)
{
    // For example, u"AB\0C" gives u"AB", and a view with no zero stays whole.
    const std::size_t end = text.find(u'\0');
    return end == std::u16string_view::npos ? text : text.substr(0, end);
}

// A file of the data folder, freed when this goes out of scope.
class ResourceBlock {
public:
    // size_ is declared before data_, so it is set to 0 before the reader runs, and the size the
    // reader writes through &size_ is not overwritten afterwards.
    ResourceBlock(memory::HeapRecord* heap, std::string_view path)
        : data_(file::ReadResourceFile(heap, path, &size_))
    {
    }
    ~ResourceBlock() { memory::MainHeapFree(data_); }
    ResourceBlock(const ResourceBlock&) = delete;
    ResourceBlock& operator=(const ResourceBlock&) = delete;

    std::span<const std::uint8_t> Bytes() const
    {
        // A failed read gives an empty span, which RegisterFontFromMemory treats as a missing part
        // and leaves out.
        return data_ ? std::span(static_cast<const std::uint8_t*>(data_), size_) : std::span<const std::uint8_t>();
    }

private:
    std::size_t size_ = 0;
    void* data_ = nullptr;
};

// Pending sprites may still point at a texture that is about to go.
void FlushPendingSprites()
{
    graphics::DeviceRecord* record = graphics::GetDeviceRecord();
    // The renderer is flushed only when quads are queued, so an empty queue costs nothing here.
    if (record && record->textureRenderer.PendingQuads() > 0) record->textureRenderer.Flush();
}

std::unique_ptr<resource::SYSWIN_CTexture> MakeFontImage(const resource::TextureLoader& loader,
                                                         std::span<const std::uint8_t> bytes, std::string_view name)
{
    // The file block is freed after loading: the pixels must be copied.
    if (!loader.copyHeap) {
        log::Error("font image \"" + std::string(name) + "\": loading it needs a heap for its pixels");
        return nullptr;
    }
    const std::optional<resource::ImageFile> image = resource::ParseImageFile(bytes, name);
    if (!image) return nullptr;
    // With nothrow, a failed allocation gives null and the font simply has no image; no exception
    // is thrown.
    auto texture = std::unique_ptr<resource::SYSWIN_CTexture>(new (std::nothrow) resource::SYSWIN_CTexture());
    if (!texture) return nullptr;
    // A nonzero result means failure; the unique_ptr then deletes the half-made texture on return.
    if (texture->CreateFromImage(std::string(image->name), image->payload.data(), image->payload.size(),
                                 image->format, image->width, image->height, loader.copyHeap) != 0) {
        log::Error("font image \"" + std::string(name) + "\": no texture could be made of it");
        return nullptr;
    }
    return texture;
}

}  // namespace

// The check runs in two stages. First it scans the one-pixel ring around the cell, and any ink
// there returns false. Then it scans the cell itself and returns true at the first inked pixel.
// For example, a cell from 0.25 to 0.5 on a 64-pixel-wide image covers columns 16 to 31, and its
// ring lies on columns 15 and 32.
bool FontRecord::ShowsWholeGlyph(char16_t code) const
{
    resource::SYSWIN_CTexture* image = Image();
    const platform::gfx::Texture* pixels = image ? image->DeviceTexture() : nullptr;
    // The result is also false when the slot has no glyph table, no image, or a table that does
    // not draw the code.
    if (!glyphs || !pixels || !glyphs->Draws(code)) return false;
    // The pixels the cell touches; Draws keeps its edges within 0 and 1.
    const resource::Glyph& cell = *glyphs->Find(code);
    const float width = static_cast<float>(pixels->Width());
    const float height = static_cast<float>(pixels->Height());
    // floor on the left and top edges and ceil on the right and bottom widen the cell to whole
    // pixels; right and bottom are exclusive and are clamped to the image size.
    const int left = static_cast<int>(std::floor(cell.left * width));
    const int right = std::min(pixels->Width(), static_cast<int>(std::ceil(cell.right * width)));
    const int top = static_cast<int>(std::floor(cell.top * height));
    const int bottom = std::min(pixels->Height(), static_cast<int>(std::ceil(cell.bottom * height)));
    const auto inked = [&](int x, int y) {
        // Ring pixels that fall off the image count as blank, so a cell lying against the image
        // edge can still pass.
        const bool onImage = x >= 0 && y >= 0 && x < pixels->Width() && y < pixels->Height();
        return onImage && (pixels->Pixel(x, y) >> 24) != 0;  // 0xAARRGGBB words
    };
    // A font's glyphs stand apart on its image: ink on the ring just outside the cell is another
    // glyph's, cut by a cell that was not made for this image.
    for (int x = left - 1; x <= right; ++x) {
        if (inked(x, top - 1) || inked(x, bottom)) return false;
    }
    for (int y = top; y < bottom; ++y) {
        if (inked(left - 1, y) || inked(right, y)) return false;
    }
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (inked(x, y)) return true;
        }
    }
    return false;
}

SYS_CFontManager::SYS_CFontManager()
{
    // All three buffers reserve 256 units up front, so texts up to that length do not allocate
    // when drawn.
    drawBuffer_.reserve(kTextBufferUnits);
    line_.reserve(kTextBufferUnits);
    word_.reserve(kTextBufferUnits);
}

SYS_CFontManager::~SYS_CFontManager()
{
    // Each slot is released in turn, which flushes queued sprites before that slot's textures are
    // destroyed.
    for (int slot = 0; slot < kFontSlotCount; ++slot) ReleaseFont(slot);
}

FontRecord* SYS_CFontManager::Font(int slot)
{
    return slot >= 0 && slot < kFontSlotCount ? &fonts_[slot] : nullptr;
}

const FontRecord* SYS_CFontManager::Font(int slot) const
{
    return slot >= 0 && slot < kFontSlotCount ? &fonts_[slot] : nullptr;
}

// The slot is checked first, so a slot that does not exist reads no files. Both blocks are freed
// when this call returns, which is why MakeFontImage copies the pixels into loader.copyHeap.
bool SYS_CFontManager::RegisterFont(const resource::TextureLoader& loader, int slot, std::string_view glyphTablePath,
                                    std::string_view imagePath, float size, float letterSpacing, float spaceWidth)
{
    if (!Font(slot)) {
        log::Error("font slot " + std::to_string(slot) + " does not exist");
        return false;
    }
    // Both files are read before the slot changes; a missing one was logged
    // by the reader and leaves its part out.
    const ResourceBlock glyphTable(loader.fileHeap, glyphTablePath);
    const ResourceBlock image(loader.fileHeap, imagePath);
    return RegisterFontFromMemory(loader, slot, glyphTable.Bytes(), image.Bytes(), size, letterSpacing, spaceWidth,
                                  glyphTablePath, imagePath);
}

bool SYS_CFontManager::RegisterFontFromMemory(const resource::TextureLoader& loader, int slot,
                                              std::span<const std::uint8_t> glyphTable,
                                              std::span<const std::uint8_t> image, float size, float letterSpacing,
                                              float spaceWidth, std::string_view glyphTableName,
                                              std::string_view imageName)
{
    FontRecord* font = Font(slot);
    if (!font) {
        log::Error("font slot " + std::to_string(slot) + " does not exist");
        return false;
    }
    // The old textures and table go before anything new is parsed, so a failed registration leaves
    // the slot empty rather than still holding the previous font.
    ReleaseFont(slot);
    // An empty span leaves glyphs unset, so the slot measures 0 and draws nothing.
    if (!glyphTable.empty()) font->glyphs = resource::GlyphTable::Parse(glyphTable, glyphTableName);
    if (font->glyphs) {
        // Zeros, or another file's bytes, can read as a table whose every text would be invisible
        // or drawn from outside the image.
        if (const std::optional<char16_t> off = font->glyphs->CodeRunningOffTheImage()) {
            log::Error("glyph table \"" + std::string(glyphTableName) + "\": the cell of code unit " +
                       std::to_string(unsigned{*off}) + " runs off the font image");
            font->glyphs.reset();
        } else if (!font->glyphs->DrawsAnyCode()) {
            log::Error("glyph table \"" + std::string(glyphTableName) + "\": no code unit has a glyph that shows part "
                       "of the font image");
            font->glyphs.reset();
        }
    }
    if (!image.empty()) {
        if (auto texture = MakeFontImage(loader, image, imageName)) font->textures.push_back(std::move(texture));
    }
    // The three numbers are stored even when one or both parts failed to load.
    font->size = size;
    font->letterSpacing = letterSpacing;
    font->spaceWidth = spaceWidth;
    // This turns wrapping off for the whole manager, not only for this slot; the wrap width stays
    // as it was.
    wrap_ = false;
    drawBuffer_.reserve(kTextBufferUnits);
    // The result is true only when the slot ends up with both a glyph table and an image.
    return font->glyphs.has_value() && font->Image() != nullptr;
}

void SYS_CFontManager::ReleaseFont(int slot)
{
    FontRecord* font = Font(slot);
    if (!font) return;
    // Queued sprites may still point at these textures, so they are drawn before the list is
    // cleared.
    if (!font->textures.empty()) FlushPendingSprites();
    font->textures.clear();
    font->glyphs.reset();
}

void SYS_CFontManager::ResetTextStyle()
{
    // lastWidth and lastLineHeight are left as they are, so they still describe the last drawn
    // text.
    const TextStyle defaults;
    style_.scale = defaults.scale;
    style_.angle = defaults.angle;
    style_.color = defaults.color;
    style_.anchorX = defaults.anchorX;
    style_.anchorY = defaults.anchorY;
    style_.extraSpacing = defaults.extraSpacing;
}

// Worked example: advance 10, size 1, style scale 2, letterSpacing 1, extra 0, and no glyph for
// the line feed. For "ab\nc", multi-line gives max(42, 21) = 42 with *lineCount set to 1;
// single-line adds every glyph and gives 63.
float SYS_CFontManager::MeasureString(int slot, std::u16string_view text, float extraSpacing, int* lineCount,
                                      bool multiLine) const
{
    if (lineCount) *lineCount = 0;
    const FontRecord* font = Font(slot);
    if (!font) return 0.0f;
    const float scale = font->size * style_.scale;
    float widest = 0.0f;
    float current = 0.0f;
    for (char16_t unit : UpToTerminator(text)) {
        if (multiLine && IsLineBreak(unit)) {
            if (lineCount) ++*lineCount;
            current = 0.0f;
            continue;
        }
        const resource::Glyph* glyph = font->FindGlyph(unit);
        if (!glyph) continue;
        current += glyph->advance * scale + font->letterSpacing + extraSpacing;
        // A space gets spaceWidth times the scale on top of its advance.
        if (unit == kSpace) current += font->spaceWidth * scale;
        widest = std::max(widest, current);
    }
    // In single-line mode widest is ignored; the running sum is the result.
    return multiLine ? widest : current;
}

void SYS_CFontManager::DrawString(graphics::Vec2f position, std::u16string_view text)
{
    // The text is copied, cut at its first zero, into drawBuffer_, so the observer and the draw
    // both see the cut text.
    drawBuffer_.assign(UpToTerminator(text));
    // Both sizes are reset before the empty check, so drawing an empty text reports zero size.
    style_.lastWidth = 0.0f;
    style_.lastLineHeight = 0.0f;
    if (drawBuffer_.empty()) return;
    if (g_textObserver) g_textObserver->OnTextDraw(*this, position, drawBuffer_);
    // currentFont_ is unsigned, so this one comparison also rejects what would be negative values.
    const FontRecord* font = currentFont_ < kFontSlotCount ? &fonts_[currentFont_] : nullptr;
    if (!font) return;
    if (wrap_) {
        WrappedDraw(*font, position, drawBuffer_);
    } else {
        LineDraw(*font, position, drawBuffer_);
    }
}

void SYS_CFontManager::DrawFormatted(graphics::Vec2f position, std::u16string_view format,
                                     std::initializer_list<FormatArg> args)
{
    std::u16string text = FormatText(format, args);
    // At most 255 code units are kept, one fewer than kTextBufferUnits.
    if (text.size() > kMaxFormattedDrawUnits) text.resize(kMaxFormattedDrawUnits);
    DrawString(position, text);
}

void SYS_CFontManager::LineDraw(const FontRecord& font, graphics::Vec2f position, std::u16string_view text)
{
    resource::SYSWIN_CTexture* image = font.Image();
    if (!image) return;
    const float c = math::MathCosDeg(style_.angle);
    const float s = math::MathSinDeg(style_.angle);
    const float scale = font.size * style_.scale;
    // The width is measured as multi-line, so anchorX moves the text back by its widest line, not
    // by the sum of all its lines.
    const float width = MeasureString(static_cast<int>(currentFont_), text, style_.extraSpacing, nullptr, true);
    const float height = font.CellHeight() * scale;

    // The anchor offset is rotated with the text. Worked example: at angle 0, anchorX 0.5 with
    // width 100 moves x back 50, and anchorY 1 with height 16 moves y back 16.
    graphics::Vec2f line = {
        position.x - (style_.anchorX * width * c - style_.anchorY * height * s),
        position.y - (style_.anchorX * width * s + style_.anchorY * height * c),
    };
    float dx = 0.0f;
    float dy = 0.0f;
    graphics::DrawParam param;
    param.scaleX = scale;
    param.scaleY = scale;
    param.color = style_.color;
    param.angle = style_.angle;
    for (char16_t unit : text) {
        if (IsLineBreak(unit)) {
            dx = 0.0f;
            dy = 0.0f;
            style_.lastLineHeight = std::max(style_.lastLineHeight, height);
            // The line start moves one line down along the rotated axis; lineGap is added to y
            // alone.
            line.x -= s * height;
            line.y += c * height + font.lineGap;
            continue;
        }
        const resource::Glyph* glyph = font.FindGlyph(unit);
        if (!glyph) continue;
        param.u0 = glyph->left;
        param.v0 = glyph->top;
        param.u1 = glyph->right;
        param.v1 = glyph->bottom;
        AddGlyph(param, {line.x + dx, line.y + dy}, image);
        const float advance = glyph->advance * scale + style_.extraSpacing + font.letterSpacing;
        const float spaceExtra = unit == kSpace ? font.spaceWidth * scale : 0.0f;
        // The space's extra width is added to dx only; dy gets the plain advance.
        dy += advance * s;
        dx += (advance + spaceExtra) * c;
    }
    // lastWidth takes the maximum over calls because a wrapped draw makes one LineDraw call per
    // line; DrawString resets both values before each text.
    style_.lastWidth = std::max(style_.lastWidth, width);
    style_.lastLineHeight = std::max(style_.lastLineHeight, height);
}

void SYS_CFontManager::WrappedDraw(const FontRecord& font, graphics::Vec2f position, std::u16string_view text)
{
    const float lineHeight = font.CellHeight() * font.size * style_.scale;
    const int slot = static_cast<int>(currentFont_);
    graphics::Vec2f pen = position;
    float lineWidth = 0.0f;
    line_.clear();
    word_.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Each unit joins the current word, including the unit that ends it.
        word_ += unit;
        const bool last = i + 1 == text.size();
        if (!EndsWord(unit) && !last) continue;

        // The word is measured as multi-line, so a line feed inside it restarts its width.
        const float wordWidth = MeasureString(slot, word_, style_.extraSpacing, nullptr, true);
        // The last word is held to the wrap width like every other, so a
        // text's final word does not run past it.
        lineWidth += wordWidth;
        // The width is cut to a whole number before the comparison. Worked example: with a wrap
        // width of 100, a line of 60 plus a word of 45 gives 105, so the line so far is drawn and
        // the word starts the next line; a total of 99.9 becomes 99 and still fits.
        if (std::trunc(static_cast<double>(lineWidth)) >= static_cast<double>(wrapWidth_)) {
            LineDraw(font, pen, line_);
            line_ = word_;
            lineWidth = wordWidth;
            pen.y += lineHeight;
        } else {
            line_ += word_;
        }
        word_.clear();

        // An escape, or the end of the text, draws what is held and moves the pen down one line
        // height.
        if (last || unit == kEscape) {
            LineDraw(font, pen, line_);
            line_.clear();
            lineWidth = 0.0f;
            pen.y += lineHeight;
        }
    }
}

void SYS_CFontManager::AddGlyph(const graphics::DrawParam& param, graphics::Vec2f position,
                                resource::SYS_CTexture* image)
{
    // A set sink takes every glyph, and the device renderer is then not used.
    if (sink_) {
        sink_->AddGlyph(param, position, image);
        return;
    }
    // When there is no device record, the glyph is dropped.
    if (graphics::DeviceRecord* record = graphics::GetDeviceRecord()) {
        record->textureRenderer.AddSprite(param, position, image);
    }
}

void SetTextDrawObserver(TextDrawObserver* observer)
{
    g_textObserver = observer;
}

SYS_CFontManager* GetFontManager()
{
    return g_fonts;
}

void SetFontManager(SYS_CFontManager* fonts)
{
    g_fonts = fonts;
}

}  // namespace vesk::text
