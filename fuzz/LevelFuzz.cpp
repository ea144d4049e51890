// A level file, read and then played for a bounded number of frames of the real in-game
// state, with a pilot who holds fire and now and then hits a key and clicks: the script's
// commands reach the game's enemy types, AI scripts, pictures and sounds through the
// working folder's links.
#include "FuzzSupport.h"

#include "app/GameManager.h"
#include "level/Level.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "play/InGameState.h"

namespace {

constexpr int FRAMES = 100;
constexpr int FRAME_MS = 40;

// Where the level would hand over to the statistics screen the fuzzer stops.
class TFuzzGame : public TInGameState {
protected:
    TGameStatePtr StatisticsState(bool) override { return std::make_shared<TGameState>(); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    // Backgrounds, the HUD, enemies and pickups load their pictures anew for every input.
    for (const char* folder : {"Gfx\\BGS", "Gfx\\HUD", "Gfx\\Enemy", "Gfx\\Boni"}) FuzzSmallPictures(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    const TStreamPtr stream = OpenMemory(FuzzText(data, size));
    const TLevelPtr level = TLevel::Read(*stream);
    if (!level) return 0;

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
