// The headless backend: the same drawing through SDL's software renderer into an
// in-memory surface, a fake clock that only advances when a frame is presented, input
// from a script, and silent audio. Every run with the same script is the same run.
//
// The one exception is the frametimes command, which reports how much real time the
// frames took: the real clock is read here only, the game never sees it, and only a
// script that asks for the report pays for the reading.
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/detail/AudioBackend.h"
#include "platform/detail/BackendInterface.h"
#include "platform/detail/FrameTimes.h"
#include "platform/detail/HeadlessScript.h"
#include "platform/detail/InputState.h"
#include "platform/detail/Pad.h"
#include "platform/detail/Picture.h"
#include "platform/detail/RenderContext.h"
#include "platform/detail/Screenshots.h"
#include "platform/detail/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Taken while the program's static objects are made, before main: the start of the run
// as near as the runner can see it.
const TFrameTimes::TClock::time_point runnerStart = TFrameTimes::TClock::now();

struct TSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TRendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// Ends the process without the program's shutdown steps, as the runner promises when
// the script runs out or until-exit gives up.
[[noreturn]] void EndRunner(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

class THeadlessBackend final : public TBackend {
public:
    explicit THeadlessBackend(int stepMs) : step(stepMs) {}

    bool Start() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_EVENTS) != 0) return false;
        UseMixerAudio(false);
        return true;
    }

    void Stop() {
        CloseGraphics();
        ShutdownAudio();
        SDL_Quit();
    }

    void UseScript(std::vector<TScriptCommand> commands, std::string startFolder) {
        timingFrames = std::any_of(commands.begin(), commands.end(),
                                   [](const TScriptCommand& c) { return c.op == TScriptOp::FrameTimes; });
        script = std::move(commands);
        scriptFolder = std::move(startFolder);
        scripted = true;
        RunScriptUntilWait();
    }

    // The screen holds the picture; the frames have the mode's size (see CopySurface).
    bool OpenGraphics(int width, int height, int, int, int) override {
        CloseGraphics();
        picture = PictureArea(width, height);
        modeWidth = width;
        modeHeight = height;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return false;
        surface.reset(s);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        if (!r) {
            surface.reset();
            return false;
        }
        renderer.reset(r);
        const TRasterTarget screen{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
        AttachRenderer(r, picture.width, picture.height, &screen);
        // Opening clears and shows the screen twice; these are not frames of the game,
        // so they neither move the clock nor drive the script.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        CopySurface(lastFrame);
        return true;
    }

    void CloseGraphics() override {
        if (renderer) DetachRenderer();
        renderer.reset();
        surface.reset();
    }

    void Present(int) override {
        if (!renderer) return;
        FinishDrawing();
        SDL_RenderPresent(renderer.get());
        CopySurface(lastFrame);
        framePresented = true;
        clock += step;
        if (keepFrame) {
            keepFrame = false;
            KeepPresentedFrame(*this);
        }
        if (timingFrames) frameTimes.FramePresented();
        if (scripted) AfterFrame();
        Pad::Frame(picture.width, picture.height);
    }

    TDisplayMode DesktopMode() override { return desktop; }
    void SetTitle(const std::string& latin1) override { title = latin1; }
    int32_t Millisecs() override { return static_cast<int32_t>(static_cast<uint32_t>(clock)); }
    // The fake clock: every run starts from the same sequence.
    int32_t StartSeed() override { return Millisecs(); }
    void PumpEvents() override {}

    void Notify(const std::string& latin1, bool) override {
        std::printf("NOTICE: %s\n", Latin1ToUtf8(latin1).c_str());
        std::fflush(stdout);
    }

    void SetPointerVisible(bool visible) override { pointerVisible = visible; }

    bool CaptureLastFrame(TPixels& out) override {
        if (!framePresented && !scripted && lastFrame.rgba.empty()) return false;
        out = lastFrame;
        return !out.rgba.empty();
    }

    void KeepNextFrame() override { keepFrame = true; }

    // A fixed day, 1 January 2000, with the fake clock's time: the names of screenshots
    // repeat from run to run like everything else.
    TDateTime WallClock() override {
        const int64_t seconds = clock / 1000;
        const int64_t days = seconds / 86400;
        TDateTime time;
        // After four weeks of fake time the days start over; the attempt number of a name
        // still keeps every picture.
        time.day = 1 + static_cast<int>(days % 28);
        time.hour = static_cast<int>(seconds / 3600 % 24);
        time.minute = static_cast<int>(seconds / 60 % 60);
        time.second = static_cast<int>(seconds % 60);
        return time;
    }

    bool Headless() const override { return true; }

    void AdvanceClock(int ms) { clock += ms; }
    void SetDesktop(const TDisplayMode& mode) { desktop = mode; }
    // The script's mouse positions are window pixels; the game gets the picture's.
    void MoveMouse(int x, int y) const { InputState::MouseMove(x - picture.x, y - picture.y); }

private:
    // The frame as a window of the mode's size would show it.
    void CopySurface(TPixels& out) {
        if (surface) ScreenFrame(surface.get(), picture, modeWidth, modeHeight, out);
    }

    // Called after every presented frame: keys and buttons pressed for one frame go up,
    // then the script runs on to its next wait.
    void AfterFrame() {
        for (int code : pressedKeys) InputState::KeyEvent(code, false);
        pressedKeys.clear();
        for (const TPadButton button : pressedPadButtons) Pad::Button(button, false);
        pressedPadButtons.clear();
        if (clickPending) InputState::MouseButton(MOUSE_LEFT, false);
        clickPending = false;
        if (waitingForExit) {
            if (++exitFrames > exitLimit) EndRunner(3);
            return;
        }
        if (framesToWait > 0 && --framesToWait > 0) return;
        RunScriptUntilWait();
    }

    void RunScriptUntilWait() {
        while (next < script.size()) {
            const TScriptCommand& command = script[next++];
            if (Execute(command)) return;
        }
        EndRunner(0);
    }

    // Returns true when the command waits for frames.
    bool Execute(const TScriptCommand& c) {
        switch (c.op) {
        case TScriptOp::Desktop:
            desktop.width = c.args[0];
            desktop.height = c.args[1];
            if (c.argCount > 2) desktop.bitsPerPixel = c.args[2];
            if (c.argCount > 3) desktop.hz = c.args[3];
            return false;
        case TScriptOp::Step:
            step = c.args[0];
            return false;
        case TScriptOp::Frames:
            framesToWait = c.args[0];
            return framesToWait > 0;
        case TScriptOp::Press:
            KeyGoesDown(c.args[0]);
            pressedKeys.push_back(c.args[0]);
            return false;
        case TScriptOp::Down:
            KeyGoesDown(c.args[0]);
            return false;
        case TScriptOp::Up:
            InputState::KeyEvent(c.args[0], false);
            return false;
        case TScriptOp::Type:
            for (const char ch : c.text) InputState::TypeChar(static_cast<unsigned char>(ch));
            return false;
        case TScriptOp::Move:
            MoveMouse(c.args[0], c.args[1]);
            return false;
        case TScriptOp::Click:
            MoveMouse(c.args[0], c.args[1]);
            InputState::MouseButton(MOUSE_LEFT, true);
            clickPending = true;
            return false;
        case TScriptOp::Shot:
            WriteShot(c);
            return false;
        case TScriptOp::FocusLost:
        case TScriptOp::FocusGained:
            InputState::FocusChanged(c.op == TScriptOp::FocusGained);
            return false;
        case TScriptOp::UntilExit:
            waitingForExit = true;
            exitLimit = c.args[0];
            exitFrames = 0;
            return true;
        case TScriptOp::PadDown:
        case TScriptOp::PadUp:
            Pad::Button(static_cast<TPadButton>(c.args[0]), c.op == TScriptOp::PadDown);
            return false;
        case TScriptOp::PadPress:
            Pad::Button(static_cast<TPadButton>(c.args[0]), true);
            pressedPadButtons.push_back(static_cast<TPadButton>(c.args[0]));
            return false;
        case TScriptOp::PadAxis:
            Pad::Axis(static_cast<TPadAxis>(c.args[0]), c.value);
            return false;
        case TScriptOp::FrameTimes:
            std::printf("%s\n", frameTimes.Report().c_str());
            std::fflush(stdout);
            return false;
        }
        return false;
    }

    static void KeyGoesDown(int code) {
        InputState::KeyEvent(code, true);
        InputState::QueueControlCharacter(code);
    }

    void WriteShot(const TScriptCommand& c) {
        const std::string path = c.text[0] == '/' ? c.text : scriptFolder + "/" + c.text;
        if (!framePresented) {
            std::fprintf(stderr, "line %d: no frame has been presented yet for '%s'\n", c.line,
                         c.text.c_str());
            return;
        }
        if (!WritePngFile(path, lastFrame))
            std::fprintf(stderr, "line %d: could not write '%s'\n", c.line, c.text.c_str());
    }

    int step;
    int64_t clock = 0;
    TDisplayMode desktop{1024, 768, 32, 60};
    std::string title;
    bool pointerVisible = true;
    std::unique_ptr<SDL_Surface, TSurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, TRendererDeleter> renderer;
    TPictureArea picture;
    int modeWidth = 0, modeHeight = 0;
    TPixels lastFrame;
    bool framePresented = false;
    bool keepFrame = false;

    bool scripted = false;
    std::vector<TScriptCommand> script;
    std::string scriptFolder;
    size_t next = 0;
    int framesToWait = 0;
    bool waitingForExit = false;
    int exitLimit = 0;
    int exitFrames = 0;
    std::vector<int> pressedKeys;
    std::vector<TPadButton> pressedPadButtons;
    bool clickPending = false;

    bool timingFrames = false;
    TFrameTimes frameTimes{runnerStart};
};

std::unique_ptr<THeadlessBackend> headless;

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string(".");
}

bool StartHeadless(int stepMs) {
    StopBackend();
    InputState::Reset();
    Pad::Reset();
    headless = std::make_unique<THeadlessBackend>(stepMs);
    if (!headless->Start()) {
        headless.reset();
        return false;
    }
    SetActiveBackend(headless.get());
    return true;
}

} // namespace

void StopSdlBackend();

bool StartHeadlessBackend(const std::string& scriptPath) {
    std::string source;
    if (!ReadWholeFile(scriptPath, source)) {
        std::fprintf(stderr, "%s: cannot read the script\n", scriptPath.c_str());
        return false;
    }
    std::vector<TScriptCommand> commands;
    std::string error;
    if (!ParseHeadlessScript(source, commands, error)) {
        std::fprintf(stderr, "%s:%s\n", scriptPath.c_str(), error.c_str());
        return false;
    }
    if (!StartHeadless(16)) return false;
    // The headless runner shows the debug log; the game keeps it out of sight.
    SetDebugLogSink(
        [](const std::string& text) { std::fprintf(stderr, "%s\n", Latin1ToUtf8(text).c_str()); });
    headless->UseScript(std::move(commands), CurrentFolder());
    return true;
}

void StartHeadlessForTests(int stepMs) {
    StartHeadless(stepMs);
}

void HeadlessAdvanceClock(int ms) {
    if (headless) headless->AdvanceClock(ms);
}

void HeadlessSetDesktopMode(int width, int height, int bpp, int hz) {
    if (headless) headless->SetDesktop(TDisplayMode{width, height, bpp, hz});
}

void HeadlessKeyEvent(int code, bool down) {
    InputState::KeyEvent(code, down);
}
void HeadlessMouseMove(int x, int y) {
    if (headless) headless->MoveMouse(x, y);
}
void HeadlessMouseButton(int button, bool down) {
    InputState::MouseButton(button, down);
}

void HeadlessTypeText(const std::string& latin1) {
    for (const char ch : latin1) InputState::TypeChar(static_cast<unsigned char>(ch));
}

void HeadlessFocusChanged(bool focused) {
    InputState::FocusChanged(focused);
}

void StopBackend() {
    if (headless) {
        headless->Stop();
        SetActiveBackend(nullptr);
        headless.reset();
    }
    StopSdlBackend();
}
