/*
 * Shows a fixed help text when the manager has no state to run. Enter copies the lines into a heap
 * vector, Process ends the chain on Escape or else draws them, and Leave frees the vector again,
 * so the lines exist only between Enter and Leave.
 */
#include "app/DefaultState.h"

#include "app/GameManager.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

namespace {
const char* const HELP_LINES[] = {
    "Noch keine States erstellt / No states created",
    "Druecke ESC zum Beenden / Press ESC Key to quit",
    "",
    "Beispiel eines Gamestates / Example of a gamestate",
    "",
    "",
    "Type TMyGameState extends TGameState",
    "  Method Enter()",
    "    'Entering Gamestate",
    "  End Method",
    "",
    "  Method Process()",
    "    'Mainloop of this Gamestate",
    "    If KeyHit(KEY_ESCAPE) then GameManager.SetGameState(Null)",
    "    Draw()",
    "  End Method",
    "",
    "  Method Leave()",
    "    'End of Gamestate",
    "  End Method",
    "",
    "  Method Draw()",
    "    'Draw",
    "  End Method",
    "End Type",
    "",
    "",
    "Local MyState:TMyGameState = new TMyGameState",
    "",
    "GameManager.Run(MyState)",
};
} // namespace

void TDefaultState::Enter() {
    lines = std::make_unique<std::vector<std::string>>(std::begin(HELP_LINES), std::end(HELP_LINES));
}

void TDefaultState::Process() {
    if (KeyHit(KEY_ESCAPE)) {
        // This ends the state chain, and this state's Leave runs inside the call and frees the
        // lines, so the return leaves this frame empty.
        GameManager.SetGameState(nullptr);
        return;
    }
    Draw();
}

void TDefaultState::Leave() { lines.reset(); }

// Real screen pixels: the help screen does not go through the virtual screen.
void TDefaultState::Draw() {
    // The vector is null before Enter and after Leave.
    if (!lines) return;
    // Lines are 20 pixels apart from (10, 10), so the fourth line sits at y 70.
    for (size_t i = 0; i < lines->size(); ++i)
        DrawText((*lines)[i], 10.0f, 10.0f + 20.0f * static_cast<float>(i));
}
