// AI lines and AI script files. The input is parsed line by line, given to one enemy as
// its command list and, written as a script file, loaded by a second one; both then fly
// against a player ship for a bounded number of frames, firing the game's enemy weapon.
#include "FuzzSupport.h"

#include "level/Enemy.h"
#include "level/EnemyType.h"
#include "level/KICommand.h"

#include <string>

namespace {

constexpr int FRAMES = 120;
const std::string SCRIPT_PATH = "Data\\KIScripts\\Fuzz.txt";

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    FuzzOwnFolder("Data\\KIScripts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    const std::string bytes = FuzzText(data, size);
    WriteFuzzFile(SCRIPT_PATH, bytes);

    FuzzAddFlyer();
    FuzzKeepEnemyType("Jet");
    const TEnemyPtr byLines = TEnemyType::CreateEnemy("Jet", 300, 100);
    const TEnemyPtr byScript = TEnemyType::CreateEnemy("Jet", 500, 100);
    if (!byLines || !byScript) return 0;

    byLines->kiCommands.clear();
    byLines->currentCommand = nullptr;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        ParseKICommand(line);
        byLines->AddKICommand(line);
        start = end + 1;
    }
    byScript->SetKIScript(SCRIPT_PATH);

    for (int frame = 0; frame < FRAMES; ++frame)
        if (!FuzzFrame(25)) break;
    return 0;
}
