/*
 * Runs the new-game screen. Enter builds the buttons and the focused, pre-filled name field. Each
 * Process frame draws the shared backdrop, then updates the widgets, the particles and every input
 * field. It then handles the frame's button events. Leave takes the field out of the global list
 * so later screens do not draw it. StartGame turns the field's text into a pilot and a running
 * game, then hands control to the between-levels menu.
 */
#include "ui/NewGameState.h"

#include "app/GameClock.h"
#include "app/GameManager.h"
#include "app/Options.h"
#include "app/SoundManager.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "level/Level.h"
#include "particles/ParticleEngine.h"
#include "play/InGameState.h"
#include "play/Player.h"
#include "play/StateFlow.h"
#include "ui/MainMenuState.h"
#include "ui/MenuLook.h"

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int32_t NAME_FIELD_WIDTH = 300;
constexpr int32_t NAME_FIELD_HEIGHT = 50;
constexpr uint8_t ANY_CHARACTER = 0;
constexpr TMenuEntry BUTTONS[] = {{"Start Game", "Start Game", 0}, {"Quit", "Quit", 824}};
} // namespace

// The main menu took its star dust with it when it left; the screen starts its own, so
// the title keeps the same look.
void TNewGameState::Enter() {
    PlayMusicTrack(MUSIC_MENU);
    gui = std::make_shared<TGUI>();
    logo = LoadImage(MENU_LOGO_IMAGE);
    barImage = LoadImage(MENU_BAR_IMAGE);
    AddMenuButtons(*gui, BUTTONS);
    // The top edge sits half the field's height above the centre line, so the field is centred
    // vertically: on a 768-pixel screen, 384 - 25 = 359.
    nameField = TINPT_FIELD::Create(CentredFieldX(NAME_FIELD_WIDTH), CentreLineY(-NAME_FIELD_HEIGHT / 2),
                                    NAME_FIELD_WIDTH, NAME_FIELD_HEIGHT, "Spielername", ANY_CHARACTER);
    nameField->SetText(DefaultPilotName, true, FIELD_CENTRED | FIELD_CAPTION);
    StartStarDust();
}

void TNewGameState::Process() {
    UpdateGameClock();
    ClearScreen();
    DrawMenuBackdrop(logo, barImage);
    gui->Update();
    UpdateParticles();
    TINPT_FIELD::UpdateAll(gui->mouseX, gui->mouseY, gui->mouseHit);

    // The loop walks a copy and stops once the state has changed, so no later event of this frame
    // acts on a screen that was already left.
    const std::vector<std::string> events = gui->events;
    for (const std::string& event : events) {
        if (event == "Start Game")
            StartGame();
        else if (event == "Quit")
            GameManager.SetGameState(std::make_shared<TMainMenuState>());
        if (GameManager.current.get() != this) break;
    }
}

void TNewGameState::Leave() {
    EmitterList.Clear();
    if (nameField) nameField = nameField->Remove();
}

// The name is taken as typed, even when empty, and kept as the default for the next game.
void TNewGameState::StartGame() {
    // Without a field, the current default name is used.
    const std::string name = nameField ? nameField->GetText() : DefaultPilotName;
    const TPlayerPtr player = TPlayer::Create(name, START_SHIP);
    DefaultPilotName = name;
    player->shield = FindShield(START_SHIELD);
    // Each weapon in the new player's list is given the starting type.
    for (const TWeaponPtr& weapon : player->weapons) weapon->SetType(START_WEAPON);
    CurrentGame = std::make_shared<TInGameState>();
    CurrentGame->level = TLevel::Load(FIRST_LEVEL);
    // The running game and its first level are set up before the switch, so they exist when the
    // between-levels menu state is made.
    GameManager.SetGameState(MakeInGameMenuState());
}
