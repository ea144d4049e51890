// The credits: who made the game, the version and the highscore list, over the star
// background. Escape is the only way out, back to a fresh main menu. The screen has no
// buttons and no particles.
#pragma once

#include "app/GameState.h"
#include "platform/Graphics.h"

constexpr const char* CREDITS_TITLE = "Credits";
constexpr const char* CREDITS_AUTHOR = "Orvanta 3 - made by the Orvanta 3 team";
constexpr const char* CREDITS_THANKS = "Thanks to the author of the Nexo particle engine";
constexpr const char* CREDITS_VERSION = "Version 0.66";

class TCreditsState : public TGameState {
public:
    TImagePtr background;

    // The background, and the highscore list read afresh from its file.
    void Enter() override;
    void Process() override;
    void Leave() override;
};
