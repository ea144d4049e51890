// Choosing the backend at program start. Only the program mains and tests call this.
#pragma once

#include <string>

struct TGameFolders;

// How the window draws. Gpu: SDL's renderer (the graphics card's work). Memory: every frame
// drawn by our own rasteriser on the processor's cores into a screen in memory (as the
// headless backend does) and shown as one picture. Auto: memory when the renderer has no
// graphics card behind it (SDL's software renderer, or a software OpenGL driver), else gpu.
enum class TRendererChoice { Auto, Gpu, Memory };
// "auto", "gpu" or "memory", as the command line spells them.
const char* RendererChoiceName(TRendererChoice choice);

struct TWindowOptions {
    TRendererChoice renderer = TRendererChoice::Auto;
    // Where the frame-time report goes (a host path); empty: no report.
    std::string frameTimesPath;
    // SDL's video driver to use ("dummy", "offscreen", "x11"); empty: SDL's own choice.
    std::string videoDriver;
};

// The real one: SDL window with an accelerated renderer, SDL_mixer audio, message boxes.
bool StartSdlBackend(const TWindowOptions& options = {});
// How the window draws now: "memory" or SDL's name for its renderer, followed by the
// OpenGL driver's renderer string where there is one ("opengl (llvmpipe ...)").
std::string WindowRendererName();
// Whether a renderer, by SDL's name for it and (for OpenGL) the driver's renderer string,
// is a software rasteriser rather than a graphics card.
bool RendererIsSoftware(const std::string& sdlName, const std::string& glRenderer);
// Everything drawn into an in-memory surface, a fake clock that advances only when a
// frame is presented, scripted input, silent audio that still tracks channels.
// The script is read from the file; a malformed line is reported on standard error and
// the call returns false.
bool StartHeadlessBackend(const std::string& scriptPath);
// Headless with no script: for unit tests. The clock advances stepMs per presented frame.
void StartHeadlessForTests(int stepMs = 16);
// Headless test helpers: advance the fake clock, inject input (the mouse in window pixels,
// as the script gives it).
void HeadlessAdvanceClock(int ms);
void HeadlessSetDesktopMode(int width, int height, int bpp, int hz);
void HeadlessKeyEvent(int code, bool down);
void HeadlessMouseMove(int x, int y);
void HeadlessMouseButton(int button, bool down);
void HeadlessTypeText(const std::string& latin1);
// The window loses (false) or gains (true) the focus.
void HeadlessFocusChanged(bool focused);
void StopBackend();

// The host path made absolute against the current working directory (for paths given on
// the command line, before the working directory changes).
std::string AbsoluteHostPath(const std::string& hostPath);
// Makes the game's data folder the working directory: the program's own folder when the
// data lies beside it, else the installed data folder (platform/GameFolders.h). False when
// neither holds the data. The folders looked at are stored in *found when it is given.
bool EnterGameFolder(TGameFolders* found = nullptr);
// Makes the given host folder the working directory (tools that work on a game folder).
bool EnterFolder(const std::string& hostPath);
// The exit code the runner wants when the game ends by itself (the program's own code).
int FinishProgram(int exitCode);
