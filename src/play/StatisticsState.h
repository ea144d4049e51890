// The screen after every level and at the end of the game.
//
// After a level it lists, for each pilot, the level's shots, hits, hit ratio, kills and
// hits per kill, the level report (rewards and medals) and a small account statement;
// a key then banks the level's counters and opens the shop. At the end of the game (the
// final screen: no level follows, every ship is lost, or the player quit) the counters are
// banked at once, the pilots' scores go into the highscore list, the banked totals and
// the list are shown, and a key ends the game and returns to the main menu.
//
// Input is ignored for the first second (and what was pending is dropped by the switch to
// this screen), so that a key still held or hit at the end of the level does not skip it.
#pragma once

#include "app/GameState.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* STATISTICS_BACKGROUND = "Gfx\\BGS\\BGstarfield.png";
constexpr int32_t STATISTICS_INPUT_DELAY_MS = 1000;

// One line of the screen, at real pixels.
struct TStatisticsLine {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
};

class TStatisticsState : public TGameState {
public:
    TImagePtr background;  // tiled over the screen
    uint8_t textLevel = 0; // red and green of the text colour; climbs and falls each frame
    uint8_t backLevel = 0; // red and green of the background tint, in the opposite phase
    uint8_t pulseStep = 0; // 1 or 255, which is -1 in 8-bit arithmetic
    int32_t inputTime = 0; // Millisecs() from which a key is taken
    bool final = false;    // set by the creator before the switch

    // The background; on the final screen the banking and the highscores; the input lock.
    void Enter() override;
    // One frame: the pulsing backdrop, the pilots' lines, the highscore list (final), and
    // once the lock is over the hint line and the keys that continue.
    void Process() override;
    // Stops the particles and empties every pilot's level report.
    void Leave() override;

    // Banks the level's counters of every pilot: shots, hits, kills, credits and
    // experience each move from the level half to the banked half.
    virtual void MergeLevelStats();

    // The lines of every pilot in PlayerList as Process draws them on a screen of
    // ScreenWidth x ScreenHeight, top to bottom. rowAfter receives the row that follows
    // the last pilot's lines (rows are 20 pixels apart).
    std::vector<TStatisticsLine> PilotLines(int32_t* rowAfter = nullptr) const;

private:
    void Pulse();
    // True once the lock is over and a key or the left mouse button asked to go on.
    bool ContinueAsked();
};
