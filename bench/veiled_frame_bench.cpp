// The drawing of a frame under a veil over the busy road, in a 1280 x 720 window: the road's text waiting to be read
// (argument 0) and the pause menu (argument 1), each laying a half-dark colour over the whole canvas.
// The run plays the same game every time, so callgrind counts its frames to the instruction
// (--collect-atstart=no --toggle-collect='*DrawWholeFrame*': 201 frames), and VARNOLIS_FRAME_PICTURE writes the
// first frame drawn as pictures to compare before and after a change.
#include <benchmark/benchmark.h>

#include "bench/travel_rig.h"
#include "bench/whole_frame_draw.h"
#include "game/model/world/game_world.h"
#include "game/services/ui_port/ui_slots.h"
#include "game/ui/kit/ui_manager.h"
#include "tests/support/event_window.h"

namespace {

constexpr int kFramesToAText = 3000;  // the first road's opening texts come within a few seconds
constexpr int kPauseFrames = 60;  // the menu slides in and rests

void BM_VeiledFrameDraw(benchmark::State& state)
{
    bench_support::TravelRig rig({.windowWidth = 1280, .windowHeight = 720});
    if (!rig.Ok()) {
        state.SkipWithError("the road could not be set up");
        return;
    }
    GAME_CGameWorld& world = *PeekGameWorld();
    world.ui->SetOpen(kSlotCommon, true);
    const auto* event = UIManagerOf(&world)->Get<GAME_CUIEvent>();
    for (int i = 0; i < kFramesToAText && !support::EventTextWaits(event); ++i) rig.Frame();
    if (!support::EventTextWaits(event)) {
        state.SkipWithError("no text of the road came to be read");
        return;
    }
    if (state.range(0) != 0) {
        world.ui->SetOpen(kSlotPause, true);
        for (int i = 0; i < kPauseFrames; ++i) rig.Frame();
        if (!world.ui->IsOpen(kSlotPause)) {
            state.SkipWithError("the pause menu did not stay open");
            return;
        }
    }
    bench_support::DrawWholeFrame();
    if (!bench_support::WriteFramePicturesIfAsked()) {
        state.SkipWithError("the frame's pictures could not be written");
        return;
    }
    for (auto _ : state) bench_support::DrawWholeFrame();
    rig.ReportPresentedSize(state);
}
BENCHMARK(BM_VeiledFrameDraw)->Arg(0)->Arg(1)->ArgName("paused")->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
