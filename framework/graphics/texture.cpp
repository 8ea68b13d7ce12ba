// Whole-image textures on the device: made from raw or block-compressed pixels, as render targets, and bound.
#include "framework/graphics/texture.h"

#include <cstring>

#include "framework/graphics/device_record.h"
#include "framework/graphics/image_file.h"
#include "framework/log/log.h"
#include "platform/graphics/device.h"

namespace vesk::resource {

namespace {
// Width and height are kept in 16-bit fields, so 65535 is the largest side that can be stored.
constexpr int kMaxTextureSide = 0xFFFF;
}  // namespace

SYSWIN_CTexture::SYSWIN_CTexture() = default;

SYSWIN_CTexture::~SYSWIN_CTexture() { Release(); }

// With no copy heap the texture borrows the caller's block, which must outlive it. With a copy
// heap it owns a copy that Release frees. Block-compressed formats take neither path and keep no
// pixels.
int SYSWIN_CTexture::CreateFromImage(const std::string& name, const void* payload, std::size_t size,
                                     std::uint32_t format, int width, int height, memory::HeapRecord* copyHeap)
{
    // Frees any earlier device texture and owned copy and clears its bindings before the fields
    // are overwritten.
    Release();
    width_ = static_cast<std::uint16_t>(width);
    height_ = static_cast<std::uint16_t>(height);
    format_ = format;
    name_ = name;
    if (IsBlockCompressedFormat(static_cast<std::uint16_t>(format))) {
        return CreateFromBlockImage(payload, size);
    }
    // Computed in size_t so the product cannot overflow int; 256 x 128 needs 131072 bytes.
    const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide || !payload || size < needed) {
        log::Error("texture '" + name + "': the image holds fewer pixels than its size says");
        return -1;
    }
    platform::gfx::Device* device = graphics::GetDevice();
    if (!device) return -1;
    texture_ = device->CreateTexture(width, height, platform::gfx::PixelFormat::B8G8R8A8);
    if (!texture_) return -1;
    // The row pitch is width times the 4 bytes of a B8G8R8A8 pixel.
    texture_->Update(payload, static_cast<std::size_t>(width) * 4);
    if (!copyHeap) {
        // The caller's block stays, and may be changed and marked dirty.
        pixels_ = payload;
        pixelsBorrowed_ = true;
        pixelsSize_ = needed;
        return 0;
    }
    // The texture keeps its own copy of the pixels, for those who read them and to upload again.
    void* copy = memory::MemAlloc(copyHeap, needed);
    // On failure pixels_ stays null, so GetPixels returns null and Bind never re-uploads. The
    // device texture already holds the image.
    if (!copy) {
        log::Warning("texture '" + name + "': no memory for a copy of its pixels; it is drawn, but they cannot be read");
        return 0;
    }
    std::memcpy(copy, payload, needed);
    pixels_ = copy;
    pixelsBorrowed_ = false;
    pixelsSize_ = needed;
    return 0;
}

// The device texture takes the decoded size, which may differ from width_ and height_. With no
// pixels kept, MarkDirty has no effect on these textures.
int SYSWIN_CTexture::CreateFromBlockImage(const void* payload, std::size_t size)
{
    if (!payload) return -1;
    const std::optional<DecodedImage> decoded =
        DecodeImagePayload(static_cast<std::uint16_t>(format_), width_, height_,
                           std::span(static_cast<const std::uint8_t*>(payload), size), "texture '" + name_ + "'");
    platform::gfx::Device* device = graphics::GetDevice();
    if (!decoded || !device) return -1;
    texture_ = device->CreateTexture(static_cast<int>(decoded->width), static_cast<int>(decoded->height),
                                     platform::gfx::PixelFormat::B8G8R8A8);
    if (!texture_) return -1;
    texture_->Update(decoded->bgra.data(), static_cast<std::size_t>(decoded->width) * 4);
    return 0;
}

// Uses R8G8B8A8, unlike loaded images, and keeps no pixels. Release does not reset name_ or
// format_, so any earlier values remain.
bool SYSWIN_CTexture::CreateRenderTexture(int width, int height)
{
    Release();
    platform::gfx::Device* device = graphics::GetDevice();
    if (!device || width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return false;
    texture_ = device->CreateTexture(width, height, platform::gfx::PixelFormat::R8G8B8A8);
    if (!texture_) return false;
    width_ = static_cast<std::uint16_t>(width);
    height_ = static_cast<std::uint16_t>(height);
    return true;
}

void SYSWIN_CTexture::Release()
{
    // A texture about to go must not stay bound: a later draw would read it.
    if (graphics::DeviceRecord* record = graphics::GetDeviceRecord()) {
        // Every slot is checked because one texture can be bound at several stages at once.
        for (int stage = 0; stage < platform::gfx::kMaxTextureSlots; ++stage) {
            if (record->boundTextures[stage] == this) {
                record->boundTextures[stage] = nullptr;
                record->device.SetTexture(stage, nullptr);
            }
        }
    }
    // Only an owned copy is freed; a borrowed block belongs to the caller.
    if (pixels_ && !pixelsBorrowed_) memory::MemFree(const_cast<void*>(pixels_));
    pixels_ = nullptr;
    pixelsSize_ = 0;
    // Returning to borrowed means a second Release cannot free the block again.
    pixelsBorrowed_ = true;
    dirty_ = false;
    texture_.reset();
}

void SYSWIN_CTexture::Bind(int stage)
{
    graphics::DeviceRecord* record = graphics::GetDeviceRecord();
    if (!record) return;
    // The binding is recorded first so that Release can later find and clear it.
    record->RecordBoundTexture(stage, this);
    // A dirty flag on a texture without pixels (block image, render target, failed copy) is left
    // set and does nothing.
    if (dirty_ && texture_ && pixels_) {
        texture_->Update(pixels_, static_cast<std::size_t>(width_) * 4);
        dirty_ = false;
    }
    record->device.SetTexture(stage, texture_.get());
}

}  // namespace vesk::resource
