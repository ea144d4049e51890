#include "app/Databases.h"

#include "app/WorldLists.h"

void LoadDatabases() {
    PlayerList.Clear();
    ShotList.Clear();
    EnemyList.Clear();
    BoniList.Clear();
    EnemyTypeList.Clear();

    // Loaders, in this order (each arrives with its subsystem):
    // - particle and emitter profiles: LoadParticleData()
    // - weapon types
    // - shield types
    // - bonus types
}

void FreeDatabases() {
    // The world goes first: its objects hold on to the types below, and their destructors
    // must not meet half-destroyed databases when the process ends.
    PlayerList.Clear();
    ShotList.Clear();
    EnemyList.Clear();
    BoniList.Clear();
    EnemyTypeList.Clear();

    // Then, in this order (each arrives with its subsystem):
    // - the weapon-type list
    // - the shield-type list
    // - the particle lists: FreeParticleData()
}
