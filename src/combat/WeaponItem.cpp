/*
 * Loads weapon types from their folders into WeaponTypeList and finds them by name. LoadWeapons
 * empties the list and calls LoadWeapon for each matching folder entry. LoadWeapon reads one
 * Weapon.Ini, the pictures and the sound, then appends a new type. After all entries are loaded,
 * LoadWeapons sorts the list by cost once. FindWeaponType searches that shared list, so it sees
 * only the types loaded since the last LoadWeapons or ClearWeapons.
 */
#include "combat/WeaponItem.h"

#include "app/IniReader.h"
#include "particles/ParticleEngine.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Text.h"

std::vector<TWeaponItemPtr> WeaponTypeList;

namespace {

const std::string WEAPON_FOLDER = "Data\\Weapon\\";
const std::string WEAPON_PREFIX = "Weapon.";

TImagePtr LoadLoggedImage(const std::string& path) {
    TImagePtr image = LoadImage(path);
    if (!image) DebugLog("Error: Can\xB4t load Image " + path);
    return image;
}

} // namespace

// Writes rows 0 to 4 at one x, y. Float values go through FloatToInt, so the panel shows whole
// numbers only.
void TWeaponItem::DrawInfo(float x, float y) const {
    DrawInfoLine("Kosten: " + IntToText(Cost), x, y, 0);
    DrawInfoLine("S/R/Radiusschaden.: " + IntToText(FloatToInt(ShieldDamage)) + "/" +
                     IntToText(FloatToInt(TrunkDamage)) + "/" + IntToText(FloatToInt(RadiusDamage)),
                 x, y, 1);
    DrawInfoLine("Schussspeed: " + IntToText(Speed), x, y, 2);
    DrawInfoLine("Ladezeit: " + IntToText(Loadtime), x, y, 3);
    DrawInfoLine("Energieverbrauch: " + IntToText(FloatToInt(Energy)), x, y, 4);
}

void LoadWeapons() {
    WeaponTypeList.clear();
    // An entry counts if "Weapon." appears anywhere in it; the name loaded is the entry with its
    // first seven characters, the prefix's length, dropped.
    for (const std::string& entry : ListFolder(WEAPON_FOLDER))
        if (entry.find(WEAPON_PREFIX) != std::string::npos) LoadWeapon(entry.substr(WEAPON_PREFIX.size()));
    // Sorting happens once, after every load, because LoadWeapon only appends; a type added later
    // by LoadWeapon alone stays at the end, outside cost order.
    SortItemsByCost(WeaponTypeList);
}

void LoadWeapon(const std::string& name) {
    const std::string folder = WEAPON_FOLDER + WEAPON_PREFIX + name;
    const TStreamPtr file = OpenRead(folder + "\\Weapon.Ini");
    if (!file) {
        DebugLog("Can\xB4t find Waepon <" + folder + ">");
        return;
    }
    // A new type is made on every call: loading one name twice leaves two entries, and
    // FindWeaponType returns whichever comes first.
    auto weapon = std::make_shared<TWeaponItem>();
    weapon->Name = name;
    weapon->Description = ReadIniValue(file, "Description");

    // Each picture is reported on its own, in this order, before the sound.
    weapon->Icon = LoadLoggedImage(folder + "\\Ico.png");
    weapon->MainImage = LoadLoggedImage(folder + "\\Main.png");
    weapon->ShotImage = LoadLoggedImage(folder + "\\Shot.png");
    weapon->ShotSound = LoadSound(folder + "\\Shot.wav", 0);
    if (!weapon->ShotSound) DebugLog("Error: Can\xB4t load Sound " + folder + "\\Shot.wav");
    // With centred handles, a shot and a gun turn about their middles when drawn with a rotation,
    // and the shot's picture is tested for hits at that same centre.
    MidHandleImage(weapon->ShotImage);
    MidHandleImage(weapon->MainImage);

    weapon->YshotPlace = TextToInt(ReadIniValue(file, "YshotPlace"));
    weapon->ShotBlend = static_cast<uint8_t>(TextToInt(ReadIniValue(file, "ShotBlend")));
    // A missing key reads "0" and quietly means no trail; any other unknown name is a
    // mistake in the weapon file worth a line for whoever made it.
    const std::string trail = ReadIniValue(file, "Partikel");
    weapon->Partikel = FindParticleProfile(trail);
    if (!weapon->Partikel && trail != "0")
        DebugLog("Can\xB4t find ParticleProfile: " + trail + " <" + folder + ">");
    weapon->Energy = TextToFloat(ReadIniValue(file, "Energy"));
    weapon->Loadtime = TextToInt(ReadIniValue(file, "Loadtime"));
    weapon->NeedAmmu = static_cast<uint8_t>(TextToInt(ReadIniValue(file, "NeedAmmu")));
    weapon->ShieldDamage = TextToFloat(ReadIniValue(file, "ShieldDamage"));
    weapon->TrunkDamage = TextToFloat(ReadIniValue(file, "TrunkDamage"));
    weapon->RadiusDamage = TextToFloat(ReadIniValue(file, "RadiusDamage"));
    weapon->Speed = TextToInt(ReadIniValue(file, "Speed"));
    weapon->Spread = TextToFloat(ReadIniValue(file, "Spread"));
    weapon->Cost = TextToInt(ReadIniValue(file, "Cost"));
    weapon->Level = TextToInt(ReadIniValue(file, "Level"));
    weapon->Condition = ReadIniValue(file, "Condition");
    weapon->AmmuCost = TextToInt(ReadIniValue(file, "AmmuCost"));
    file->Close();
    WeaponTypeList.push_back(weapon);
}

void ClearWeapons() {
    WeaponTypeList.clear();
}

TWeaponItemPtr FindWeaponType(const std::string& name) {
    for (const TWeaponItemPtr& weapon : WeaponTypeList)
        if (weapon->Name == name) return weapon;
    return nullptr;
}
