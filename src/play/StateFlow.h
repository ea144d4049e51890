// Factories for the states the game switches between, for screens that only need to hand
// over to the next one without knowing its type.
#pragma once

#include "app/GameState.h"

#include <string>

// The between-levels menu (next level, save, quit), where the shop's "Continue" leads.
TGameStatePtr MakeInGameMenuState();

// The level-end statistics, final at the end of the game (highscores, then the main
// menu), otherwise followed by the shop.
TGameStatePtr MakeStatisticsState(bool final);

// Restores the game kept in the savegame file: true when a game came back (it is then
// CurrentGame). False when the file cannot be read: the continue screen then stays where
// it is.
bool LoadSavedGame(const std::string& path);
