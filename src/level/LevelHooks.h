// Where the level script meets the enemy side of the game (enemy types, enemies and their
// AI commands). The script parses its enemy commands, works out placements and picks the
// enemy to talk to; what happens to an enemy is up to these hooks.
//
// Contract for the enemy side:
//   loadEnemyType(name)            -> TEnemyType::Load(name): loads
//                                     "Data\Enemy\Enemy." + name + "\Ini.txt" into
//                                     EnemyTypeList unless a type of that name is loaded;
//                                     the result is not used. Called by load_enemy once for
//                                     every create_enemy line left in the script.
//   createEnemy(name, x, y)        -> TEnemyType::CreateEnemy(name, x, y): the new enemy,
//                                     already appended to EnemyList, or null when the type
//                                     is not loaded. x, y in virtual pixels.
//   setKIScript(enemy, path)       -> enemy->SetKIScript(path); only called with a non-empty
//                                     path, right after createEnemy returned the enemy.
//   addKICommand(enemy, line)      -> enemy->AddKICommand(line); enemy = EnemyList.Last().
//   setSingleKICommand(enemy, line)-> enemy->SetSingleKICommand(line); enemy = EnemyList.Last().
// The enemy passed is never null. A hook that is not set does nothing (createEnemy then
// creates nothing), which is how a level runs before the enemy side is built in.
//
// The game's table is the one DefaultLevelEnemyHooks (LevelHooks.cpp) returns; tests may
// put their own in place with SetLevelEnemyHooks and restore the default afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>

class TEnemy;
using TLevelEnemyPtr = std::shared_ptr<TEnemy>;

struct TLevelEnemyHooks {
    std::function<void(const std::string& typeName)> loadEnemyType;
    std::function<TLevelEnemyPtr(const std::string& typeName, float x, float y)> createEnemy;
    std::function<void(const TLevelEnemyPtr& enemy, const std::string& path)> setKIScript;
    std::function<void(const TLevelEnemyPtr& enemy, const std::string& line)> addKICommand;
    std::function<void(const TLevelEnemyPtr& enemy, const std::string& line)> setSingleKICommand;
};

TLevelEnemyHooks DefaultLevelEnemyHooks();
// The table in force; the default one until SetLevelEnemyHooks replaces it.
const TLevelEnemyHooks& LevelEnemyHooks();
void SetLevelEnemyHooks(TLevelEnemyHooks hooks);
