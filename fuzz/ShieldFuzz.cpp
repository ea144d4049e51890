// Shield types: the input is "Shield.Ini" of the only shield type the game finds (beside
// the pictures of the game's Gorsan). The type is shown as the shop shows it and mounted
// on a player ship that an enemy gunner fires at and that rams it, so its numbers reach
// recharging, energy and the damage rule (fuzz-shieldread stops before the first frame).
#include "FuzzSupport.h"

#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "play/Player.h"

namespace {

const std::string FOLDER = "Data\\Shield\\Shield.Fuzz";

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    if (FUZZ_READ_ONLY) FuzzSmallPictures("Data\\Shield\\Shield.Gorsan", 16);
    FuzzOwnFolder(FOLDER, "Data\\Shield\\Shield.Gorsan", true);
    FuzzPrepareGunner("EnemyBlaster");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    WriteFuzzFile(FOLDER + "\\Shield.Ini", FuzzText(data, size));
    LoadShields();
    const TShieldPtr shield = FindShield("Fuzz");
    const TPlayerPtr player = FuzzAddFlyer();
    if (!shield || !player) return 0;

    FuzzShowItem(*shield->Item, *player);
    player->shield = shield;
    if (FUZZ_READ_ONLY) return 0;
    FuzzAddGunner(player->x, 300);
    for (int frame = 0; frame < 80; ++frame) {
        if (frame % 20 == 0) player->TakeDamage(35);
        if (!FuzzFrame(25)) break;
    }
    return 0;
}
