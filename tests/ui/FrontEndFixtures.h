// The front-end screens on the headless backend, driven the way a player drives them: the
// mouse moves onto a button of the bottom bar and clicks, keys are pressed, and the
// current state runs one frame. The pictures are one-colour stand-ins written by the test,
// so that pixels tell what was drawn where.
#pragma once

#include "app/Fingerprint.h"
#include "app/GameManager.h"
#include "app/Options.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "particles/ParticleEngine.h"
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"
#include "play/Highscores.h"
#include "play/InGameState.h"
#include "play/Player.h"
#include "ui/ContinueState.h"
#include "ui/CreditsState.h"
#include "ui/InputField.h"
#include "ui/MainMenuState.h"
#include "ui/NewGameState.h"

#include "TestSupport.h"
#include "combat/EquipmentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TColour {
    int r, g, b;
};

// The stand-in pictures' colours.
constexpr TColour LOGO_COLOUR{20, 30, 60};
constexpr TColour STARS_COLOUR{10, 10, 10};

class FrontEndDriver : public testing::Test {
protected:
    void SetUp() override {
        WritePicture(folder, "Gfx\\Intro\\Logo.jpg", 64, 48, LOGO_COLOUR.r, LOGO_COLOUR.g, LOGO_COLOUR.b);
        WritePicture(folder, "Gfx\\GUI\\ButtonAd.png", 200, 50, 150, 150, 150);
        WritePicture(folder, "Gfx\\GUI\\ButtonAa.png", 200, 50, 180, 220, 255);
        WritePicture(folder, "Gfx\\BGS\\Stars.jpg", 32, 32, STARS_COLOUR.r, STARS_COLOUR.g, STARS_COLOUR.b);
        folder.Write("Sfx\\computerbeep4.wav", SilentWav());
        saved = {ScreenWidth, ScreenHeight, ScreenDepth,      ScreenHz,    SfxVolume,
                 MusicVolume, Difficulty,   DefaultPilotName, GameModified};
        SfxVolume = 0.2f;
        MusicVolume = 0.2f;
        Difficulty = 1.0f;
        DefaultPilotName = "Pilot";
        GameModified = false;
        OpenScreen(1024, 768);
        FlushKeys();
        FlushMouse();
    }
    void TearDown() override {
        GameManager.SetGameState(nullptr);
        if (InputFieldList) InputFieldList->Clear();
        PlayerList.Clear();
        CurrentGame = nullptr;
        EmitterList.Clear();
        ParticleList.Clear();
        THighscoreList::Clear();
        ScreenWidth = saved.width;
        ScreenHeight = saved.height;
        ScreenDepth = saved.depth;
        ScreenHz = saved.hz;
        SfxVolume = saved.sfx;
        MusicVolume = saved.music;
        Difficulty = saved.difficulty;
        DefaultPilotName = saved.pilot;
        GameModified = saved.modified;
        FlushKeys();
        FlushMouse();
        CloseGraphics();
    }

    static void OpenScreen(int width, int height) {
        ScreenWidth = width;
        ScreenHeight = height;
        ScreenDepth = 0;
        ScreenHz = 0;
        ASSERT_TRUE(SetGraphicsMode());
    }

    // Makes the state current (its Enter runs) and runs its first frame.
    void Start(const TGameStatePtr& state) {
        GameManager.SetGameState(state);
        Frame();
    }
    // One frame of the current state, as the manager runs it (without presenting).
    static void Frame() {
        ClearScreen();
        if (const TGameStatePtr state = GameManager.current) state->Process();
    }
    template <class T> static std::shared_ptr<T> Current() {
        return std::dynamic_pointer_cast<T>(GameManager.current);
    }
    static TGUIPtr Gui() {
        if (const auto menu = Current<TMainMenuState>()) return menu->gui;
        if (const auto newGame = Current<TNewGameState>()) return newGame->gui;
        if (const auto cont = Current<TContinueState>()) return cont->gui;
        return nullptr;
    }
    // The visible button raising this event, or null.
    static TButtonPtr Button(const std::string& event) {
        const TGUIPtr gui = Gui();
        if (!gui) return nullptr;
        for (const TGadgetPtr& gadget : gui->gadgets) {
            const auto button = std::dynamic_pointer_cast<TButton>(gadget);
            if (button && !button->hidden && button->eventName == event) return button;
        }
        return nullptr;
    }
    // The visible buttons as "caption@x" (real pixels), left to right.
    static std::vector<std::string> VisibleButtons() {
        std::vector<std::pair<float, std::string>> found;
        if (const TGUIPtr gui = Gui())
            for (const TGadgetPtr& gadget : gui->gadgets) {
                const auto button = std::dynamic_pointer_cast<TButton>(gadget);
                if (button && !button->hidden)
                    found.emplace_back(button->x,
                                       button->text + "@" + std::to_string(static_cast<int>(button->x)));
            }
        std::sort(found.begin(), found.end());
        std::vector<std::string> shown;
        for (const auto& entry : found) shown.push_back(entry.second);
        return shown;
    }
    static void ClickAt(int x, int y) {
        HeadlessMouseMove(x, y);
        HeadlessMouseButton(MOUSE_LEFT, true);
        HeadlessMouseButton(MOUSE_LEFT, false);
        Frame();
    }
    // Moves the mouse onto the middle of the button, clicks and runs a frame.
    static void Click(const std::string& event) {
        const TButtonPtr button = Button(event);
        ASSERT_NE(button, nullptr) << "no visible button " << event;
        ClickAt(static_cast<int>(button->x) + button->width / 2,
                static_cast<int>(button->y) + button->height / 2);
    }
    static void Clicks(std::initializer_list<std::string> events) {
        for (const std::string& event : events) Click(event);
    }
    static void Clicks(const std::vector<std::string>& events) {
        for (const std::string& event : events) Click(event);
    }
    static void Press(int key) {
        HeadlessKeyEvent(key, true);
        HeadlessKeyEvent(key, false);
        Frame();
    }
    // Types into the focused field, which takes one character a frame; "\b" is Backspace.
    static void Type(const std::string& text) {
        HeadlessTypeText(text);
        for (size_t i = 0; i < text.size(); ++i) Frame();
    }
    static std::vector<TInputFieldPtr> Fields() {
        std::vector<TInputFieldPtr> fields;
        if (InputFieldList)
            for (const TInputFieldPtr& field : *InputFieldList) fields.push_back(field);
        return fields;
    }

    // Pixels of the frame drawn so far.
    static TPixels Screen() {
        TPixels pixels;
        EXPECT_TRUE(ReadBackBuffer(pixels));
        return pixels;
    }
    static TColour Pixel(const TPixels& pixels, int x, int y) {
        const uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(TColour a, TColour b) {
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    }
    // Pixels in the box whose colour is near the given one.
    static int CountNear(const TPixels& pixels, int x, int y, int w, int h, TColour colour) {
        int n = 0;
        for (int py = std::max(y, 0); py < std::min(y + h, pixels.height); ++py)
            for (int px = std::max(x, 0); px < std::min(x + w, pixels.width); ++px)
                if (Near(Pixel(pixels, px, py), colour)) ++n;
        return n;
    }

    TTempFolder folder;

private:
    struct {
        int32_t width, height, depth, hz;
        float sfx, music, difficulty;
        std::string pilot;
        bool modified;
    } saved{};
};
