// The options of the window program. The game itself needs none: everything a player
// sets lives in "Options.Ini". These serve players on unusual machines and people who
// measure the game.
#pragma once

#include "platform/Backend.h"

#include <string>
#include <vector>

struct TCommandLine {
    TRendererChoice renderer = TRendererChoice::Auto;
    std::string frameTimesPath; // empty: no frame report
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name. False (with a one-line reason in `error`)
// for an unknown option, a missing value or an unknown renderer.
bool ParseCommandLine(const std::vector<std::string>& arguments, TCommandLine& out, std::string& error);
// The text of --help, one option a line.
std::string CommandLineUsage(const std::string& program);

// The programs whose arguments are only file names (the headless runner, the data checker)
// answer like any program on the PATH all the same: --help and --version, and an argument
// that starts with "-" is an unknown option rather than a file.
enum class TInfoOption { None, Help, Version, Unknown };
TInfoOption FindInfoOption(const std::vector<std::string>& arguments);
// The answer to --version, with its line end.
std::string VersionText();
