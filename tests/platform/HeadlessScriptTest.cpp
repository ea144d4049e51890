/*
 * Checks the parser of headless scripts. ParseHeadlessScript turns the text into TScriptCommand
 * records, each holding an op, numeric args, text or a float value and its source line. On failure
 * it gives an error that begins with the line number. ParseKeyName and the pad's button and axis
 * names supply the numbers that key and pad commands carry.
 */
#include "platform/Input.h"
#include "platform/detail/HeadlessScript.h"
#include "platform/detail/Pad.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadlessScriptTest, ParsesEveryCommand) {
    // Comments start with # at the start of a line or after a command's arguments. Blank lines and
    // a CRLF line end are accepted, so these 16 lines yield 14 commands. The type text runs whole
    // to the line end, # included, and its UTF-8 input comes out as Latin-1 bytes, one byte for
    // each two-byte sequence.
    const std::string source = "# a comment\r\n"
                               "desktop 1280 1024 32 75\n"
                               "\n"
                               "step 20\n"
                               "press ESC\n"
                               "down lctrl\n"
                               "up 162\n"
                               "type Gr\xC3\xBC\xC3\x9F" "e # not a comment\n"
                               "move 10 20\n"
                               "click 30 40\n"
                               "frames 3   # comment after a command\n"
                               "shot out/a.png\n"
                               "until-exit 10\n"
                               "frametimes\n"
                               "focus-lost\n"
                               "focus-gained\n";
    std::vector<TScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseHeadlessScript(source, commands, error)) << error;
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(commands[0].op, TScriptOp::Desktop);
    EXPECT_EQ(commands[0].argCount, 4);
    EXPECT_EQ(commands[0].args[3], 75);
    EXPECT_EQ(commands[1].args[0], 20);
    // press and down take a key name, and up here takes a plain number that is kept as the raw
    // code.
    EXPECT_EQ(commands[2].args[0], KEY_ESCAPE);
    EXPECT_EQ(commands[3].args[0], KEY_LCONTROL);
    EXPECT_EQ(commands[4].args[0], 162);
    EXPECT_EQ(commands[5].text, "Gr\xFC\xDF" "e # not a comment");
    EXPECT_EQ(commands[7].op, TScriptOp::Click);
    EXPECT_EQ(commands[8].args[0], 3);
    EXPECT_EQ(commands[9].text, "out/a.png");
    EXPECT_EQ(commands[10].op, TScriptOp::UntilExit);
    EXPECT_EQ(commands[10].line, 13);
    EXPECT_EQ(commands[11].op, TScriptOp::FrameTimes);
    EXPECT_EQ(commands[12].op, TScriptOp::FocusLost);
    EXPECT_EQ(commands[13].op, TScriptOp::FocusGained);
}

// Names ignore case. Single letters and digits map to their upper-case ASCII code, F1 to F12 map
// to 112 to 123, and decimal numbers from 0 to 255 pass through. Anything else gives -1: 256,
// negatives, F13, F0, a leading zero or a sign. A lone F is simply the letter.
TEST(HeadlessScriptTest, KeyNames) {
    const std::pair<const char*, int> cases[] = {
        {"ESC", 27}, {"enter", 13}, {"SPACE", 32}, {"BACKSPACE", 8}, {"DELETE", 46}, {"HOME", 36},
        {"END", 35}, {"LEFT", 37},  {"RIGHT", 39}, {"UP", 38},       {"DOWN", 40},   {"LCTRL", 162},
        {"A", 65},   {"z", 90},     {"0", 48},     {"9", 57},        {"27", 27},     {"255", 255},
        {"256", -1}, {"F13", -1},   {"", -1},      {"-1", -1},
        {"F1", 112}, {"f12", 123},  {"F", 70},     {"F0", -1},       {"F01", -1},    {"F+1", -1},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(ParseKeyName(name), code) << name;
}

TEST(HeadlessScriptTest, PadCommands) {
    const std::string source = "pad-down a\n"
                               "pad-up START # let go\n"
                               "pad-press right\n"
                               "pad-axis LX -0.25\n"
                               "pad-axis rt 1\n"
                               "pad-axis LT 0\n";
    std::vector<TScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseHeadlessScript(source, commands, error)) << error;
    ASSERT_EQ(commands.size(), 6u);
    const TScriptOp ops[] = {TScriptOp::PadDown, TScriptOp::PadUp, TScriptOp::PadPress,
                             TScriptOp::PadAxis, TScriptOp::PadAxis, TScriptOp::PadAxis};
    const int args[] = {static_cast<int>(TPadButton::A), static_cast<int>(TPadButton::Start),
                        static_cast<int>(TPadButton::Right), static_cast<int>(TPadAxis::LX),
                        static_cast<int>(TPadAxis::RT), static_cast<int>(TPadAxis::LT)};
    // Commands other than pad-axis leave value at 0, and the axis value is kept as parsed, -0.25
    // included.
    const float values[] = {0, 0, 0, -0.25f, 1, 0};
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].op, ops[i]) << i;
        EXPECT_EQ(commands[i].args[0], args[i]) << i;
        EXPECT_EQ(commands[i].value, values[i]) << i;
    }
}

// Only the start of the error is checked, since rfind at position 0 matches a prefix only. Most
// rows pin just the line number, while the pad rows pin the whole wording.
TEST(HeadlessScriptTest, MalformedLinesAreReportedWithTheirNumber) {
    // Stick axes accept -1 to 1 and the triggers LT and RT accept 0 to 1. NaN, infinities,
    // trailing characters and values that overflow a float are refused. The message repeats the
    // value as written and names the axis in upper case.
    const std::pair<const char*, const char*> cases[] = {
        {"frames 2\njump 3\n", "2: "},
        {"frames\n", "1: "},
        {"frames two\n", "1: "},
        {"frames 1 2\n", "1: "},
        {"press NOSUCHKEY\n", "1: "},
        {"move 10\n", "1: "},
        {"shot\n", "1: "},
        {"frames 1\ndesktop 800 600\n", "2: "},
        {"step -5\n", "1: "},
        {"until-exit\n", "1: "},
        {"frames 1\nframetimes 5\n", "2: "},
        // The pad's lines, with the message each gets.
        {"pad-down Z\n", "1: unknown pad button 'Z'"},
        {"pad-press LT\n", "1: unknown pad button 'LT'"},
        {"pad-up\n", "1: wrong number of arguments for 'pad-up'"},
        {"pad-down A B\n", "1: wrong number of arguments for 'pad-down'"},
        {"pad-axis LX\n", "1: wrong number of arguments for 'pad-axis'"},
        {"pad-axis A 0.5\n", "1: unknown pad axis 'A'"},
        {"frames 1\npad-axis LX 1.5\n", "2: bad value '1.5' for the pad axis LX (-1 to 1)"},
        {"pad-axis ly -1.01\n", "1: bad value '-1.01' for the pad axis LY (-1 to 1)"},
        {"pad-axis LT -0.1\n", "1: bad value '-0.1' for the pad axis LT (0 to 1)"},
        {"pad-axis RT -1\n", "1: bad value '-1' for the pad axis RT (0 to 1)"},
        {"pad-axis LY nan\n", "1: bad value 'nan' for the pad axis LY (-1 to 1)"},
        {"pad-axis LY -NaN\n", "1: bad value '-NaN' for the pad axis LY (-1 to 1)"},
        {"pad-axis RX inf\n", "1: bad value 'inf' for the pad axis RX (-1 to 1)"},
        {"pad-axis RY 0.5x\n", "1: bad value '0.5x' for the pad axis RY (-1 to 1)"},
        {"pad-axis RY 1e999\n", "1: bad value '1e999' for the pad axis RY (-1 to 1)"},
    };
    for (const auto& [source, prefix] : cases) {
        std::vector<TScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ParseHeadlessScript(source, commands, error)) << source;
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << source << " -> " << error;
    }
}

} // namespace
