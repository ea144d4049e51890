// The lists that own what is in the game world. LoadDatabases empties them at start-up;
// leaving a level empties all but PlayerList, ending a game empties PlayerList.
#pragma once

#include "app/ObjectList.h"

#include <cstddef>

class TPlayer;
class TShot;
class TEnemy;
class TBoni;
class TEnemyType;

extern TObjectList<TPlayer> PlayerList;
extern TObjectList<TShot> ShotList;
extern TObjectList<TEnemy> EnemyList;
extern TObjectList<TBoni> BoniList;
extern TObjectList<TEnemyType> EnemyTypeList;

// Ceilings far above what any level is built for, so that a frame's work stays bounded
// whatever the files say: while the world holds this many
// shots no weapon fires, and while it holds this many enemies no new one is made. A weapon
// whose shots never leave the screen would otherwise add shots for as long as it fires.
constexpr std::size_t MAX_LIVE_SHOTS = 8192;
constexpr std::size_t MAX_LIVE_ENEMIES = 4096;
