// The framework session: systems come up in the start-up order (the window with its icon) and go in the shut-down order.
#include <gtest/gtest.h>

#include <vector>

#include "framework/app/framework_manager.h"
#include "framework/app/framework_session.h"
#include "framework/file/resource_file.h"
#include "framework/graphics/device_record.h"
#include "framework/input/input_manager.h"
#include "framework/memory/heaps.h"
#include "framework/utility/layout/layout_manager.h"
#include "framework/utility/particle/particle_manager.h"
#include "platform/window.h"
#include "tests/support/built_resources.h"
#include "tests/support/scratch_folder.h"

namespace vesk::app {
namespace {

// What the game finds of the framework when it is started and when it is stopped.
struct FrameworkSeen {
    // Each flag is true when that system's accessor returned non-null at the moment of the
    // snapshot.
    bool manager = false;
    bool device = false;
    // The particle heap stands for the heaps as a whole.
    bool heaps = false;
    bool input = false;
    bool layout = false;
    bool particles = false;

    static FrameworkSeen Now()
    {
        return {GetFrameworkManager() != nullptr,      graphics::GetDeviceRecord() != nullptr,
                memory::ParticleHeap() != nullptr,     input::GetPadInput(0) != nullptr,
                layout::GetLayoutManager() != nullptr, utility::particle::GetParticleManager() != nullptr};
    }
    bool All() const { return manager && device && heaps && input && layout && particles; }
};

// Records what was up when the session called into the game at start and at stop.
class WatchingGame final : public Game {
public:
    void GameStartup() override { atStartup = FrameworkSeen::Now(); }
    int GameFrame() override { return 1; }
    void GameShutdown() override { atShutdown = FrameworkSeen::Now(); }

    FrameworkSeen atStartup;
    FrameworkSeen atShutdown;
};

TEST(FrameworkSession, BringsEverythingUpInTheStartUpOrderAndDownInTheShutDownOrder)
{
    support::ScratchFolder scratch;  // the save folder is made in the current one
    WatchingGame game;
    // All framework systems plus the game, with a command line that the session must keep.
    FrameworkSession session(kAllFrameworkSystems | FrameworkSystem::Game, u"-scr_w 800", &game);
    ASSERT_TRUE(session.Start());

    // The whole expected sequence; a step added, dropped or moved makes the comparison fail.
    const std::vector<StartupStep> startup = {
        StartupStep::UserLocale,      StartupStep::CrashHandler,    StartupStep::Storefront,
        StartupStep::Heaps,           StartupStep::ScanCommandLine, StartupStep::Canvas,
        StartupStep::InputOptions,    StartupStep::SaveFolder,      StartupStep::KeepCommandLine,
        StartupStep::FrameworkManager, StartupStep::ParticleHeap,   StartupStep::RenderResources,
        StartupStep::Input,           StartupStep::Sound,           StartupStep::Layout,
        StartupStep::ParticleRuntime, StartupStep::GameStartup,
    };
    EXPECT_EQ(session.StartupSteps(), startup);
    EXPECT_TRUE(game.atStartup.All()) << "the game starts last, on a framework that is up";
    // The command line given to the session is the one the framework hands out afterwards.
    EXPECT_EQ(GetCommandLine(), u"-scr_w 800");

    session.Stop();
    const std::vector<ShutdownStep> shutdown = {
        ShutdownStep::GameShutdown, ShutdownStep::ParticleRuntime, ShutdownStep::Layout,
        ShutdownStep::Storefront,   ShutdownStep::Sound,           ShutdownStep::Input,
        ShutdownStep::Shaders,      ShutdownStep::RenderStates,    ShutdownStep::FrameworkManager,
        ShutdownStep::DeviceAndWindow, ShutdownStep::Heaps,        ShutdownStep::CrashHandler,
    };
    EXPECT_EQ(session.ShutdownSteps(), shutdown);
    EXPECT_TRUE(game.atShutdown.All()) << "the game stops first, on a framework that is still up";
    // After a stop, the manager, heaps and particle manager accessors must all return null again.
    EXPECT_FALSE(FrameworkSeen::Now().manager);
    EXPECT_FALSE(FrameworkSeen::Now().heaps);
    EXPECT_FALSE(FrameworkSeen::Now().particles);

    session.Stop();
    // A second Stop records no steps, so the list keeps its length.
    EXPECT_EQ(session.ShutdownSteps().size(), shutdown.size()) << "a second stop takes nothing down";
}

TEST(FrameworkSession, TakesOnlyTheStepsOfTheSystemsAskedForAndStopsOnDestruction)
{
    // Points resource loading at the built data set, so the window finds its icon.
    file::SetResourceFolder(support::BuiltResourcePath().string());
    {
        FrameworkSession session(FrameworkSystem::Canvas | FrameworkSystem::FrameworkManager |
                                 FrameworkSystem::RenderResources | FrameworkSystem::Input);
        ASSERT_TRUE(session.Start());
        // InputOptions comes with the listed systems even though it is not one of them.
        EXPECT_EQ(session.StartupSteps(),
                  (std::vector<StartupStep>{StartupStep::Canvas, StartupStep::InputOptions,
                                            StartupStep::FrameworkManager, StartupStep::RenderResources,
                                            StartupStep::Input}));
        EXPECT_NE(GetFrameworkManager(), nullptr);
        // Heaps were not requested, so the main heap must not exist.
        EXPECT_EQ(memory::MainHeap(), nullptr) << "no heaps were asked for";
        int iconWidth = 0;
        int iconHeight = 0;
        EXPECT_TRUE(platform::GetWindowIconSize(iconWidth, iconHeight)) << "the window wears the data set's icon";
        // Only the width is checked; it is the data set's icon width.
        EXPECT_EQ(iconWidth, 64);
    }
    // Restores the default folder so that later tests load from the usual place.
    file::SetResourceFolder(file::kResourceFolder);
    // The session left scope without Stop, so these nulls show the destructor took the systems
    // down.
    EXPECT_EQ(GetFrameworkManager(), nullptr);
    EXPECT_EQ(graphics::GetDeviceRecord(), nullptr);
    EXPECT_EQ(input::GetPadInput(0), nullptr);
}

}  // namespace
}  // namespace vesk::app
