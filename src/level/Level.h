// A level: a plain text file with a header (name, description, rewards, the levels that
// may follow) and a script of one command per line. The script is the whole level design:
// it paints background layers, loads and plays sounds, creates enemies and gives them AI,
// shows messages and holds itself back with timers.
//
// The in-game state steps the level first thing in every frame and ends the level once
// Step returns false. Executed script lines are removed, so the script is consumed as the
// level goes on; some commands push lines onto the front of the script, which run from the
// next pass on. A pass only ever visits the lines that were there when it began, so a frame
// does a bounded amount of work whatever the file holds.
#pragma once

#include "level/Background.h"
#include "level/LevelTimers.h"
#include "platform/Files.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TLevel;
class TPlayer;
using TLevelPtr = std::shared_ptr<TLevel>;

// One script line taken apart: the text before the first "(" lower-cased (empty when the
// line has no "("), and the text after it less the line's last character, whatever that
// is (it should be the closing ")"). Nothing is trimmed.
struct TScriptLine {
    std::string command;
    std::string arguments;
};
TScriptLine SplitScriptLine(const std::string& line);
// Field number index (from 0) of comma-separated arguments; with toEnd the field runs to
// the end of the arguments, commas included. "" when there are fewer fields.
std::string ScriptField(const std::string& arguments, int index, bool toEnd = false);

class TLevel {
public:
    std::string Name;
    std::string Description;
    bool noMedals = false;                   // no medal at the level end (rewards still paid)
    std::vector<std::string> rewards;        // "kind amount" as written in the header
    std::vector<std::string> nextLevels;     // level file paths, as written
    bool finished = false;                   // set by endlevel and abbruch
    std::vector<std::string> messages;       // the message box's lines while not empty
    int32_t messageWidth = 0;                // widest message line, pixels of the current font
    int32_t messageHeight = 0;               // the heights of all message lines added up
    std::vector<TBackgroundPtr> backgrounds; // drawn in this order, the first farthest back
    std::list<std::string> script;           // the lines still to run, first line first
    std::vector<TLevelTimerPtr> activeTimers;
    std::string kiScript; // AI script for every enemy create_enemy makes

    // Reads the level file and resets the background speed factors. Writes
    // "Loaded Level: " + Name, or "Fehler beim laden von Level " + path and returns null
    // when the file cannot be opened, to standard output.
    static TLevelPtr Load(const std::string& path);
    // The file's lines split into header and script, nothing else (no output, no globals).
    static TLevelPtr Read(TStream& stream);
    // Whether the script interpreter knows the (lower-cased) command name; lines of other
    // commands are dropped with a debug-log line. For tools that check level files.
    static bool IsCommand(const std::string& command);

    // One frame: backgrounds, timers, then, when no timer holds it, the script from the top
    // up to the first waittimer. False once endlevel or abbruch ran (and from then on).
    bool Step();

    // Level end: the rewards and medal of one player, the game-over sequence that replaces
    // the script, and the release of the level's sounds.
    void GiveReward(TPlayer& player);
    void GameOver();
    void ReleaseSounds();

private:
    enum class TFlow { Next, EndPass, EndLevel };
    using THandler = TFlow (TLevel::*)(const std::string& arguments);
    struct TCommand {
        const char* name;
        THandler handler;
    };
    static const TCommand commands[];

    TFlow Execute(const TScriptLine& line);
    // Pushes a line onto the front of the script; it runs from the next pass on.
    void PushFront(const std::string& line);

    TFlow Message(const std::string& arguments);
    TFlow CreateBg(const std::string& arguments);
    TFlow SetBgSpeed(const std::string& arguments);
    TFlow LoadEnemy(const std::string& arguments);
    TFlow LoadSound(const std::string& arguments);
    TFlow PlaySound(const std::string& arguments);
    TFlow NoMedals(const std::string& arguments);
    TFlow Music(const std::string& arguments);
    TFlow SetKIScript(const std::string& arguments);
    TFlow AddSingleKICommand(const std::string& arguments);
    TFlow AddKICommand(const std::string& arguments);
    TFlow CreateEnemy(const std::string& arguments);
    TFlow TimerCountdown(const std::string& arguments);
    TFlow TimerEnemyCount(const std::string& arguments);
    TFlow TimerBoniCount(const std::string& arguments);
    TFlow TimerKeyHit(const std::string& arguments);
    TFlow TimerMouseHit(const std::string& arguments);
    TFlow WaitTimer(const std::string& arguments);
    TFlow ChangeDifficulty(const std::string& arguments);
    TFlow End(const std::string& arguments);
    TFlow EndLevel(const std::string& arguments);
    TFlow Abbruch(const std::string& arguments);

    // load_enemy looks at the whole script; a second one in the same pass could only find
    // fewer create_enemy lines, so it is skipped (many of them would cost quadratic time).
    bool enemyTypesRequested = false;
    // The lines of one pass that lie before the walk, by text: those pushed in the pass
    // (the newest at the back) and the walked lines that stayed because a pushed line of
    // the same text was removed in their place (the oldest at the front).
    struct TSameText {
        std::vector<std::list<std::string>::iterator> pushed;
        std::deque<std::list<std::string>::iterator> stayed;
    };
    std::unordered_map<std::string, TSameText> passLines;
};
