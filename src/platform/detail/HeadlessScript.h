// The input script of the headless runner: one command per line, "#" starts a comment.
#pragma once

#include <string>
#include <vector>

enum class TScriptOp {
    Desktop,
    Step,
    Frames,
    Press,
    Down,
    Up,
    Type,
    Move,
    Click,
    Shot,
    UntilExit,
    FrameTimes,
    FocusLost,
    FocusGained,
    PadDown,
    PadUp,
    PadPress,
    PadAxis
};

struct TScriptCommand {
    TScriptOp op = TScriptOp::Frames;
    int line = 0;
    int args[4] = {0, 0, 0, 0};
    int argCount = 0;
    std::string text; // type: Latin-1 characters; shot: the file
    float value = 0;  // pad-axis: the axis's new value (args[0] is the axis)
};

// Parses the whole script. On the first malformed line returns false with
// "<line>: <message>" in error.
bool ParseHeadlessScript(const std::string& source, std::vector<TScriptCommand>& commands,
                         std::string& error);
// A key name (ESC, ENTER, SPACE, BACKSPACE, DELETE, HOME, END, LEFT, RIGHT, UP, DOWN,
// LCTRL, A-Z, 0-9, F1-F12) or a decimal virtual-key code; -1 when it is neither.
int ParseKeyName(const std::string& name);
