// The running game brought up headless on the data set this build made, under way on a busy road, for benchmarks.
#pragma once

#include <cstdint>

#include "bench/headless_run_folder.h"
#include "bench/presented_window.h"
#include "bench/repeatable_run.h"
#include "framework/app/framework_session.h"
#include "framework/graphics/device_record.h"
#include "framework/log/log.h"
#include "game/app/game_app.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_manager.h"
#include "game/app/scene/scene_base.h"
#include "game/app/scene/scene_initialize.h"
#include "game/app/scene/scene_stack.h"
#include "game/model/travel/route_manager.h"
#include "game/model/world/game_world.h"
#include "game/services/ui_port/ui_slots.h"
#include "tests/support/busy_road.h"

namespace bench_support {

constexpr int kMaxFrames = 2000;
constexpr int kMaxDepartureSaveFrames = 60;

// How the rig's ship stands and where its frames go.
struct TravelRigOptions {
    bool heavy = false;  // the ship furnished to the full, at the widest zoom
    int windowWidth = 0;  // 0: the size the device starts the window at
    int windowHeight = 0;
    bool shown = true;  // false: the frame goes no further than the back buffer
    std::uint32_t seed = 20240601;
};

// The game brought up headless in a scratch folder on the data set this build made, its title
// closed, and the larger hull under way on the first road with a full crew, enemies ahead and
// the road lined with background objects. The game is the same on every run (one seed, the start-up's and the
// saves' file jobs ended within the frame that starts them), so two runs time the same frames.
class TravelRig {
public:
    explicit TravelRig(const TravelRigOptions& options = {})
        : repeatable_(options.seed), window_{options.windowWidth, options.windowHeight}
    {
        vesk::log::SetSink([](vesk::log::Level, std::string_view) {});
        if (!session_.Start()) return;
        if (vesk::graphics::DeviceRecord* record = vesk::graphics::GetDeviceRecord()) {
            record->presenter.SetPaced(false);
            if (!options.shown) record->presenter.Destroy();
        }
        int frames = 0;
        while (!IsSceneOnStack(kSceneGameMain) && frames++ < kMaxFrames) game_.GameFrame();
        GAME_CGameWorld* world = PeekGameWorld();
        if (world == nullptr) return;
        // After the start-up, which sized the window as the saved settings say.
        KeepWindowAt(window_);
        world->ui->SetOpen(kSlotTitle, false);
        // A headless window never has the focus: the game must not pause for it.
        GetPlayerData()->pauseWhenInactive = 0;
        world->ui->SetOpen(kSlotPause, false);
        while (world->ui->IsOpen(kSlotTitle) && frames++ < kMaxFrames) game_.GameFrame();
        if (world->ui->IsOpen(kSlotTitle)) return;
        if (options.heavy) {
            tasks_ = support::FurnishHeavyShip(*world);
            ok_ = tasks_ >= 0;
        } else {
            ok_ = support::FurnishBusyRoad(*world);
        }
        if (!ok_) return;
        // The save of an unlock, waited for in this run, would otherwise fall inside a timed frame.
        support::CountEveryAchievementEarned();
        WriteDepartureSave();
    }

    ~TravelRig()
    {
        session_.Stop();
        vesk::log::SetSink({});
    }

    bool Ok() const { return ok_; }
    int Tasks() const { return tasks_; }
    void Frame() { game_.GameFrame(); }

    // Where the ship stands on its road; -1 off the road.
    int RoutePosition() const
    {
        const GAME_CGameWorld* world = PeekGameWorld();
        if (world == nullptr || world->travel->routeManager == nullptr) return -1;
        return world->travel->routeManager->GetPosition();
    }

    // Whether the road holds the ship, as it does while one of its texts waits to be read.
    bool Halted() const
    {
        const GAME_CGameWorld* world = PeekGameWorld();
        return world != nullptr && world->travel->routeManager != nullptr && world->travel->routeManager->IsHolding();
    }

    // The window size the frames went out at (counters window_width, window_height); an error when it is not the
    // one asked for.
    void ReportPresentedSize(benchmark::State& state) const
    {
        bench_support::ReportPresentedSize(state, window_, PresentedWindowSize());
    }

private:
    // The road's first step asks for the departure's autosave: it is written before the frames a benchmark times,
    // which are the road's, not a file's.
    void WriteDepartureSave()
    {
        const GAME_CSaveManager* saves = GetSaveManager();
        bool started = false;
        for (int i = 0; i < kMaxDepartureSaveFrames && !(started && saves->IsIdle()); ++i) {
            Frame();
            started = started || !saves->IsIdle();
        }
    }

    RepeatableRun repeatable_;
    WindowSize window_;
    HeadlessRunFolder folder_;
    varnolis::GameApplication game_;
    vesk::app::FrameworkSession session_{vesk::app::kAllFrameworkSystems | vesk::app::FrameworkSystem::Game, u"", &game_};
    bool ok_ = false;
    int tasks_ = 0;
};

}  // namespace bench_support
