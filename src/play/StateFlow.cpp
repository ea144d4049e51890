/*
 * Builds the states named in StateFlow.h and wraps savegame loading, so callers need not include
 * the concrete state classes.
 */
#include "play/StateFlow.h"

#include "play/InGameMenuState.h"
#include "play/InGameState.h"
#include "play/StatisticsState.h"

#include <memory>

TGameStatePtr MakeInGameMenuState() {
    return std::make_shared<TInGameMenuState>();
}

TGameStatePtr MakeStatisticsState(bool final) {
    auto state = std::make_shared<TStatisticsState>();
    state->final = final;
    return state;
}

bool LoadSavedGame(const std::string& path) {
    // The game Load returns is not kept here; only whether one came back counts.
    return TInGameState::Load(path) != nullptr;
}
