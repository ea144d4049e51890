// The state in which a level is played. One TInGameState lives for a whole game, from
// starting or continuing it to the return to the main menu; CurrentGame refers to it so
// that the screens between the levels can reach it, and it is entered again for every
// level.
//
// Its Process is the frame of the game: the level script first, then the shots, pickups,
// player ships and enemies (each testing its own collisions), the HUD, the particles, the
// game speed and the end of the game, the message box. The world lives in the global
// lists (WorldLists.h) and the particle engine's lists.
#pragma once

#include "app/GameState.h"
#include "level/Level.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>

class TInGameState;
class TPlayer;
using TInGameStatePtr = std::shared_ptr<TInGameState>;

// The files of a running game: every game starts with this level, and is saved here.
constexpr const char* FIRST_LEVEL = "Data\\Level\\Pre.lv";
constexpr const char* SAVEGAME_FILE = "Savegame.txt";

// Key codes of the level's own exits.
constexpr int KEY_END_LEVEL_1 = 66; // B and E held together end the level
constexpr int KEY_END_LEVEL_2 = 69;

class TInGameState : public TGameState, public std::enable_shared_from_this<TInGameState> {
public:
    TImagePtr hudBackground;   // the panel strip right of the play area
    TLevelPtr level;           // the level being played
    TImagePtr gameOverImage;   // handle centred
    int32_t livingPlayers = 0; // player ships alive at the last HUD pass; 0: game over

    // Empties EnemyList.
    TInGameState();

    // A level begins: fresh game clock, the HUD and game-over pictures, CurrentGame, and
    // the player ships in their start places.
    void Enter() override;
    // One frame; the steps and their order are in the .cpp.
    void Process() override;
    // The level is over: the world lists but PlayerList and the particles are emptied,
    // the pointer comes back, the pause ends, the game speed is 1 again and the sounds the
    // level registered are released.
    void Leave() override;

    // Places the player ships side by side at the bottom edge with full hull and shield,
    // no speed and no controls held, and starts their exhausts. Energy, effect timers and
    // a destroyed ship's fate carry over from the last level. Called by Enter and by the
    // between-levels menu before it switches here.
    virtual void StartLevel();
    // Writes the savegame: the modification flag, one block per pilot of PlayerList and
    // the level choice that follows this game's level. The old file stays whole when the
    // write fails; false then, and play goes on.
    virtual bool Save(const std::string& path) const;
    // A new game from the savegame, made CurrentGame: its pilot (the first block of the
    // file) in PlayerList, and the first level carrying the saved level choice. Null, with
    // nothing changed, when the file cannot be read. A saved modification flag marks this
    // run as modified; a clear one never clears it.
    static TInGameStatePtr Load(const std::string& path);
    // The game is over: PlayerList is emptied and CurrentGame let go.
    virtual void EndGame();

protected:
    // The places in the frame where the HUD draws: the panel and the status bars of the
    // living ships, the texts of the index-th ship of PlayerList, the level's message box.
    virtual void DrawHudPanel();
    virtual void DrawHudTexts(TPlayer& player, int index);
    virtual void DrawMessageBox();
    // The screen that follows the level: the statistics, final after the last level, when
    // every player ship is lost, or when the player quits.
    virtual TGameStatePtr StatisticsState(bool final);

private:
    void ShowStatistics(bool final);
    void HudPass();

    // Between Enter and Leave. The frame that leaves the level still runs to its end, but
    // sets no game speed for the screens that follow.
    bool inPlay = false;
};

// The running game, or null between games.
extern TInGameStatePtr CurrentGame;
