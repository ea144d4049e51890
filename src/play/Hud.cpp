#include "play/Hud.h"

#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/Shield.h"
#include "combat/Weapon.h"
#include "level/Level.h"
#include "platform/Text.h"
#include "play/Player.h"

#include <algorithm>

namespace {

constexpr int PANEL_STRIPS = 193; // 4-pixel strips down to y = 768
constexpr float PANEL_STRIP_HEIGHT = 4;
constexpr int HUD_PANEL_REAL_WIDTH = 160; // the message box centres on the screen without it

// A ship's number lines stand 10 pixels apart and the panel is 160 pixels wide, so the HUD
// writes with the font shrunk to 6 x 10: lines do not run into each other and the longest
// timer label still fits the panel.
constexpr float HUD_TEXT_SCALE_X = 0.75f;
constexpr float HUD_TEXT_SCALE_Y = 0.625f;

// No bonus feeds this timer, but it has its label.
constexpr int TIMER_XTRA_SHIELD = 5;

// Labels of the running effect timers, in the order they are listed. Timers 0, 9 and
// 17 .. 22 never show.
struct TTimerLabel {
    int timer;
    const char* label;
};
constexpr TTimerLabel TIMER_LABELS[] = {
    {TIMER_RAPIDFIRE, "Firerate: "},
    {TIMER_FIRE, "Firedanage: "},
    {TIMER_FREEZER, "Freeze: "},
    {TIMER_DOUBLEDAMAGE, "Doubledamage: "},
    {TIMER_XTRA_SHIELD, "Xtra Shield: "},
    {TIMER_PANZER, "Panzer: "},
    {TIMER_NANOBOTS, "Nano Bots: "},
    {TIMER_SHIELD_BATTERY, "Shield Batterie: "},
    {TIMER_UNBESIEGBAR, "Unverwundbarkeit: "},
    {TIMER_SCHROTTIE, "Schrotty: "},
    {TIMER_SOLDIER, "Soldier: "},
    {TIMER_XP2X, "XP x2: "},
    {TIMER_XP5X, "XP x5: "},
    {TIMER_CREDITS2X, "Credits x2: "},
    {TIMER_CREDITS5X, "Credits x5: "},
    {TIMER_BULLETTIME, "Bullettime: "},
    {TIMER_FASTTIME, "Fasttime: "},
};

// A ship type without a maximum has no meaningful fraction; its bar stays empty.
float Fraction(float value, float maximum) {
    if (!(maximum > 0)) return 0;
    return std::clamp(value / maximum, 0.0f, 1.0f);
}

void WholeScreenViewport() {
    SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
}

void DrawBar(float top, float fraction, void (*colour)(float)) {
    WholeScreenViewport();
    SetColor(128, 128, 128);
    DrawImageUniform(HudBarBack, HUD_BAR_LEFT, top);
    colour(fraction);
    SetVirtualViewport(HUD_BAR_LEFT, top, HUD_BAR_WIDTH * fraction, HUD_BAR_HEIGHT);
    SetBlend(BLEND_ALPHA);
    DrawImageUniform(HudBarFill, HUD_BAR_LEFT, top);
    // The gloss stays clipped to the filled part.
    SetAlpha(1);
    SetColor(255, 255, 255);
    DrawImageUniform(HudBarGloss, HUD_BAR_LEFT, top);
}

std::string Number(float value) {
    return IntToText(FloatToInt(value));
}

} // namespace

void DrawHudPanel(const TImagePtr& strip) {
    // Whatever the shots and enemies left must not tint the panel.
    SetBlend(BLEND_ALPHA);
    SetColor(255, 255, 255);
    SetAlpha(0.5f);
    for (int k = 0; k < PANEL_STRIPS; ++k) DrawImageStretched(strip, HUD_BAR_LEFT, PANEL_STRIP_HEIGHT * k);
    SetAlpha(1);
    for (const TPlayerPtr& player : PlayerList)
        if (!player->dead) DrawStatusBars(*player);
}

void DrawStatusBars(const TPlayer& player) {
    SetAlpha(1);
    if (player.shield && player.shield->Item)
        DrawBar(HUD_SHIELD_BAR_TOP,
                Fraction(player.shield->Charge, static_cast<float>(player.shield->Item->Hitpoints)),
                ShieldBarColor);
    DrawBar(HUD_HULL_BAR_TOP, Fraction(player.hull, static_cast<float>(player.hullMax)), HullBarColor);
    DrawBar(HUD_ENERGY_BAR_TOP, Fraction(player.energy, static_cast<float>(player.energyMax)),
            EnergyBarColor);
    WholeScreenViewport();
    SetBlend(BLEND_ALPHA);
}

void ShieldBarColor(float f) {
    if (f <= 0.5f) {
        SetColor(FloatToInt(f * 100.0f), 0, 255);
        SetAlpha(f + 0.5f);
    } else {
        SetColor(50, FloatToInt((f - 0.5f) * 255.0f), 255);
    }
}

void HullBarColor(float f) {
    if (f <= 0.5f)
        SetColor(255, FloatToInt(f * 510.0f), 50);
    else
        SetColor(FloatToInt((1.0f - f) * 510.0f), 255, 50);
}

void EnergyBarColor(float f) {
    SetColor(255, FloatToInt(f * 255.0f), 50);
    if (f <= 0.5f) SetAlpha(f + 0.5f);
}

std::vector<THudLine> HudTextLines(const TPlayer& player, int index) {
    std::vector<THudLine> lines;
    const float numbersX = ScaleX * 900;
    const float top = 100.0f * static_cast<float>(index);
    lines.push_back(
        {"Rumpf: " + Number(player.hull) + " / " + IntToText(player.hullMax), numbersX, top + 20});
    lines.push_back(
        {"Energie: " + Number(player.energy) + " / " + IntToText(player.energyMax), numbersX, top + 30});
    if (player.shield && player.shield->Item)
        lines.push_back(
            {"Schild: " + Number(player.shield->Charge) + " / " + IntToText(player.shield->Item->Hitpoints),
             numbersX, top + 40});

    // The column is the same for every ship: with two pilots their columns overlap.
    const float columnX = ScaleX * 880;
    int row = 0;
    const auto add = [&](const std::string& text) {
        lines.push_back({text, columnX, 400.0f + 20.0f * static_cast<float>(row)});
        ++row;
    };
    for (const TWeaponPtr& slot : player.weapons)
        if (slot && slot->Type) add(slot->Type->Name + "  " + FloatToText(slot->Loaded));
    add("");
    add("");
    if (player.shots[0] > 0)
        add("Trefferquote: " + IntToText(int64_t(100) * player.hits[0] / player.shots[0]) + "%");
    add("Kills: " + IntToText(player.kills[0]));
    add("Credits: " + IntToText(player.credits[0]));
    add("XP: " + IntToText(player.xp[0]));
    add("Points: " + IntToText(player.Points()));
    for (const TTimerLabel& entry : TIMER_LABELS) {
        const int32_t ms = player.timers[entry.timer];
        if (ms != 0) add(entry.label + IntToText(ms / 1000));
    }
    return lines;
}

void DrawHudTexts(const TPlayer& player, int index) {
    // The particles leave their own colour and blending behind.
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetBlend(BLEND_ALPHA);
    SetScale(HUD_TEXT_SCALE_X, HUD_TEXT_SCALE_Y);
    for (const THudLine& line : HudTextLines(player, index))
        if (!line.text.empty()) DrawText(line.text, line.x, line.y);
    SetScale(1, 1);
}

TMessageBoxLayout MessageBoxLayout(const TLevel& level) {
    const int32_t centre = (ScreenWidth - HUD_PANEL_REAL_WIDTH) / 2;
    const int32_t third = ScreenHeight / 3;
    TMessageBoxLayout box;
    box.left = centre - level.messageWidth / 2 - 5;
    box.top = third - 5;
    box.width = level.messageWidth + 10;
    box.height = level.messageHeight + 20;
    // Empty lines draw nothing but still take their place.
    for (std::size_t j = 0; j < level.messages.size(); ++j) {
        const std::string& text = level.messages[j];
        if (text.empty()) continue;
        const int64_t y = third + 10 + int64_t(TextHeight(text)) * int64_t(j);
        box.lines.push_back({text, static_cast<float>(centre - TextWidth(text) / 2), static_cast<float>(y)});
    }
    return box;
}

void DrawMessageBox(const TLevel& level) {
    if (level.messages.empty()) return;
    const TMessageBoxLayout box = MessageBoxLayout(level);
    const float left = static_cast<float>(box.left);
    const float top = static_cast<float>(box.top);
    const float width = static_cast<float>(box.width);
    const float height = static_cast<float>(box.height);

    SetBlend(BLEND_ALPHA);
    SetColor(0, 0, 200);
    SetAlpha(0.5f);
    DrawRect(left, top, width, height);

    SetColor(0, 100, 255);
    SetAlpha(1);
    DrawRect(left, top, width, 1);
    DrawRect(left, top + height, width, 1);
    DrawRect(left, top, 1, height);
    DrawRect(left + width, top, 1, height);

    SetColor(255, 255, 255);
    for (const THudLine& line : box.lines) DrawText(line.text, line.x, line.y);
}
