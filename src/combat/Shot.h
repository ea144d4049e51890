// A shot in flight: it flies straight at its weapon's speed, is drawn with the weapon's
// picture and blend mode, may leave a particle trail, disappears far outside the screen,
// and on touching a ship of the other side deals its damage through the ship's Hit,
// leaves an "Explosion2" and vanishes. Player shots hit only enemies, enemy shots only
// living player ships. ShotList owns the shots.
//
// A shot keeps its weapon slot, the weapon type it was fired with and its shooter alive
// while it flies, so a shooter that dies or a slot that is emptied meanwhile changes
// nothing about the shot.
#pragma once

#include "app/ObjectList.h"
#include "combat/Weapon.h"

#include <cstdint>
#include <memory>

class TShip;
class TShot;
using TShotPtr = std::shared_ptr<TShot>;

// Bits of TShot::Effects: the shooter's bonus effects carried by the shot.
constexpr uint8_t SHOT_EFFECT_FIRE = 1;
constexpr uint8_t SHOT_EFFECT_FREEZER = 2;
constexpr uint8_t SHOT_EFFECT_DOUBLEDAMAGE = 4;

class TShot {
public:
    TWeaponPtr Weapon; // the slot that fired it
    int32_t Angle = 0; // whole degrees; 0 flies up the screen, positive to the left
    float X = 0;       // virtual pixels
    float Y = 0;
    uint8_t Effects = 0; // SHOT_EFFECT_*
    TWeaponItemPtr Type; // the weapon type it was fired with
    std::shared_ptr<TShip> Shooter;
    TObjectLink<TShot> link; // its place in ShotList

    // One frame: move, draw, trail, the bounds, then the hit test against the other side.
    // A shot that leaves the bounds still makes this frame's hit test.
    void Update();
    // Out of ShotList.
    void Remove();
};

// The shot pass of the frame loop: Update of every shot in ShotList, in list order, with
// alpha blending and no rotation set again after each. The enemies are looked at once for
// the whole pass, so each shot rejects the far ones by their bounding boxes alone.
void UpdateShots();
