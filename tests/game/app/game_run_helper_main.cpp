// The game's program run as a player runs it, with one key pressed for the player.
//
//     game_run_helper <folder> [<frame>]
//
// Runs the whole program (the framework's run with the game) in <folder>, which holds the data
// set; with a frame number, the Q key goes down in that frame and up in the next, as the window
// would report a player's press. Ends with the program's own exit status.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "framework/app/application.h"
#include "game/app/game_app.h"
#include "platform/window.h"

namespace {

// The key's physical position, as the window reports it (the USB usage id of Q).
constexpr std::uint16_t kKeyQ = 20;

class PressingGame final : public vesk::app::Game {
public:
    explicit PressingGame(long pressAt) : pressAt_(pressAt) {}

    void GameStartup() override { game_.GameStartup(); }

    int GameFrame() override
    {
        if (frame_ == pressAt_ || frame_ == pressAt_ + 1) {
            platform::WindowEvent key;
            key.type = frame_ == pressAt_ ? platform::WindowEventType::KeyDown : platform::WindowEventType::KeyUp;
            key.keyCode = kKeyQ;
            platform::PushTestEvent(key);
        }
        ++frame_;
        return game_.GameFrame();
    }

    void GameShutdown() override { game_.GameShutdown(); }

private:
    varnolis::GameApplication game_;
    long pressAt_;
    long frame_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: game_run_helper <folder> [<frame>]\n");
        return 2;
    }
    PressingGame game(argc == 3 ? std::atol(argv[2]) : -2);
    return vesk::app::RunApplication(u"", game);
}
