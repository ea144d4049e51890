// The window and frame operations of Graphics.h, forwarded to the active backend.
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/detail/BackendInterface.h"
#include "platform/detail/InputState.h"
#include "platform/detail/Screenshots.h"

namespace {
// Set through SetActiveBackend; every call below checks it for null before forwarding.
TBackend* activeBackend = nullptr;

// Lets GraphicsOpen, GraphicsWidth and GraphicsHeight answer without the backend; the sizes are
// those PictureSize derives, not necessarily the requested ones.
struct TWindowState {
    bool open = false;
    int width = 0;
    int height = 0;
};
TWindowState window;
} // namespace

TBackend* ActiveBackend() { return activeBackend; }
void SetActiveBackend(TBackend* backend) { activeBackend = backend; }

bool OpenGraphics(int width, int height, int depth, int hz, int flags) {
    if (!activeBackend) return false;
    // Sizes outside 1..MAX_IMAGE_SIDE, depths other than 0, 16, 24 or 32 and rates outside 0..1000
    // never reach the backend.
    const bool valid = width > 0 && height > 0 && width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE &&
                       (depth == 0 || depth == 16 || depth == 24 || depth == 32) && hz >= 0 && hz <= 1000;
    if (!valid) return false;
    if (!activeBackend->OpenGraphics(width, height, depth, hz, flags)) {
        // A failed open leaves the state closed, so an earlier window no longer counts as open.
        window = TWindowState{};
        return false;
    }
    int pictureWidth = 0, pictureHeight = 0;
    PictureSize(width, height, pictureWidth, pictureHeight);
    window = TWindowState{true, pictureWidth, pictureHeight};
    return true;
}

void CloseGraphics() {
    // The backend is told only when a window is open; the state resets either way.
    if (activeBackend && window.open) activeBackend->CloseGraphics();
    window = TWindowState{};
}

bool GraphicsOpen() { return window.open; }
int GraphicsWidth() { return window.width; }
int GraphicsHeight() { return window.height; }

TDisplayMode DesktopMode() { return activeBackend ? activeBackend->DesktopMode() : TDisplayMode{}; }

void SetWindowTitle(const std::string& title) {
    if (activeBackend) activeBackend->SetTitle(title);
}

bool WindowCloseRequested() {
    // Pumping first lets a close request that arrived since the last pump reach the input state.
    if (activeBackend) activeBackend->PumpEvents();
    return InputState::WasQuitRequested();
}

void PresentFrame(int sync) {
    if (!activeBackend || !window.open) return;
    // The screenshot hook runs before the present, and music updates once per presented frame.
    BeforePresentForScreenshot(*activeBackend);
    activeBackend->Present(sync);
    UpdateMusic();
}

bool SaveScreenshot(const std::string& path) {
    TPixels frame;
    if (!activeBackend || !activeBackend->CaptureLastFrame(frame)) return false;
    return WritePngFile(path, frame);
}

int32_t Millisecs() { return activeBackend ? activeBackend->Millisecs() : 0; }
int32_t StartSeed() { return activeBackend ? activeBackend->StartSeed() : 0; }
