/*
 * Turns script text into a list of commands, one line at a time. The first word of each line is
 * looked up in SHAPES, which gives the operation and how many arguments it allows. For most
 * commands each argument is then converted by its operation: key names, pad buttons and axes, or
 * numbers within a range. For "type" and "shot" the rest of the line is kept as text instead.
 * Parsing stops at the first bad line, and the error starts with that line's number.
 */
#include "platform/detail/HeadlessScript.h"

#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/detail/Pad.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// One entry of the named-key table; ParseKeyName compares the upper-cased input against name.
struct TKeyName {
    const char* name;
    int code;
};
constexpr TKeyName KEY_NAMES[] = {
    {"ESC", KEY_ESCAPE},   {"ENTER", KEY_ENTER}, {"SPACE", KEY_SPACE}, {"BACKSPACE", KEY_BACKSPACE},
    {"DELETE", KEY_DELETE}, {"HOME", KEY_HOME},  {"END", KEY_END},     {"LEFT", KEY_LEFT},
    {"RIGHT", KEY_RIGHT},  {"UP", KEY_UP},       {"DOWN", KEY_DOWN},   {"LCTRL", KEY_LCONTROL},
};

// Needs the whole word to be a base-10 number ("12x" fails because end stops short of the
// terminator), accepts min and max themselves, and leaves out untouched on failure.
bool ParseNumber(const std::string& word, long min, long max, int& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

// minArgs and maxArgs bound the word count in ReadArguments; "type" and "shot" take the text path
// and never reach it.
struct TCommandShape {
    const char* name;
    TScriptOp op;
    int minArgs;
    int maxArgs;
};
// Looked up by exact, case-sensitive comparison of the command word.
constexpr TCommandShape SHAPES[] = {
    {"desktop", TScriptOp::Desktop, 2, 4},
    {"step", TScriptOp::Step, 1, 1},
    {"frames", TScriptOp::Frames, 1, 1},
    {"press", TScriptOp::Press, 1, 1},
    {"down", TScriptOp::Down, 1, 1},
    {"up", TScriptOp::Up, 1, 1},
    {"type", TScriptOp::Type, 0, 0},
    {"move", TScriptOp::Move, 2, 2},
    {"click", TScriptOp::Click, 2, 2},
    {"shot", TScriptOp::Shot, 0, 0},
    {"until-exit", TScriptOp::UntilExit, 1, 1},
    {"frametimes", TScriptOp::FrameTimes, 0, 0},
    {"focus-lost", TScriptOp::FocusLost, 0, 0},
    {"focus-gained", TScriptOp::FocusGained, 0, 0},
    {"pad-down", TScriptOp::PadDown, 1, 1},
    {"pad-up", TScriptOp::PadUp, 1, 1},
    {"pad-press", TScriptOp::PadPress, 1, 1},
    {"pad-axis", TScriptOp::PadAxis, 2, 2},
};

// An axis value: a plain decimal number within the axis's range ("nan" and "inf" are not).
bool ParseAxisValue(const std::string& word, TPadAxis axis, float& out) {
    // The empty check is needed: on an empty word strtod consumes nothing, so end already points
    // at the terminator and the word would pass as 0. The upper bound is always 1; the lower bound
    // comes per axis from Pad::AxisMinimum.
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(value) || value < Pad::AxisMinimum(axis) || value > 1)
        return false;
    out = static_cast<float>(value);
    return true;
}

// getline removes only the '\n', so a CRLF script would otherwise leave a '\r' in "type" text and
// "shot" file names.
std::string StripLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

// Checks and converts the numeric arguments of one command; empty on success.
std::string ReadArguments(const TCommandShape& shape, const std::vector<std::string>& words,
                          TScriptCommand& command) {
    // The count is checked before any args[i] is written, so indexing never goes past maxArgs (4,
    // for "desktop").
    const int count = static_cast<int>(words.size());
    if (count < shape.minArgs || count > shape.maxArgs)
        return std::string("wrong number of arguments for '") + shape.name + "'";
    command.argCount = count;
    for (int i = 0; i < count; ++i) {
        const std::string& word = words[static_cast<size_t>(i)];
        bool ok = false;
        switch (shape.op) {
        case TScriptOp::Press:
        case TScriptOp::Down:
        case TScriptOp::Up:
            // ParseKeyName signals an unknown name with -1, so any negative result is an error.
            command.args[i] = ParseKeyName(word);
            ok = command.args[i] >= 0;
            if (!ok) return "unknown key '" + word + "'";
            break;
        case TScriptOp::PadDown:
        case TScriptOp::PadUp:
        case TScriptOp::PadPress:
            command.args[i] = Pad::ButtonByName(word);
            if (command.args[i] < 0) return "unknown pad button '" + word + "'";
            // continue skips the generic "bad number" check below, because this case has already
            // reported its own message.
            continue;
        case TScriptOp::PadAxis:
            // The first word picks the axis and goes into args[0]; the second is stored in value,
            // checked against that axis. For example, a value of 2 fails with "(-1 to 1)" or "(0
            // to 1)", depending on the axis minimum.
            if (i == 0) {
                command.args[i] = Pad::AxisByName(word);
                if (command.args[i] < 0) return "unknown pad axis '" + word + "'";
            } else if (!ParseAxisValue(word, static_cast<TPadAxis>(command.args[0]), command.value)) {
                return "bad value '" + word + "' for the pad axis " + Upper(words[0]) + " (" +
                       (Pad::AxisMinimum(static_cast<TPadAxis>(command.args[0])) < 0 ? "-1" : "0") + " to 1)";
            }
            continue;
        // The first two arguments must be 1..16384, and the optional third and fourth 0..1000.
        // "desktop 640 480" passes; "desktop 0 480" fails on the 0.
        case TScriptOp::Desktop: ok = ParseNumber(word, i < 2 ? 1 : 0, i < 2 ? 16384 : 1000, command.args[i]); break;
        case TScriptOp::Step: ok = ParseNumber(word, 0, 60000, command.args[i]); break;
        case TScriptOp::Frames:
        case TScriptOp::UntilExit: ok = ParseNumber(word, 0, 100000000, command.args[i]); break;
        // Covers the coordinate commands "move" and "click": -100000 to 100000.
        default: ok = ParseNumber(word, -100000, 100000, command.args[i]); break;
        }
        if (!ok) return "bad number '" + word + "'";
    }
    return "";
}

} // namespace

// The checks run in order: table names, then a single letter or digit, then F1..F12, then a raw
// code. "a" gives 'A' (65) and "F10" gives KEY_F1 + 9. Because the single-character branch comes
// first, "5" gives '5' (53), so raw code 5 must be written as "05". "F13" fails the range check
// and then fails as a raw number, giving -1.
int ParseKeyName(const std::string& name) {
    const std::string upper = Upper(name);
    for (const TKeyName& key : KEY_NAMES)
        if (upper == key.name) return key.code;
    if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'Z') || (upper[0] >= '0' && upper[0] <= '9')))
        return static_cast<unsigned char>(upper[0]);
    int code = 0;
    if (upper.size() > 1 && upper[0] == 'F' && upper[1] >= '1' && upper[1] <= '9' && ParseNumber(upper.substr(1), 1, 12, code))
        return KEY_F1 + code - 1;
    if (ParseNumber(name, 0, KEY_CODE_COUNT - 1, code)) return code;
    return -1;
}

// commands is cleared first, so after a failure it holds the commands from the lines before the
// bad one. error is written only on failure.
bool ParseHeadlessScript(const std::string& source, std::vector<TScriptCommand>& commands,
                         std::string& error) {
    commands.clear();
    std::istringstream in(source);
    std::string raw;
    int lineNumber = 0;
    bool framesSeen = false;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so error numbers match the source lines.
        ++lineNumber;
        const std::string line = StripLineEnd(raw);
        std::istringstream words(line);
        std::string name;
        // The extraction fails on a blank line; a first word starting with '#' makes the whole
        // line a comment.
        if (!(words >> name) || name[0] == '#') continue;
        const TCommandShape* shape = nullptr;
        for (const TCommandShape& s : SHAPES)
            if (name == s.name) shape = &s;
        // Prefixes the message with the current line number and returns false, ending the parse.
        auto fail = [&](const std::string& message) {
            error = std::to_string(lineNumber) + ": " + message;
            return false;
        };
        if (!shape) return fail("unknown command '" + name + "'");
        TScriptCommand command;
        command.op = shape->op;
        command.line = lineNumber;
        // For these two commands a '#' in the text is kept and does not start a comment.
        if (shape->op == TScriptOp::Type || shape->op == TScriptOp::Shot) {
            // The rest of the line after one blank is the argument, as written.
            const size_t start = line.find(name) + name.size();
            // Everything before the first word is blank, so find locates the command word itself.
            // start + 1 skips exactly one character, so "type  hi" keeps " hi" with its leading
            // blank.
            command.text = start < line.size() ? line.substr(start + 1) : "";
            if (shape->op == TScriptOp::Shot) {
                command.text = Trim(command.text);
                if (command.text.empty()) return fail("'shot' needs a file name");
            } else {
                command.text = Utf8ToLatin1(command.text);
            }
        } else {
            std::vector<std::string> args;
            for (std::string word; words >> word;) {
                // A word starting with '#' ends the arguments, so trailing comments are allowed.
                if (word[0] == '#') break;
                args.push_back(word);
            }
            const std::string problem = ReadArguments(*shape, args, command);
            if (!problem.empty()) return fail(problem);
        }
        // This is checked after the arguments, so argument errors on a "desktop" line are reported
        // first.
        if (shape->op == TScriptOp::Desktop && framesSeen)
            return fail("'desktop' must come before the first frame");
        // Only "frames" and "until-exit" count as the first frame; "step" does not.
        if (shape->op == TScriptOp::Frames || shape->op == TScriptOp::UntilExit) framesSeen = true;
        commands.push_back(command);
    }
    return true;
}
