// The game-state manager owns the one main loop of the program. It keeps exactly one
// current state and switches states when a state asks for it.
#pragma once

#include "app/FrameTimer.h"
#include "app/GameState.h"

#include <memory>

class TGameManager {
public:
    TGameStatePtr current;
    bool exitRequested = false;
    std::shared_ptr<TFrameTimer> timer;

    // Runs frames until the state chain ends. A null state shows the built-in help screen.
    void Run(TGameStatePtr state);
    void ProcessState();
    void LeaveState();
    // The old state's Leave and the new state's Enter run at once, inside the caller's
    // Process; the new state's first Process comes in the next frame. Null ends the game
    // after one more, empty frame. Input pending from the old screen (key and mouse hits,
    // typed characters) is dropped between the two: an Escape or a click meant for one
    // screen must not act on the next, nor text typed there land in the next one's field.
    void SetGameState(TGameStatePtr newState);
    int32_t GetFPS() const;
    float FrameScale(float value) const;
};

extern TGameManager GameManager;
