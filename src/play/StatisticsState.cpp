#include "play/StatisticsState.h"

#include "app/Counters.h"
#include "app/GameManager.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shop.h"
#include "particles/ParticleEngine.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "play/Highscores.h"
#include "play/InGameState.h"
#include "play/Player.h"
#include "ui/MainMenuState.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int32_t TITLE_Y = 10;
constexpr int32_t SUBTITLE_Y = 30;
constexpr int32_t FIRST_ROW = 9;
constexpr int32_t ROW_HEIGHT = 20;
constexpr int32_t HINT_OFFSET = 20; // above the bottom edge
constexpr const char* HINT = "Press ESC or ENTER to continue";

// Moves a level half into the banked half (held within the int32 range, see Counters.h).
void Bank(int32_t (&pair)[2]) {
    AddToCounter(pair[1], pair[0]);
    pair[0] = 0;
}

// A black shadow one pixel down and right keeps the lines readable while the pulse takes
// the text to dark blue over the bright nebula of the backdrop.
void DrawLine(const TStatisticsLine& line) {
    int r = 0, g = 0, b = 0;
    GetColor(r, g, b);
    SetColor(0, 0, 0);
    DrawText(line.text, float(line.x + 1), float(line.y + 1));
    SetColor(r, g, b);
    DrawText(line.text, float(line.x), float(line.y));
}

TStatisticsLine Centred(const std::string& text, int32_t y) {
    return {text, ScreenWidth / 2 - TextWidth(text) / 2, y};
}

} // namespace

void TStatisticsState::Enter() {
    background = LoadImage(STATISTICS_BACKGROUND);
    pulseStep = 255;
    backLevel = 255;
    if (final) {
        MergeLevelStats();
        THighscoreList::Clear();
        THighscoreList::Load();
        for (const TPlayerPtr& player : PlayerList)
            THighscoreList::AddGameScore(player->pilotName, player->Points());
        THighscoreList::Sort();
        THighscoreList::Save();
    }
    // The clock wraps; the lock is measured as a difference in Process.
    inputTime = int32_t(uint32_t(Millisecs()) + uint32_t(STATISTICS_INPUT_DELAY_MS));
}

// The colour of the texts is taken before the pulse moves on, the hint line's after it.
void TStatisticsState::Process() {
    ClearScreen();
    SetColor(backLevel, backLevel, 255);
    TileImage(background, 0, 0);
    SetColor(textLevel, textLevel, 255);
    Pulse();
    SetAlpha(1);
    SetRotation(0);
    SetScale(1, 1);

    DrawLine(Centred(final ? ">>Game Over<<" : ">>Level<<", TITLE_Y));
    DrawLine(Centred("Statistics", SUBTITLE_Y));
    int32_t row = 0;
    for (const TStatisticsLine& line : PilotLines(&row)) DrawLine(line);
    if (final) THighscoreList::Draw(ScreenWidth / 2, ROW_HEIGHT * (row + 1));

    SetColor(textLevel, textLevel, 255);
    if (!ContinueAsked()) return;
    if (final) {
        if (const TInGameStatePtr game = CurrentGame) {
            game->EndGame();
        } else {
            PlayerList.Clear(); // no pilot of this game may sit in the next one
        }
        GameManager.SetGameState(std::make_shared<TMainMenuState>());
    } else {
        MergeLevelStats();
        GameManager.SetGameState(std::make_shared<TShopState>());
    }
}

// The text brightness climbs from 0 to 255 and back, one step a frame, while the
// background's falls and rises; both wrap in 8 bits, so the step turns at either end.
void TStatisticsState::Pulse() {
    if (textLevel == 0 || textLevel == 255) pulseStep = uint8_t(256 - pulseStep);
    textLevel = uint8_t(textLevel + pulseStep);
    backLevel = uint8_t(backLevel - pulseStep);
}

// A hit during the lock is read and thrown away; left pending, it would continue the
// moment the lock ends. Escape, Enter, Space and the left button are asked in this order
// and the first hit ends the asking.
bool TStatisticsState::ContinueAsked() {
    const bool open = int32_t(uint32_t(Millisecs()) - uint32_t(inputTime)) >= 0;
    if (!open) {
        KeyHit(KEY_ESCAPE);
        KeyHit(KEY_ENTER);
        KeyHit(KEY_SPACE);
        MouseHit(MOUSE_LEFT);
        return false;
    }
    DrawLine(Centred(HINT, ScreenHeight - HINT_OFFSET));
    return KeyHit(KEY_ESCAPE) > 0 || KeyHit(KEY_ENTER) > 0 || KeyHit(KEY_SPACE) > 0 ||
           MouseHit(MOUSE_LEFT) > 0;
}

void TStatisticsState::Leave() {
    EmitterList.Clear();
    ParticleList.Clear();
    for (const TPlayerPtr& player : PlayerList) player->report.clear();
}

void TStatisticsState::MergeLevelStats() {
    for (const TPlayerPtr& player : PlayerList) {
        Bank(player->shots);
        Bank(player->hits);
        Bank(player->kills);
        Bank(player->credits);
        Bank(player->xp);
    }
}

// After a level the level halves are shown, on the final screen the banked ones (the
// level's are banked by then). A labelled line puts the end of its label on the middle
// of the screen, so the values of all pilots start in one column.
std::vector<TStatisticsLine> TStatisticsState::PilotLines(int32_t* rowAfter) const {
    const int f = final ? 1 : 0;
    std::vector<TStatisticsLine> lines;
    int32_t row = FIRST_ROW;
    const auto centred = [&](const std::string& text) { lines.push_back(Centred(text, ROW_HEIGHT * row++)); };
    const auto labelled = [&](const std::string& label, const std::string& value) {
        lines.push_back({label + value, ScreenWidth / 2 - TextWidth(label), ROW_HEIGHT * row++});
    };
    for (const TPlayerPtr& player : PlayerList) {
        const TPlayer& p = *player;
        labelled("Player: ", p.pilotName);
        labelled("Schuesse: ", IntToText(p.shots[f]));
        labelled("Davon Treffer: ", IntToText(p.hits[f]));
        if (p.shots[f] > 0)
            labelled("Trefferquote: ", IntToText(FloatToInt(100.0 * p.hits[f] / p.shots[f])) + "%");
        labelled("Vernichtete Feinde: ", IntToText(p.kills[f]));
        if (p.kills[f] > 0)
            labelled("Treffer/Feind: ", IntToText(FloatToInt(double(p.hits[f]) / p.kills[f])));
        for (const std::string& line : p.report) centred(line);
        ++row;
        centred("--- KONTOAUSZUG ---");
        labelled("Geld vorher: ", IntToText(p.credits[1]));
        if (!final) labelled("Verdientes Geld: ", IntToText(p.credits[0]));
        labelled("Kontostand: ", IntToText(int64_t(p.credits[0]) + p.credits[1]));
    }
    if (rowAfter) *rowAfter = row;
    return lines;
}
