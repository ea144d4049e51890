#include "ui/CreditsState.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "app/VirtualScreen.h"
#include "particles/ParticleEngine.h"
#include "platform/Input.h"
#include "play/Highscores.h"
#include "ui/MainMenuState.h"

#include <memory>
#include <string>

namespace {
// Real pixels below the quarter line of the screen.
constexpr int32_t THANKS_OFFSET = 20;
constexpr int32_t VERSION_OFFSET = 40;
constexpr int32_t HIGHSCORE_OFFSET = 80;

void DrawCentred(const std::string& text, int32_t y) {
    DrawText(text, static_cast<float>(ScreenWidth / 2 - TextWidth(text) / 2), static_cast<float>(y));
}
} // namespace

void TCreditsState::Enter() {
    PlayMusicTrack(MUSIC_CREDITS);
    background = LoadImage("Gfx\\BGS\\Stars.jpg");
    THighscoreList::Clear();
    THighscoreList::Load();
    THighscoreList::Sort();
}

// The version ends at the centre line, and the highscore block is drawn around the point
// half its width left of it, so both lean to the left of the centred credit lines.
void TCreditsState::Process() {
    const int32_t quarter = ScreenHeight / 4;
    ClearScreen();
    TileImage(background, 0, 0);
    SetColor(255, 255, 255);
    DrawText(CREDITS_TITLE, static_cast<float>(ScreenWidth / 4), 10);
    DrawCentred(CREDITS_AUTHOR, quarter);
    DrawCentred(CREDITS_THANKS, quarter + THANKS_OFFSET);
    DrawText(CREDITS_VERSION, static_cast<float>(ScreenWidth / 2 - TextWidth(CREDITS_VERSION)),
             static_cast<float>(quarter + VERSION_OFFSET));
    THighscoreList::Draw(ScreenWidth / 2 - HighscoreHalfWidth, quarter + HIGHSCORE_OFFSET);
    SetColor(255, 255, 255);
    if (KeyHit(KEY_ESCAPE) > 0) GameManager.SetGameState(std::make_shared<TMainMenuState>());
}

void TCreditsState::Leave() {
    EmitterList.Clear();
}
