// Enemy type descriptions: the input is "Ini.txt" of an enemy type, which is loaded, and
// two enemies of it fly (with the AI and weapons their command lines give them) against
// a player ship that holds fire, for a bounded number of frames (fuzz-enemyread stops
// before the first frame).
#include "FuzzSupport.h"

#include "level/EnemyType.h"
#include "platform/Backend.h"
#include "platform/Input.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    FuzzOwnFolder("Data\\Enemy\\Enemy.Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    WriteFuzzFile("Data\\Enemy\\Enemy.Fuzz\\Ini.txt", FuzzText(data, size));
    if (!TEnemyType::Load("Fuzz")) return 0;

    FuzzAddFlyer();
    HeadlessKeyEvent(KEY_SPACE, true);
    TEnemyType::CreateEnemy("Fuzz", 432, 100);
    TEnemyType::CreateEnemy("Fuzz", 432, 600);
    if (FUZZ_READ_ONLY) return 0;
    for (int frame = 0; frame < 100; ++frame)
        if (!FuzzFrame(25)) break;
    return 0;
}
