// A level file, read and then played for a bounded number of frames of the real in-game
// state, with a pilot who holds fire and now and then hits a key and clicks: the script's
// commands reach the game's enemy types, AI scripts, pictures and sounds through the
// working folder's links.
//
// fuzz-levelread interprets the script without playing: every line reaches its command's
// argument parsing (backgrounds, sounds, enemy types, AI lines, timers, messages) while
// nothing moves, shoots or draws, and the clock runs on between passes so that timers
// expire. There the game's enemy types are loaded once and stay (fuzz-enemyread reads
// types), and pictures are a sixteenth of their sides.
#include "FuzzSupport.h"

#include "app/GameClock.h"
#include "app/GameManager.h"
#include "level/Level.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "play/InGameState.h"

#include <string>
#include <vector>

namespace {

constexpr int FRAMES = 100;
constexpr int FRAME_MS = 40;
constexpr int READ_PASSES = 200;
constexpr int READ_PASS_MS = 250;

std::vector<std::string> gameEnemyTypes;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    // Backgrounds, the HUD, enemies and pickups load their pictures anew for every input.
    for (const char* folder : {"Gfx\\BGS", "Gfx\\HUD", "Gfx\\Enemy", "Gfx\\Boni"})
        FuzzSmallPictures(folder, FUZZ_READ_ONLY ? 16 : 4);
    if (FUZZ_READ_ONLY)
        for (const std::string& folder : ListFolder("Data\\Enemy"))
            if (folder.starts_with("Enemy.")) gameEnemyTypes.push_back(folder.substr(6));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    const TStreamPtr stream = OpenMemory(FuzzText(data, size));
    const TLevelPtr level = TLevel::Read(*stream);
    if (!level) return 0;
    if (FUZZ_READ_ONLY) {
        for (const std::string& type : gameEnemyTypes) FuzzKeepEnemyType(type);
        for (int pass = 0; pass < READ_PASSES && FuzzWorldFits() && level->Step(); ++pass) {
            HeadlessAdvanceClock(READ_PASS_MS);
            UpdateGameClock();
        }
        level->ReleaseSounds();
        return 0;
    }

    FuzzAddFlyer();
    auto game = std::make_shared<TFuzzGame>();
    game->level = level;
    GameManager.current = game;
    game->Enter();
    HeadlessKeyEvent(KEY_SPACE, true);
    for (int frame = 0; frame < FRAMES && GameManager.current == game && FuzzWorldFits(); ++frame) {
        if (frame % 10 == 9) {
            HeadlessKeyEvent(KEY_SPACE, false);
            HeadlessKeyEvent(KEY_SPACE, true);
        }
        HeadlessMouseButton(MOUSE_LEFT, frame % 40 == 39);
        HeadlessAdvanceClock(FRAME_MS);
        game->Process();
    }
    HeadlessKeyEvent(KEY_SPACE, false);
    HeadlessMouseButton(MOUSE_LEFT, false);
    GameManager.LeaveState();
    return 0;
}
