// AI lines and AI script files. The input is parsed line by line, given to one enemy as
// its command list and, written as a script file, loaded by a second one; both then fly
// against a player ship for a bounded number of frames, firing the game's enemy weapon
// (fuzz-kiread stops before the first frame).
#include "FuzzSupport.h"

#include "level/Enemy.h"
#include "level/EnemyType.h"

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

    FuzzGiveKILines(*byLines, bytes);
    byScript->SetKIScript(SCRIPT_PATH);
    if (FUZZ_READ_ONLY) return 0;

    for (int frame = 0; frame < FRAMES; ++frame)
        if (!FuzzFrame(25)) break;
    return 0;
}
