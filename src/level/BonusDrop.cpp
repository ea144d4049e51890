#include "level/BonusDrop.h"

#include <utility>

namespace {

TBonusDropHandler& Installed() {
    static TBonusDropHandler handler;
    return handler;
}

// The game's drop: a new pickup in BoniList. The bonus pickups are not built in yet; the
// bonus system fills this in with its spawn of a random bonus type (no name asked for).
void SpawnBonusPickup(float, float, float) {}

} // namespace

void DropBonus(float x, float y, float direction) {
    if (const TBonusDropHandler& handler = Installed())
        handler(x, y, direction);
    else
        SpawnBonusPickup(x, y, direction);
}

void SetBonusDropHandler(TBonusDropHandler handler) {
    Installed() = std::move(handler);
}
