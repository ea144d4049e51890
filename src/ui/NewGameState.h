// The new-game screen: the player names the pilot and starts a game. "Start Game" creates
// the pilot's ship with its starting equipment and the running game with the first level,
// then opens the between-levels menu; "Quit" goes back to the main menu. The screen has
// the main menu's look and no Escape.
#pragma once

#include "app/GameState.h"
#include "platform/Graphics.h"
#include "ui/GUI.h"
#include "ui/InputField.h"

// The starting equipment of a new pilot.
constexpr const char* START_SHIP = "Fly";
constexpr const char* START_SHIELD = "Gorsan";
constexpr const char* START_WEAPON = "MG";

class TNewGameState : public TGameState {
public:
    TGUIPtr gui;
    TImagePtr logo;
    TImagePtr barImage;
    // Pre-filled with the default pilot name and focused at once, so the player can type
    // (or edit with Backspace) straight away; every character is accepted.
    TInputFieldPtr nameField;

    void Enter() override;
    void Process() override;
    // Stops the star dust and removes the name field.
    void Leave() override;

private:
    void StartGame();
};
