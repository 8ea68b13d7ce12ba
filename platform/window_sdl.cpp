// The main window on SDL: creation, size, full screen, cursor, the event queue and close signals.
#include <SDL.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text_utf.h"
#include "platform/window.h"

namespace platform {

namespace {

// Owned here: set only by CreateMainWindow and cleared only by DestroyMainWindow; most calls below
// do nothing or return false while it is null.
SDL_Window* g_window = nullptr;
Point g_iconSize;  // 0 x 0 while the window has no icon
// A quit asked for by PostQuit waits here, outside SDL's queue, until NextEvent hands it out after
// every queued SDL event.
bool g_quitPosted = false;
int g_quitCode = 0;
// Read by PaintBlack on each expose; when false, exposed areas are left to the renderer.
bool g_eraseBackground = true;
// When set, GetShowState returns this instead of asking SDL, so tests can fake a minimised or
// hidden window.
std::optional<ShowState> g_testShowState;
// When set, GetCursorClientPosition reports this point and WarpCursor moves it; the real cursor is
// not consulted.
std::optional<Point> g_testCursor;
// Cleared at the start of each CreateMainWindow and filled only when that call fails.
std::string g_failure;

// SIGTERM and SIGINT become a close request, so that a terminated game takes the same
// way out as a closed window.
volatile std::sig_atomic_t g_closeSignalled = 0;
// The handlers in place before InstallCloseSignals, kept so that RestoreCloseSignals can put them
// back.
struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};

// Only sets the flag, which is all a signal handler may do here; PeekEvent, NextEvent and
// WaitForEvent poll it.
extern "C" void OnCloseSignal(int)
{
    g_closeSignalled = 1;
}

void InstallCloseSignals()
{
    // Zero-initialised, so sa_flags is 0 and no other signal is blocked beyond the empty mask set
    // below.
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
}

void RestoreCloseSignals()
{
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
}

// The drivers SDL falls back to when no display answers; they show nothing.
bool OnUnaskedInvisibleDriver()
{
    // Null when the video subsystem is not running, which then counts as no invisible driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER too
    // An unset or empty hint means SDL picked the driver on its own rather than because it was
    // asked for.
    return !asked || *asked == '\0';
}

bool VideoReady()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Fills the whole window surface with black and presents it; called from Translate on each expose
// event.
void PaintBlack()
{
    if (!g_window || !g_eraseBackground) return;
    SDL_Surface* surface = SDL_GetWindowSurface(g_window);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(g_window);
}

MouseButton ToMouseButton(Uint8 button)
{
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    // Any button other than middle or right maps to Left; Translate only passes left, middle and
    // right here.
    return MouseButton::Left;
}

Uint8 ToSdlButton(MouseButton button)
{
    if (button == MouseButton::Middle) return SDL_BUTTON_MIDDLE;
    if (button == MouseButton::Right) return SDL_BUTTON_RIGHT;
    // Left is the fallback for any value that is neither Middle nor Right.
    return SDL_BUTTON_LEFT;
}

// One SDL event becomes one message; what the program does not handle stays a None
// message so that the pump still counts it.
WindowEvent Translate(const SDL_Event& sdl)
{
    WindowEvent event;
    switch (sdl.type) {
    case SDL_QUIT:
        event.type = WindowEventType::Close;
        break;
    case SDL_WINDOWEVENT:
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE: event.type = WindowEventType::Close; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: event.type = WindowEventType::Activated; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: event.type = WindowEventType::Deactivated; break;
        // Every change of the size: the program's own, full screen's and the window manager's.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            event.type = WindowEventType::Resized;
            event.x = sdl.window.data1;
            event.y = sdl.window.data2;
            break;
        // The repaint happens while translating, and the message stays None.
        case SDL_WINDOWEVENT_EXPOSED: PaintBlack(); break;
        default: break;
        }
        break;
    case SDL_MOUSEMOTION:
        event.type = WindowEventType::MouseMove;
        event.x = sdl.motion.x;
        event.y = sdl.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Other buttons, such as the side buttons, leave the message as None.
        if (sdl.button.button == SDL_BUTTON_LEFT || sdl.button.button == SDL_BUTTON_MIDDLE ||
            sdl.button.button == SDL_BUTTON_RIGHT) {
            event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::ButtonDown : WindowEventType::ButtonUp;
            event.button = ToMouseButton(sdl.button.button);
            event.x = sdl.button.x;
            event.y = sdl.button.y;
        }
        break;
    case SDL_MOUSEWHEEL: {
        // Fractions of a notch (smooth wheels, touch pads) keep their share of 120.
        float notches = sdl.wheel.preciseY;
        if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        // Scales to 120 units per notch and rounds, e.g. preciseY 0.5 gives 60, and a flipped 1.0
        // gives -120.
        const long delta = std::lround(notches * 120.0f);
        if (delta != 0) {  // a purely sideways scroll is not a wheel turn
            event.type = WindowEventType::Wheel;
            event.wheelDelta = static_cast<int32_t>(delta);
        }
        break;
    }
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        event.type = WindowEventType::DeviceChange;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat presses are dropped, so a held key yields one KeyDown and one KeyUp.
        if (sdl.key.repeat == 0) {
            event.type = sdl.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            // The scancode is a physical key position, so the code does not change with the
            // keyboard layout.
            event.keyCode = static_cast<uint16_t>(sdl.key.keysym.scancode);
        }
        break;
    default:
        break;
    }
    return event;
}

}  // namespace

bool CreateMainWindow(const char* className, const std::u16string& title, int clientWidth, int clientHeight)
{
    // Calling this again replaces any earlier window and undoes its signal handlers and SDL
    // subsystems first.
    DestroyMainWindow();
    // The program maps the close signals itself; one close is one message.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With this at 0, closing the last window yields only the window's close event and no extra
    // SDL_QUIT, so it produces one Close message.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window class is read from the environment when the video back end starts.
    setenv("SDL_VIDEO_X11_WMCLASS", className, 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", className, 1);
    g_failure.clear();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        g_failure = SDL_GetError();
        return false;
    }
    // A driver that shows nothing but was not asked for means no display was found, so startup
    // fails with a hint instead of running blind.
    if (OnUnaskedInvisibleDriver()) {
        g_failure = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                    "SDL_VIDEODRIVER=dummy runs without one";
        // Undoes the init above so that a later attempt starts from scratch.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }

    // Created hidden at (0, 0); ShowMainWindow and SetWindowFramePosition place and show it later.
    g_window = SDL_CreateWindow(Utf16ToUtf8(title).c_str(), 0, 0, clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
    if (!g_window) {
        g_failure = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // SDL starts text input with the video back end on desktops; the game reads keys only, and an
    // input method composing text could keep key presses from it.
    SDL_StopTextInput();
    // Clears quit and close state left over from an earlier window, before the close signals are
    // caught again.
    g_quitPosted = false;
    g_quitCode = 0;
    g_closeSignalled = 0;
    // Installed only once the window exists, matching DestroyMainWindow, which restores them only
    // when there is a window.
    InstallCloseSignals();
    return true;
}

bool IsTextInputOn()
{
    return VideoReady() && SDL_IsTextInputActive() == SDL_TRUE;
}

const std::string& MainWindowFailure()
{
    // The reference stays valid, but its text changes on the next CreateMainWindow.
    return g_failure;
}

void DestroyMainWindow()
{
    if (!g_window) return;
    RestoreCloseSignals();
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    // Reset so that GetWindowIconSize reports no icon until the next window gets one.
    g_iconSize = {};
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool HasMainWindow()
{
    return g_window != nullptr;
}

void* MainWindowNativeHandle()
{
    return g_window;
}

bool SetWindowFullScreen(bool fullScreen)
{
    if (!g_window) return false;
    // Desktop full screen keeps the desktop's resolution instead of switching the display mode.
    return SDL_SetWindowFullscreen(g_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool IsWindowFullScreen()
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain full-screen bit, so this test is also true
    // for exclusive full screen.
    return g_window && (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SetWindowTitle(const std::u16string& title)
{
    if (g_window) SDL_SetWindowTitle(g_window, Utf16ToUtf8(title).c_str());
}

void SetWindowIcon(int width, int height, const std::uint8_t* bgra)
{
    if (!g_window || width <= 0 || height <= 0 || !bgra) return;
    // SDL copies the pixels into the window system's icon; the surface only lends them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bgra), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_BGRA32);
    if (!icon) return;
    SDL_SetWindowIcon(g_window, icon);
    SDL_FreeSurface(icon);
    // Recorded only after a surface was made; the size of 0 kept otherwise tells GetWindowIconSize
    // there is no icon.
    g_iconSize = {width, height};
}

bool GetWindowIconSize(int& width, int& height)
{
    if (!g_window || g_iconSize.x == 0) return false;
    width = g_iconSize.x;
    height = g_iconSize.y;
    return true;
}

std::u16string GetWindowTitle()
{
    return g_window ? Utf8ToUtf16(SDL_GetWindowTitle(g_window)) : std::u16string();
}

void SetWindowClientSize(int width, int height)
{
    if (g_window) SDL_SetWindowSize(g_window, width, height);
}

bool GetWindowClientSize(int& width, int& height)
{
    // Outputs are zeroed first, so callers read 0 x 0 when there is no window.
    width = height = 0;
    if (!g_window) return false;
    SDL_GetWindowSize(g_window, &width, &height);
    return true;
}

bool GetWindowFrameExtra(int& extraWidth, int& extraHeight)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    // Unlike GetWindowClientSize, this leaves the outputs untouched when it fails, such as when
    // the driver cannot report borders.
    if (!g_window || SDL_GetWindowBordersSize(g_window, &top, &left, &bottom, &right) != 0) return false;
    extraWidth = left + right;
    extraHeight = top + bottom;
    return true;
}

void SetWindowFramePosition(int x, int y)
{
    if (!g_window) return;
    // SDL places the client area; step in by the frame's left and top edges.
    int top = 0, left = 0, bottom = 0, right = 0;
    // When the borders are unknown, the frame is taken as having none; e.g. a frame at (100, 50)
    // with left 4 and top 30 puts the client at (104, 80).
    if (SDL_GetWindowBordersSize(g_window, &top, &left, &bottom, &right) != 0) top = left = 0;
    SDL_SetWindowPosition(g_window, x + left, y + top);
}

void ShowMainWindow()
{
    if (g_window) SDL_ShowWindow(g_window);
}

ShowState GetShowState()
{
    if (g_testShowState) return *g_testShowState;
    if (!g_window) return ShowState::Hidden;
    const Uint32 flags = SDL_GetWindowFlags(g_window);
    if (flags & SDL_WINDOW_MINIMIZED) return ShowState::Minimized;
    // A window counts as hidden if SDL marks it hidden or does not mark it shown.
    if ((flags & SDL_WINDOW_HIDDEN) || !(flags & SDL_WINDOW_SHOWN)) return ShowState::Hidden;
    return ShowState::Normal;
}

bool GetMonitorSize(int& width, int& height)
{
    width = height = 0;
    if (!VideoReady()) return false;
    // Uses the window's display, or display 0 when there is no window or SDL cannot tell.
    int display = g_window ? SDL_GetWindowDisplayIndex(g_window) : 0;
    if (display < 0) display = 0;
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

bool GetPrimaryDisplayHeight(int& height)
{
    height = 0;
    if (!VideoReady()) return false;
    SDL_Rect bounds;
    // Always display 0, whichever display the window is on.
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return false;
    height = bounds.h;
    return true;
}

bool GetCursorClientPosition(int& x, int& y)
{
    if (g_testCursor) {
        x = g_testCursor->x;
        y = g_testCursor->y;
        return true;
    }
    if (!g_window) return false;
    int screenX = 0, screenY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&screenX, &screenY);
    SDL_GetWindowPosition(g_window, &windowX, &windowY);
    // Screen position minus the window's client position; e.g. a cursor at (500, 300) and a window
    // at (100, 80) give (400, 220), negative outside the window.
    x = screenX - windowX;
    y = screenY - windowY;
    return true;
}

void ShowSystemCursor(bool show)
{
    if (VideoReady()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void CaptureMouse(bool capture)
{
    // Not every video driver can capture; the messages then simply stop at the edge.
    if (VideoReady()) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void WarpCursor(int x, int y)
{
    // With a test cursor set, it moves too, and the real cursor is still warped when a window
    // exists.
    if (g_testCursor) g_testCursor = Point{x, y};
    if (g_window) SDL_WarpMouseInWindow(g_window, x, y);
}

bool PeekEvent()
{
    // A caught signal counts as pending even though it is not in SDL's queue.
    if (g_closeSignalled) return true;
    if (!VideoReady()) return g_quitPosted;
    SDL_PumpEvents();
    // Pumping first moves OS events into SDL's queue; a count of 0 only peeks, and the return
    // value is the number waiting.
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 || g_quitPosted;
}

bool NextEvent(WindowEvent& event)
{
    event = WindowEvent{};
    // A close signal takes priority over everything queued and is handed out once.
    if (g_closeSignalled) {
        g_closeSignalled = 0;
        event.type = WindowEventType::Close;
        return true;
    }
    if (VideoReady()) {
        SDL_Event sdl;
        // Takes from the queue without pumping when it can, and pumps only when the queue is
        // empty.
        if (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
            SDL_PumpEvents();
            // Zero marks no event: SDL_FIRSTEVENT is 0, so no real event has that type.
            if (SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) sdl.type = 0;
        }
        if (sdl.type != 0) {
            event = Translate(sdl);
            return true;
        }
    }
    // The posted quit comes only after SDL's queue is drained, so events already queued are not
    // lost.
    if (g_quitPosted) {
        g_quitPosted = false;
        event.type = WindowEventType::Quit;
        event.exitCode = g_quitCode;
        return true;
    }
    return false;
}

bool CloseSignalled()
{
    return g_closeSignalled != 0;
}

void WaitForEvent(int timeoutMs)
{
    // These two live outside SDL's queue, so waiting on SDL would not wake for them.
    if (g_closeSignalled || g_quitPosted) return;
    // Without video, there is no queue to wait on, so the full timeout is slept.
    if (VideoReady()) SDL_WaitEventTimeout(nullptr, timeoutMs);
    else SDL_Delay(static_cast<Uint32>(timeoutMs));
}

void PostQuit(int exitCode)
{
    g_quitPosted = true;
    // A second call before NextEvent delivers the quit only replaces the exit code; one Quit
    // message results.
    g_quitCode = exitCode;
}

void SetEraseBackground(bool erase)
{
    g_eraseBackground = erase;
}

void PushTestEvent(const WindowEvent& event)
{
    // Quit never enters SDL's queue and goes the same way as a real PostQuit.
    if (event.type == WindowEventType::Quit) {
        PostQuit(event.exitCode);
        return;
    }
    SDL_Event sdl{};
    // Window id 0 when there is no window; Translate does not read the id.
    const Uint32 windowId = g_window ? SDL_GetWindowID(g_window) : 0;
    switch (event.type) {
    case WindowEventType::None:
    case WindowEventType::Close:
    case WindowEventType::Activated:
    case WindowEventType::Deactivated:
    case WindowEventType::Resized:
        sdl.type = SDL_WINDOWEVENT;
        sdl.window.windowID = windowId;
        sdl.window.event = event.type == WindowEventType::Close         ? SDL_WINDOWEVENT_CLOSE
                           : event.type == WindowEventType::Activated   ? SDL_WINDOWEVENT_FOCUS_GAINED
                           : event.type == WindowEventType::Deactivated ? SDL_WINDOWEVENT_FOCUS_LOST
                           : event.type == WindowEventType::Resized     ? SDL_WINDOWEVENT_SIZE_CHANGED
                                                                        : SDL_WINDOWEVENT_MOVED;
        sdl.window.data1 = event.x;
        sdl.window.data2 = event.y;
        break;
    case WindowEventType::MouseMove:
        sdl.type = SDL_MOUSEMOTION;
        sdl.motion.windowID = windowId;
        sdl.motion.x = event.x;
        sdl.motion.y = event.y;
        break;
    case WindowEventType::ButtonDown:
    case WindowEventType::ButtonUp:
        sdl.type = event.type == WindowEventType::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sdl.button.windowID = windowId;
        sdl.button.button = ToSdlButton(event.button);
        sdl.button.state = event.type == WindowEventType::ButtonDown ? SDL_PRESSED : SDL_RELEASED;
        sdl.button.clicks = 1;
        sdl.button.x = event.x;
        sdl.button.y = event.y;
        break;
    case WindowEventType::Wheel:
        sdl.type = SDL_MOUSEWHEEL;
        sdl.wheel.windowID = windowId;
        sdl.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        // Whole notches are truncated while preciseY keeps the fraction, e.g. 60 gives y 0 and
        // preciseY 0.5, which Translate reads back as 60.
        sdl.wheel.y = event.wheelDelta / 120;
        sdl.wheel.preciseY = static_cast<float>(event.wheelDelta) / 120.0f;
        break;
    case WindowEventType::DeviceChange:
        // Translate turns any of the four device events into DeviceChange, so the kind chosen here
        // does not matter.
        sdl.type = SDL_CONTROLLERDEVICEADDED;
        break;
    case WindowEventType::KeyDown:
    case WindowEventType::KeyUp:
        sdl.type = event.type == WindowEventType::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        sdl.key.windowID = windowId;
        sdl.key.state = event.type == WindowEventType::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        // repeat stays 0 from the zeroed event, so Translate does not drop the key.
        sdl.key.keysym.scancode = static_cast<SDL_Scancode>(event.keyCode);
        break;
    case WindowEventType::Quit:
        break;
    }
    SDL_PushEvent(&sdl);
}

void SetTestShowState(std::optional<ShowState> state)
{
    g_testShowState = state;
}

void SetTestCursorPosition(std::optional<Point> position)
{
    g_testCursor = position;
}

}  // namespace platform
