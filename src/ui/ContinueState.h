// The continue screen: "Continue" restores the game kept in the savegame file and opens
// the shop; without a savegame that loads, the player stays here. "Quit" and Escape go
// back to the main menu. The screen has the main menu's look.
#pragma once

#include "app/GameState.h"
#include "platform/Graphics.h"
#include "ui/GUI.h"

class TContinueState : public TGameState {
public:
    TGUIPtr gui;
    TImagePtr logo;
    TImagePtr barImage;

    void Enter() override;
    // Nothing here moves with the game clock, so the screen leaves it alone.
    void Process() override;
    void Leave() override;
};
