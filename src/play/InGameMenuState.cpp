/*
 * Builds the screen shown between levels from the running game's list of next levels. Enter loads
 * each next level and gives every loaded one a button whose event carries its index in `levels`.
 * Process draws the backdrop and turns this frame's GUI events into actions. StartChosenLevel
 * hands the chosen level to CurrentGame and switches back to it. When there is nothing to choose,
 * Enter ends the game and leaves `gui` null, so Process and Leave test it first.
 */
#include "play/InGameMenuState.h"

#include "app/GameClock.h"
#include "app/GameManager.h"
#include "app/VirtualScreen.h"
#include "particles/ParticleEngine.h"
#include "platform/Text.h"
#include "play/InGameState.h"
#include "ui/MainMenuState.h"
#include "ui/MenuLook.h"

#include <memory>

namespace {

constexpr const char* BACK_IMAGE = "Gfx\\Intro\\BG.jpg";
constexpr const char* LEVEL_BUTTON_IMAGE = "Gfx\\GUI\\ButtonCd.png";
constexpr const char* LEVEL_BUTTON_ACTIVE_IMAGE = "Gfx\\GUI\\ButtonCa.png";
constexpr TRgb LEVEL_CAPTION{255, 255, 255};
constexpr TRgb LEVEL_CAPTION_ACTIVE{255, 255, 100};
constexpr TRgb TINT{255, 255, 255};
constexpr float LEVEL_BUTTON_X = 412;
constexpr float FIRST_LEVEL_BUTTON_Y = 100;
constexpr float LEVEL_BUTTON_SPACING = 50;
constexpr const char* LEVEL_EVENT = "Level";
// The bar picture is drawn six times, 200 virtual pixels apart, so it spans 1200 pixels across.
constexpr int BAR_PIECES = 6;
constexpr float BAR_PIECE_WIDTH = 200;

constexpr TMenuEntry BUTTONS[] = {{"Quit", "Quit", 824}, {"Save", "Save", 624}};

} // namespace

void TInGameMenuState::Enter() {
    const TInGameStatePtr game = CurrentGame;
    if (!game || !game->level || game->level->nextLevels.empty()) {
        EndGame();
        return;
    }
    gui = std::make_shared<TGUI>();
    AddMenuButtons(*gui, BUTTONS);
    backImage = LoadImage(BACK_IMAGE);
    MidHandleImage(backImage);
    barImage = LoadImage(MENU_BAR_IMAGE);

    const std::vector<std::string> nextLevels = game->level->nextLevels;
    levelCount = static_cast<int32_t>(nextLevels.size());
    levels.assign(nextLevels.size(), nullptr);
    // `i` moves on only after a successful load, so the next level overwrites one that failed:
    // with paths A, B and C, and B failing, `levels` holds A, C, null and the buttons send Level0
    // and Level1.
    size_t i = 0;
    for (const std::string& path : nextLevels) {
        levels[i] = TLevel::Load(path);
        if (!levels[i]) continue;
        gui->AddButton(LEVEL_BUTTON_X, FIRST_LEVEL_BUTTON_Y + LEVEL_BUTTON_SPACING * static_cast<float>(i),
                       levels[i]->Name, LEVEL_BUTTON_IMAGE, 1, LEVEL_BUTTON_ACTIVE_IMAGE, 1,
                       LEVEL_EVENT + std::to_string(i), BUTTON_PUSH, LEVEL_CAPTION, LEVEL_CAPTION_ACTIVE,
                       TINT);
        ++i;
    }
}

void TInGameMenuState::Process() {
    if (!gui) return; // the game ended in Enter
    UpdateGameClock();
    ClearScreen();
    DrawImageUniform(backImage, 512, 384);
    for (int k = 0; k < BAR_PIECES; ++k)
        DrawImageStretched(barImage, static_cast<float>(k) * BAR_PIECE_WIDTH, MENU_BAR_Y);
    gui->Update();
    UpdateParticles();
    // The events are copied first, because handling one may switch state, and Leave clears the GUI
    // while this loop is still running.
    const std::vector<std::string> events = gui->events;
    for (const std::string& event : events)
        if (!HandleEvent(event)) break;
}

void TInGameMenuState::Leave() {
    if (gui) gui->Clear();
    EmitterList.Clear();
    ParticleList.Clear();
}

// Saving keeps the screen open and asks nothing; a failed save goes unnoticed.
bool TInGameMenuState::HandleEvent(const std::string& event) {
    if (event.find(LEVEL_EVENT) != std::string::npos) {
        StartChosenLevel(event);
        // A valid choice switches to the game state, so this screen stays current only when the
        // number was rejected.
        return GameManager.current.get() == this;
    }
    if (event == "Save") {
        if (CurrentGame) CurrentGame->Save(SAVEGAME_FILE);
    } else if (event == "Quit") {
        EndGame();
        return false;
    }
    return true;
}

void TInGameMenuState::StartChosenLevel(const std::string& event) {
    // The number comes from the text after the prefix, so "Level3" gives 3. It is checked against
    // the size and against a null entry before it indexes `levels`.
    const int32_t n = TextToInt(event.substr(std::string(LEVEL_EVENT).size()));
    if (n < 0 || static_cast<size_t>(n) >= levels.size() || !levels[static_cast<size_t>(n)] || !CurrentGame)
        return;
    const TInGameStatePtr game = CurrentGame;
    game->level = levels[static_cast<size_t>(n)];
    game->StartLevel();
    GameManager.SetGameState(game);
}

void TInGameMenuState::EndGame() {
    if (CurrentGame) CurrentGame->EndGame();
    // The main menu replaces this screen even when no game was running.
    GameManager.SetGameState(std::make_shared<TMainMenuState>());
}
