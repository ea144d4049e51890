#include "combat/Weapon.h"

#include "platform/Diagnostics.h"
#include "play/Ship.h"

#include <utility>

TWeaponPtr TWeapon::Create(int32_t offsetX, int32_t offsetY, float angle, uint8_t group, TShip& ship,
                           const std::string& label) {
    auto slot = std::make_shared<TWeapon>();
    slot->OffsetX = offsetX;
    slot->OffsetY = offsetY;
    slot->Angle = angle;
    slot->Group = group;
    slot->Label = label;
    slot->Owner = &ship;
    ship.weapons.push_back(slot);
    return slot;
}

bool TWeapon::SetType(const std::string& name) {
    TWeaponItemPtr type = FindWeaponType(name);
    if (!type) {
        DebugLog("Can\xB4t find Weapon: " + name);
        return false;
    }
    Type = std::move(type);
    return true;
}
