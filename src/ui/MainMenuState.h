// The main menu: the first state of the game and the hub the other front-end screens
// return to. The title picture, a bar of buttons along the bottom edge and the star dust.
//
// The buttons form a tree of groups inside one TGUI. Choosing an entry hides its group and
// adds the buttons of the sub-group; "Back" removes them and shows the group it hid. Event
// names say where a button sits ("_Options._GFX.1280"): the root group is hidden and shown
// with the empty pattern, an option sub-group with "_Options", which hides the option group
// together with its sub-groups.
//
// Escape quits from any level of the tree. Leaving the state discards the whole tree: the
// next main menu starts again at the root.
#pragma once

#include "app/GameState.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "ui/GUI.h"
#include "ui/InputField.h"
#include "ui/MenuLook.h"

#include <cstdint>
#include <span>
#include <string>

// Shown every frame while the installation or the game is marked as modified.
constexpr const char* MODIFIED_WARNING = "Game Modified or cheated, No Highscoreentries";

class TMainMenuState : public TGameState {
public:
    TImagePtr logo;
    TImagePtr barImage;
    TGUIPtr gui;
    TSoundPtr beep; // played at the new volume when settings are saved
    // The input fields of the volume and difficulty sub-menus; null while closed. The
    // volumes use entries 0 (effects) and 1 (music), the difficulty entry 0.
    TInputFieldPtr fields[3];

    TMainMenuState();

    // The pictures, the root group and the star dust.
    void Enter() override;
    // One frame: the picture, the warning, the bar, the widgets, the particles, the fields,
    // then this frame's events and Escape.
    void Process() override;
    // Drops the widgets, the fields and the particles.
    void Leave() override;

private:
    // False when the event left the menu; the frame's later events are then dropped.
    bool HandleEvent(const std::string& event);
    // Hides the buttons matching the pattern and adds the group's buttons.
    void OpenGroup(const std::string& hidePattern, std::span<const TMenuEntry> group);
    // Removes the buttons of a group and shows the ones its opening hid.
    void CloseGroup(const std::string& group, const std::string& showPattern);
    void OpenVolumes();
    void OpenDifficulty();
    void SaveVolumes();
    void SaveDifficulty();
    void ChangeResolution(int32_t width, int32_t height);
    void RemoveFields();
};
