// The whole game brought up headless for a test: its own data and save folders, stepped frame by frame.
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cmath>

#include <stdlib.h>
#include <unistd.h>

#include "framework/file/resource_file.h"
#include "framework/file/save_file.h"
#include "framework/graphics/device_record.h"
#include "framework/graphics/sprite_registry.h"
#include "framework/input/input_manager.h"
#include "framework/input/key_tables.h"
#include "framework/math/random.h"
#include "framework/process/canvas.h"
#include "framework/window/window_proc.h"
#include "game/app/scene/scene_initialize.h"
#include "game/app/scene/scene_stack.h"
#include "game/model/travel/route_manager.h"
#include "game/model/travel/travel_controller.h"
#include "game/model/world/game_world.h"
#include "game/services/input/input_actions.h"
#include "game/services/input/input_map.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_manager.h"
#include "game/services/sound/sound_player.h"
#include "game/ui/kit/selection_dialog.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/screens/menus/ui_title.h"
#include "game/ui/screens/story/ui_event.h"
#include "platform/input/keyboard.h"
#include "tests/support/built_resources.h"
#include "tests/support/event_window.h"
#include "tests/support/golden_picture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/script_assembly.h"
#include "tools/common/whole_file.h"

namespace support {
namespace {

// Every framework system except the crash handler, with the game system added, so a failing test
// is reported by the test runner.
constexpr vesk::app::FrameworkSystems kGameSystems =
    (vesk::app::kAllFrameworkSystems & ~static_cast<vesk::app::FrameworkSystems>(vesk::app::FrameworkSystem::CrashHandler)) |
    static_cast<vesk::app::FrameworkSystems>(vesk::app::FrameworkSystem::Game);

// A platform key code that sets the logical key; 0 when none does.
std::uint8_t RawKeyOfLogicalKey(std::int32_t logicalKey)
{
    // Takes the first table entry whose logical key matches; when several key codes set the same
    // logical key, the earlier one in the table wins.
    for (const vesk::input::KeyLogical& entry : vesk::input::LogicalKeyTable()) {
        if (entry.logicalKey == logicalKey) return entry.keyCode;
    }
    return 0;
}

}  // namespace

// The dummy drivers are set before the session starts, so no window or audio device is opened.
// mkdtemp rewrites the XXXXXX of the pattern in place, so folder_ gets the folder it actually
// made.
void GameFixture::SetUp()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    previousFolder_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "varnolis_game_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // The working folder moves into the scratch folder, so the relative save folder made next and
    // the save path (see SavePath) both land inside it and go away with it.
    std::filesystem::current_path(folder_);
    std::filesystem::create_directories(folder_ / vesk::file::kSaveFolder);
    dataFolder_ = BuiltResourcePath();
    platform::input::ResetKeyboard();
    SetStartupJobsInline(true);
    vesk::file::SetSaveJobsWaited(true);
    // With a clock that always returns the same value, anything seeded from it repeats from run to
    // run.
    vesk::math::SetRandomClock([] { return kRandomClockNanoseconds; });
}

// The game stops first, while the hooks it may still call are in place, and only then are the
// hooks and folders put back.
void GameFixture::TearDown()
{
    StopGame();
    vesk::math::SetRandomClock(nullptr);
    SetStartupJobsInline(false);
    vesk::file::SetSaveJobsWaited(false);
    platform::input::ResetKeyboard();
    vesk::file::SetResourceFolder(vesk::file::kResourceFolder);
    std::filesystem::current_path(previousFolder_);
    std::error_code ignored;
    // A test may have taken rights off its folder; owner rights are added back so remove_all can
    // go in, and errors are swallowed so teardown never throws.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

void GameFixture::UseCopyOfDataSet()
{
    // The copy sits inside the scratch folder, so TearDown removes it with everything else.
    const std::filesystem::path copy = folder_ / "ResourceWin";
    std::filesystem::copy(BuiltResourcePath(), copy, std::filesystem::copy_options::recursive);
    dataFolder_ = copy;
}

// The package is assembled against route.def and written over the copy's road script, leaving the
// built data set untouched; call it before StartGame.
void GameFixture::UseRoadScript(std::string_view source)
{
    UseCopyOfDataSet();
    const std::vector<std::uint8_t> package = AssemblePackage(source, {"route.def"});
    const std::string bytes(package.begin(), package.end());
    WriteBytes(dataFolder_ / "script/route_script.pac", bytes);
}

void GameFixture::StartGame()
{
    // A second start in one test fails here; StopGame must come first.
    ASSERT_FALSE(session_.has_value());
    vesk::file::SetResourceFolder(dataFolder_.string());
    focused_ = true;
    session_.emplace(kGameSystems, u"", &game_);
    // The resource folder has to be set before Start, because start-up reads data from it.
    ASSERT_TRUE(session_->Start()) << "the game did not come up";
    // Frames run as fast as they are stepped.
    if (vesk::graphics::DeviceRecord* record = vesk::graphics::GetDeviceRecord()) record->presenter.SetPaced(false);
    // The recorder is made only after Start, so start-up's own sounds and draws go into no record.
    frames.clear();
    recorder_.emplace();
}

void GameFixture::StopGame()
{
    // Does nothing when no game runs, so TearDown can always call it.
    if (!session_) return;
    session_->Stop();
    session_.reset();
    // Destroying the recorder clears the three observers, so nothing reports to it after the
    // session is gone.
    recorder_.reset();
}

namespace {

// The shared dialog up, at rest (not coming or going) and waiting for the player's answer while the
// screen that owns it is open; null before the game has its screens. A busy dialog waits on work, not
// on the player: the title leaves its busy one up unseen through the new game's opening, which takes
// no input.
const GAME_CUIInDisplaySelectionObject* DialogAtRestUnderItsScreen()
{
    // Peeked at, not made: the start-up makes the world when it is ready to.
    const GAME_CGameWorld* world = PeekGameWorld();
    // Null while the world or its screen manager does not exist yet.
    const GAME_CUIManager* ui = world != nullptr ? UIManagerOf(world) : nullptr;
    if (ui == nullptr) return nullptr;
    const GAME_CUIInDisplaySelectionObject* dialog = GetInDisplaySelection();
    const bool atRest = dialog->visible && dialog->active && dialog->state == 2 && dialog->nextState != 3;
    return atRest && ui->IsOpen(static_cast<int>(dialog->ownerSlot)) ? dialog : nullptr;
}

}  // namespace

// Focus is written before the game frame so the frame sees it; the dialog check is sampled before
// the frame and again after it.
void GameFixture::Frame()
{
    vesk::window::GetWindowInputState().active = focused_;
    const bool dialogWasUp = DialogAtRestUnderItsScreen() != nullptr;
    game_.GameFrame();
    // Keys are released only after the game frame, so a press is seen as down for exactly one
    // frame.
    for (std::uint8_t key : keysToRelease_) platform::input::SetKeyDown(key, false);
    keysToRelease_.clear();
    // Held keys count down once per frame: HoldAction(a, 3) keeps the key down through three
    // frames and releases it after the third (3→2→1→0).
    for (auto& [key, frames] : keysHeld_) {
        if (--frames == 0) platform::input::SetKeyDown(key, false);
    }
    // Entries whose count has reached zero or below are dropped.
    std::erase_if(keysHeld_, [](const auto& held) { return held.second <= 0; });
    vesk::window::WindowInputState& window = vesk::window::GetWindowInputState();
    // A ClickAt press stays down for one frame, and its capture bit is cleared after that frame.
    if (releaseButton_) {
        window.captureBits &= ~vesk::window::kCaptureLeft;
        releaseButton_ = false;
    }
    FrameRecord record;
    if (recorder_) {
        record.sounds = std::move(recorder_->sounds);
        record.sprites = std::move(recorder_->sprites);
        record.texts = std::move(recorder_->texts);
        // A moved-from vector is valid but its contents are unspecified; Clear makes sure the next
        // frame starts empty.
        recorder_->Clear();
    }
    if (const GAME_CSoundPlayer* sound = PeekSoundPlayer()) {
        // Sound effects are polled by number, so they are listed in ascending order, not in the
        // order they were played.
        for (std::uint32_t n = 0; n < kSoundEffectCount; ++n) {
            if (sound->WasPlayedThisFrame(n)) record.soundEffects.push_back(n);
        }
    }
    // The dialog takes every input while it is up: one its screen leaves undrawn holds the game
    // behind a question the player cannot see, whatever the test is about.
    const GAME_CUIInDisplaySelectionObject* dialog = DialogAtRestUnderItsScreen();
    // The dialog must be at rest both before and after the frame, so a dialog opening or closing
    // within the frame is not flagged. The check needs the recorder to see the draws.
    if (dialogWasUp && dialog != nullptr && recorder_) {
        const int box = vesk::resource::FindSpriteIndex(2, "ui_dialogbase");
        const bool drawn = std::any_of(record.sprites.begin(), record.sprites.end(),
                                       [box](const RecordedSpriteDraw& draw) { return draw.group == 2 && draw.ref == box; });
        // frames.size() is the index this record is about to take.
        EXPECT_TRUE(drawn) << "frame " << frames.size() << ": the shared dialog of screen slot " << dialog->ownerSlot
                           << " is up but nothing drew it";
    }
    frames.push_back(std::move(record));
}

void GameFixture::StepFrames(int count)
{
    for (int i = 0; i < count; ++i) Frame();
}

void GameFixture::ChooseLanguage(std::uint32_t language)
{
    // The flag makes the game pick up the new language during the one frame stepped here.
    GetPlayerData()->language = language;
    GetPlayerData()->languageChanged = 1;
    StepFrames(1);
}

void GameFixture::StepSimulation(int count)
{
    // Unlike Frame, this calls world steps directly, with no input, UI or drawing and no record
    // added to frames.
    GAME_CGameWorld* world = GetGameWorld();
    for (int i = 0; i < count; ++i) world->Step();
}

bool GameFixture::StepUntil(const std::function<bool()>& done, int maxFrames)
{
    // done() is checked before each frame, so a condition that already holds costs no frame. It is
    // checked maxFrames + 1 times in all, and false comes back only after exactly maxFrames
    // frames.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

bool GameFixture::StepUntilSaveIdle(int maxFrames)
{
    return StepUntil([] { return GetSaveManager()->IsIdle(); }, maxFrames);
}

int GameFixture::StartupState() const
{
    const GAME_CSceneStack* stack = PeekSceneStack();
    if (stack == nullptr) return -1;
    for (const GAME_CSceneBase* scene : stack->scenes) {
        // -1 when there is no scene stack or no start-up scene on it.
        if (scene->GetSceneId() == kSceneInitialize) return static_cast<const GAME_CSceneInitialize*>(scene)->GetState();
    }
    return -1;
}

bool GameFixture::StepUntilStartupState(int state, int maxFrames)
{
    return StepUntil([&] { return StartupState() == state; }, maxFrames);
}

bool GameFixture::StepUntilMainGame(int maxFrames)
{
    return StepUntil(
        [] {
            const GAME_CSceneStack* stack = PeekSceneStack();
            // The main-game scene counts only when it is the only scene on the stack.
            return stack != nullptr && stack->scenes.size() == 1 && stack->scenes.front()->GetSceneId() == kSceneGameMain;
        },
        maxFrames);
}

void GameFixture::StartToMainGame()
{
    // ASSERT_ inside a helper returns only from that helper; ASSERT_NO_FATAL_FAILURE stops this
    // one too.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(StepUntilMainGame());
    ASSERT_TRUE(StepUntilSaveIdle());
}

void GameFixture::StartPlaying()
{
    ASSERT_NO_FATAL_FAILURE(StartToMainGame());
    ASSERT_TRUE(CloseScreen(kSlotTitle));
}

void GameFixture::TakeTheTitlesFirstEntry()
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(StepUntilMainGame());
    GAME_CUITitle& title = *UI().Get<GAME_CUITitle>();
    // Waits up to 300 frames for the press-start state.
    ASSERT_TRUE(StepUntil([&] { return title.GetSubState() == GAME_CUITitle::kPressStart; }, 300));
    PressAction(kActionDecide);
    // The first press is released after frame one and frame two sees the key up, so the second
    // DECIDE counts as a new press. It takes effect in the caller's next frame.
    StepFrames(2);
    PressAction(kActionDecide);
}

void GameFixture::StartNewGameToFirstRoad()
{
    ASSERT_NO_FATAL_FAILURE(TakeTheTitlesFirstEntry());
    ASSERT_TRUE(StepUntil([&] { return UI().IsOpen(kSlotCommon); }, 400));
    const GAME_CRouteManager* route = GetGameWorld()->travel->routeManager.get();
    // Confirms each event text until the route is past its start route and no event screen is
    // open, then waits for the fade to close.
    ASSERT_TRUE(StepConfirmingEventsUntil([&] { return !route->IsStartRoute() && !UI().IsOpen(kSlotEvent); }, 3000));
    ASSERT_TRUE(StepUntil([&] { return !UI().IsOpen(kSlotFade); }, 120));
}

bool GameFixture::StepConfirmingEventsUntil(const std::function<bool()>& done, int maxFrames)
{
    // A key held down is no new press: DECIDE goes down one frame and up the next.
    bool pressed = false;
    // The press goes down on one frame and is skipped on the next: waiting on frames A, B and C
    // presses on A and C only, because `pressed` flips each time.
    return StepUntil([&] {
        const bool waiting = EventTextWaits(UI().Get<GAME_CUIEvent>()) || GameOverLossesWait(UI());
        if (waiting && !pressed) PressAction(kActionDecide);
        pressed = waiting && !pressed;
        return done();
    }, maxFrames);
}

// Writes the answer straight into the shared dialog; the dialog only acts on it in a later frame.
void GameFixture::AnswerDialog(int answer) { GetInDisplaySelection()->answer = answer; }

bool GameFixture::DecideOnQuestion()
{
    const GAME_CUIInDisplaySelectionObject& dialog = *GetInDisplaySelection();
    // Waits up to 30 frames for the yes/no buttons and for the first choice button's state to
    // reach 1, then presses DECIDE and waits up to 30 more frames for the question to go.
    if (!StepUntil([&] { return dialog.IsVisible() && dialog.yesNoMode && dialog.ChoiceButton(0)->State() == 1; }, 30)) return false;
    PressAction(kActionDecide);
    return StepUntil([&] { return !dialog.IsVisible() || !dialog.yesNoMode; }, 30);
}

void GameFixture::PressRawKey(std::uint8_t keyCode)
{
    platform::input::SetKeyDown(keyCode, true);
    // The release is queued and happens after the next Frame.
    keysToRelease_.push_back(keyCode);
}

// Action → logical key through the input map, then logical key → platform key through the table.
std::uint8_t GameFixture::RawKeyOfAction(int action) { return RawKeyOfLogicalKey(GetInputMap()->GetKeyBinding(action)); }

void GameFixture::PressAction(int action)
{
    const std::uint8_t key = RawKeyOfAction(action);
    // A failed assert returns from PressAction only; nothing is pressed.
    ASSERT_NE(key, 0) << "action " << action << " has no key to press";
    PressRawKey(key);
}

void GameFixture::HoldAction(int action, int frames)
{
    const std::uint8_t key = RawKeyOfAction(action);
    ASSERT_NE(key, 0) << "action " << action << " has no key to hold";
    // Goes down now and is counted down by Frame.
    platform::input::SetKeyDown(key, true);
    keysHeld_.emplace_back(key, frames);
}

namespace {

// Puts the window's pointer at a canvas point (the letterbox origin added back).
void PointerTo(int x, int y)
{
    const vesk::process::CanvasView& view = vesk::process::GetCanvasView(0);
    vesk::window::WindowInputState& window = vesk::window::GetWindowInputState();
    // The cursor is stored in letterboxed coordinates, so the view's origin is added to the canvas
    // point.
    window.canvasCursorX = x + static_cast<int>(view.originX);
    window.canvasCursorY = y + static_cast<int>(view.originY);
}

void PressLeftAt(int x, int y)
{
    PointerTo(x, y);
    vesk::window::WindowInputState& window = vesk::window::GetWindowInputState();
    // Both the capture bit and the input manager's button event are set, so the game sees the
    // button as held and as pressed.
    window.captureBits |= vesk::window::kCaptureLeft;
    vesk::input::OnMouseButton(vesk::input::MouseButton::Left, window.canvasCursorX, window.canvasCursorY, true);
}

}  // namespace

void GameFixture::ClickAt(int x, int y)
{
    PressLeftAt(x, y);
    // Frame clears the capture bit after the next frame.
    releaseButton_ = true;
}

void GameFixture::TapAt(int x, int y)
{
    PointerTo(x, y);
    // The client pixel that the window's canvas scale takes back to the point.
    const vesk::process::CanvasView& view = vesk::process::GetCanvasView(0);
    const auto client = [](int canvas, float origin, float clientSize, float canvasSize) {
        // For example, canvas x 100 with origin 0, client width 1920 and canvas width 960 gives
        // ceil(100 × 1920 / 960) = 200.
        return static_cast<std::int32_t>(std::ceil((static_cast<float>(canvas) + origin) * clientSize / canvasSize));
    };
    platform::WindowEvent event;
    event.button = platform::MouseButton::Left;
    event.x = client(x, view.originX, view.clientWidth, view.canvasWidth);
    event.y = client(y, view.originY, view.clientHeight, view.canvasHeight);
    event.type = platform::WindowEventType::ButtonDown;
    // Down and up both go through the window procedure now, so both land in the next frame.
    vesk::window::WindowProc(event);
    event.type = platform::WindowEventType::ButtonUp;
    vesk::window::WindowProc(event);
}

void GameFixture::PointerDown(int x, int y) { PressLeftAt(x, y); }

void GameFixture::PointerMove(int x, int y) { PointerTo(x, y); }

void GameFixture::PointerUp() { vesk::window::GetWindowInputState().captureBits &= ~vesk::window::kCaptureLeft; }

void GameFixture::Drag(int fromX, int fromY, int toX, int toY, int frames, const std::function<void()>& afterFrame)
{
    // Drag steps frames + 2 frames: one for the press, one per move and one for the release.
    auto step = [&] {
        Frame();
        if (afterFrame) afterFrame();
    };
    PointerDown(fromX, fromY);
    step();
    for (int i = 1; i <= frames; ++i) {
        // Integer interpolation: from 0 to 10 over 3 frames, the pointer moves to 3, then 6, then
        // exactly 10.
        PointerMove(fromX + (toX - fromX) * i / frames, fromY + (toY - fromY) * i / frames);
        step();
    }
    PointerUp();
    step();
}

// Written directly into the window state, for the next frame to read.
void GameFixture::Wheel(int steps) { vesk::window::GetWindowInputState().wheelSteps = steps; }

void GameFixture::SetFocus(bool focused) { focused_ = focused; }

bool GameFixture::CloseScreen(int slot, int maxFrames)
{
    // Asks the screen to close, then waits for it to finish closing.
    UI().SetOpen(slot, false);
    return StepUntil([&] { return !UI().IsOpen(slot); }, maxFrames);
}

const RecordedTextDraw* GameFixture::FindTextDraw(std::u16string_view text) const
{
    // Looks only at the last frame and returns the first exact match. The pointer points into
    // frames, so it becomes invalid when the next Frame grows the vector.
    if (frames.empty()) return nullptr;
    for (const RecordedTextDraw& draw : frames.back().texts) {
        if (draw.text == text) return &draw;
    }
    return nullptr;
}

const RecordedSpriteDraw* GameFixture::FindSpriteDraw(int group, std::string_view name) const
{
    const int index = vesk::resource::FindSpriteIndex(group, name);
    // Null when the name is not a sprite of that group.
    if (frames.empty() || index < 0) return nullptr;
    for (const RecordedSpriteDraw& draw : frames.back().sprites) {
        if (draw.group == group && draw.ref == index) return &draw;
    }
    return nullptr;
}

GAME_CUIManager& GameFixture::UI() const { return *UIManagerOf(GetGameWorld()); }

GAME_CObjectActor* GameFixture::AddCrewMember()
{
    GAME_CGameWorld* world = GetGameWorld();
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Null when the ship has no floor cell or the pool has no free actor.
    if (!world->ship->GetLowestFloorCell(&x, &y)) return nullptr;
    GAME_CObjectActor* member = world->fieldObjects->AcquireActorObject();
    if (member == nullptr) return nullptr;
    ActorSetupRecord setup;
    world->ship->GetCellFloorPoint(x, y, &setup.x, &setup.y, false);
    member->Init(setup);
    return member;
}

std::uint32_t GameFixture::CanvasPixel(int x, int y) const
{
    const vesk::graphics::DeviceRecord* record = vesk::graphics::GetDeviceRecord();
    // Read from the offscreen target the game draws into.
    return record->targets[vesk::graphics::kOffscreenTarget]->color.DeviceTexture()->Pixel(x, y);
}

bool GameFixture::WriteCanvasPicture(const std::string& path) const
{
    constexpr int kWidth = static_cast<int>(vesk::process::kCanvasWidth);
    constexpr int kHeight = static_cast<int>(vesk::process::kCanvasHeight);
    std::vector<std::uint32_t> canvas;
    canvas.reserve(kWidth * kHeight);
    // Row by row from the top, which is the order the PPM writer takes pixels in.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) canvas.push_back(CanvasPixel(x, y));
    }
    return tools::WriteWholeFile(path, PpmPicture(kWidth, kHeight, canvas));
}

void GameFixture::KeepCanvasPicture(const std::string& name) const
{
    const char* folder = std::getenv("VARNOLIS_UI_PICTURE_DIR");
    // Without the variable nothing is written, so the call costs nothing in normal runs.
    if (folder == nullptr) return;
    EXPECT_TRUE(WriteCanvasPicture(std::string(folder) + "/" + name + ".ppm"));
}

std::filesystem::path GameFixture::SavePath() const { return folder_ / vesk::file::MakeSavePath(); }

std::filesystem::path GameFixture::BackupPath(int number) const
{
    // Number 1 gives "<save>.broken" and number 2 gives "<save>.broken2"; the number is added only
    // above 1.
    return SavePath().string() + ".broken" + (number > 1 ? std::to_string(number) : std::string());
}

}  // namespace support
