// Shown when the manager runs without a state: a help screen on how to write one.
#pragma once

#include "app/GameState.h"

#include <memory>
#include <string>
#include <vector>

class TDefaultState : public TGameState {
public:
    std::unique_ptr<std::vector<std::string>> lines;

    void Enter() override;
    void Process() override;
    void Leave() override;
    void Draw() override;
};
