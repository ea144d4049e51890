// The real backend: an SDL window, SDL_mixer audio, the system message box, and SDL's
// events as input.
//
// A frame is drawn one of two ways (see TRendererChoice). With a graphics card, by SDL's
// accelerated renderer. Without one, SDL's renderer would be a software rasteriser (SDL's
// own, or a software OpenGL driver such as Mesa's llvmpipe) that turns and blends every
// particle on one core; there the frame is drawn instead into a screen in memory exactly
// as the headless backend draws it (our rasteriser, on every core) and the finished
// picture goes to the window: onto the window's own surface where it fits unscaled,
// otherwise as one streaming texture. Both ways give the same picture.
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/detail/AudioBackend.h"
#include "platform/detail/BackendInterface.h"
#include "platform/detail/DrawingState.h"
#include "platform/detail/FramePacer.h"
#include "platform/detail/FrameTimes.h"
#include "platform/detail/InputState.h"
#include "platform/detail/KeyMap.h"
#include "platform/detail/Pad.h"
#include "platform/detail/Picture.h"
#include "platform/detail/RenderContext.h"
#include "platform/detail/RetraceJudge.h"
#include "platform/detail/Screenshots.h"
#include "platform/detail/SoftwareRaster.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct TWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct TRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TTextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct TSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TControllerDeleter {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

// The window gets a new frame-time line this often (real milliseconds).
constexpr double FRAME_REPORT_INTERVAL_MS = 10000;

// The GL_RENDERER string of the renderer's OpenGL context, empty for other renderers.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return {};
    using TGetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's name for the renderer ("opengl", "software", ...).
std::string SdlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
}

} // namespace

const char* RendererChoiceName(TRendererChoice choice) {
    switch (choice) {
    case TRendererChoice::Gpu: return "gpu";
    case TRendererChoice::Memory: return "memory";
    case TRendererChoice::Auto: break;
    }
    return "auto";
}

// Whether a renderer (SDL's name for it and, for OpenGL, the driver's renderer string)
// has no graphics card behind it.
bool RendererIsSoftware(const std::string& sdlName, const std::string& glRenderer) {
    if (sdlName == "software") return true;
    const std::string gl = Lower(glRenderer);
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr "})
        if (gl.find(rasteriser) != std::string::npos) return true;
    return false;
}

namespace {

class TSdlBackend final : public TBackend {
public:
    explicit TSdlBackend(const TWindowOptions& options) : options(options) {}

    bool Start() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The window's surface is the video driver's own framebuffer (on X11 shared
        // memory), not a texture on yet another renderer: see ShowOnWindowSurface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            Mix_AllocateChannels(32);
            UseMixerAudio(true);
        } else {
            UseMixerAudio(false); // no sound device: channels are still tracked
        }
        // Game controllers with SDL's own mapping database (and SDL_GAMECONTROLLERCONFIG);
        // every pad, plugged in now or later, announces itself with an event.
        Pad::Reset();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            DebugLog(std::string("Game controllers: ") + SDL_GetError());
        SDL_StartTextInput();
        if (!options.frameTimesPath.empty()) {
            frameTimes.emplace();
            // A fresh report for every run; the lines follow as the game runs.
            if (std::FILE* file = std::fopen(options.frameTimesPath.c_str(), "w")) std::fclose(file);
        }
        return true;
    }

    void Stop() {
        if (frameTimes) WriteFrameReport();
        controllers.clear();
        Pad::Reset();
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
        barsFilledOn = nullptr;
        if (fullScreen && !SetFullScreenMode(width, height, depth, hz)) {
            window.reset();
            return false;
        }
        const bool askRetrace = fullScreen && hz > 0;
        SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | (askRetrace ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        if (!r) {
            window.reset();
            return false;
        }
        renderer.reset(r);
        picture = PictureArea(width, height);
        modeWidth = width;
        modeHeight = height;
        width_ = picture.width;
        height_ = picture.height;
        minimised = false;
        // The game draws the picture; SDL centres it in the window and maps the mouse.
        SDL_RenderSetLogicalSize(r, width_, height_);
        modeHz = hz;
        retrace.Start(hz, askRetrace);
        pacer.Reset();

        const bool memory = ChooseMemoryScreen();
        if (!memory || !OpenMemoryScreen()) AttachRenderer(r, width, height);
        for (int i = 0; i < 2; ++i) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_RenderPresent(r);
        }
        return true;
    }

    void CloseGraphics() override {
        if (renderer) DetachRenderer();
        CloseMemoryScreen();
        renderer.reset();
        window.reset();
    }

    // With sync -1 frames follow the refresh rate of the mode: in full screen by the
    // display's retrace while it gives that rate (see TRetraceJudge), otherwise paced in
    // software.
    void Present(int sync) override {
        if (!renderer) return;
        const bool onSurface = memoryRenderer && PresentMemoryScreen();
        // The renderer's pixels are gone after the present: read them now.
        if (keepFrame && !memoryRenderer) ReadWindowPixels(gpuFrame);
        if (!onSurface) {
            SDL_RenderPresent(renderer.get());
            ClearBars();
        }
        if (keepFrame) {
            keepFrame = false;
            KeepPresentedFrame(*this);
        }
        if (retrace.Presented(static_cast<int64_t>(SDL_GetTicks64()))) {
            SDL_RenderSetVSync(renderer.get(), 0);
            DebugLog("Display retrace: presents come faster than " + std::to_string(modeHz) +
                     " Hz; frames are paced in software");
        }
        if (sync == -1 && !retrace.RetraceDoesIt()) pacer.Pace(modeHz);
        if (frameTimes) {
            frameTimes->FramePresented();
            if (frameTimes->MsSinceReport() >= FRAME_REPORT_INTERVAL_MS) WriteFrameReport();
        }
        PumpEvents();
        if (Pad::Frame(width_, height_)) WarpPointer();
        SleepWhileMinimised();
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

    // The wall clock, so that no two starts share a sequence (the time since SDL started
    // is nearly the same on every start).
    int32_t StartSeed() override {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        return static_cast<int32_t>(static_cast<uint32_t>(ms));
    }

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

    // Drawn in memory: the memory screen as it was shown. Drawn by the renderer: the
    // pixels read before the present that KeepNextFrame asked for.
    bool CaptureLastFrame(TPixels& out) override {
        if (!memorySurface) {
            out = gpuFrame;
            return !out.rgba.empty();
        }
        return ScreenFrame(memorySurface.get(), picture, modeWidth, modeHeight, out);
    }

    void KeepNextFrame() override {
        keepFrame = true;
        gpuFrame = TPixels{};
    }

    TDateTime WallClock() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        TDateTime time;
        if (!localtime_r(&now, &local)) return time;
        time.year = local.tm_year + 1900;
        time.month = local.tm_mon + 1;
        time.day = local.tm_mday;
        time.hour = local.tm_hour;
        time.minute = local.tm_min;
        time.second = local.tm_sec;
        return time;
    }

    bool Headless() const override { return false; }

    std::string RendererName() const {
        if (!renderer) return {};
        std::string name = SdlRendererName(renderer.get());
        const std::string gl = OpenGlRendererName(renderer.get());
        if (!gl.empty()) name += " (" + gl + ")";
        return memoryRenderer ? "memory, shown by " + name : name;
    }

private:
    // Decides, for the renderer just made, whether frames are drawn in memory. The choice
    // and what it rests on go to the debug log once, for the first window.
    bool ChooseMemoryScreen() {
        const std::string sdlName = SdlRendererName(renderer.get());
        const std::string glName = OpenGlRendererName(renderer.get());
        bool memory = options.renderer == TRendererChoice::Memory;
        if (options.renderer == TRendererChoice::Auto) memory = RendererIsSoftware(sdlName, glName);
        if (!choiceLogged) {
            choiceLogged = true;
            DebugLog(std::string("Renderer: ") + (memory ? "memory" : "gpu") + " (asked for " +
                     RendererChoiceName(options.renderer) + "); SDL renderer " + sdlName + ", GL renderer '" + glName + "'");
        }
        return memory;
    }

    // The memory screen: a surface of the window's size with SDL's software renderer for
    // clears and fills (our rasteriser does the rest), and the streaming texture that shows
    // it. Falls back to the window's renderer when any of it cannot be had.
    bool OpenMemoryScreen() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
        SDL_Texture* t = r ? SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, width_, height_)
                           : nullptr;
        if (!t) {
            DebugLog("Renderer: no memory screen of " + std::to_string(width_) + " x " +
                     std::to_string(height_) + " (" + SDL_GetError() + "); the window's renderer draws");
            if (r) SDL_DestroyRenderer(r);
            if (s) SDL_FreeSurface(s);
            return false;
        }
        // The window has no transparency: the picture is copied, whatever its alpha.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        memorySurface.reset(s);
        memoryRenderer.reset(r);
        streamTexture.reset(t);
        const TRasterTarget screen{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
        AttachRenderer(r, width_, height_, &screen);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        return true;
    }

    void CloseMemoryScreen() {
        streamTexture.reset();
        memoryRenderer.reset();
        memorySurface.reset();
    }

    // The finished memory screen goes to the window: straight onto the window's surface
    // when it can be (true, and the window is shown), otherwise as the streaming texture
    // for the window's renderer to present. If that renderer stops taking it, the
    // window's renderer draws from the next frame on.
    bool PresentMemoryScreen() {
        FinishDrawing();
        SDL_RenderPresent(memoryRenderer.get());
        if (ShowOnWindowSurface()) return true;
        SDL_Surface* s = memorySurface.get();
        if (SDL_UpdateTexture(streamTexture.get(), nullptr, s->pixels, s->pitch) == 0 &&
            SDL_RenderCopy(renderer.get(), streamTexture.get(), nullptr, nullptr) == 0)
            return false;
        DebugLog(std::string("Renderer: the memory screen cannot be shown (") + SDL_GetError() +
                 "); the window's renderer draws");
        SwitchToWindowRenderer();
        return false;
    }

    // Without a graphics card the window's renderer is a software rasteriser too: showing
    // the memory screen through it costs an upload, a textured quad drawn by its threads
    // and a copy to the display (about 4.7 ms a frame at 1024 x 768 under Xvfb), while the
    // driver's own framebuffer takes one copy and a shared-memory put (about 2.3 ms). It
    // is used where the renderer would show the picture unscaled: as wide or as high as
    // the window, centred between black bars (the mouse is mapped by the renderer's
    // logical size either way). Otherwise, or once it has failed, the streaming texture
    // shows the picture.
    bool ShowOnWindowSurface() {
        if (windowSurfaceFailed) return false;
        // The size is asked first: the surface is made on first use, and a window that
        // would scale the picture never needs one.
        SDL_Surface* picture = memorySurface.get();
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window.get(), &w, &h);
        if (w < picture->w || h < picture->h || (w != picture->w && h != picture->h)) return false;
        SDL_Surface* target = SDL_GetWindowSurface(window.get());
        if (!target || target->w != w || target->h != h) return false;
        const SDL_Rect place{(w - picture->w) / 2, (h - picture->h) / 2, picture->w, picture->h};
        // The bars keep their black in the surface: they are filled once for each surface.
        bool shown = true;
        if (target != barsFilledOn) {
            const SDL_Rect bars[] = {{0, 0, place.x, h},
                                     {place.x + place.w, 0, w - place.x - place.w, h},
                                     {place.x, 0, place.w, place.y},
                                     {place.x, place.y + place.h, place.w, h - place.y - place.h}};
            for (const SDL_Rect& bar : bars)
                if (bar.w > 0 && bar.h > 0) shown = shown && SDL_FillRect(target, &bar, 0) == 0;
            barsFilledOn = shown ? target : nullptr;
        }
        if (shown && CopyToSurface(*picture, *target, place) && SDL_UpdateWindowSurface(window.get()) == 0) {
            if (!windowSurfaceLogged) {
                windowSurfaceLogged = true;
                DebugLog("Renderer: the memory screen goes straight to the window's surface");
            }
            return true;
        }
        windowSurfaceFailed = true;
        DebugLog(std::string("Renderer: the window's surface cannot show the memory screen (") + SDL_GetError() +
                 "); a texture on the window's renderer shows it");
        return false;
    }

    // The memory screen's pixels into the window's surface at the place: row by row, with
    // the alpha byte set, where the surface keeps red, green and blue where the memory
    // screen does (the usual 32-bit X visual); otherwise by SDL's converting blit.
    static bool CopyToSurface(SDL_Surface& picture, SDL_Surface& target, const SDL_Rect& place) {
        const SDL_PixelFormat& format = *target.format;
        const bool sameLayout = format.BytesPerPixel == 4 && format.Rmask == 0x00ff0000u &&
                                format.Gmask == 0x0000ff00u && format.Bmask == 0x000000ffu;
        if (!sameLayout) {
            SDL_Rect placed = place; // the blit clips it
            return SDL_BlitSurface(&picture, nullptr, &target, &placed) == 0;
        }
        if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0) return false;
        for (int y = 0; y < place.h; ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) +
                                                                 size_t(y) * size_t(picture.pitch));
            auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                                   size_t(place.y + y) * size_t(target.pitch)) +
                       place.x;
            for (int x = 0; x < place.w; ++x) to[x] = from[x] | 0xff000000u;
        }
        if (SDL_MUSTLOCK(&target)) SDL_UnlockSurface(&target);
        return true;
    }

    void SwitchToWindowRenderer() {
        KeepDrawingState([&] {
            DetachRenderer();
            CloseMemoryScreen();
            AttachRenderer(renderer.get(), width_, height_);
        });
    }

    // A renderer that lost its device (the driver was reset) is made anew; when that fails
    // the frames are drawn in memory instead.
    void RenewRenderer() {
        DebugLog("Renderer: the device was reset; renderer made anew");
        KeepDrawingState([&] {
            DetachRenderer();
            CloseMemoryScreen();
            const bool askRetrace = retrace.RetraceDoesIt();
            renderer.reset(SDL_CreateRenderer(window.get(), -1,
                                              SDL_RENDERER_ACCELERATED | (askRetrace ? SDL_RENDERER_PRESENTVSYNC : 0)));
            if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
            if (!renderer) return;
            SDL_RenderSetLogicalSize(renderer.get(), width_, height_);
            if (!ChooseMemoryScreen() || !OpenMemoryScreen()) AttachRenderer(renderer.get(), width_, height_);
        });
    }

    void WriteFrameReport() {
        const std::string line = frameTimes->Report() + "\n";
        if (std::FILE* file = std::fopen(options.frameTimesPath.c_str(), "a")) {
            std::fwrite(line.data(), 1, line.size(), file);
            std::fclose(file);
        }
    }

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

    // Around a picture smaller than the window (another shape, or Alt+Enter's full screen)
    // the bars are black in every frame: after a present the buffer's contents are gone.
    // Clearing ignores the viewport and the clip rectangle, and the game's next frame
    // fills its picture anew.
    void ClearBars() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0 || (w == width_ && h == height_)) return;
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
    }

    // The whole window as it will be shown, at the size of its output (bars included,
    // and scaled when Alt+Enter made it full screen): the logical size, which confines
    // reading to the picture, is lifted for the read.
    void ReadWindowPixels(TPixels& out) {
        FinishDrawing();
        SDL_Renderer* r = renderer.get();
        int logicalW = 0, logicalH = 0, w = 0, h = 0;
        SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
        SDL_RenderSetLogicalSize(r, 0, 0);
        out = TPixels{};
        if (SDL_GetRendererOutputSize(r, &w, &h) == 0 && w > 0 && h > 0) {
            out.width = w;
            out.height = h;
            out.rgba.resize(size_t(w) * size_t(h) * 4);
            if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0)
                out = TPixels{};
            for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        }
        SDL_RenderSetLogicalSize(r, logicalW, logicalH);
    }

    // A minimised window shows nothing: instead of drawing frames nobody sees, the loop
    // waits for the window to come back (or to be closed).
    void SleepWhileMinimised() {
        if (!minimised) return;
        while (minimised && !InputState::WasQuitRequested()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 500)) HandleEvent(event);
        }
        pacer.Reset();
    }

    // Alt+Enter: full screen at the desktop's size and back, without a new mode; the
    // renderer's logical size keeps the picture (and the mouse) where the game has it.
    void ToggleFullScreen() {
        if (!window) return;
        const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        if (SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            DebugLog(std::string("Alt+Enter: ") + SDL_GetError());
    }

    void HandleWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: InputState::FocusChanged(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: InputState::FocusChanged(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: barsFilledOn = nullptr; break; // a new surface comes
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
        default: break;
        }
    }

    // The system's pointer follows where the pad put the game's, while the window has the
    // input focus.
    void WarpPointer() {
        if (!window || !renderer || (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
        int x = 0, y = 0, windowX = 0, windowY = 0;
        InputState::MousePosition(x, y);
        SDL_RenderLogicalToWindow(renderer.get(), static_cast<float>(x), static_cast<float>(y), &windowX, &windowY);
        SDL_WarpMouseInWindow(window.get(), windowX, windowY);
    }

    void ControllerAdded(int deviceIndex) {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) {
            DebugLog(std::string("Game controller not opened: ") + SDL_GetError());
            return;
        }
        const char* name = SDL_GameControllerName(controller);
        DebugLog(std::string("Game controller: ") + (name ? name : "(no name)"));
        controllers.emplace_back(controller);
    }

    // A pad unplugged lets go of what it held once no pad is left.
    void ControllerRemoved(SDL_JoystickID id) {
        std::erase_if(controllers, [id](const auto& c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id;
        });
        if (controllers.empty()) Pad::Release();
    }

    void HandleEvent(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: InputState::QuitRequested(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        case SDL_KEYDOWN: {
            if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
                if (!event.key.repeat) ToggleFullScreen();
                break; // not an Enter for the game
            }
            const int code = VirtualKeyFromSdl(event.key.keysym.sym);
            if (!event.key.repeat) InputState::KeyEvent(code, true);
            InputState::QueueControlCharacter(code); // repeated too, for the text field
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
        case SDL_CONTROLLERDEVICEADDED: ControllerAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ControllerRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const int button = PadButtonFromSdl(event.cbutton.button); button >= 0)
                Pad::Button(static_cast<TPadButton>(button), event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const int axis = PadAxisFromSdl(event.caxis.axis); axis >= 0)
                Pad::Axis(static_cast<TPadAxis>(axis), PadAxisValueFromSdl(event.caxis.value));
            break;
        case SDL_RENDER_DEVICE_RESET: RenewRenderer(); break;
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

    TWindowOptions options;
    std::unique_ptr<SDL_Window, TWindowDeleter> window;
    std::unique_ptr<SDL_Renderer, TRendererDeleter> renderer; // the window's
    // The memory screen, while frames are drawn in memory.
    std::unique_ptr<SDL_Surface, TSurfaceDeleter> memorySurface;
    std::unique_ptr<SDL_Renderer, TRendererDeleter> memoryRenderer;
    std::unique_ptr<SDL_Texture, TTextureDeleter> streamTexture;
    std::vector<std::unique_ptr<SDL_GameController, TControllerDeleter>> controllers;
    bool choiceLogged = false;
    bool windowSurfaceFailed = false;
    bool windowSurfaceLogged = false;
    const SDL_Surface* barsFilledOn = nullptr; // the window surface whose bars are black
    bool keepFrame = false;
    TPixels gpuFrame; // read before the present that KeepNextFrame asked for
    bool minimised = false;
    std::string title;
    int width_ = 0, height_ = 0; // the picture's
    int modeWidth = 0, modeHeight = 0;
    TPictureArea picture;
    int modeHz = 0;
    TRetraceJudge retrace;
    TFramePacer pacer{[] { return static_cast<int64_t>(SDL_GetTicks64()); },
                      [](int64_t until) {
                          const int64_t now = static_cast<int64_t>(SDL_GetTicks64());
                          if (until > now) SDL_Delay(static_cast<Uint32>(until - now));
                      }};
    std::optional<TFrameTimes> frameTimes;
};

std::unique_ptr<TSdlBackend> sdlBackend;

} // namespace

bool StartSdlBackend(const TWindowOptions& options) {
    sdlBackend = std::make_unique<TSdlBackend>(options);
    if (!sdlBackend->Start()) {
        sdlBackend.reset();
        return false;
    }
    // The debug log goes to standard error, where it is out of the player's sight.
    SetDebugLogSink(
        [](const std::string& text) { std::fprintf(stderr, "%s\n", Latin1ToUtf8(text).c_str()); });
    SetActiveBackend(sdlBackend.get());
    return true;
}

std::string WindowRendererName() {
    return sdlBackend ? sdlBackend->RendererName() : std::string();
}

void StopSdlBackend() {
    if (!sdlBackend) return;
    sdlBackend->Stop();
    SetActiveBackend(nullptr);
    sdlBackend.reset();
}
