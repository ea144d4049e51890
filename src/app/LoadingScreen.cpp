#include "app/LoadingScreen.h"

namespace {
constexpr int LOADING_WIDTH = 400;
constexpr int LOADING_HEIGHT = 300;
} // namespace

TLoadingScreen::TLoadingScreen() {
    OpenGraphics(LOADING_WIDTH, LOADING_HEIGHT, 0, 60, 0);
    background = LoadImage("Gfx\\Intro\\LoadingScreen.jpg");
}

void TLoadingScreen::Show(const std::string& text) {
    if (!GraphicsOpen()) return;
    ClearScreen();
    // Black captions on the picture; without it, white ones on the cleared window.
    if (background) {
        DrawImage(background, 0, 0, 0);
        SetColor(0, 0, 0);
    }
    DrawText(text, LOADING_WIDTH / 2 - TextWidth(text) / 2, LOADING_HEIGHT - TextHeight(text) - 2);
    SetColor(255, 255, 255);
    PresentFrame(-1);
}
