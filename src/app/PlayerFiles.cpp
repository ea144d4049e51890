/*
 * Decides at start-up where the game's data and the player's files live, and reports it.
 * EnterGameFolders enters the data folder and, unless the layout is portable, prepares the player
 * folder and hands PlayerFiles() to KeepPlayerFilesIn. FoldersInUse builds the same picture as
 * text and changes nothing. Notices about folders pass host paths through Shown first.
 */
#include "app/PlayerFiles.h"

#include "app/Extras.h"
#include "app/Options.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/GameFolders.h"
#include "platform/Text.h"
#include "play/Highscores.h"
#include "play/InGameState.h"

namespace {

constexpr const char* NO_PLAYER_FOLDER = "neither XDG_DATA_HOME nor HOME names a folder";

// Host paths are UTF-8 on the systems we run on; notices take the game's Latin-1.
std::string Shown(const std::string& hostText) {
    return Utf8ToLatin1(hostText);
}

} // namespace

const std::vector<std::string>& PlayerFiles() {
    // Built once, on the first call; every caller gets the same vector.
    static const std::vector<std::string> files = {OPTIONS_FILE, EXTRAS_FILE, SAVEGAME_FILE, HIGHSCORE_FILE,
                                                   SCREENSHOT_FOLDER};
    return files;
}

std::string FoldersInUse() {
    const TGameFolders folders = FindGameFolders(ProgramFolder());
    std::string text = "Folders:\n  game data   " + folders.dataFolder +
                       (HasGameData(folders.dataFolder) ? "" : " (missing)") + "\n  your files  ";
    // In the portable layout the player's files sit in the data folder itself, so no player folder
    // is looked up.
    if (folders.layout == TLayout::Portable) return text + folders.dataFolder + " (beside the game)\n";
    const std::string player = PlayerFolder();
    return text + (player.empty() ? std::string("none: ") + NO_PLAYER_FOLDER : player) + "\n";
}

bool EnterGameFolders() {
    TGameFolders folders;
    if (!EnterGameFolder(&folders)) {
        Notify("The game data is missing: " + Shown(folders.dataFolder) + " holds no Data folder.", true);
        return false;
    }
    if (folders.layout == TLayout::Portable) return true;

    const std::string player = PlayerFolder();
    const std::string problem = player.empty() ? NO_PLAYER_FOLDER : PreparePlayerFolder(player);
    // Called even when the player path is empty or could not be prepared; the notice comes after
    // it.
    KeepPlayerFilesIn(player, PlayerFiles());
    if (!problem.empty())
        Notify("Settings, savegame and highscores cannot be kept (" + Shown(problem) +
                   "). The game runs, but nothing is saved.",
               true);
    return true;
}
