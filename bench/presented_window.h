// The window size a frame benchmark's frames went out at: kept at the size asked for, and reported beside the time.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/device_record.h"

namespace bench_support {

struct WindowSize {
    int width = 0;  // 0: whatever size the device starts the window at
    int height = 0;
};

// The size the frames went out at: the window's as it shows them or, with the presenter gone (frames taken no
// further than the back buffer), the canvas target's, which is made at the window's size. 0 x 0 when neither exists.
inline WindowSize PresentedWindowSize()
{
    const vesk::graphics::DeviceRecord* record = vesk::graphics::GetDeviceRecord();
    if (record == nullptr) return {};
    if (record->presenter.IsReady()) {
        std::vector<std::uint32_t> shown;
        WindowSize size;
        if (!record->presenter.ReadShownPixels(shown, size.width, size.height)) return {};
        return size;
    }
    if (static_cast<int>(record->targets.size()) <= vesk::graphics::kOffscreenTarget) return {};
    const auto& canvas = record->targets[vesk::graphics::kOffscreenTarget]->color;
    return {canvas.GetWidth(), canvas.GetHeight()};
}

// False when a size was asked and the window stands at another: the game's start-up applies the saved settings'
// window size, over whatever size a rig placed the window at before.
inline bool WindowStandsAt(WindowSize asked)
{
    const vesk::graphics::DeviceRecord* record = vesk::graphics::GetDeviceRecord();
    return record == nullptr || asked.width <= 0 ||
           (record->windowWidth == asked.width && record->windowHeight == asked.height);
}

// Puts the window at the asked size when it stands at another.
inline void KeepWindowAt(WindowSize asked)
{
    if (WindowStandsAt(asked)) return;
    vesk::graphics::PlaceWindowOnMonitor(static_cast<float>(asked.width), static_cast<float>(asked.height), false);
}

// The counters window_width and window_height, and an error when a size was asked and the frames went out at another.
inline void ReportPresentedSize(benchmark::State& state, WindowSize asked, WindowSize presented)
{
    state.counters["window_width"] = presented.width;
    state.counters["window_height"] = presented.height;
    if (asked.width <= 0 || (presented.width == asked.width && presented.height == asked.height)) return;
    const std::string message = "presented at " + std::to_string(presented.width) + " x " +
                                std::to_string(presented.height) + ", not the " + std::to_string(asked.width) + " x " +
                                std::to_string(asked.height) + " asked for";
    state.SkipWithError(message.c_str());
}

}  // namespace bench_support
