#include "app/ProgramEntry.h"

#include "app/Databases.h"
#include "app/Extras.h"
#include "app/Fingerprint.h"
#include "app/GameManager.h"
#include "app/LoadingScreen.h"
#include "app/Options.h"
#include "app/PlayerFiles.h"
#include "app/VirtualScreen.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "ui/MainMenuState.h"

#include <memory>

namespace {

// A mode the machine refuses (often a broken first line of "Options.Ini", which leaves a
// 0 x 0 screen) falls back to the desktop mode in a window, so that the player still
// reaches the menu and can pick a working mode there.
bool OpenGameWindow() {
    if (SetGraphicsMode()) return true;
    const TDisplayMode desktop = DesktopMode();
    SetScreenSize(desktop.width, desktop.height);
    ScreenDepth = 0;
    ScreenHz = desktop.hz;
    return SetGraphicsMode();
}

} // namespace

int RunGame() {
    SeedRnd(StartSeed());
    SetWindowTitle("Orvanta 3");
    SetScreenshotFolder(SCREENSHOT_FOLDER); // among the player's files

    // The loading window lives until the game window replaces it.
    auto loading = std::make_unique<TLoadingScreen>();
    loading->Show("Start");
    CheckDataFiles([&](const std::string& caption) { loading->Show(caption); });
    loading->Show("Loading Particle Engine");
    loading->Show("Load Options");
    LoadOptions();
    LoadExtras();
    loading->Show("Init GFX");
    const bool windowOpen = OpenGameWindow();
    loading.reset();
    if (!windowOpen) {
        CloseGraphics();
        return 0;
    }
    SetBlend(BLEND_ALPHA);

    LoadDatabases();
    GameManager.Run(std::make_shared<TMainMenuState>());
    FreeDatabases();
    SaveOptions();
    CloseGraphics();
    return 0;
}
