// Weapon types: the input is "Weapon.Ini" of a weapon type (beside the pictures and sound
// of the game's MG). The type is shown as the shop shows it, mounted in both slots of a
// player ship that fires it at an enemy, and fired back by an enemy gunner, so its
// numbers reach reloading, energy, spread, shot speed and the hit rule (fuzz-weaponread
// stops where the firing would begin).
#include "FuzzSupport.h"

#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "play/Player.h"

namespace {

const std::string FOLDER = "Data\\Weapon\\Weapon.Fuzz";

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    if (FUZZ_READ_ONLY) FuzzSmallPictures("Data\\Weapon\\Weapon.MG", 16);
    FuzzOwnFolder(FOLDER, "Data\\Weapon\\Weapon.MG");
    FuzzPrepareGunner("Fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    FuzzForgetWeapon("Fuzz");
    WriteFuzzFile(FOLDER + "\\Weapon.Ini", FuzzText(data, size));
    LoadWeapon("Fuzz");
    const TWeaponItemPtr weapon = FindWeaponType("Fuzz");
    if (!weapon) return 0;

    const TPlayerPtr player = FuzzAddFlyer();
    if (player) {
        FuzzShowItem(*weapon, *player);
        for (const TWeaponPtr& slot : player->weapons) slot->SetType("Fuzz");
    }
    if (!FUZZ_READ_ONLY) {
        FuzzAddGunner(432, 150);
        HeadlessKeyEvent(KEY_SPACE, true);
        for (int frame = 0; frame < 80; ++frame)
            if (!FuzzFrame(25)) break;
    }
    FuzzForgetWeapon("Fuzz");
    return 0;
}
