/*
 * Loads enemy types from their ini files into EnemyTypeList and builds live enemies from them.
 * Load reads each key from the open file, then rewinds it and keeps every line after the
 * "commands" line as the type's command block. CreateEnemy looks the type up with Find, copies its
 * values into a new TEnemy and rolls its spin. It then runs the block's addki and addweapon lines,
 * starts the enemy with full hull and energy, and appends it to EnemyList. A type must be loaded
 * before any enemy of its name can be made.
 */
#include "level/EnemyType.h"

#include "app/IniReader.h"
#include "app/WorldLists.h"
#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "level/Level.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <cmath>

namespace {

// The command block starts after the first line that reads "commands" in any case, with
// nothing else on it; every line after that belongs to it, empty ones included.
std::vector<std::string> ReadCommandBlock(TStream& file) {
    std::vector<std::string> lines;
    bool inBlock = false;
    // Lines before the "commands" line are skipped, so a file without that line gives an empty
    // block.
    while (!file.Eof()) {
        std::string line = file.ReadLine();
        if (inBlock)
            lines.push_back(std::move(line));
        else
            inBlock = Lower(line) == "commands";
    }
    return lines;
}

// "addweapon(x, y, angle, group, weapon type)": a slot at the offset, and the weapon in it.
// Missing fields read as 0 or empty; an unknown weapon leaves the slot empty.
void AddWeapon(TEnemy& enemy, const std::string& arguments) {
    const TWeaponPtr slot =
        TWeapon::Create(TextToInt(ScriptField(arguments, 0)), TextToInt(ScriptField(arguments, 1)),
                        TextToFloat(ScriptField(arguments, 2)),
                        static_cast<uint8_t>(TextToInt(ScriptField(arguments, 3))), enemy, "");
    slot->SetType(ScriptField(arguments, 4, true));
}

// Level scripts place enemies with numbers from text; a position that is not a number
// would keep the enemy nowhere for ever.
float FinitePosition(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

TEnemyTypePtr TEnemyType::Find(const std::string& name) {
    for (const TEnemyTypePtr& type : EnemyTypeList)
        if (type->typeName == name) return type;
    return nullptr;
}

TEnemyTypePtr TEnemyType::Load(const std::string& name) {
    // The duplicate check comes before the file is opened, so a second load of a loaded name opens
    // nothing and answers null rather than the existing type.
    if (Find(name)) return nullptr;
    const TStreamPtr file = OpenRead("Data\\Enemy\\Enemy." + name + "\\Ini.txt");
    if (!file) {
        DebugLog("Failed Loading Enemyship <" + name + ">");
        return nullptr;
    }

    auto type = std::make_shared<TEnemyType>();
    type->typeName = name;
    // All three readers share the one open stream, and each takes a key's value as text before
    // converting it.
    const auto text = [&](const char* key) { return ReadIniValue(file, key); };
    const auto integer = [&](const char* key) { return TextToInt(text(key)); };
    const auto decimal = [&](const char* key) { return TextToFloat(text(key)); };

    type->image = LoadImage(text("Image"));
    if (type->image)
        MidHandleImage(type->image);
    else
        DebugLog("Couldn\xB4t find image from " + name);
    type->TrunkMax = integer("TrunkMax");
    type->Armor = integer("Armor");
    type->EnergyMax = integer("EnergyMax");
    type->EnergyLoadtime = static_cast<float>(integer("EnergyLoadtime"));
    type->Shield = text("Shield");
    type->XSpeedAcc = integer("XSpeedAcc");
    type->YSpeedAcc = integer("YSpeedAcc");
    type->XSpeedMax = integer("XSpeedMax");
    type->YSpeedMax = integer("YSpeedMax");
    type->Bonichance = decimal("Bonichance");
    type->Xp = FloatToInt(decimal("Xp"));
    type->Turnspeed = decimal("Turnspeed");
    type->Kollision = static_cast<uint8_t>(FloatToInt(decimal("Kollision")));
    type->Explosion = text("Explosion");
    // After this the type's Explosion is never "0", so every enemy of the type gets a named
    // explosion.
    if (type->Explosion == "0") type->Explosion = "Explosion1";

    // The command block is searched from the start of the file, wherever the key reads left the
    // stream.
    file->Seek(0);
    type->commands = ReadCommandBlock(*file);
    file->Close();
    EnemyTypeList.AddLast(type);
    return type;
}

TEnemyPtr TEnemyType::CreateEnemy(const std::string& name, float x, float y) {
    const TEnemyTypePtr type = Find(name);
    if (!type) {
        DebugLog("Failed creating TEnemy <" + name + ">, Enemy don\xB4t exists");
        return nullptr;
    }
    // The type lookup comes first, so an unknown name is logged as unknown even when the enemy
    // limit is reached.
    if (EnemyList.Count() >= MAX_LIVE_ENEMIES) {
        DebugLog("Too many enemies, not creating <" + name + ">");
        return nullptr;
    }

    auto enemy = std::make_shared<TEnemy>();
    enemy->typeId = name;
    enemy->x = FinitePosition(x);
    enemy->y = FinitePosition(y);
    enemy->image = type->image;
    enemy->hullMax = type->TrunkMax;
    enemy->armour = type->Armor;
    enemy->energyMax = type->EnergyMax;
    enemy->energyLoadTime = type->EnergyLoadtime;
    enemy->explosion = type->Explosion;
    enemy->collides = type->Kollision != 0;
    enemy->accelX = static_cast<float>(type->XSpeedAcc);
    enemy->accelY = static_cast<float>(type->YSpeedAcc);
    enemy->speedMaxX = static_cast<float>(type->XSpeedMax);
    enemy->speedMaxY = static_cast<float>(type->YSpeedMax);
    enemy->boniChance = type->Bonichance;
    enemy->killXp = type->Xp;
    // "0" means no shield; any other name is looked up among the shield types.
    if (type->Shield != "0") enemy->shield = FindShield(type->Shield);

    // The spin is drawn once per enemy. For example, Turnspeed 90 gives a whole number between -90
    // and 90 degrees per second, and its sign sets the direction.
    enemy->turnSpeed = static_cast<float>(Rand(FloatToInt(-type->Turnspeed), FloatToInt(type->Turnspeed)));

    // Lines are handled in file order, so AI commands run in that order. Lines of any other
    // command, empty ones included, are ignored.
    for (const std::string& line : type->commands) {
        const TScriptLine command = SplitScriptLine(line);
        if (command.command == "addki")
            enemy->AddKICommand(command.arguments);
        else if (command.command == "addweapon")
            AddWeapon(*enemy, command.arguments);
    }

    enemy->halfWidth = ImageWidth(enemy->image) / 2;
    enemy->halfHeight = ImageHeight(enemy->image) / 2;
    // Hull and energy start full, set from the maxima copied above, so these lines must stay after
    // those copies.
    enemy->hull = static_cast<float>(enemy->hullMax);
    enemy->energy = static_cast<float>(enemy->energyMax);
    EnemyList.AddLast(enemy);
    return enemy;
}
