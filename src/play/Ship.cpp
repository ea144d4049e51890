#include "play/Ship.h"

#include "app/GameClock.h"
#include "app/Options.h"
#include "combat/Shield.h"
#include "combat/Weapon.h"
#include "particles/EmitterProfile.h"
#include "platform/Text.h"
#include "play/Player.h"

TShip::~TShip() {
    DropWeaponSlots();
}

void TShip::DropWeaponSlots() {
    for (const TWeaponPtr& slot : weapons)
        if (slot->Owner == this) slot->Owner = nullptr;
    weapons.clear();
}

void TShip::Tick() {
    Update();
    UpdateSystems();
    Draw();
    if (shield) shield->Update(*this);
}

void TShip::UpdateSystems() {
    // An energyLoadTime of 0 (a ship file without the key) refills at once whenever game
    // time passes, instead of dividing by zero.
    if (energyLoadTime > 0)
        energy += static_cast<float>(energyMax) / energyLoadTime * GameFrameMs;
    else if (GameFrameMs > 0)
        energy = static_cast<float>(energyMax);
    if (energy > static_cast<float>(energyMax)) energy = static_cast<float>(energyMax);

    // After the refill, in list order: each slot reloads, fires on its group's control and
    // draws its gun.
    for (const TWeaponPtr& slot : weapons) slot->Update(*this);

    if (engineEmitter)
        engineEmitter->SetPosition(x + static_cast<float>(engineX), y + static_cast<float>(engineY));

    // Effect timers run in real time: neither the pause nor the game speed touches them.
    for (int32_t& timer : timers) {
        if (timer > 0) timer = FloatToInt(static_cast<double>(timer) - static_cast<double>(FrameMs));
        if (timer < 0) timer = 0;
    }

    const float maxHull = static_cast<float>(hullMax);
    if (timers[TIMER_NANOBOTS] != 0 && hull < maxHull) {
        hull += maxHull * GameDelta * 0.1f;
        if (hull > maxHull) hull = maxHull;
    }
    if (timers[TIMER_SHIELD_BATTERY] != 0 && shield && shield->Item) {
        const float hitpoints = static_cast<float>(shield->Item->Hitpoints);
        if (shield->Charge < hitpoints) shield->Charge += hitpoints * GameDelta * 0.1f;
        if (shield->Charge > hitpoints) shield->Charge = hitpoints;
    }
}

// A Difficulty or armour of 0 (a settings file without the key, a broken type file) would
// divide by zero; such a factor is left out instead.
void TShip::TakeDamage(float amount) {
    if (timers[TIMER_UNBESIEGBAR] != 0) return;
    float a = amount;
    if (dynamic_cast<const TPlayer*>(this))
        a *= Difficulty;
    else if (Difficulty != 0)
        a /= Difficulty;
    if (armour != 0) a /= static_cast<float>(armour);
    if (shield) a = shield->Absorb(a);
    hull -= a;
    if (hull < 0) Destroy();
}
