// The Key=Value reader on any text, and the options file: whatever "Options.Ini" holds,
// loading it must be safe, and the settings the game then writes must read back as the
// same settings (a save that changes them a little more every time loses them).
#include "FuzzSupport.h"

#include "app/IniReader.h"
#include "app/Options.h"
#include "app/VirtualScreen.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Keys of every Key=Value file of the game, in the order the loaders ask for them.
const char* const KEYS[] = {"SFX",       "MUSIC",       "DIFFICULTY", "MAXPARTICLE", "STANDARTNAME", "Name",
                            "ShipID",    "TrunkMax",    "Armor",      "Description", "Cost",         "Level",
                            "Condition", "Kollision",   "Loadtime",   "Speed",       "Weaponslot",   "=",
                            "",          "GameModified"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    const std::string bytes = FuzzText(data, size);

    const TStreamPtr stream = OpenMemory(bytes);
    bool wrap = false;
    for (const char* key : KEYS) {
        ReadIniValue(stream, key, wrap);
        wrap = !wrap;
    }
    FindLineContaining(stream, "<PLAYER>", true);
    FindLineContaining(stream, "", false);
    PathOfFile(bytes);

    WriteFuzzFile(OPTIONS_FILE, bytes);
    LoadOptions();
    const std::string loaded = OptionsText();
    SaveOptions();
    LoadOptions();
    const std::string reloaded = OptionsText();
    if (loaded != reloaded) {
        std::fprintf(stderr, "options changed by a save:\n%s---\n%s", loaded.c_str(), reloaded.c_str());
        std::abort();
    }
    return 0;
}
