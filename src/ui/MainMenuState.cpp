#include "ui/MainMenuState.h"

#include "app/Fingerprint.h"
#include "app/GameClock.h"
#include "app/GameManager.h"
#include "app/Options.h"
#include "app/SoundManager.h"
#include "app/VirtualScreen.h"
#include "particles/ParticleEngine.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "ui/ContinueState.h"
#include "ui/CreditsState.h"
#include "ui/NewGameState.h"

#include <memory>
#include <vector>

namespace {

constexpr TMenuEntry ROOT_GROUP[] = {
    {"Singleplayer", "Singleplayer", 0},
    {"Credits", "Credits", 412},
    {"Options", "Options", 624},
    {"Quit", "Quit", 824},
};
constexpr TMenuEntry SINGLEPLAYER_GROUP[] = {
    {"New", "_Singleplayer.New", 0},
    {"Load", "_Singleplayer.Load", 200},
    {"Back", "_Singleplayer.Back", 824},
};
constexpr TMenuEntry OPTIONS_GROUP[] = {
    {"GFX", "_Options.GFX", 0},
    {"SFX", "_Options.SFX", 200},
    {"Difficult", "_Options.Difficult", 400},
    {"Back", "_Options.Back", 824},
};
constexpr TMenuEntry RESOLUTION_GROUP[] = {
    {"1280x1024", "_Options._GFX.1280", 0},
    {"1024x768", "_Options._GFX.1024", 200},
    {"800x600", "_Options._GFX.800", 400},
    {"Back", "_Options._GFX.Back", 824},
};
constexpr TMenuEntry VOLUME_GROUP[] = {
    {"Back", "_Options._SFX.Back", 824},
    {"Save", "_Options._SFX.Save", 624},
};
constexpr TMenuEntry DIFFICULTY_GROUP[] = {
    {"Back", "_Options._Difficult.Back", 824},
    {"Save", "_Options._Difficult.Save", 624},
};

// The option sub-groups are hidden and shown with this pattern, which also matches the
// option group itself; the root group uses the empty pattern, which matches every button.
constexpr const char* OPTIONS_PATTERN = "_Options";
constexpr const char* ALL_BUTTONS = "";

// The settings fields: 300 x 50 real pixels, centred across the screen, the first with
// its top 75 pixels above the centre line, the second 75 below; letters refused, the text
// centred under the caption.
constexpr int32_t FIELD_WIDTH = 300;
constexpr int32_t FIELD_HEIGHT = 50;
constexpr int32_t FIELD_OFFSET = 75;
constexpr uint8_t FIELD_LOOK = FIELD_CENTRED | FIELD_CAPTION;

constexpr float WARNING_X = 10;
constexpr float WARNING_Y = 50;

TInputFieldPtr SettingField(int32_t offset, const std::string& caption, float value) {
    TInputFieldPtr field = TINPT_FIELD::Create(CentredFieldX(FIELD_WIDTH), CentreLineY(offset), FIELD_WIDTH,
                                               FIELD_HEIGHT, caption, FIELD_NO_LETTERS);
    field->SetText(SettingText(value), false, FIELD_LOOK);
    return field;
}

template <class TState> void SwitchTo() {
    GameManager.SetGameState(std::make_shared<TState>());
}

} // namespace

TMainMenuState::TMainMenuState() {
    beep = LoadSound("Sfx\\computerbeep4.wav", 0);
}

void TMainMenuState::Enter() {
    PlayMusicTrack(MUSIC_MENU);
    logo = LoadImage(MENU_LOGO_IMAGE);
    barImage = LoadImage(MENU_BAR_IMAGE);
    gui = std::make_shared<TGUI>();
    AddMenuButtons(*gui, ROOT_GROUP);
    StartStarDust();
}

void TMainMenuState::Process() {
    UpdateGameClock();
    ClearScreen();
    DrawMenuBackdrop(logo, barImage);
    if (GameModified) {
        // A dark shadow keeps the line readable over the bright parts of the title.
        SetColor(0, 0, 0);
        DrawText(MODIFIED_WARNING, WARNING_X + 1, WARNING_Y + 1);
        SetColor(255, 96, 96);
        DrawText(MODIFIED_WARNING, WARNING_X, WARNING_Y);
        SetColor(255, 255, 255);
    }
    gui->Update();
    UpdateParticles();
    TINPT_FIELD::UpdateAll(gui->mouseX, gui->mouseY, gui->mouseHit);

    // Leaving the menu clears the widgets and with them the event list, so walk a copy.
    const std::vector<std::string> events = gui->events;
    for (const std::string& event : events)
        if (!HandleEvent(event)) break;

    if (KeyHit(KEY_ESCAPE) > 0) GameManager.SetGameState(nullptr);
}

void TMainMenuState::Leave() {
    if (gui) gui->Clear();
    // Back and Escape are the ways out of a sub-menu with fields, but a field left in the
    // global list would be drawn by every later screen.
    RemoveFields();
    EmitterList.Clear();
    ParticleList.Clear();
}

bool TMainMenuState::HandleEvent(const std::string& event) {
    using TAction = void (*)(TMainMenuState&);
    static const struct {
        const char* event;
        TAction action;
    } ACTIONS[] = {
        {"Singleplayer", [](TMainMenuState& m) { m.OpenGroup(ALL_BUTTONS, SINGLEPLAYER_GROUP); }},
        {"_Singleplayer.New", [](TMainMenuState&) { SwitchTo<TNewGameState>(); }},
        {"_Singleplayer.Load", [](TMainMenuState&) { SwitchTo<TContinueState>(); }},
        {"_Singleplayer.Back", [](TMainMenuState& m) { m.CloseGroup("_Singleplayer", ALL_BUTTONS); }},
        {"Options", [](TMainMenuState& m) { m.OpenGroup(ALL_BUTTONS, OPTIONS_GROUP); }},
        {"_Options.GFX", [](TMainMenuState& m) { m.OpenGroup(OPTIONS_PATTERN, RESOLUTION_GROUP); }},
        {"_Options._GFX.1280", [](TMainMenuState& m) { m.ChangeResolution(1280, 1024); }},
        {"_Options._GFX.1024", [](TMainMenuState& m) { m.ChangeResolution(1024, 768); }},
        {"_Options._GFX.800", [](TMainMenuState& m) { m.ChangeResolution(800, 600); }},
        {"_Options._GFX.Back", [](TMainMenuState& m) { m.CloseGroup("_Options._GFX", OPTIONS_PATTERN); }},
        {"_Options.SFX", [](TMainMenuState& m) { m.OpenVolumes(); }},
        {"_Options._SFX.Save", [](TMainMenuState& m) { m.SaveVolumes(); }},
        {"_Options._SFX.Back",
         [](TMainMenuState& m) {
             m.CloseGroup("_Options._SFX", OPTIONS_PATTERN);
             m.RemoveFields();
         }},
        {"_Options.Difficult", [](TMainMenuState& m) { m.OpenDifficulty(); }},
        {"_Options._Difficult.Save", [](TMainMenuState& m) { m.SaveDifficulty(); }},
        {"_Options._Difficult.Back",
         [](TMainMenuState& m) {
             m.CloseGroup("_Options._Difficult", OPTIONS_PATTERN);
             m.RemoveFields();
         }},
        {"_Options.Back", [](TMainMenuState& m) { m.CloseGroup(OPTIONS_PATTERN, ALL_BUTTONS); }},
        {"Credits", [](TMainMenuState&) { SwitchTo<TCreditsState>(); }},
        {"Quit", [](TMainMenuState&) { GameManager.SetGameState(nullptr); }},
    };
    for (const auto& entry : ACTIONS)
        if (event == entry.event) entry.action(*this);
    return GameManager.current.get() == this;
}

void TMainMenuState::OpenGroup(const std::string& hidePattern, std::span<const TMenuEntry> group) {
    gui->HideButtons(hidePattern, 1);
    AddMenuButtons(*gui, group);
}

void TMainMenuState::CloseGroup(const std::string& group, const std::string& showPattern) {
    gui->RemoveButtons(group);
    gui->HideButtons(showPattern, 0);
}

void TMainMenuState::OpenVolumes() {
    OpenGroup(OPTIONS_PATTERN, VOLUME_GROUP);
    RemoveFields();
    fields[0] = SettingField(-FIELD_OFFSET, "Effects Level", SfxVolume);
    fields[1] = SettingField(FIELD_OFFSET, "Music Level", MusicVolume);
}

void TMainMenuState::OpenDifficulty() {
    OpenGroup(OPTIONS_PATTERN, DIFFICULTY_GROUP);
    RemoveFields();
    fields[0] = SettingField(-FIELD_OFFSET, "Difficult", Difficulty);
}

// Nothing is applied before "Save", and nothing is checked: a text without a number gives
// 0. The beep plays at the volume just set, so the player hears the new level.
void TMainMenuState::SaveVolumes() {
    if (!fields[0] || !fields[1]) return;
    SfxVolume = TextToFloat(Left(fields[0]->GetText(), SETTING_CHARS));
    MusicVolume = TextToFloat(Left(fields[1]->GetText(), SETTING_CHARS));
    SaveOptions();
    ApplyMusicVolume();
    PlaySfx(beep);
}

void TMainMenuState::SaveDifficulty() {
    if (!fields[0]) return;
    Difficulty = TextToFloat(fields[0]->GetText());
    SaveOptions();
    PlaySfx(beep);
}

// Every button is rebuilt by a fresh menu, so that it takes the new scale factors. A mode
// the machine refuses (after its notice) gives way to the mode that was open before, and
// the options file keeps that one, so that the next start does not fail the same way.
void TMainMenuState::ChangeResolution(int32_t width, int32_t height) {
    int32_t oldWidth = 0, oldHeight = 0;
    StoredScreenSize(oldWidth, oldHeight);
    SetScreenSize(width, height);
    SaveOptions();
    if (!SetGraphicsMode()) {
        SetScreenSize(oldWidth, oldHeight);
        SaveOptions();
        SetGraphicsMode();
    }
    SwitchTo<TMainMenuState>();
}

void TMainMenuState::RemoveFields() {
    for (TInputFieldPtr& field : fields)
        if (field) field = field->Remove();
}
