// A weapon slot on a ship: a fixed offset from the ship's centre, a firing direction, a
// fire group and, when not empty, a weapon type. The ship owns its slots; a slot's Owner
// points back without owning the ship and is cleared when the ship lets the slot go.
#pragma once

#include "combat/WeaponItem.h"

#include <cstdint>
#include <memory>
#include <string>

class TShip;
class TWeapon;
using TWeaponPtr = std::shared_ptr<TWeapon>;

// Roll of a banking ship: the sideways foreshortening of a gun offset, by the ship's
// Left and Right controls (Left wins). A gun sits 5 pixels above the roll axis and the
// ship banks by exactly 35 degrees either way.
float RolledOffset(int32_t offset, bool left, bool right);

class TWeapon : public std::enable_shared_from_this<TWeapon> {
public:
    int32_t OffsetX = 0; // from the ship's centre, virtual pixels
    int32_t OffsetY = 0;
    float Angle = 0;     // degrees; 0 fires up the screen, positive turns left
    uint8_t Group = 0;   // fires while the ship's control Group + 3 is held (1 prim, 2 sec)
    std::string Label;   // shown in the shop's slot list
    int32_t Ammo = 0;    // used only by types with NeedAmmu
    float Loaded = 0;    // reload progress 0 .. 1; fires only at exactly 1
    TWeaponItemPtr Type; // null: empty slot
    TShip* Owner = nullptr;

    // An empty slot appended to the ship's slot list.
    static TWeaponPtr Create(int32_t offsetX, int32_t offsetY, float angle, uint8_t group, TShip& ship,
                             const std::string& label);
    // Puts the weapon type of exactly this name into the slot. With no such type the slot
    // keeps what it had, and the result is false. Loaded and Ammo stay as they are.
    bool SetType(const std::string& name);

    // One frame of the slot on this ship (called by the ship's UpdateSystems after the
    // energy refill): reload (twice as fast under RapidFire), fire a shot into ShotList
    // when the group's control is held, the slot is fully loaded and the ship has the
    // energy (and, for NeedAmmu types, the ammunition), then draw the gun. An empty slot
    // does nothing.
    void Update(TShip& ship);

private:
    void Fire(TShip& ship, bool playerShip);
};
