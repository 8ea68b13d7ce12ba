// The main loop's frames, unpaced and headless, a frame's fixed work at three window sizes, and the window's bytes copied.
// The time per frame of the game's loop, and the frame's fixed work (clears
// and presentation with nothing drawn) with and without the last step, the
// renderer's scaling of the frame to the window: a GPU's work where there is
// one, the CPU's on this headless machine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/headless_run_folder.h"
#include "bench/presented_window.h"
#include "framework/app/application.h"
#include "framework/app/framework_manager.h"
#include "framework/graphics/device_record.h"
#include "game/app/game_app.h"

namespace {

// The game, unpaced, with the window at the size asked for; one benchmark
// iteration is one frame of the loop.
class TimedGame final : public vesk::app::Game {
public:
    // What a timed frame does: the game's whole frame, or only the frame's begin and end (its clears
    // and its presentation) with nothing drawn between them.
    enum class Frame { Game, NothingDrawn };

    TimedGame(benchmark::State& state, bench_support::WindowSize window, bool shown, Frame frame)
        : state_(state), window_(window), shown_(shown), frame_(frame)
    {
    }

    void GameStartup() override
    {
        vesk::graphics::DeviceRecord* record = vesk::graphics::GetDeviceRecord();
        if (!record || !record->presenter.IsReady()) return;
        record->presenter.SetPaced(false);
        if (!shown_) record->presenter.Destroy();
        started_ = true;
        game_.GameStartup();
    }

    int GameFrame() override
    {
        if (!started_) return 1;
        if (!state_.KeepRunning()) {
            presented_ = bench_support::PresentedWindowSize();
            return 1;
        }
        // The start-up sizes the window as the saved settings say, after the frame that read them was shown: the
        // window goes back to the size asked for before the next frame, untimed.
        if (!bench_support::WindowStandsAt(window_)) {
            state_.PauseTiming();
            bench_support::KeepWindowAt(window_);
            state_.ResumeTiming();
        }
        if (frame_ == Frame::NothingDrawn) {
            vesk::app::BeginFrameDraw();
            vesk::app::EndFrameDraw();
            return 0;
        }
        return game_.GameFrame();
    }

    void GameShutdown() override
    {
        if (started_) game_.GameShutdown();
    }

    bool Started() const { return started_; }
    bench_support::WindowSize Presented() const { return presented_; }

private:
    benchmark::State& state_;
    bench_support::WindowSize window_;  // 0 x 0: the size the device starts the window at
    bench_support::WindowSize presented_;  // read as the last frame has gone out
    bool shown_;  // false: the frame goes no further than the back buffer
    Frame frame_;
    bool started_ = false;
    varnolis::GameApplication game_;
};

// The application, headless, in a scratch folder (it makes its save folder
// there), reading the data set the build made.
void RunLoop(benchmark::State& state, bench_support::WindowSize window, bool shown, TimedGame::Frame frame)
{
    const bench_support::HeadlessRunFolder folder;
    TimedGame game(state, window, shown, frame);
    vesk::app::RunApplication(u"", game);
    if (!game.Started()) {
        state.SkipWithError("the application did not come up with a window");
        return;
    }
    bench_support::ReportPresentedSize(state, window, game.Presented());
}

// The game's loop as it stands: 600 frames should take well under a second.
void BM_MainLoopFrame(benchmark::State& state) { RunLoop(state, {}, true, TimedGame::Frame::Game); }
BENCHMARK(BM_MainLoopFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// Nothing drawn: what every frame costs the CPU whatever the game draws, by
// window size; up to the back buffer, and shown in the window as well.
void BM_FrameFixedWork(benchmark::State& state)
{
    RunLoop(state, {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}, state.range(2) != 0,
            TimedGame::Frame::NothingDrawn);
}
BENCHMARK(BM_FrameFixedWork)
    ->ArgsProduct({{1280}, {720}, {0, 1}})
    ->ArgsProduct({{1920}, {1080}, {0, 1}})
    ->ArgsProduct({{3840}, {2160}, {0, 1}})
    ->ArgNames({"width", "height", "shown"})
    ->Unit(benchmark::kMillisecond);

// The floor the frame figures are read against: the window's bytes, 4 a pixel, copied once, as a frame shown at
// that size writes them at least once.
void BM_MemcpyWindow(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(1)) * 4;
    const std::vector<unsigned char> from(bytes, 0x5A);
    std::vector<unsigned char> to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MemcpyWindow)->Args({1280, 720})->Args({1920, 1080})->ArgNames({"width", "height"})->Unit(benchmark::kMillisecond);

}  // namespace
