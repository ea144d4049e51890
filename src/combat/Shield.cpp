/*
 * Carries out a mounted shield each frame: the constructor fills the charge to the type's
 * hitpoints, Update refills it from the ship's energy and draws the fading bubble, and Absorb
 * takes damage off the charge and sets the flash that later Update calls draw.
 */
#include "combat/Shield.h"

#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "play/Ship.h"

#include <cmath>
#include <utility>

TShield::TShield(TShieldItemPtr item) : Item(std::move(item)) {
    if (Item) Charge = static_cast<float>(Item->Hitpoints);
}

// A Ladezeit of 0 recharges fully as soon as any game time passes; nothing moves while
// the game is paused.
void TShield::Update(TShip& ship) {
    if (!Item) return;
    const float hitpoints = static_cast<float>(Item->Hitpoints);
    // This frame's energy price; the charge grows only when the ship can pay all of it.
    const float cost = Item->Energy * GameDelta;
    if (Charge < hitpoints && ship.energy >= cost) {
        ship.energy -= cost;
        // Hitpoints 100, Ladezeit 2000 and a 16 ms frame add 0.8 per frame, so an empty shield
        // fills in 125 frames.
        if (Item->Ladezeit > 0)
            Charge += hitpoints * GameFrameMs / static_cast<float>(Item->Ladezeit);
        else if (GameFrameMs > 0)
            Charge = hitpoints;
        if (Charge > hitpoints) Charge = hitpoints;
    }

    if (Flash > 0) {
        // The bubble scales with the ship's half-diagonal over 50: half sizes 30 and 40 give k =
        // 1.
        const float k = std::sqrt(static_cast<float>(ship.halfWidth * ship.halfWidth +
                                                     ship.halfHeight * ship.halfHeight)) /
                        50.0f;
        SetScale(k * ScaleX, k * ScaleY);
        SetAlpha(Flash);
        SetBlend(BLEND_LIGHT);
        DrawImage(Item->MainImage, ship.x * ScaleX, ship.y * ScaleY, 0);
        // Scale, alpha and blend go back to their defaults so later drawing is unaffected.
        SetScale(1.0f, 1.0f);
        SetAlpha(1.0f);
        SetBlend(BLEND_ALPHA);
        Flash -= GameDelta;
    }
}

// A shield of 0 hitpoints has nothing to flash with.
float TShield::Absorb(float amount) {
    const int32_t hitpoints = Item ? Item->Hitpoints : 0;
    Flash = hitpoints > 0 ? Charge / static_cast<float>(hitpoints) : 0.0f;
    if (amount <= Charge) {
        Charge -= amount;
        return 0.0f;
    }
    // Charge 30 and a hit of 50 empty the shield and pass 20 to the hull.
    const float rest = amount - Charge;
    Charge = 0;
    return rest;
}
