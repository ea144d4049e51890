// A game controller in the real window: SDL's virtual joystick, plugged in while the
// window runs (under SDL's dummy video driver), goes through SDL's game-controller layer
// (which maps it as a standard pad) and the window's events to the game's queries, and
// lets go when it is unplugged.
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

// A pad with every button and axis of SDL's standard layout, in SDL's order, so that SDL
// maps it as a game controller by itself.
class TVirtualPad {
public:
    TVirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Orvanta test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~TVirtualPad() { Unplug(); }
    bool Plugged() const { return joystick != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
    void Unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        joystick = nullptr;
    }

private:
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

void Frame() {
    ClearScreen();
    PresentFrame(0);
}

std::vector<int> HeldKeys() {
    std::vector<int> held;
    for (int code = 0; code < KEY_CODE_COUNT; ++code)
        if (KeyDown(code)) held.push_back(code);
    return held;
}

class PadWindowTest : public testing::Test {
protected:
    void SetUp() override {
        StopBackend();
        // SDL hands a window its pads' events only while it has the input focus, and a
        // window of the dummy driver never gets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        TWindowOptions options;
        options.videoDriver = "dummy";
        options.renderer = TRendererChoice::Memory;
        ASSERT_TRUE(StartSdlBackend(options));
        ASSERT_TRUE(OpenGraphics(WIDTH, HEIGHT, 0, 0));
        Frame();
    }
    void TearDown() override {
        ShowPointer();
        StopBackend();
        StartHeadlessForTests(16);
    }
};

TEST_F(PadWindowTest, AControllerPluggedInSteersAndFires) {
    TVirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    Frame(); // the window sees the pad arrive
    HidePointer();
    FlushKeys();
    struct TCase {
        const char* name;
        SDL_GameControllerButton button; // SDL_CONTROLLER_BUTTON_INVALID: the axis
        SDL_GameControllerAxis axis;
        Sint16 value;
        int key;
    };
    const TCase cases[] = {
        {"stick left", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, -32768, KEY_LEFT},
        {"stick right", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, 32767, KEY_RIGHT},
        {"stick up", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTY, -30000, KEY_UP},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_INVALID, 0, KEY_DOWN},
        {"A", SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID, 0, KEY_SPACE},
        {"right trigger", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, KEY_SPACE},
        {"B", SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID, 0, KEY_LCONTROL},
        {"left trigger", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, KEY_LCONTROL},
        {"Start", SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_AXIS_INVALID, 0, KEY_P},
        {"Back", SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_AXIS_INVALID, 0, KEY_ESCAPE},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool isButton = c.button != SDL_CONTROLLER_BUTTON_INVALID;
        if (isButton)
            pad.Button(c.button, true);
        else
            pad.Axis(c.axis, c.value);
        Frame();
        EXPECT_EQ(HeldKeys(), std::vector<int>{c.key});
        EXPECT_EQ(KeyHit(c.key), 1);
        if (isButton)
            pad.Button(c.button, false);
        else
            pad.Axis(c.axis, 0);
        Frame();
        EXPECT_EQ(HeldKeys(), std::vector<int>{});
    }

    // Unplugged while held: the ship stops.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(HeldKeys(), (std::vector<int>{KEY_SPACE, KEY_LEFT}));
    pad.Unplug();
    Frame();
    EXPECT_EQ(HeldKeys(), std::vector<int>{});
}

TEST_F(PadWindowTest, AControllerWalksTheMenus) {
    TVirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    Frame();
    ShowPointer();
    FlushKeys();
    FlushMouse();
    const int startX = MouseX(), startY = MouseY();
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(MouseX(), startX);
    EXPECT_GT(MouseY(), startY);
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(MouseX(), WIDTH - 1) << "held inside the window";
    EXPECT_EQ(MouseY(), HEIGHT - 1);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Frame();
    EXPECT_EQ(HeldKeys(), std::vector<int>{}) << "the stick steers nothing in the menus";

    struct TCase {
        SDL_GameControllerButton button;
        int clicks, escapes;
    };
    for (const TCase& c : {TCase{SDL_CONTROLLER_BUTTON_A, 1, 0}, TCase{SDL_CONTROLLER_BUTTON_B, 0, 1}}) {
        pad.Button(c.button, true);
        Frame();
        pad.Button(c.button, false);
        Frame();
        EXPECT_EQ(MouseHit(MOUSE_LEFT), c.clicks) << c.button;
        EXPECT_EQ(KeyHit(KEY_ESCAPE), c.escapes) << c.button;
    }
}

} // namespace
