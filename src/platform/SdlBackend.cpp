// The real backend: an SDL window with an accelerated renderer (software as fall-back),
// SDL_mixer audio, the system message box, and SDL's events as input.
#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/detail/AudioBackend.h"
#include "platform/detail/BackendInterface.h"
#include "platform/detail/FramePacer.h"
#include "platform/detail/InputState.h"
#include "platform/detail/KeyMap.h"
#include "platform/detail/RenderContext.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>

namespace {

struct TWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct TRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class TSdlBackend final : public TBackend {
public:
    bool Start() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            Mix_AllocateChannels(32);
            UseMixerAudio(true);
        } else {
            UseMixerAudio(false); // no sound device: channels are still tracked
        }
        SDL_StartTextInput();
        return true;
    }

    void Stop() {
        CloseGraphics();
        ShutdownAudio();
        Mix_CloseAudio();
        SDL_Quit();
    }

    bool OpenGraphics(int width, int height, int depth, int hz, int) override {
        CloseGraphics();
        const bool fullScreen = depth != 0;
        SDL_Window* w = SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height,
                                         fullScreen ? SDL_WINDOW_FULLSCREEN : 0);
        if (!w) return false;
        window.reset(w);
        if (fullScreen && !SetFullScreenMode(width, height, depth, hz)) {
            window.reset();
            return false;
        }
        const Uint32 vsync = fullScreen ? SDL_RENDERER_PRESENTVSYNC : 0;
        SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        if (!r) {
            window.reset();
            return false;
        }
        renderer.reset(r);
        modeHz = hz;
        retraceProbe = fullScreen && hz > 0 ? 3 : 0;
        retraceMatches = retraceProbe > 0;
        lastPresent = SDL_GetTicks64();
        pacer.Reset();
        AttachRenderer(r, width, height);
        for (int i = 0; i < 2; ++i) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_RenderPresent(r);
        }
        return true;
    }

    void CloseGraphics() override {
        if (renderer) DetachRenderer();
        renderer.reset();
        window.reset();
    }

    // With sync -1 frames follow the refresh rate of the mode. In full screen the
    // display's retrace is used when it already gives that rate (measured on the first
    // presents); otherwise frames are paced in software.
    void Present(int sync) override {
        if (!renderer) return;
        SDL_RenderPresent(renderer.get());
        const Uint64 now = SDL_GetTicks64();
        if (retraceProbe > 0) {
            const double expected = 1000.0 / modeHz;
            const double took = static_cast<double>(now - lastPresent);
            if (took < expected - 1.0 || took > expected + 1.0) retraceMatches = false;
            if (--retraceProbe == 0 && !retraceMatches) SDL_RenderSetVSync(renderer.get(), 0);
        }
        lastPresent = now;
        const bool retraceDoesIt = retraceMatches && retraceProbe == 0;
        if (sync == -1 && !retraceDoesIt) pacer.Pace(modeHz);
        PumpEvents();
    }

    TDisplayMode DesktopMode() override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return TDisplayMode{1024, 768, 32, 60};
        const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        return TDisplayMode{mode.w, mode.h, bits == 24 && SDL_BYTESPERPIXEL(mode.format) == 4 ? 32 : bits,
                            mode.refresh_rate};
    }

    void SetTitle(const std::string& latin1) override {
        title = latin1;
        if (window) SDL_SetWindowTitle(window.get(), Latin1ToUtf8(title).c_str());
    }

    int32_t Millisecs() override { return static_cast<int32_t>(SDL_GetTicks64()); }

    void PumpEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }

    void Notify(const std::string& latin1, bool serious) override {
        const Uint32 icon = serious ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
        SDL_ShowSimpleMessageBox(icon, Latin1ToUtf8(title).c_str(), Latin1ToUtf8(latin1).c_str(),
                                 window.get());
    }

    void SetPointerVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

    bool CaptureLastFrame(TPixels&) override { return false; }
    bool Headless() const override { return false; }

private:
    bool SetFullScreenMode(int width, int height, int depth, int hz) {
        SDL_DisplayMode wanted{};
        wanted.w = width;
        wanted.h = height;
        wanted.refresh_rate = hz;
        wanted.format = depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
        SDL_DisplayMode closest;
        if (!SDL_GetClosestDisplayMode(0, &wanted, &closest)) return false;
        if (closest.w != width || closest.h != height) return false;
        return SDL_SetWindowDisplayMode(window.get(), &closest) == 0;
    }

    void HandleEvent(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: InputState::QuitRequested(); break;
        case SDL_KEYDOWN: {
            const int code = VirtualKeyFromSdl(event.key.keysym.sym);
            if (!event.key.repeat) InputState::KeyEvent(code, true);
            // The text field reads these control characters from the character queue.
            if (code == KEY_BACKSPACE || code == KEY_ENTER || code == KEY_ESCAPE)
                InputState::TypeChar(static_cast<unsigned char>(code));
            break;
        }
        case SDL_KEYUP: InputState::KeyEvent(VirtualKeyFromSdl(event.key.keysym.sym), false); break;
        case SDL_TEXTINPUT:
            for (const char c : Utf8ToLatin1(event.text.text))
                InputState::TypeChar(static_cast<unsigned char>(c));
            break;
        case SDL_MOUSEMOTION: InputState::MouseMove(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            InputState::MouseMove(event.button.x, event.button.y);
            InputState::MouseButton(GameButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            break;
        default: break;
        }
    }

    static int GameButton(Uint8 sdlButton) {
        switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MOUSE_LEFT;
        case SDL_BUTTON_RIGHT: return MOUSE_RIGHT;
        case SDL_BUTTON_MIDDLE: return MOUSE_MIDDLE;
        default: return 0;
        }
    }

    std::unique_ptr<SDL_Window, TWindowDeleter> window;
    std::unique_ptr<SDL_Renderer, TRendererDeleter> renderer;
    std::string title;
    int modeHz = 0;
    int retraceProbe = 0;
    bool retraceMatches = false;
    Uint64 lastPresent = 0;
    TFramePacer pacer{[] { return static_cast<int64_t>(SDL_GetTicks64()); },
                      [](int64_t until) {
                          const int64_t now = static_cast<int64_t>(SDL_GetTicks64());
                          if (until > now) SDL_Delay(static_cast<Uint32>(until - now));
                      }};
};

std::unique_ptr<TSdlBackend> sdlBackend;

} // namespace

bool StartSdlBackend() {
    sdlBackend = std::make_unique<TSdlBackend>();
    if (!sdlBackend->Start()) {
        sdlBackend.reset();
        return false;
    }
    SetActiveBackend(sdlBackend.get());
    return true;
}

void StopSdlBackend() {
    if (!sdlBackend) return;
    sdlBackend->Stop();
    SetActiveBackend(nullptr);
    sdlBackend.reset();
}
