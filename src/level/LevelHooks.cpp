/*
 * Builds the default hook table, whose lambdas forward each hook to TEnemyType or to the enemy's
 * own methods. It also keeps the one installed table: it is read by LevelEnemyHooks and replaced
 * by SetLevelEnemyHooks.
 */
#include "level/LevelHooks.h"

#include "level/Enemy.h"
#include "level/EnemyType.h"

#include <utility>

TLevelEnemyHooks DefaultLevelEnemyHooks() {
    TLevelEnemyHooks hooks;
    hooks.loadEnemyType = [](const std::string& name) { TEnemyType::Load(name); };
    hooks.createEnemy = [](const std::string& name, float x, float y) -> TLevelEnemyPtr {
        return TEnemyType::CreateEnemy(name, x, y);
    };
    hooks.setKIScript = [](const TLevelEnemyPtr& enemy, const std::string& path) {
        enemy->SetKIScript(path);
    };
    hooks.addKICommand = [](const TLevelEnemyPtr& enemy, const std::string& line) {
        enemy->AddKICommand(line);
    };
    hooks.setSingleKICommand = [](const TLevelEnemyPtr& enemy, const std::string& line) {
        enemy->SetSingleKICommand(line);
    };
    return hooks;
}

namespace {

TLevelEnemyHooks& Installed() {
    // A function-local static is built from the default on first use, so a lookup before any
    // SetLevelEnemyHooks call already finds the game's table.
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
