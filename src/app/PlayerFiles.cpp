#include "app/PlayerFiles.h"

#include "app/Options.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/GameFolders.h"
#include "platform/Text.h"
#include "play/Highscores.h"
#include "play/InGameState.h"

namespace {

// Host paths are UTF-8 on the systems we run on; notices take the game's Latin-1.
std::string Shown(const std::string& hostText) {
    return Utf8ToLatin1(hostText);
}

} // namespace

const std::vector<std::string>& PlayerFiles() {
    static const std::vector<std::string> files = {OPTIONS_FILE, SAVEGAME_FILE, HIGHSCORE_FILE,
                                                   SCREENSHOT_FOLDER};
    return files;
}

bool EnterGameFolders() {
    TGameFolders folders;
    if (!EnterGameFolder(&folders)) {
        Notify("The game data is missing: " + Shown(folders.dataFolder) + " holds no Data folder.", true);
        return false;
    }
    if (folders.layout == TLayout::Portable) return true;

    const std::string player = PlayerFolder();
    const std::string problem =
        player.empty() ? "neither XDG_DATA_HOME nor HOME names a folder" : PreparePlayerFolder(player);
    KeepPlayerFilesIn(player, PlayerFiles());
    if (!problem.empty())
        Notify("Settings, savegame and highscores cannot be kept (" + Shown(problem) +
                   "). The game runs, but nothing is saved.",
               true);
    return true;
}
