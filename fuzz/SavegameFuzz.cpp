// The savegame. Whatever "Savegame.txt" holds, continuing from it is safe: the game comes
// back (or does not), the between-levels menu loads the levels it names and runs a few
// frames. The game it gives, saved, reads back as the same game.
#include "FuzzSupport.h"

#include "app/GameManager.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "play/InGameState.h"
#include "play/StateFlow.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string SavedText(const char* path) {
    std::string bytes;
    if (!CurrentGame || !CurrentGame->Save(path) || !ReadWholeFile(path, bytes)) return "(not saved)";
    return bytes;
}

} // namespace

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
    if (!LoadSavedGame("Savegame.txt")) return 0;

    const std::string saved = SavedText("Saved1.txt");
    if (!LoadSavedGame("Saved1.txt")) {
        std::fprintf(stderr, "a savegame the game wrote does not load:\n%s", saved.c_str());
        std::abort();
    }
    const std::string resaved = SavedText("Saved2.txt");
    if (saved != resaved) {
        std::fprintf(stderr, "the game changed by a save:\n%s---\n%s", saved.c_str(), resaved.c_str());
        std::abort();
    }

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
