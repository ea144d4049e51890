/*
 * Runs the continue screen with the main menu's look and its own star dust. Each frame draws the
 * backdrop, lets the GUI turn clicks into events, then acts on them: "Continue" switches to the
 * shop only after the savegame loads, and "Quit" or Escape switch to a fresh main menu.
 */
#include "ui/ContinueState.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "combat/Shop.h"
#include "particles/ParticleEngine.h"
#include "platform/Input.h"
#include "play/InGameState.h"
#include "play/StateFlow.h"
#include "ui/MainMenuState.h"
#include "ui/MenuLook.h"

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr TMenuEntry BUTTONS[] = {{"Continue", "Continue", 624}, {"Quit", "Quit", 824}};
} // namespace

// The main menu took its star dust with it when it left; the screen starts its own, so
// the title keeps the same look.
void TContinueState::Enter() {
    PlayMusicTrack(MUSIC_MENU);
    gui = std::make_shared<TGUI>();
    logo = LoadImage(MENU_LOGO_IMAGE);
    barImage = LoadImage(MENU_BAR_IMAGE);
    AddMenuButtons(*gui, BUTTONS);
    StartStarDust();
}

void TContinueState::Process() {
    ClearScreen();
    DrawMenuBackdrop(logo, barImage);
    gui->Update();
    UpdateParticles();

    // The loop walks a copy of the frame's events, so the state switches made by the handlers
    // cannot disturb the list being walked.
    const std::vector<std::string> events = gui->events;
    for (const std::string& event : events) {
        if (event == "Continue") {
            if (LoadSavedGame(SAVEGAME_FILE)) GameManager.SetGameState(std::make_shared<TShopState>());
        } else if (event == "Quit") {
            GameManager.SetGameState(std::make_shared<TMainMenuState>());
        }
        // Once a handler has switched away from this screen, the remaining events of the frame are
        // left unhandled, so one frame cannot switch twice through its buttons.
        if (GameManager.current.get() != this) break;
    }
    if (KeyHit(KEY_ESCAPE) > 0) GameManager.SetGameState(std::make_shared<TMainMenuState>());
}

void TContinueState::Leave() {
    EmitterList.Clear();
}
