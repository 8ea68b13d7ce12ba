// The game's start-up with the data set, from the game's start to the push of the main-game scene.
// The two logos are left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/headless_run_folder.h"
#include "framework/app/framework_session.h"
#include "framework/graphics/device_record.h"
#include "framework/log/log.h"
#include "game/app/game_app.h"
#include "game/app/scene/scene_initialize.h"
#include "game/app/scene/scene_stack.h"

namespace {

int StartupState()
{
    const GAME_CSceneStack* stack = PeekSceneStack();
    if (stack == nullptr) return -1;
    for (const GAME_CSceneBase* scene : stack->scenes) {
        if (scene->GetSceneId() == kSceneInitialize) return static_cast<const GAME_CSceneInitialize*>(scene)->GetState();
    }
    return -1;
}

bool MainGamePushed() { return IsSceneOnStack(kSceneGameMain); }

// Long past any start-up, however busy the machine. The frames run unpaced while loader threads
// read the data set, so no count of frames bounds the wait: in an optimised build, or on a busy
// machine, thousands of frames pass before the room sprites are read.
constexpr std::chrono::seconds kStartupLimit{300};

void BM_StartupToMainGame(benchmark::State& state)
{
    const bench_support::HeadlessRunFolder folder;
    vesk::log::SetSink([](vesk::log::Level, std::string_view) {});
    for (auto _ : state) {
        varnolis::GameApplication game;
        vesk::app::FrameworkSession session(vesk::app::kAllFrameworkSystems | vesk::app::FrameworkSystem::Game, u"",
                                            &game);
        if (!session.Start()) {
            state.SkipWithError("the game did not come up");
            break;
        }
        // The frames' pace is the display's, not the start-up's work.
        if (vesk::graphics::DeviceRecord* record = vesk::graphics::GetDeviceRecord()) record->presenter.SetPaced(false);
        const auto deadline = std::chrono::steady_clock::now() + kStartupLimit;
        // A data set with a file missing stops at the notice that names it, which waits for a player.
        const auto stepUntil = [&](auto reached) {
            while (!reached() && StartupState() != GAME_CSceneInitialize::kMissingData &&
                   std::chrono::steady_clock::now() < deadline) {
                game.GameFrame();
            }
        };
        stepUntil([] { return StartupState() == GAME_CSceneInitialize::kCompanyLogo; });
        state.PauseTiming();
        stepUntil([] { return StartupState() == GAME_CSceneInitialize::kStartGame; });
        state.ResumeTiming();
        stepUntil(MainGamePushed);
        state.PauseTiming();
        const bool started = MainGamePushed();
        session.Stop();
        std::filesystem::remove_all(folder.path() / "SaveWin");
        // The library forbids resuming the timer after an error: the run ends here.
        if (!started) {
            state.SkipWithError("the main game never started");
            break;
        }
        state.ResumeTiming();
    }
    vesk::log::SetSink({});
}
BENCHMARK(BM_StartupToMainGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
