// A shield mounted on a ship: it soaks up damage until its charge is used up, recharges
// from the ship's energy and flashes a bubble around the ship when hit. The ship owns it.
#pragma once

#include "combat/ShieldItem.h"

#include <memory>

class TShip;
class TShield;
using TShieldPtr = std::shared_ptr<TShield>;

class TShield {
public:
    TShieldItemPtr Item; // the shield type (shared)
    float Charge = 0;    // 0 .. Item->Hitpoints
    float Flash = 0;     // strength of the hit flash, 0 .. 1; the bubble shows while above 0

    explicit TShield(TShieldItemPtr item);

    // Once per frame, after the ship's own update and drawing: recharge from the ship's
    // energy (only when the ship can pay this frame's share), then draw the fading flash.
    void Update(TShip& ship);
    // Takes the damage; returns the part that passes through to the hull. The flash is as
    // strong as the charge was before the hit.
    float Absorb(float amount);
};
