// The screen between two levels: one button for every level that may follow the one just
// played, "Save" to write the savegame and "Quit" to end the game. It is reached after a
// new game is started and when the shop is left; choosing a level starts it in the
// running game (CurrentGame).
//
// A game whose level has no next level is over: the screen then ends it and opens the
// main menu from its Enter, before a frame of its own is drawn.
#pragma once

#include "app/GameState.h"
#include "level/Level.h"
#include "platform/Graphics.h"
#include "ui/GUI.h"

#include <cstdint>
#include <string>
#include <vector>

class TInGameMenuState : public TGameState {
public:
    TGUIPtr gui;
    TImagePtr backImage; // handle centred
    TImagePtr barImage;  // tiled along the bottom edge
    // The next levels that loaded, in list order, packed at the front: a level that fails
    // to load gets no button and the next one takes its place. Button "Level" + n starts
    // levels[n].
    std::vector<TLevelPtr> levels;
    int32_t levelCount = 0; // entries of the level choice, loaded or not

    void Enter() override;
    // One frame: the pictures, the buttons, the particles, then this frame's events.
    void Process() override;
    // Drops the buttons and the particles.
    void Leave() override;

private:
    // False when the event left the screen; the frame's later events are then dropped.
    bool HandleEvent(const std::string& event);
    void StartChosenLevel(const std::string& event);
    static void EndGame();
};
