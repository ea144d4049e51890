// orvanta3-levelshots <game folder> <output folder>: plays the first seconds of every level
// of a game folder headless, in the real in-game state, and saves a screenshot of each as
// <output folder>/<level>.png, so the look of the whole campaign can be reviewed at once.
//
// The pilot flies the starter ship with the starter equipment and holds fire; every frame
// also clicks the mouse, so key and mouse briefings pass at once. The clock is the
// headless one and the random numbers are seeded per level, so the pictures repeat.
#include "app/Databases.h"
#include "app/GameManager.h"
#include "app/VirtualScreen.h"
#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "level/Level.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "play/InGameState.h"
#include "play/Player.h"

#include <string>

namespace {

constexpr int FRAMES = 380; // about six seconds at 16 ms a frame

bool EndsWithLv(const std::string& name) {
    return name.size() > 3 && Lower(name.substr(name.size() - 3)) == ".lv";
}

bool ShootLevel(const std::string& file, const std::string& output) {
    SeedRnd(1234);
    LoadDatabases();
    const TPlayerPtr pilot = TPlayer::Create("Kestrel", "Fly");
    pilot->shield = FindShield("Gorsan");
    for (const TWeaponPtr& slot : pilot->weapons) slot->SetType("MG");
    auto game = std::make_shared<TInGameState>();
    game->level = TLevel::Load("Data\\Level\\" + file);
    if (!game->level) return false;
    GameManager.SetGameState(game);
    HeadlessKeyEvent(KEY_SPACE, true);
    bool saved = false;
    for (int frame = 1; frame <= FRAMES && GameManager.current == game; ++frame) {
        HeadlessMouseButton(MOUSE_LEFT, true);
        HeadlessMouseButton(MOUSE_LEFT, false);
        ClearScreen();
        GameManager.ProcessState();
        if (frame == FRAMES) saved = SaveScreenshot(output + "/" + file.substr(0, file.size() - 3) + ".png");
        PresentFrame(0);
    }
    HeadlessKeyEvent(KEY_SPACE, false);
    if (GameManager.current == game) game->Leave();
    GameManager.current = nullptr;
    game->EndGame();
    FreeDatabases();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        PrintLine("usage: orvanta3-levelshots <game folder> <output folder>");
        return 2;
    }
    const std::string output = argv[2];
    StartHeadlessForTests();
    SetDebugLogSink({});
    if (!EnterFolder(argv[1])) {
        PrintLine("orvanta3-levelshots: cannot enter " + std::string(argv[1]));
        return 2;
    }
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenDepth = 0;
    ScreenHz = 0;
    if (!SetGraphicsMode()) {
        PrintLine("orvanta3-levelshots: no headless drawing surface");
        return 2;
    }
    int failures = 0, shots = 0;
    for (const std::string& file : ListFolder("Data\\Level")) {
        // The first level file only lists the first choices; it is never played.
        if (!EndsWithLv(file) || Lower("Data\\Level\\" + file) == Lower(FIRST_LEVEL)) continue;
        if (ShootLevel(file, output)) {
            ++shots;
        } else {
            PrintLine("orvanta3-levelshots: no screenshot of " + file);
            ++failures;
        }
    }
    PrintLine("orvanta3-levelshots: " + std::to_string(shots) + " level screenshots in " + output);
    StopBackend();
    return FinishProgram(failures == 0 ? 0 : 1);
}
