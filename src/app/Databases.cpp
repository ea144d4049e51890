#include "app/Databases.h"

#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/ShieldItem.h"
#include "combat/WeaponItem.h"
#include "particles/ParticleEngine.h"

void LoadDatabases() {
    PlayerList.Clear();
    ShotList.Clear();
    EnemyList.Clear();
    BoniList.Clear();
    EnemyTypeList.Clear();

    LoadParticleData();
    LoadWeapons();
    LoadShields();
    BuildBonusTypes();
}

void FreeDatabases() {
    // The world goes first: its objects hold on to the types below, and their destructors
    // must not meet half-destroyed databases when the process ends.
    PlayerList.Clear();
    ShotList.Clear();
    EnemyList.Clear();
    BoniList.Clear();
    EnemyTypeList.Clear();

    ClearWeapons();
    ClearShields();
    ClearBonusTypes();
    FreeParticleData();
}
