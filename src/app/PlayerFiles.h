// The files that are the player's own rather than the game's, and the folders of a start.
#pragma once

#include <string>
#include <vector>

// Where the game keeps screenshots the player takes.
constexpr const char* SCREENSHOT_FOLDER = "Screenshots";

// The game paths (first components) that belong to the player: settings (the options and
// the comforts' "Extras.ini"), savegame, highscores and screenshots. Anything else the game
// opens is its data. A new file of the player's joins this list, or an installed game
// would try to write it into the system's data folder.
const std::vector<std::string>& PlayerFiles();

// Makes the data folder the working folder and, in the installed layout, keeps the player's
// files in the player's folder, creating it on the first start. A player folder that
// cannot be made, read or written is named in a notice, and the game runs on without
// keeping anything. False, after a notice naming the folder, when the data is missing:
// the game cannot run.
bool EnterGameFolders();

// The folders a start would use, for --help: where the data is read and where the player's
// files are kept, one a line, as host paths. Makes and changes nothing.
std::string FoldersInUse();
