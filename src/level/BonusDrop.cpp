#include "level/BonusDrop.h"

#include "combat/Bonus.h"

#include <utility>

namespace {

TBonusDropHandler& Installed() {
    static TBonusDropHandler handler;
    return handler;
}

// The game's drop: a pickup of a random bonus type in BoniList, at a random speed.
void SpawnBonusPickup(float x, float y, float direction) {
    TBoniInfo::Spawn(x, y, direction, -1, "");
}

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
