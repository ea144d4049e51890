#include "combat/Weapon.h"

#include "app/GameClock.h"
#include "app/SoundManager.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shot.h"
#include "platform/Diagnostics.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "play/Player.h"
#include "play/Ship.h"

#include <cmath>
#include <utility>

namespace {
constexpr double BANK_LEFT_DEGREES = 325;
constexpr double BANK_RIGHT_DEGREES = 35;
constexpr double GUN_HEIGHT = 5; // above the roll axis, virtual pixels
} // namespace

float RolledOffset(int32_t offset, bool left, bool right) {
    if (!left && !right) return static_cast<float>(offset);
    const double bank = left ? BANK_LEFT_DEGREES : BANK_RIGHT_DEGREES;
    return static_cast<float>(offset * CosDeg(bank) - GUN_HEIGHT * SinDeg(bank));
}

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

// A Loadtime of 0 (or less) would divide by zero or load backwards: such a weapon is
// always loaded. A group whose control number lies beyond the six controls never fires,
// and no gun fires while the game is paused (its shot would hang still on the screen).
void TWeapon::Update(TShip& ship) {
    if (!Type) return;
    const TWeaponItem& type = *Type;

    if (Loaded < 1) {
        if (type.Loadtime <= 0) {
            Loaded = 1;
        } else {
            const float rate = ship.timers[TIMER_RAPIDFIRE] > 0 ? 2.0f : 1.0f;
            Loaded += GameFrameMs / static_cast<float>(type.Loadtime) * rate;
            if (Loaded > 1) Loaded = 1;
        }
    }

    const bool playerShip = dynamic_cast<const TPlayer*>(&ship) != nullptr;
    const int control = Group + 3;
    if (control < CONTROL_COUNT && ship.controls[control] && !GamePaused && ship.energy >= type.Energy &&
        Loaded == 1 && (type.NeedAmmu == 0 || Ammo >= 1) && ShotList.Count() < MAX_LIVE_SHOTS)
        Fire(ship, playerShip);

    // Only a player ship's guns follow its banking; an enemy's stay where its picture is.
    const float gunX = ship.x + (playerShip ? RolledOffset(OffsetX, ship.controls[CONTROL_LEFT],
                                                           ship.controls[CONTROL_RIGHT])
                                            : static_cast<float>(OffsetX));
    SetRotation(-Angle);
    DrawImageUniform(Type->MainImage, gunX, ship.y + static_cast<float>(OffsetY));
    SetRotation(0);
}

void TWeapon::Fire(TShip& ship, bool playerShip) {
    const TWeaponItemPtr type = Type;
    if (playerShip) static_cast<TPlayer&>(ship).AddShotFired();
    ship.energy -= type->Energy;
    if (type->NeedAmmu != 0) Ammo -= 1;
    Loaded = 0;
    PlaySfx(type->ShotSound);

    auto shot = std::make_shared<TShot>();
    if (playerShip) {
        if (ship.timers[TIMER_FIRE] > 0) shot->Effects |= SHOT_EFFECT_FIRE;
        if (ship.timers[TIMER_FREEZER] > 0) shot->Effects |= SHOT_EFFECT_FREEZER;
        if (ship.timers[TIMER_DOUBLEDAMAGE] > 0) shot->Effects |= SHOT_EFFECT_DOUBLEDAMAGE;
    }
    shot->Weapon = weak_from_this().lock();
    shot->Type = type;
    shot->Shooter = ship.weak_from_this().lock();
    // Whole degrees within one turn: a slot's angle comes from a description file, and an
    // angle of a billion degrees would not fit the shot (nor could it be negated).
    shot->Angle = FloatToInt(std::fmod(Angle + Rnd(-type->Spread, type->Spread), 360.0f));
    shot->X = ship.x + RolledOffset(OffsetX, ship.controls[CONTROL_LEFT], ship.controls[CONTROL_RIGHT]);
    shot->Y = ship.y + static_cast<float>(OffsetY) + static_cast<float>(type->YshotPlace);
    shot->link = ShotList.AddLast(shot);
}
