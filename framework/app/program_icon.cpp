// The program's icon read from the data set and set on the main window.
#include "framework/app/program_icon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "framework/file/heap_block.h"
#include "framework/file/resource_file.h"
#include "framework/graphics/image_file.h"
#include "platform/window.h"

namespace vesk::app {

void SetProgramIcon()
{
    // A missing file ends the call silently, leaving the window without an icon.
    if (!file::ResourceFileOpens(kProgramIconFile)) return;
    std::size_t size = 0;
    void* block = file::ReadResourceFile(nullptr, kProgramIconFile, &size);
    if (!block) return;
    const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(block), size);
    const std::string source = file::ResourcePath(kProgramIconFile);
    // Parsing and then decoding. If either step fails, no icon is set and the window stays as it
    // was.
    if (const std::optional<resource::ImageFile> image = resource::ParseImageFile(bytes, source)) {
        if (const std::optional<resource::DecodedImage> icon = resource::DecodeImageFile(*image, source)) {
            platform::SetWindowIcon(static_cast<int>(icon->width), static_cast<int>(icon->height), icon->bgra.data());
        }
    }
    // The file block is freed on every path after a successful read, whether or not an icon was
    // set.
    file::FreeFileBlock(block);
}

}  // namespace vesk::app
