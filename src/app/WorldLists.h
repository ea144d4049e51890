// The lists that own what is in the game world. LoadDatabases empties them at start-up;
// leaving a level empties all but PlayerList, ending a game empties PlayerList.
#pragma once

#include "app/ObjectList.h"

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
