#include "play/StateFlow.h"

// Stands in until the between-levels menu exists; that menu replaces this file with one
// that returns a new TInGameMenuState. A null state ends the game cleanly.
TGameStatePtr MakeInGameMenuState() {
    return nullptr;
}

// Stands in until the statistics screen exists; that screen replaces this with a new
// TStatisticsState whose final flag is set from the argument.
TGameStatePtr MakeStatisticsState(bool) {
    return nullptr;
}

// Stands in until the savegame can be read; the savegame loader replaces this with one
// that returns whether TInGameState::Load brought a game back.
bool LoadSavedGame(const std::string&) {
    return false;
}
