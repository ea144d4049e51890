// Where a destroyed enemy's bonus drop goes. The pickups themselves (bonus types, the
// weighted random choice, pickups in flight) live with the bonus system; the enemy only
// decides by its bonus chance whether something drops.
#pragma once

#include <functional>

// Drops a pickup of a random bonus type at (x, y), drifting in the direction the enemy
// flew (degrees) at a random speed.
void DropBonus(float x, float y, float direction);

// Tests put their own handler in place to see the drops; an empty function restores the
// game's.
using TBonusDropHandler = std::function<void(float x, float y, float direction)>;
void SetBonusDropHandler(TBonusDropHandler handler);
