#include "level/LevelHooks.h"

#include <utility>

// The enemy side is not built in yet: every hook is left empty, so enemy commands are
// parsed and placed but create nothing.
TLevelEnemyHooks DefaultLevelEnemyHooks() {
    return {};
}

namespace {

TLevelEnemyHooks& Installed() {
    static TLevelEnemyHooks hooks = DefaultLevelEnemyHooks();
    return hooks;
}

} // namespace

const TLevelEnemyHooks& LevelEnemyHooks() {
    return Installed();
}

void SetLevelEnemyHooks(TLevelEnemyHooks hooks) {
    Installed() = std::move(hooks);
}
