/*
 * The five world lists, each empty until something is added.
 */
#include "app/WorldLists.h"

TObjectList<TPlayer> PlayerList;
TObjectList<TShot> ShotList;
TObjectList<TEnemy> EnemyList;
TObjectList<TBoni> BoniList;
TObjectList<TEnemyType> EnemyTypeList;
