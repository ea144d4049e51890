// The look the front-end screens share: the title picture, the bar of button pictures
// along the bottom edge, the menu buttons standing on that bar, and the star dust that
// drifts over the title.
#pragma once

#include "platform/Graphics.h"
#include "ui/GUI.h"

#include <cstdint>
#include <span>
#include <string>

constexpr const char* MENU_LOGO_IMAGE = "Gfx\\Intro\\Logo.jpg";
constexpr const char* MENU_BAR_IMAGE = "Gfx\\GUI\\ButtonAd.png";
constexpr const char* MENU_BUTTON_ACTIVE_IMAGE = "Gfx\\GUI\\ButtonAa.png";
constexpr const char* MENU_STAR_DUST = "StarDust";

// The virtual height of the bottom bar and of every menu button on it.
constexpr float MENU_BAR_Y = 718;

// One button of the bottom bar: its caption, its event and its virtual x.
struct TMenuEntry {
    const char* caption;
    const char* event;
    float x;
};

// A push button of the bottom bar: black caption, blue while hovered.
TButtonPtr AddMenuButton(TGUI& gui, float x, const std::string& caption, const std::string& eventName);
void AddMenuButtons(TGUI& gui, std::span<const TMenuEntry> entries);

// The bar of six button pictures along the bottom edge, under the buttons.
void DrawMenuBar(const TImagePtr& bar);
// The title picture over the whole screen and the bar below it.
void DrawMenuBackdrop(const TImagePtr& logo, const TImagePtr& bar);
// Starts the star dust at the centre of the title; a data set without the effect simply
// shows none.
void StartStarDust();

// Input fields are placed in real pixels around the centre of the screen: the left edge
// of a field of the given width centred on the screen, and the centre line's height plus
// an offset. Both kept in 16 bits, as fields hold them.
uint16_t CentredFieldX(int32_t width);
uint16_t CentreLineY(int32_t offset);
