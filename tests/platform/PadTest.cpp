// The game controller's table: in play it holds the keys the ship's controls are bound
// to, P and Escape; in the menus it moves the pointer and clicks. Driven here the way both
// backends drive it (platform/detail/Pad.h), and read back through the game's queries.
#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/detail/Pad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Bindings as a continued game may bring them from its savegame.
TPadKeys SavegameKeys() {
    TPadKeys keys;
    keys.left = KEY_A;
    keys.right = KEY_A + 3;  // D
    keys.up = KEY_A + 22;    // W
    keys.down = KEY_A + 18;  // S
    keys.fire1 = KEY_A + 9;  // J
    keys.fire2 = KEY_A + 10; // K
    keys.pause = KEY_P;
    return keys;
}

class PadTest : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        Clear();
        ShowPointer();
        SetPadSettings(PAD_DEFAULT_DEAD_ZONE, PAD_DEFAULT_POINTER_SPEED);
    }
    static void Clear() {
        Pad::Reset();
        FlushKeys();
        FlushMouse();
        GetCharsUntilEmpty();
    }
    static void GetCharsUntilEmpty() {
        while (GetChar() != 0) {
        }
    }
    // The codes held among every key the table can name.
    static std::vector<int> HeldKeys() {
        std::vector<int> held;
        for (int code = 0; code < KEY_CODE_COUNT; ++code)
            if (KeyDown(code)) held.push_back(code);
        return held;
    }
    static void PointerAt(int x, int y) { HeadlessMouseMove(x, y); }
};

// One pad input: a button, or an axis set to a value.
struct TInput {
    const char* name;
    int button; // -1: an axis
    TPadAxis axis;
    float value;
};
TInput Button(const char* name, TPadButton b) { return {name, static_cast<int>(b), TPadAxis::LX, 0}; }
TInput Axis(const char* name, TPadAxis a, float v) { return {name, -1, a, v}; }
void Apply(const TInput& input, bool on) {
    if (input.button >= 0)
        Pad::Button(static_cast<TPadButton>(input.button), on);
    else
        Pad::Axis(input.axis, on ? input.value : 0);
}

TEST_F(PadTest, InPlayThePadHoldsThePilotsKeys) {
    HidePointer();
    for (const TPadKeys& keys : {TPadKeys{}, SavegameKeys()}) {
        BindPadKeys(keys);
        struct TCase {
            TInput input;
            int key; // -1: no key at all
        };
        const TCase cases[] = {
            {Axis("stick left", TPadAxis::LX, -1), keys.left},
            {Axis("stick right", TPadAxis::LX, 0.6f), keys.right},
            {Axis("stick up", TPadAxis::LY, -0.8f), keys.up},
            {Axis("stick down", TPadAxis::LY, 1), keys.down},
            {Button("d-pad left", TPadButton::Left), keys.left},
            {Button("d-pad right", TPadButton::Right), keys.right},
            {Button("d-pad up", TPadButton::Up), keys.up},
            {Button("d-pad down", TPadButton::Down), keys.down},
            {Button("A", TPadButton::A), keys.fire1},
            {Axis("right trigger", TPadAxis::RT, 0.7f), keys.fire1},
            {Button("B", TPadButton::B), keys.fire2},
            {Axis("left trigger", TPadAxis::LT, 1), keys.fire2},
            {Button("Start", TPadButton::Start), keys.pause},
            {Button("Back", TPadButton::Back), KEY_ESCAPE},
            {Axis("stick a little left", TPadAxis::LX, -0.4f), -1},
            {Axis("trigger half way", TPadAxis::RT, 0.5f), -1},
            {Axis("right stick", TPadAxis::RX, 1), -1},
            {Axis("right stick down", TPadAxis::RY, 1), -1},
            {Button("X", TPadButton::X), -1},
            {Button("Y", TPadButton::Y), -1},
            {Button("LB", TPadButton::LB), -1},
            {Button("RB", TPadButton::RB), -1},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.input.name) + (keys.left == KEY_LEFT ? ", default keys" : ", savegame keys"));
            Apply(c.input, true);
            const std::vector<int> expected = c.key < 0 ? std::vector<int>{} : std::vector<int>{c.key};
            EXPECT_EQ(HeldKeys(), expected);
            if (c.key >= 0) {
                EXPECT_EQ(KeyHit(c.key), 1) << "going down is one press";
                Pad::Frame(1024, 768);
                EXPECT_EQ(KeyHit(c.key), 0) << "holding on is no further press";
            }
            Apply(c.input, false);
            EXPECT_EQ(HeldKeys(), std::vector<int>{});
        }
    }
}

TEST_F(PadTest, InPlayAClicksForALevelThatWaitsForAClick) {
    HidePointer();
    Pad::Button(TPadButton::A, true);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 1);
    EXPECT_TRUE(KeyDown(KEY_SPACE));
    Pad::Button(TPadButton::A, false);
    Pad::Button(TPadButton::B, true);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0) << "B fires the second weapon only";
    EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
}

TEST_F(PadTest, InTheMenusAClicksAndBAndBackAreEscape) {
    ShowPointer();
    struct TCase {
        TInput input;
        int escapes, clicks;
    };
    const TCase cases[] = {
        {Button("A", TPadButton::A), 0, 1},
        {Button("B", TPadButton::B), 1, 0},
        {Button("Back", TPadButton::Back), 1, 0},
        {Button("Start", TPadButton::Start), 0, 0},
        {Button("d-pad left", TPadButton::Left), 0, 0},
        {Axis("stick left", TPadAxis::LX, -1), 0, 0},
        {Axis("right trigger", TPadAxis::RT, 1), 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.input.name);
        Apply(c.input, true);
        EXPECT_EQ(MouseDown(MOUSE_LEFT), c.clicks > 0);
        EXPECT_EQ(HeldKeys(), c.escapes ? std::vector<int>{KEY_ESCAPE} : std::vector<int>{})
            << "in the menus the pad holds no steering or fire keys";
        Apply(c.input, false);
        EXPECT_EQ(MouseHit(MOUSE_LEFT), c.clicks);
        EXPECT_EQ(KeyHit(KEY_ESCAPE), c.escapes);
        // Escape reaches the text fields as a typed character, as from the keyboard.
        EXPECT_EQ(GetChar(), c.escapes ? KEY_ESCAPE : 0);
    }
}

// A button held while a level begins or ends changes its meaning with the screen, without
// a second press; flushing forgets the press but not what is still held.
TEST_F(PadTest, HeldButtonsFollowTheScreenAndSurviveFlushes) {
    ShowPointer();
    Pad::Button(TPadButton::A, true);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 1);
    HidePointer(); // the level begins
    Pad::Frame(1024, 768);
    EXPECT_TRUE(KeyDown(KEY_SPACE));
    EXPECT_EQ(KeyHit(KEY_SPACE), 1);
    FlushKeys();
    FlushMouse();
    Pad::Frame(1024, 768);
    EXPECT_TRUE(KeyDown(KEY_SPACE)) << "the pad still holds A";
    EXPECT_EQ(KeyHit(KEY_SPACE), 0);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
    ShowPointer(); // the level is over
    Pad::Frame(1024, 768);
    EXPECT_FALSE(KeyDown(KEY_SPACE));
}

// The pointer's steps, frame by frame, while the stick is held right.
std::vector<int> StepsRight(int frames, int width, int height) {
    std::vector<int> steps;
    int last = MouseX();
    for (int i = 0; i < frames; ++i) {
        Pad::Frame(width, height);
        steps.push_back(MouseX() - last);
        last = MouseX();
    }
    return steps;
}

TEST_F(PadTest, ThePointerAcceleratesWithTheFramesHeld) {
    ShowPointer();
    PointerAt(0, 100);
    Pad::Axis(TPadAxis::LX, 1);
    const std::vector<int> steps = StepsRight(40, 4096, 768);
    // Whole pixels: a step may come out a pixel shorter than the one before it.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i] + 1, steps[i - 1]) << "frame " << i;
    EXPECT_LE(steps.front() * 3, steps.back()) << "it starts slowly";
    EXPECT_EQ(steps.back(), static_cast<int>(PAD_DEFAULT_POINTER_SPEED)) << "and reaches its top speed";
    EXPECT_EQ(MouseY(), 100) << "the stick held straight moves straight";

    // Letting go starts the next push slowly again; a taller picture moves in proportion.
    Pad::Axis(TPadAxis::LX, 0);
    EXPECT_FALSE(Pad::Frame(4096, 768));
    PointerAt(0, 100);
    Pad::Axis(TPadAxis::LX, 1);
    const std::vector<int> again = StepsRight(40, 4096, 1536);
    EXPECT_NEAR(std::accumulate(again.begin(), again.end(), 0), 2 * std::accumulate(steps.begin(), steps.end(), 0), 1);
    EXPECT_EQ(again.back(), 2 * steps.back());
}

TEST_F(PadTest, ThePointerStaysInsideThePicture) {
    ShowPointer();
    struct TCase {
        float x, y;
        int wantX, wantY;
    };
    const TCase cases[] = {{-1, 0, 0, 300}, {1, 0, 799, 300}, {0, -1, 400, 0}, {0, 1, 400, 599}, {1, 1, 799, 599}};
    for (const TCase& c : cases) {
        PointerAt(400, 300);
        Pad::Axis(TPadAxis::LX, c.x);
        Pad::Axis(TPadAxis::LY, c.y);
        for (int i = 0; i < 200; ++i) Pad::Frame(800, 600);
        EXPECT_EQ(MouseX(), c.wantX) << c.x << " " << c.y;
        EXPECT_EQ(MouseY(), c.wantY) << c.x << " " << c.y;
    }
}

TEST_F(PadTest, TheDeadZoneAndTheDpadAndTheMouseMeetThePointer) {
    ShowPointer();
    PointerAt(300, 300);
    Pad::Axis(TPadAxis::LX, PAD_DEFAULT_DEAD_ZONE * 0.9f);
    Pad::Axis(TPadAxis::LY, -PAD_DEFAULT_DEAD_ZONE * 0.3f);
    EXPECT_FALSE(Pad::Frame(1024, 768)) << "a stick resting off centre moves nothing";
    SetPadSettings(0, PAD_DEFAULT_POINTER_SPEED);
    for (int i = 0; i < 60; ++i) Pad::Frame(1024, 768);
    EXPECT_GT(MouseX(), 300) << "without a dead zone it creeps";
    Pad::Axis(TPadAxis::LX, 0);
    Pad::Axis(TPadAxis::LY, 0);

    // The d-pad moves like the stick pushed all the way.
    PointerAt(300, 300);
    Pad::Button(TPadButton::Up, true);
    for (int i = 0; i < 5; ++i) Pad::Frame(1024, 768);
    const int dpadY = MouseY();
    EXPECT_LT(dpadY, 300);
    EXPECT_EQ(MouseX(), 300);
    // The real mouse moves the pointer elsewhere: the pad goes on from there.
    PointerAt(700, 500);
    Pad::Frame(1024, 768);
    EXPECT_EQ(MouseX(), 700);
    EXPECT_LT(MouseY(), 500);
    EXPECT_GT(MouseY(), 500 - static_cast<int>(PAD_DEFAULT_POINTER_SPEED) - 1);
}

TEST_F(PadTest, OutOfRangeValuesAreHeldAtTheAxisEnds) {
    HidePointer();
    struct TCase {
        TPadAxis axis;
        float value;
        int key;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const TCase cases[] = {
        {TPadAxis::LX, 7, KEY_RIGHT},          {TPadAxis::LX, -infinity, KEY_LEFT},
        {TPadAxis::LX, nan, -1},               {TPadAxis::RT, -1, -1},
        {TPadAxis::LT, infinity, KEY_LCONTROL}, {TPadAxis::LY, 1e30f, KEY_DOWN},
    };
    for (const TCase& c : cases) {
        Pad::Axis(c.axis, c.value);
        EXPECT_EQ(HeldKeys(), c.key < 0 ? std::vector<int>{} : std::vector<int>{c.key}) << c.value;
        Pad::Axis(c.axis, 0);
    }
    // Unknown buttons and axes from a driver are ignored.
    Pad::Button(static_cast<TPadButton>(PAD_BUTTON_COUNT), true);
    Pad::Axis(static_cast<TPadAxis>(-1), 1);
    EXPECT_EQ(HeldKeys(), std::vector<int>{});
    // Unplugging lets go of everything.
    Pad::Button(TPadButton::A, true);
    Pad::Axis(TPadAxis::LX, -1);
    Pad::Release();
    EXPECT_EQ(HeldKeys(), std::vector<int>{});
}

TEST_F(PadTest, NamesOfTheScript) {
    const std::pair<const char*, int> buttons[] = {
        {"A", 0}, {"b", 1}, {"X", 2}, {"Y", 3}, {"START", 4}, {"back", 5}, {"LB", 6}, {"RB", 7},
        {"UP", 8}, {"DOWN", 9}, {"LEFT", 10}, {"Right", 11}, {"", -1}, {"C", -1}, {"LT", -1}, {"A ", -1},
    };
    for (const auto& [name, index] : buttons) EXPECT_EQ(Pad::ButtonByName(name), index) << name;
    const std::pair<const char*, int> axes[] = {
        {"LX", 0}, {"ly", 1}, {"RX", 2}, {"RY", 3}, {"LT", 4}, {"rt", 5}, {"A", -1}, {"", -1}, {"LZ", -1},
    };
    for (const auto& [name, index] : axes) EXPECT_EQ(Pad::AxisByName(name), index) << name;
}

} // namespace
