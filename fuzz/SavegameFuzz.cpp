// The savegame. Whatever "Savegame.txt" holds, continuing from it is safe: the game comes
// back (or does not), the between-levels menu loads the levels it names and runs a few
// frames. The game it gives, saved, reads back as the same game. fuzz-savegameread stops
// before the menu.
#include "FuzzSupport.h"

#include "app/GameManager.h"
#include "platform/Backend.h"
#include "play/InGameState.h"
#include "play/StateFlow.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    // The menus and ships it meets load their pictures anew for every input.
    for (const char* folder : {"Gfx\\Intro", "Gfx\\GUI", "Gfx\\BGS", "Data\\Ships"})
        FuzzSmallPictures(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    WriteFuzzFile("Savegame.txt", FuzzText(data, size));
    if (!FuzzSavegameRoundTrip("Savegame.txt") || FUZZ_READ_ONLY) return 0;

    const TGameStatePtr menu = MakeInGameMenuState();
    GameManager.current = menu;
    menu->Enter();
    for (int frame = 0; frame < 3 && GameManager.current == menu; ++frame) {
        HeadlessAdvanceClock(20);
        menu->Process();
    }
    GameManager.LeaveState();
    return 0;
}
