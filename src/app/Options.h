// The player's settings and the file "Options.Ini" that keeps them. The screen mode
// (ScreenWidth, ScreenHeight, ScreenDepth, ScreenHz) lives in app/VirtualScreen.h.
#pragma once

#include <cstdint>
#include <string>

extern float SfxVolume;   // 0..1, given to every sound effect
extern float MusicVolume; // the music's volume (0 is silence)
extern float Difficulty;  // factor read by the player ship and the level script
extern int32_t MaxParticles;
extern std::string DefaultPilotName; // pre-fills the pilot name of a new game

constexpr const char* OPTIONS_FILE = "Options.Ini";

// A float setting is kept as the first four characters of its text: 0.2 -> 0.20,
// 10 -> 10.0, 0.123 -> 0.12. The file and the options menu's fields both use this text,
// so that a value read from the file is shown, and saved again, unchanged.
constexpr int SETTING_CHARS = 4;
std::string SettingText(float value);

// Reads the settings; a missing file is created at once from the desktop mode and the
// defaults. A line among the first three without "=" stops reading there: the settings
// not read yet keep what they had.
void LoadOptions();
// Writes the eight lines of the file. The old file stays intact when the write fails;
// a failure is not reported.
void SaveOptions();
// The file's bytes for the current settings (eight CR LF lines).
std::string OptionsText();
