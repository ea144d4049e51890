/*
 * Checks the input state that the headless backend feeds. HeadlessKeyEvent, HeadlessMouseButton,
 * HeadlessMouseMove and HeadlessTypeText set held state, hit counts, the position and a character
 * queue. KeyHit, MouseHit and GetChar read these back, and SetUp flushes keys and mouse so each
 * test starts empty.
 */
#include "platform/Backend.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlushKeys();
        FlushMouse();
    }
    void Press(int code) {
        HeadlessKeyEvent(code, true);
        HeadlessKeyEvent(code, false);
    }
    void Click(int button) {
        HeadlessMouseButton(button, true);
        HeadlessMouseButton(button, false);
    }
};

// Each press adds one to the hit count, and reading the count clears it, so a second query sees 0.
TEST_F(InputTest, HitCountsAreResetByTheQueryThatReadsThem) {
    Press(KEY_A);
    EXPECT_EQ(KeyHit(KEY_A), 1);
    EXPECT_EQ(KeyHit(KEY_A), 0);
    Press(KEY_A);
    Press(KEY_A);
    EXPECT_EQ(KeyHit(KEY_A + 1), 0) << "another key's count is its own";
    EXPECT_EQ(KeyHit(KEY_A), 2);

    Click(MOUSE_LEFT);
    Click(MOUSE_LEFT);
    Click(MOUSE_RIGHT);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 2);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
    EXPECT_EQ(MouseHit(MOUSE_RIGHT), 1);
    EXPECT_EQ(MouseHit(MOUSE_MIDDLE), 0);
}

TEST_F(InputTest, HeldKeysAndButtons) {
    HeadlessKeyEvent(KEY_LCONTROL, true);
    HeadlessMouseButton(MOUSE_LEFT, true);
    HeadlessMouseMove(123, 45);
    EXPECT_TRUE(KeyDown(KEY_LCONTROL));
    EXPECT_TRUE(MouseDown(MOUSE_LEFT));
    EXPECT_EQ(MouseX(), 123);
    EXPECT_EQ(MouseY(), 45);
    HeadlessKeyEvent(KEY_LCONTROL, false);
    EXPECT_FALSE(KeyDown(KEY_LCONTROL));
    EXPECT_EQ(KeyHit(KEY_LCONTROL), 1);

    FlushMouse();
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
    EXPECT_EQ(MouseX(), 123) << "flushing the buttons keeps the position";
}

// Out-of-range codes are ignored on input and read back as 0 and not held: -1, 256 and 100000 for
// keys, and 0, 4 and -3 for buttons.
TEST_F(InputTest, OutOfRangeCodesAreHarmless) {
    for (int code : {-1, 256, 100000}) {
        HeadlessKeyEvent(code, true);
        EXPECT_EQ(KeyHit(code), 0);
        EXPECT_FALSE(KeyDown(code));
    }
    for (int button : {0, 4, -3}) {
        HeadlessMouseButton(button, true);
        EXPECT_EQ(MouseHit(button), 0);
        EXPECT_FALSE(MouseDown(button));
    }
}

// Of 300 typed characters only 256 are queued, and a result of 0 means the queue is empty.
// FlushKeys clears the queue, the held keys and the hit counts together.
TEST_F(InputTest, CharacterQueueHoldsAtMost256AndFlushKeysEmptiesIt) {
    EXPECT_EQ(GetChar(), 0);
    HeadlessTypeText("B\xFC");
    EXPECT_EQ(GetChar(), 'B');
    EXPECT_EQ(GetChar(), 0xFC) << "Latin-1 characters come out as their byte value";
    EXPECT_EQ(GetChar(), 0);

    HeadlessTypeText(std::string(300, 'x'));
    int count = 0;
    while (GetChar() != 0) ++count;
    EXPECT_EQ(count, 256);

    HeadlessTypeText("abc");
    HeadlessKeyEvent(KEY_A + 16, true);
    FlushKeys();
    EXPECT_EQ(GetChar(), 0);
    EXPECT_FALSE(KeyDown(KEY_A + 16));
    EXPECT_EQ(KeyHit(KEY_A + 16), 0);
}

} // namespace
