#include "play/InGameState.h"

#include "app/Extras.h"
#include "app/GameClock.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/Shield.h"
#include "combat/Shot.h"
#include "level/Enemy.h"
#include "particles/ParticleEngine.h"
#include "platform/Diagnostics.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "play/Hud.h"
#include "play/Player.h"
#include "play/StateFlow.h"

TInGameStatePtr CurrentGame;

namespace {
constexpr int32_t PLAY_AREA_WIDTH = 864;
constexpr float PLAY_AREA_BOTTOM = 768;
} // namespace

TInGameState::TInGameState() {
    EnemyList.Clear();
}

// A shot fired in the last frame of the previous level (the frame goes on after Leave)
// must not fly into this one.
void TInGameState::Enter() {
    ResetGameClock();
    hudBackground = LoadImage("Gfx\\HUD\\HUDBG.png");
    gameOverImage = LoadImage("Gfx\\HUD\\GameOver.png");
    MidHandleImage(gameOverImage);
    CurrentGame = weak_from_this().lock();
    ShotList.Clear();
    // The level's default track, until a music(...) line of its script (which first runs
    // in the first frame) names another before it is heard.
    PlayMusicTrack(MUSIC_LEVEL_DEFAULT);
    StartLevel();
    inPlay = true;
}

// A destroyed ship stays destroyed for the rest of the game, so its exhaust is not
// started again; a ship's exhaust goes into the emitter list only once, however often the
// level is prepared. A game controller steers the first ship, with its pilot's keys (a
// continued game brings its own from the savegame).
void TInGameState::StartLevel() {
    const int32_t n = static_cast<int32_t>(PlayerList.Count());
    HidePointer();
    if (const TPlayerPtr first = PlayerList.First()) BindPadKeys(first->PadKeys());
    int32_t i = 1;
    for (const TPlayerPtr& player : PlayerList) {
        if (player->engineEmitter && !player->dead && !EmitterList.Contains(player->engineEmitter))
            EmitterList.AddLast(player->engineEmitter);
        if (player->shield && player->shield->Item)
            player->shield->Charge = static_cast<float>(player->shield->Item->Hitpoints);
        for (bool& control : player->controls) control = false;
        player->hull = static_cast<float>(player->hullMax);
        player->x = static_cast<float>(i * PLAY_AREA_WIDTH / (n + 1));
        player->y = PLAY_AREA_BOTTOM;
        player->speedX = 0;
        player->speedY = 0;
        ++i;
    }
    livingPlayers = n;
}

// The frame. The order matters: the level script runs first, so its backgrounds lie behind
// everything and the enemies it creates fly in the same frame; pickups come before the HUD
// pass, so a bonus taken now sets the game speed now (the clock uses it from the next
// frame); a state switch takes effect at once and the rest of the frame runs on the
// emptied lists. A level that ends in this frame shows its own statistics: an Escape of
// the same frame is dropped with the rest of the level's input, not taken as the end of
// the whole game.
void TInGameState::Process() {
    // A level the player has turned away from waits for them: only P ends this pause.
    if (WindowFocusLost() && PauseOnFocusLoss && !GamePaused) {
        GamePaused = true;
        DebugLog("Pause: 1 (the window lost the focus)");
    }
    UpdateGameClock();
    ClearScreen();

    if (level && (!level->Step() || (KeyDown(KEY_END_LEVEL_1) && KeyDown(KEY_END_LEVEL_2))))
        ShowStatistics(level->nextLevels.empty() || livingPlayers == 0);
    else if (KeyHit(KEY_ESCAPE) > 0)
        ShowStatistics(true);

    UpdateShots();
    UpdateBonusPickups();
    for (const TPlayerPtr& player : PlayerList)
        if (!player->dead) player->Tick();
    for (const TEnemyPtr& enemy : EnemyList) enemy->Tick();

    DrawHudPanel();
    UpdateParticles();
    if (livingPlayers > 0) HudPass();
    if (livingPlayers == 0)
        DrawImage(gameOverImage, static_cast<float>(ScreenWidth / 2), static_cast<float>(ScreenHeight / 2));
    if (level && !level->messages.empty()) DrawMessageBox();

    FlushMouse();
}

// The HUD texts, the count of the ships still flying, and the game speed from the
// Bullettime and Fasttime timers: the last ship of the list decides. Once every ship is
// lost this pass no longer runs, so the speed keeps its last value and GameOver is called
// exactly once.
void TInGameState::HudPass() {
    livingPlayers = 0;
    int index = 0;
    for (const TPlayerPtr& player : PlayerList) {
        DrawHudTexts(*player, index++);
        if (inPlay) GameSpeed = BonusGameSpeed(*player);
        if (!player->dead) ++livingPlayers;
    }
    if (livingPlayers == 0 && level) level->GameOver();
}

// However the level is left (its end, Escape, the game over, the window closed), its
// sounds go, so that a later level registering a name again gets its own file, and the
// game speed of a running Bullettime or Fasttime goes back to 1 for the screens between
// levels.
void TInGameState::Leave() {
    if (level) level->ReleaseSounds();
    GameSpeed = 1;
    inPlay = false;
    EnemyList.Clear();
    EmitterList.Clear();
    ParticleList.Clear();
    ShotList.Clear();
    BoniList.Clear();
    EnemyTypeList.Clear();
    ShowPointer();
    GamePaused = false;
}

// CurrentGame may hold the last reference to this game; it is let go when the call is over.
void TInGameState::EndGame() {
    const TInGameStatePtr keep = std::move(CurrentGame);
    PlayerList.Clear();
}

void TInGameState::DrawHudPanel() {
    ::DrawHudPanel(hudBackground);
}

void TInGameState::DrawHudTexts(TPlayer& player, int index) {
    ::DrawHudTexts(player, index);
}

void TInGameState::DrawMessageBox() {
    if (level) ::DrawMessageBox(*level);
}

TGameStatePtr TInGameState::StatisticsState(bool final) {
    return MakeStatisticsState(final);
}

void TInGameState::ShowStatistics(bool final) {
    GameManager.SetGameState(StatisticsState(final));
}
