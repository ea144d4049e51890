/*
 * Helpers that the front-end states call to build and draw the shared menu look. Entries become
 * push buttons at the bar's virtual height, and the backdrop stretches the title and then lays the
 * bar pieces over its bottom. The centring helpers turn the current screen size into the 16-bit
 * positions that input fields hold.
 */
#include "ui/MenuLook.h"

#include "app/VirtualScreen.h"
#include "particles/ParticleEngine.h"

namespace {
constexpr TRgb CAPTION{0, 0, 0};
constexpr TRgb CAPTION_ACTIVE{0, 0, 255};
constexpr TRgb TINT{255, 255, 255};
constexpr int BAR_PIECES = 6;
constexpr float BAR_PIECE_WIDTH = 200;
constexpr float STAR_DUST_X = 512;
constexpr float STAR_DUST_Y = 393;
} // namespace

TButtonPtr AddMenuButton(TGUI& gui, float x, const std::string& caption, const std::string& eventName) {
    return gui.AddButton(x, MENU_BAR_Y, caption, MENU_BAR_IMAGE, 1, MENU_BUTTON_ACTIVE_IMAGE, 1, eventName,
                         BUTTON_PUSH, CAPTION, CAPTION_ACTIVE, TINT);
}

void AddMenuButtons(TGUI& gui, std::span<const TMenuEntry> entries) {
    for (const TMenuEntry& entry : entries) AddMenuButton(gui, entry.x, entry.caption, entry.event);
}

void DrawMenuBar(const TImagePtr& bar) {
    // The pieces start at x 0, 200, 400, 600, 800 and 1000.
    for (int i = 0; i < BAR_PIECES; ++i)
        DrawImageStretched(bar, static_cast<float>(i) * BAR_PIECE_WIDTH, MENU_BAR_Y);
}

void DrawMenuBackdrop(const TImagePtr& logo, const TImagePtr& bar) {
    DrawImageStretched(logo, 0, 0);
    DrawMenuBar(bar);
}

void StartStarDust() {
    if (const TEmitterProfilePtr profile = FindEmitterProfile(MENU_STAR_DUST))
        profile->Spawn(STAR_DUST_X, STAR_DUST_Y, 0, 0, 0, true);
}

uint16_t CentredFieldX(int32_t width) {
    // With a 1024-pixel-wide screen and a width of 300: 512 - 150 = 362.
    return static_cast<uint16_t>(ScreenWidth / 2 - width / 2);
}

uint16_t CentreLineY(int32_t offset) {
    // With a 768-pixel-high screen and an offset of -75: 384 - 75 = 309.
    return static_cast<uint16_t>(ScreenHeight / 2 + offset);
}
