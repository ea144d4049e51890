// Enemy types: one kind of enemy ship, described by "Data\Enemy\Enemy.<name>\Ini.txt" -
// picture, hull, armour, energy, shield, speeds, bonus chance, experience, explosion, spin,
// ramming - and a trailing block of command lines that give each new enemy of the type its
// AI commands ("addki(...)") and weapons ("addweapon(x,y,angle,group,weapon)").
//
// Level scripts load the types they use; loaded types stay in EnemyTypeList until the
// in-game state empties it. Enemies copy what they need at creation, so a type is only
// read when an enemy is made.
#pragma once

#include "level/Enemy.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TEnemyType;
using TEnemyTypePtr = std::shared_ptr<TEnemyType>;

class TEnemyType {
public:
    std::string typeName;
    TImagePtr image;      // handle centred; null when the picture could not be loaded
    int32_t TrunkMax = 0; // maximum hull
    int32_t Armor = 0;    // damage divisor
    int32_t EnergyMax = 0;
    float EnergyLoadtime = 0; // game ms to refill the energy from empty
    std::string Shield;       // shield type name; "0" = none
    float Bonichance = 0;     // 0 .. 1
    int32_t Xp = 0;
    std::string Explosion; // emitter profile names; never "0"
    float Turnspeed = 0;   // limit of the random spin, degrees per second
    uint8_t Kollision = 0; // non-zero: rams players
    int32_t XSpeedAcc = 0;
    int32_t YSpeedAcc = 0;
    int32_t XSpeedMax = 0;
    int32_t YSpeedMax = 0;
    std::vector<std::string> commands; // every line after the "commands" line

    // Loads the type into EnemyTypeList. Null when a type of that name (exactly) is loaded
    // already, or when its file cannot be opened (logged).
    static TEnemyTypePtr Load(const std::string& name);
    // A new enemy of the loaded type at (x, y), armed and with its AI, appended to
    // EnemyList. Null (logged) when no such type is loaded.
    static TEnemyPtr CreateEnemy(const std::string& name, float x, float y);
    // The loaded type of exactly that name, or null.
    static TEnemyTypePtr Find(const std::string& name);
};
