// Player ship types: the input is "Ini.txt" of a ship type (beside the pictures of the
// game's Fly). It is read as the shop's item and as the ship a new pilot flies, with MGs
// in its slots, steered and firing for a bounded number of frames (fuzz-shipread stops
// before the first frame).
#include "FuzzSupport.h"

#include "combat/Item.h"
#include "combat/Weapon.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "play/Player.h"

namespace {

const std::string FOLDER = "Data\\Ships\\Playership.Fuzz";

// Keys held in turn, a quarter second each: banking both ways, climbing, diving.
constexpr int STEERING[] = {KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    // Reading loads the ship's pictures for every input; small ones are read as well.
    if (FUZZ_READ_ONLY) FuzzSmallPictures("Data\\Ships\\Playership.Fly", 16);
    FuzzOwnFolder(FOLDER, "Data\\Ships\\Playership.Fly");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    WriteFuzzFile(FOLDER + "\\Ini.txt", FuzzText(data, size));

    const TPlayerPtr player = FuzzAddPlayer("Fuzz");
    if (!player) return 0;
    if (const TItemPtr item = TItem::Load(FOLDER + "\\Ini.txt")) FuzzShowItem(*item, *player);
    for (const TWeaponPtr& slot : player->weapons) slot->SetType("MG");
    if (FUZZ_READ_ONLY) return 0;

    HeadlessKeyEvent(KEY_SPACE, true);
    for (int frame = 0; frame < 80; ++frame) {
        if (frame % 10 == 0) {
            HeadlessKeyEvent(STEERING[(frame / 10 + 3) % 4], false);
            HeadlessKeyEvent(STEERING[(frame / 10) % 4], true);
        }
        if (!FuzzFrame(25)) break;
    }
    return 0;
}
