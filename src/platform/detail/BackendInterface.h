// What differs between the SDL backend and the headless backend. Everything else of the
// platform (drawing, images, files, text) is shared and talks to the active backend only
// through this interface.
#pragma once

#include "platform/Graphics.h"

#include <cstdint>
#include <string>

struct SDL_Renderer;

// A date and time of day, for names of files the player keeps.
struct TDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class TBackend {
public:
    virtual ~TBackend() = default;

    // Creates the window (or surface) and its renderer and hands the renderer to the
    // drawing code with AttachRenderer. Closes a mode that was open before.
    virtual bool OpenGraphics(int width, int height, int depth, int hz, int flags) = 0;
    virtual void CloseGraphics() = 0;
    // Shows the back buffer, paces the frame and collects input events.
    virtual void Present(int sync) = 0;
    virtual TDisplayMode DesktopMode() = 0;
    virtual void SetTitle(const std::string& latin1) = 0;
    virtual int32_t Millisecs() = 0;
    // The random numbers' seed at start.
    virtual int32_t StartSeed() = 0;
    // Collects pending input events into the shared input state.
    virtual void PumpEvents() = 0;
    virtual void Notify(const std::string& latin1, bool serious) = 0;
    virtual void SetPointerVisible(bool visible) = 0;
    // The last presented frame, as RGBA pixels of the window's size. A backend that reads
    // the pixels only on request holds those of the frame presented after KeepNextFrame.
    virtual bool CaptureLastFrame(struct TPixels& out) = 0;
    // The next frame presented is kept as a screenshot (KeepPresentedFrame of
    // Screenshots.h, called by the backend right after that present).
    virtual void KeepNextFrame() = 0;
    // The local date and time (the headless backend's follows its fake clock).
    virtual TDateTime WallClock() = 0;
    virtual bool Headless() const = 0;
};

// The active backend; null before StartSdlBackend / StartHeadlessBackend.
TBackend* ActiveBackend();
void SetActiveBackend(TBackend* backend);
