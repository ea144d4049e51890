// Every screen of the game is a game state. The manager gives the current state one
// Process call per frame; a state updates and draws itself there.
#pragma once

#include <memory>

class TGameState {
public:
    virtual ~TGameState() = default;
    virtual void Enter() {}   // becomes the current state; must rebuild what Leave released
    virtual void Process() {} // once per frame while current
    virtual void Leave() {}   // stops being the current state
    virtual void Draw() {}    // drawing hook; the manager never calls it
};
using TGameStatePtr = std::shared_ptr<TGameState>;
