// Weapon types: one kind of gun with its pictures, shot, sound, cadence, energy and damage.
// They are loaded once at start-up from "Data\Weapon\Weapon.<name>\" and kept in the
// weapon-type list until shutdown; weapon slots and shots refer to them.
#pragma once

#include "combat/Item.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TParticleProfile;
class TWeaponItem;
using TWeaponItemPtr = std::shared_ptr<TWeaponItem>;

class TWeaponItem : public TItem {
public:
    TImagePtr MainImage;   // the gun on the ship, handle centred
    TImagePtr ShotImage;   // one shot, handle centred; also its hit mask
    uint8_t ShotBlend = 0; // blend mode of the shots; other than 1, 3, 4, 5 keeps the last one
    TSoundPtr ShotSound;
    std::shared_ptr<TParticleProfile> Partikel; // trail, one particle per shot per frame
    int32_t YshotPlace = 0;                     // added to the spawn point of a shot
    float Energy = 0;                           // ship energy per shot
    int32_t Loadtime = 0;                       // reload time, game ms
    uint8_t NeedAmmu = 0;                       // nonzero: every shot takes one unit of the slot's ammunition
    float ShieldDamage = 0;
    float TrunkDamage = 0;
    float RadiusDamage = 0; // splash radius; up to 1 means none
    int32_t Speed = 0;      // virtual pixels per game second
    float Spread = 0;       // largest deviation either side, degrees
    int32_t AmmuCost = 0;   // stored; nothing uses it

    void DrawInfo(float x, float y) const override;
};

// Sorted cheapest first.
extern std::vector<TWeaponItemPtr> WeaponTypeList;

// (Re)builds the list from "Data\Weapon\".
void LoadWeapons();
// Loads "Data\Weapon\Weapon.<name>" and appends it; a folder without a readable
// "Weapon.Ini" adds nothing. Missing pictures or sound are logged, the weapon still counts.
void LoadWeapon(const std::string& name);
void ClearWeapons();
// The first weapon type of exactly this name, or null.
TWeaponItemPtr FindWeaponType(const std::string& name);
