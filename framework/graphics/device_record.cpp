// The graphics device record's life, its render targets, the canvas pass, presenting and display-mode changes.
#include "framework/graphics/device_record.h"

#include <cmath>

#include "framework/camera/framework_camera.h"
#include "framework/graphics/render_states.h"
#include "framework/graphics/shader.h"
#include "framework/log/log.h"
#include "framework/process/canvas.h"
#include "framework/window/main_window.h"
#include "platform/window.h"

namespace vesk::graphics {

namespace {

// Keeps the process's one DeviceRecord and drives each frame's drawing through it. CreateDevice
// builds the record, registers the canvas target and builds every target. BindOffscreenTarget and
// BeginCanvasPass then start the frame in the canvas target, and PresentFrame brings it to the
// back buffer and hands it to the presenter. Every public entry point returns early while the
// record is null. Display-mode changes asked for during a frame wait in the record's request until
// PresentFrame has shown the frame; PlaceWindowOnMonitor then resizes the window and rebuilds the
// targets.
std::unique_ptr<DeviceRecord> g_record;

// The size CreateDevice asks PlaceWindowOnMonitor for at start, windowed; nothing changes when the
// client is already this size.
constexpr int kStartClientWidth = 1280;
constexpr int kStartClientHeight = 720;
// The back buffer always takes the canvas size, whatever targetSizes[0] holds and whatever the
// window's size, so a window resize never resizes it.
constexpr int kBackBufferWidth = static_cast<int>(process::kCanvasWidth);
constexpr int kBackBufferHeight = static_cast<int>(process::kCanvasHeight);

int CurrentClientWidth() { return static_cast<int>(process::GetCanvasView(0).clientWidth); }
int CurrentClientHeight() { return static_cast<int>(process::GetCanvasView(0).clientHeight); }

// (Re)creates a target's colour and depth at the given size.
bool BuildTarget(RenderTargetRecord& target, int width, int height)
{
    // A failed colour texture returns before the depth buffer is touched; a new depth buffer
    // replaces, and so frees, the target's old one.
    if (!target.color.CreateRenderTexture(width, height)) return false;
    target.depth = g_record->device.CreateDepthBuffer(width, height);
    return target.depth != nullptr;
}

bool BuildTargets()
{
    DeviceRecord& record = *g_record;
    // Entries that already exist are rebuilt in place, so pointers to them outlive a resize, and
    // missing ones are appended; the first failure stops the loop and leaves later targets at
    // their old size.
    for (int i = 0; i < record.targetSizeCount; ++i) {
        const int width = i == kBackBufferTarget ? kBackBufferWidth : record.targetSizes[i][0];
        const int height = i == kBackBufferTarget ? kBackBufferHeight : record.targetSizes[i][1];
        if (static_cast<int>(record.targets.size()) <= i) record.targets.push_back(std::make_unique<RenderTargetRecord>());
        if (!BuildTarget(*record.targets[i], width, height)) {
            log::Error("graphics: cannot make a render target of " + std::to_string(width) + " x " + std::to_string(height));
            return false;
        }
    }
    return true;
}

}  // namespace

void DeviceRecord::RecordBoundTexture(int stage, resource::SYS_CTexture* texture)
{
    // Stages outside 0 to kMaxTextureSlots - 1 are ignored rather than written past the array.
    if (stage >= 0 && stage < platform::gfx::kMaxTextureSlots) boundTextures[stage] = texture;
}

DeviceRecord* GetDeviceRecord() { return g_record.get(); }
platform::gfx::Device* GetDevice() { return g_record ? &g_record->device : nullptr; }

void RegisterOffscreenTarget()
{
    DeviceRecord* record = GetDeviceRecord();
    // Runs once: a second call finds offscreenIndex set and leaves the sizes alone; it also stops
    // when all kMaxRenderTargetSizes entries are used.
    if (!record || record->offscreenIndex >= 0 || record->targetSizeCount >= kMaxRenderTargetSizes) return;
    record->targetSizes[record->targetSizeCount][0] = std::max(1, CurrentClientWidth());
    record->targetSizes[record->targetSizeCount][1] = std::max(1, CurrentClientHeight());
    // With targetSizeCount still 1 the size lands in entry 1, so off-screen target 0 is
    // kOffscreenTarget, matching entry offscreenIndex + 1.
    record->offscreenIndex = 0;
    ++record->targetSizeCount;
}

bool CreateDevice()
{
    // Any earlier record is destroyed here and replaced.
    g_record = std::make_unique<DeviceRecord>();
    DeviceRecord& record = *g_record;
    window::SetActivationHook(&ReenterFullScreenIfLost);
    record.windowWidth = std::max(1, CurrentClientWidth());
    record.windowHeight = std::max(1, CurrentClientHeight());
    // Must come before BuildTargets so that the canvas target, entry 1, is built along with the
    // back buffer.
    RegisterOffscreenTarget();
    if (!BuildTargets()) return false;
    // A presenter that cannot be made is only logged: frames still draw into the targets, and
    // PresentFrame skips presenting while the presenter is not ready.
    if (platform::HasMainWindow() && !record.presenter.CreateForMainWindow()) {
        log::Warning("graphics: the window cannot show frames");
    }
    PlaceWindowOnMonitor(kStartClientWidth, kStartClientHeight, false);
    return true;
}

namespace {

constexpr std::string_view kColorShader = "vs_vp2_vc__ps_vc";
constexpr std::string_view kTextureShader = "vs_vp2_vc_vt__ps_vc_tc";

}  // namespace

bool SetupPolygonRenderers()
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record) return false;
    // Both renderers are set up before the results are combined, so a failing colour renderer does
    // not stop the textured one from being initialised, as a short-circuiting && would.
    const bool color = InitPolygonRenderer(record->colorRenderer, GetShaderByName(kColorShader));
    const bool texture = InitPolygonRenderer(record->textureRenderer, GetShaderByName(kTextureShader));
    return color && texture;
}

std::string RefusedRendererShaderFile()
{
    // The textured sprites' first: the canvas itself reaches the window through them.
    for (const std::string_view name : {kTextureShader, kColorShader}) {
        const resource::SYSWIN_CShader* pair = GetShaderByName(name);
        // A shader pair that is not found counts as nothing refused, and the loop moves on to the
        // next name.
        std::string refused = pair != nullptr ? RefusedShaderFile(*pair) : std::string();
        if (!refused.empty()) return refused;
    }
    return {};
}

void StandInForRefusedRendererShaders()
{
    for (const std::string_view name : {kTextureShader, kColorShader}) {
        const resource::SYSWIN_CShader* pair = GetShaderByName(name);
        // Each pair is tried even after one fails; a missing pair is skipped without a log line.
        if (pair != nullptr && !StandInForRefusedShaders(*pair)) log::Error("graphics: shader pair " + std::string(name) + " cannot draw");
    }
}

void ReleaseDevice()
{
    if (!g_record) return;
    // The hook is cleared first so the window stops calling back into a record that is about to be
    // destroyed; ClearState runs while the device still exists.
    window::SetActivationHook(nullptr);
    g_record->device.ClearState();
    g_record.reset();
}

void SetRenderTarget(int target)
{
    DeviceRecord* record = GetDeviceRecord();
    // An index outside the built targets is ignored and leaves the current binding as it was.
    if (!record || target < 0 || target >= static_cast<int>(record->targets.size())) return;
    RenderTargetRecord& entry = *record->targets[target];
    // Each slot is emptied on the device and in boundTextures together, so the record's mirror
    // matches the device after the switch.
    for (int slot = 0; slot < platform::gfx::kMaxTextureSlots; ++slot) {
        record->device.SetTexture(slot, nullptr);
        record->boundTextures[slot] = nullptr;
    }
    record->currentTarget = &entry;
    record->device.SetRenderTarget(entry.color.DeviceTexture(), entry.depth.get());
    // A scissor belongs to the pass that set it; the present pass draws the whole canvas.
    record->device.ClearScissor();
    record->canvasScissor.reset();
    // The viewport covers the whole target, offset by canvas view 1's origin in pass 1 and by view
    // 0's origin otherwise, pass 2 included.
    const process::CanvasView& view = process::GetCanvasView(record->currentPass == 1 ? 1 : 0);
    record->device.SetViewport({view.originX, view.originY, static_cast<float>(entry.color.GetWidth()),
                                static_cast<float>(entry.color.GetHeight()), 0.0f, 1.0f});
}

namespace {

void ClearDepthAndStencil(DeviceRecord& record)
{
    record.device.ClearDepth(1.0f);
    record.device.ClearStencil(0);
}

}  // namespace

void ClearRenderTarget(std::uint32_t rgba)
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record) return;
    // Bytes are read from low to high as red, green, blue and alpha, each divided by 255:
    // 0xFF204080 gives red 128/255 ≈ 0.50, green 64/255 ≈ 0.25, blue 32/255 ≈ 0.13 and alpha 1.0.
    const float color[4] = {static_cast<float>(rgba & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
                            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>(rgba >> 24) / 255.0f};
    record->device.ClearRenderTarget(color);
    ClearDepthAndStencil(*record);
}

void BindOffscreenTarget(std::uint32_t clearColor)
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record) return;
    // The renderers are moved on first, then the canvas target is bound and cleared; the
    // rasterizer state is applied last, with its flag true.
    BeginFrame(record->colorRenderer);
    BeginFrame(record->textureRenderer);
    SetRenderTarget(kOffscreenTarget);
    ClearRenderTarget(clearColor);
    SetRasterizerState(record->currentRasterizerKey, true);
}

void BeginCanvasPass()
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record) return;
    process::SetCurrentViewIndex(0);
    record->currentPass = 0;
    const process::CanvasView& view = process::GetCanvasView(0);
    // With a zero canvas size the viewport SetRenderTarget set, the whole target, stays.
    if (view.canvasWidth > 0.0f && view.canvasHeight > 0.0f) {
        record->device.SetViewport({view.originX, view.originY, view.canvasWidth, view.canvasHeight, 0.0f, 1.0f});
    }
}

namespace {

// The canvas target drawn onto the bound target as one sprite, or with `copyPixels` false only the states that
// drawing leaves, which the next frame starts from.
void DrawCanvasTarget(DeviceRecord& record, bool copyPixels)
{
    SYSWIN_CPolygonRender_Texture& renderer = record.textureRenderer;
    // Scale 1 draws the canvas texture one texel to a pixel from the bound target's corner.
    InitDrawParam(renderer.drawParam);
    renderer.drawParam.scaleX = 1.0f;
    renderer.drawParam.scaleY = 1.0f;
    BeginSpriteDraw(-1, 0);
    if (copyPixels) {
        renderer.AddSprite(renderer.drawParam, {0.0f, 0.0f}, &record.targets[kOffscreenTarget]->color);
        renderer.Flush();
    }
    // Set on both paths, so the next frame starts from the same sprite state whether or not pixels
    // were copied.
    GetSpriteDrawState() = SpriteDrawState{-1, kBlendModeKeep};
}

}  // namespace

void DrawOffscreenTarget()
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record || static_cast<int>(record->targets.size()) <= kOffscreenTarget) return;
    DrawCanvasTarget(*record, true);
}

namespace {

// The canvas target, drawn unblended one texel a pixel from the back buffer's corner, would cover every pixel of
// the back buffer when it is at least the back buffer's size and the viewport starts at that corner: the frame is
// then its corner of the back buffer's size.
bool CanvasCoversBackBuffer(const DeviceRecord& record)
{
    // Example: a 1280 x 720 canvas target against a 640 x 360 back buffer, with the viewport at
    // 0,0, covers it; the same targets with the view origin at 0,40 do not.
    if (static_cast<int>(record.targets.size()) <= kOffscreenTarget) return false;
    const resource::SYSWIN_CTexture& canvas = record.targets[kOffscreenTarget]->color;
    const resource::SYSWIN_CTexture& back = record.targets[kBackBufferTarget]->color;
    const process::CanvasView& view = process::GetCanvasView(0);
    return view.originX == 0.0f && view.originY == 0.0f && canvas.GetWidth() >= back.GetWidth() &&
           canvas.GetHeight() >= back.GetHeight();
}

}  // namespace

PresentedFrame GetPresentedFrame()
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record || record->targets.empty()) return {};
    const resource::SYSWIN_CTexture& back = record->targets[kBackBufferTarget]->color;
    // The size is always the back buffer's, so a larger canvas target is shown only up to that
    // size from its corner.
    const int target = CanvasCoversBackBuffer(*record) ? kOffscreenTarget : kBackBufferTarget;
    return {record->targets[target]->color.DeviceTexture(), back.GetWidth(), back.GetHeight()};
}

void PresentFrame(std::uint32_t clearColor)
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record) return;
    if (!record->targets.empty()) SetRenderTarget(kBackBufferTarget);
    if (CanvasCoversBackBuffer(*record)) {
        // Shown from the canvas target itself: a copy onto the back buffer would be the same pixels.
        ClearDepthAndStencil(*record);
        // Only depth and stencil are cleared and the sprite is not drawn, so the back buffer keeps
        // its old pixels while the states end as a copy would leave them.
        DrawCanvasTarget(*record, false);
    } else {
        ClearRenderTarget(clearColor);
        DrawOffscreenTarget();
    }
    // Pass 2 lasts until BeginCanvasPass sets 0, so a SetRenderTarget in between takes view 0's
    // origin.
    record->currentPass = 2;
    const PresentedFrame frame = GetPresentedFrame();
    if (frame.pixels && record->presenter.IsReady()) record->presenter.Present(*frame.pixels, frame.width, frame.height);
    // A pending mode is applied only after the frame is shown, because it rebuilds the targets the
    // frame came from; pending is cleared before the call.
    if (record->request.pending) {
        record->request.pending = false;
        PlaceWindowOnMonitor(record->request.width, record->request.height, record->request.fullScreen);
    }
}

void RequestDisplayMode(float width, float height, bool fullScreen)
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record) return;
    // Only stored: a later request in the same frame overwrites it, so the next PresentFrame
    // applies the last one.
    record->request = {true, width, height, fullScreen};
}

void PlaceWindowOnMonitor(float width, float height, bool fullScreen)
{
    DeviceRecord* record = GetDeviceRecord();
    if (!record) return;
    // The saved size is updated even when the call goes on to change nothing.
    record->savedClientWidth = CurrentClientWidth();
    record->savedClientHeight = CurrentClientHeight();
    const int askedWidth = static_cast<int>(width);
    const int askedHeight = static_cast<int>(height);
    // Full screen to full screen, or windowed to windowed at the current size, changes nothing.
    if (record->fullScreen && fullScreen) return;
    if (!record->fullScreen && !fullScreen && askedWidth == record->savedClientWidth &&
        askedHeight == record->savedClientHeight) {
        return;
    }
    int newWidth = askedWidth;
    int newHeight = askedHeight;
    if (fullScreen) {
        const window::MonitorSize monitor = window::GetMonitorSize();
        // The monitor size wins only when it is at least 1 x 1: asking for 1280 x 720 full screen
        // on a 1920 x 1080 monitor gives 1920 x 1080.
        if (monitor.width >= 1.0f && monitor.height >= 1.0f) {
            newWidth = static_cast<int>(monitor.width);
            newHeight = static_cast<int>(monitor.height);
        }
    }
    // A non-positive size leaves everything unchanged, the full-screen flag included.
    if (newWidth <= 0 || newHeight <= 0) return;
    record->fullScreen = fullScreen;
    // The window and the view record (client size, and rounded up to 32).
    window::SetFullScreen(fullScreen);
    if (!fullScreen) window::SetWindowedClientSize(newWidth, newHeight);
    process::SetCanvasClientSize(newWidth, newHeight);
    camera::SetupCamera();  // the camera takes the new aspect ratio
    record->windowWidth = newWidth;
    record->windowHeight = newHeight;
    // The targets are unbound before BuildTargets remakes their textures, and currentTarget is
    // cleared because the old binding no longer holds.
    record->device.SetRenderTarget(nullptr, nullptr);
    record->currentTarget = nullptr;
    if (record->offscreenIndex >= 0) {
        // Entry offscreenIndex + 1 is the canvas target; the back buffer keeps the canvas size
        // because BuildTargets ignores entry 0.
        record->targetSizes[record->offscreenIndex + 1][0] = newWidth;
        record->targetSizes[record->offscreenIndex + 1][1] = newHeight;
    }
    BuildTargets();
    window::ShowMainWindow();
}

void ReenterFullScreenIfLost()
{
    DeviceRecord* record = GetDeviceRecord();
    // Skipped while a request is pending, since PresentFrame will apply that mode anyway;
    // otherwise full screen is entered only when the record wants it and the window has lost it.
    if (!record || record->request.pending) return;
    if (record->fullScreen && !window::IsFullScreen()) window::SetFullScreen(true);
}

}  // namespace vesk::graphics
