// One frame's drawing as the game's loop does it, and its pictures, for the benchmarks that count a frame's drawing alone.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/app/framework_manager.h"
#include "framework/graphics/device_record.h"
#include "game/app/scene/scene_stack.h"
#include "tests/support/ppm_picture.h"
#include "tools/common/whole_file.h"

namespace bench_support {

// The frame drawn without the input and the world's step before it. Kept a call of its own, so that
// callgrind can count it alone (--collect-atstart=no --toggle-collect='*DrawWholeFrame*').
[[gnu::noinline]] inline void DrawWholeFrame()
{
    vesk::app::BeginFrameDraw();
    if (GAME_CSceneStack* stack = PeekSceneStack()) DrawSceneStack(*stack);
    vesk::app::EndFrameDraw();
}

// The top-left width x height pixels of the texture.
inline bool WritePicture(const platform::gfx::Texture& texture, int width, int height, const std::string& path)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = texture.Pixels() + static_cast<std::size_t>(y) * texture.Width();
        pixels.insert(pixels.end(), row, row + width);
    }
    return tools::WriteWholeFile(path, support::PpmPicture(width, height, pixels));
}

// With VARNOLIS_FRAME_PICTURE=path, the frame last drawn as PPM pictures of the canvas (path) and the frame as
// presented, at the back buffer's size (path.back.ppm): a benchmark that plays the same game every run thus shows
// that a change to the renderer that must not move a pixel moves none, by the files written before and after it.
// False when they could not be written.
inline bool WriteFramePicturesIfAsked()
{
    const char* path = std::getenv("VARNOLIS_FRAME_PICTURE");
    if (path == nullptr) return true;
    const platform::gfx::Texture& canvas = *vesk::graphics::GetDeviceRecord()->targets[vesk::graphics::kOffscreenTarget]->color.DeviceTexture();
    const vesk::graphics::PresentedFrame frame = vesk::graphics::GetPresentedFrame();
    return frame.pixels != nullptr && WritePicture(canvas, canvas.Width(), canvas.Height(), path) &&
           WritePicture(*frame.pixels, frame.width, frame.height, std::string(path) + ".back.ppm");
}

}  // namespace bench_support
