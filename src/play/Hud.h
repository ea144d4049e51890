// The HUD drawn over the play: the translucent panel strip right of the play area (x >= 864),
// three status bars per living player ship (shield, hull, energy), the text column of each
// player ship and the level's message box. It only reads the ships and the level.
//
// The frame loop calls, in its order: DrawHudPanel after the ships, DrawHudTexts for every
// player ship after the particles, DrawMessageBox last.
#pragma once

#include "platform/Graphics.h"

#include <string>
#include <vector>

class TPlayer;
class TLevel;

// Geometry of the status bars, virtual pixels.
constexpr float HUD_BAR_LEFT = 864;
constexpr float HUD_BAR_WIDTH = 160;
constexpr float HUD_BAR_HEIGHT = 21;
constexpr float HUD_SHIELD_BAR_TOP = 250;
constexpr float HUD_HULL_BAR_TOP = 275;
constexpr float HUD_ENERGY_BAR_TOP = 300;

// A line of HUD text at its place in real screen pixels (top-left corner).
struct THudLine {
    std::string text; // empty lines keep their place in a column but draw nothing
    float x = 0;
    float y = 0;
    bool operator==(const THudLine&) const = default;
};

// The panel strip (half transparent, stretched down the right edge of the screen), then
// the status bars of every player ship that is not dead.
void DrawHudPanel(const TImagePtr& strip);
// The bars of one player ship: the shield bar only with a shield mounted, then hull and
// energy. Each is the grey back, the fill clipped to the filled fraction in the bar's
// colour, and the gloss over the filled part. A bar whose maximum is 0 is drawn empty.
void DrawStatusBars(const TPlayer& player);
// Drawing colour (and for shield and energy a fading alpha) of a bar filled to the
// fraction 0 .. 1: shield from half-transparent to light blue, hull red through yellow
// to green, energy red to yellow.
void ShieldBarColor(float fraction);
void HullBarColor(float fraction);
void EnergyBarColor(float fraction);

// The texts of the index-th player ship of PlayerList (from 0): its hull, energy and
// shield numbers, one line above the other, 100 pixels lower per index; then a column that
// is the same place for every ship: weapon slots with their load, the level's hit ratio,
// kills, credits, XP and points, and the running bonus timers in whole seconds.
std::vector<THudLine> HudTextLines(const TPlayer& player, int index);
void DrawHudTexts(const TPlayer& player, int index);

// The message box: a translucent blue box with a frame, centred on the play area's share
// of the real screen a third of the way down, one line of the level's messages under the
// other. Real screen pixels.
struct TMessageBoxLayout {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<THudLine> lines; // the non-empty message lines only
};
TMessageBoxLayout MessageBoxLayout(const TLevel& level);
// Draws nothing while the level has no messages.
void DrawMessageBox(const TLevel& level);
