// Choosing the backend at program start. Only the program mains and tests call this.
#pragma once

#include <string>

struct TGameFolders;

// The real one: SDL window with an accelerated renderer, SDL_mixer audio, message boxes.
bool StartSdlBackend();
// Everything drawn into an in-memory surface, a fake clock that advances only when a
// frame is presented, scripted input, silent audio that still tracks channels.
// The script is read from the file; a malformed line is reported on standard error and
// the call returns false.
bool StartHeadlessBackend(const std::string& scriptPath);
// Headless with no script: for unit tests. The clock advances stepMs per presented frame.
void StartHeadlessForTests(int stepMs = 16);
// Headless test helpers: advance the fake clock, inject input.
void HeadlessAdvanceClock(int ms);
void HeadlessSetDesktopMode(int width, int height, int bpp, int hz);
void HeadlessKeyEvent(int code, bool down);
void HeadlessMouseMove(int x, int y);
void HeadlessMouseButton(int button, bool down);
void HeadlessTypeText(const std::string& latin1);
void StopBackend();

// Makes the game's data folder the working directory: the program's own folder when the
// data lies beside it, else the installed data folder (platform/GameFolders.h). False when
// neither holds the data. The folders looked at are stored in *found when it is given.
bool EnterGameFolder(TGameFolders* found = nullptr);
// Makes the given host folder the working directory (tools that work on a game folder).
bool EnterFolder(const std::string& hostPath);
// The exit code the runner wants when the game ends by itself (the program's own code).
int FinishProgram(int exitCode);
