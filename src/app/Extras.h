// The comforts beyond the original settings, kept in their own file "Extras.ini" so that
// "Options.Ini" keeps its eight lines for every tool and player that reads it.
#pragma once

#include <string>

constexpr const char* EXTRAS_FILE = "Extras.ini";

// Stretch=1: the picture fills a mode of any shape (the original look); 0: the game keeps
// its 4:3 picture at the mode's full height (or width), centred between black bars.
extern bool StretchPicture;
// PauseOnFocusLoss=1: a level pauses when the window loses the focus.
extern bool PauseOnFocusLoss;
// PadDeadZone: the share of a game controller's stick, in percent (0 to 90), that moves
// the pointer not at all. PadPointerSpeed: the pointer's top speed under the stick, in
// pixels per frame of a 768 pixels high picture (1 to 100).
extern int PadDeadZone;
extern int PadPointerSpeed;

// Reads the file and hands the picture's shape and the controller's settings to the
// platform (the shape for the next mode that opens). A missing file is written with the
// defaults at once; a setting that is missing or out of its range (a switch not 0 or 1, a
// number not plain digits within its limits) keeps its default (the file is left as it is).
void LoadExtras();
// The file's bytes for the current settings (CR LF lines, Key=Value).
std::string ExtrasText();
// Written atomically; the old file stays intact when the write fails.
void SaveExtras();
