// Where the game finds its data and where the player's own files are kept.
//
// One program, two layouts. Portable: the data lies beside the program (the build's game
// folder, or a copy of it anywhere), and the player's files stay beside it as well.
// Installed: the programs lie in the install prefix's games folder and the data in its
// shared data folder (the build records where that is, relative to the programs); that
// folder belongs to the system, so the player's files go to the player's XDG data folder.
// The layout follows only from where the data is found, never from whether a folder can
// be written: root can write everywhere, and a copied game folder may be read-only.
#pragma once

#include <string>

enum class TLayout { Portable, Installed };

struct TGameFolders {
    TLayout layout = TLayout::Portable;
    // Absolute host path of the folder holding "Data", "Gfx" and the rest. In the installed
    // layout it is named even when it is missing, so that the player can be told.
    std::string dataFolder;
};

// The folder of the running program (symbolic links resolved), without a trailing "/";
// empty when the system does not say.
std::string ProgramFolder();
// True when the folder holds the game's data (its "Data" folder).
bool HasGameData(const std::string& hostFolder);
// The layout for programs lying in programFolder. dataFromPrograms is the installed data
// folder relative to the programs; by default the one this build installs to.
TGameFolders FindGameFolders(const std::string& programFolder);
TGameFolders FindGameFolders(const std::string& programFolder, const std::string& dataFromPrograms);

// The player's folder as the XDG base-directory rules name it: $XDG_DATA_HOME/orvanta3,
// or $HOME/.local/share/orvanta3 when XDG_DATA_HOME is unset, empty or relative (the rules
// say to ignore a relative one). An empty or relative HOME names nothing either; then the
// result is empty. Null stands for an unset variable.
std::string PlayerFolderFrom(const char* xdgDataHome, const char* home);
// The same from this process's environment; with HOME unset, the password database's home.
std::string PlayerFolder();
// Creates the folder and its missing parents (mode 0700, as the XDG rules ask) and checks
// that the player's files can be read and written there. Empty when all is well, else the
// reason, naming the folder that failed.
std::string PreparePlayerFolder(const std::string& hostFolder);
