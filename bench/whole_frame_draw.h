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

inline bool WriteTargetPicture(int target, const std::string& path)
{
    const platform::gfx::Texture& texture = *vesk::graphics::GetDeviceRecord()->targets[target]->color.DeviceTexture();
    const std::vector<std::uint32_t> pixels(texture.Pixels(), texture.Pixels() + static_cast<std::size_t>(texture.Width()) * texture.Height());
    return tools::WriteWholeFile(path, support::PpmPicture(texture.Width(), texture.Height(), pixels));
}

// With VARNOLIS_FRAME_PICTURE=path, the frame last drawn as PPM pictures of the canvas (path) and the back buffer
// (path.back.ppm): a benchmark that plays the same game every run thus shows that a change to the renderer that
// must not move a pixel moves none, by the files written before and after it. False when they could not be written.
inline bool WriteFramePicturesIfAsked()
{
    const char* path = std::getenv("VARNOLIS_FRAME_PICTURE");
    return path == nullptr || (WriteTargetPicture(vesk::graphics::kOffscreenTarget, path) &&
                               WriteTargetPicture(vesk::graphics::kBackBufferTarget, std::string(path) + ".back.ppm"));
}

}  // namespace bench_support
