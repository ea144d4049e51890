// AI commands: the small steering programs an enemy runs one after the other, repeating
// from the first after the last. Once per frame the current command looks at its enemy,
// the players and the game clock and sets the enemy's controls (Left, Right, Up, Down and
// a fire flag); a few move the enemy directly or take it out of the game.
//
// A command is one line of text: its kind, then optionally "," and the parameter text.
// Kinds are matched exactly ("A", not "a"); a line of any other kind makes no command.
// The lines come from the "addki" lines of an enemy type, from the level script and from
// AI script files (one command a line, the game's are in "Data\KIScripts").
//
// Deadlines are game milliseconds kept in 32 bits (the low half of GameTime); a deadline
// has passed once it is less than now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TEnemy;
class TPlayer;
class TKICommand;
using TKICommandPtr = std::shared_ptr<TKICommand>;
using TKICommandList = std::vector<TKICommandPtr>;

class TKICommand : public std::enable_shared_from_this<TKICommand> {
public:
    // Where Attach put the command in its list, so that the enemy finds the next command
    // without searching. Stale once the list has been replaced.
    std::size_t link = 0;

    virtual ~TKICommand() = default;
    // Appends the command to the list.
    virtual void Attach(TKICommandList& list);
    // One frame of the command; true when it has finished, and the next one takes over
    // from the next frame on. The base command never finishes.
    virtual bool Execute(TEnemy& enemy);
    virtual void Parse(const std::string& parameters) = 0;
};

// The command of one AI line, parsed; null for a line of an unknown kind (or an empty one).
TKICommandPtr ParseKICommand(const std::string& line);
// What follows the finished command: the one after it in the list, the first after the
// last. When the list has been replaced while the command ran, the first of the new list.
// Null when the list is empty.
TKICommandPtr NextKICommand(const TKICommandList& list, const TKICommand& finished);

// The duration rule of A, B and C: no parameter runs for ever, otherwise the first field
// in game milliseconds, counted from the first frame the command runs. Finishing clears
// the start, so the command takes its full time again when the list comes back to it.
class TKITimed : public TKICommand {
public:
    int32_t duration = -1; // -1: never finishes
    int32_t endDeadline = 0;
    bool started = false;

    void Parse(const std::string& parameters) override;

protected:
    bool DurationOver();
};

// "A": hover near the top, follow a player sideways, fire when above or below it.
class TKITrackPlayer : public TKITimed {
public:
    std::shared_ptr<TPlayer> target; // the last player at creation
    int32_t desiredY = 0;
    int32_t offsetX = 0;
    int32_t yRerollDeadline = 0;
    int32_t xRerollDeadline = 0;

    TKITrackPlayer();
    bool Execute(TEnemy& enemy) override;
};

// "B": wander between random points of the upper screen.
class TKIWander : public TKITimed {
public:
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t rerollDeadline = 0;

    bool Execute(TEnemy& enemy) override;
};

// "C": no steering (the ship's speed decays), fire at whoever is in reach.
class TKIHold : public TKITimed {
public:
    bool Execute(TEnemy& enemy) override;
};

// "D": fly to a point given in percent of the play area ("D,50,50" is its middle), or to a
// random point of the upper screen; finished within 20 pixels of it.
class TKIMoveTo : public TKICommand {
public:
    int32_t targetX = 0;
    int32_t targetY = 0;

    void Parse(const std::string& parameters) override;
    bool Execute(TEnemy& enemy) override;
};

// "E": a jump whose target was never defined. Its parameters are dropped and it finishes
// at once; the command after it follows.
class TKIJump : public TKICommand {
public:
    void Parse(const std::string&) override {}
    bool Execute(TEnemy&) override { return true; }
};

// "F": replace the enemy's command list by an AI script file. Finishes after loading, so
// a script that loads itself costs one file read a frame, not an endless loop.
class TKILoadScript : public TKICommand {
public:
    std::string path;

    void Parse(const std::string& parameters) override { path = parameters; }
    bool Execute(TEnemy& enemy) override;
};

// "Firemode": which fire control the AI uses from now on (0 none, 1 primary, 2 secondary).
class TKIFiremode : public TKICommand {
public:
    uint8_t mode = 0;

    void Parse(const std::string& parameters) override;
    bool Execute(TEnemy& enemy) override;
};

// "Delete": the enemy vanishes (no explosion, bonus or reward).
class TKIDelete : public TKICommand {
public:
    void Parse(const std::string&) override {}
    bool Execute(TEnemy& enemy) override;
};

// "Asteroid": drift across the screen at the type's top speeds and vanish 100 pixels
// beyond its left, right or bottom edge.
class TKIAsteroid : public TKICommand {
public:
    float heading = 0; // degrees, 180 is straight down

    TKIAsteroid();
    void Parse(const std::string&) override {}
    bool Execute(TEnemy& enemy) override;
};

// "Kamikaze": pick a living player, switch ramming on and dive at it, swinging 200 pixels
// to either side once per game second; vanish below the screen.
class TKIKamikaze : public TKICommand {
public:
    std::shared_ptr<TPlayer> target;
    float phase = 0; // degrees of the swing

    void Parse(const std::string&) override {}
    bool Execute(TEnemy& enemy) override;
    // The first player in PlayerList that is not dead, or null.
    virtual std::shared_ptr<TPlayer> FindTarget();
};

// "PassingBy": cross the screen vertically. With a speed in percent of the type's vertical
// limit it enters at the top (positive) or the bottom (negative) and flies straight;
// without one it picks a side and a slightly slanted heading at random.
class TKIPassingBy : public TKICommand {
public:
    float heading = 0; // degrees; near 0 upwards, near 180 downwards
    float speed = 0;
    bool speedGiven = false;

    TKIPassingBy();
    void Parse(const std::string& parameters) override;
    bool Execute(TEnemy& enemy) override;
};
