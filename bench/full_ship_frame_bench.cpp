// The drawing of one frame of the largest game, the world not stepped: the larger hull furnished to the full with its
// 128 crew under way on the busy road at the widest zoom, in a 1280 x 800 window, taken to the back buffer or shown as
// well. Aim: under 1.5 ms shown, a small share of the 16.7 ms of a frame at 60 frames a second.
// VARNOLIS_FRAME_PICTURE=path writes the first frame drawn as PPM pictures of the canvas (path) and the back buffer
// (path.back.ppm): the game is the same on every run, so a change to the renderer that must not move a pixel is
// checked by comparing the files written before and after it.
#include <benchmark/benchmark.h>

#include "bench/road_reader.h"
#include "bench/travel_rig.h"
#include "bench/whole_frame_draw.h"
#include "framework/graphics/device_record.h"
#include "game/model/world/game_world.h"
#include "game/services/ui_port/ui_slots.h"

namespace {

using bench_support::DrawWholeFrame;

constexpr int kSettlingFrames = 600;  // the crew spread out from where they were put, the enemies come in sight

void BM_FullShipFrameDraw(benchmark::State& state)
{
    bench_support::TravelRig rig({.heavy = true, .windowWidth = 1280, .windowHeight = 800, .shown = state.range(0) != 0});
    if (!rig.Ok()) {
        state.SkipWithError("the road could not be set up");
        return;
    }
    // The game as a player sees it under way: the HUD up, the road's texts read as they come.
    GAME_CGameWorld& world = *PeekGameWorld();
    world.ui->SetOpen(kSlotCommon, true);
    bench_support::PlayReadingTheRoad(rig, world, kSettlingFrames);
    platform::gfx::Device& device = *vesk::graphics::GetDevice();
    DrawWholeFrame();
    if (!bench_support::WriteFramePicturesIfAsked()) {
        state.SkipWithError("the frame's pictures could not be written");
        return;
    }
    device.ResetStats();
    for (auto _ : state) DrawWholeFrame();
    rig.ReportPresentedSize(state);
    const double frames = static_cast<double>(state.iterations());
    const platform::gfx::Device::Stats& stats = device.GetStats();
    state.counters["draws"] = static_cast<double>(stats.draws) / frames;
    state.counters["triangles"] = static_cast<double>(stats.triangles) / frames;
    state.counters["fast_quads"] = static_cast<double>(stats.fastQuads) / frames;
    state.counters["sprite_triangles"] = static_cast<double>(stats.spriteTriangles) / frames;
}
BENCHMARK(BM_FullShipFrameDraw)->Arg(0)->Arg(1)->ArgName("shown")->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
