// The wait conditions of the level script. A "timer_" command adds one to the level's
// active timers; from the next "waittimer" on the level updates every timer each frame and
// asks them in list order whether they still hold the script. The script goes on in the
// first frame in which none holds it, and then all of them are discarded.
//
// Contract of every kind: Update runs once per frame before any IsWaiting of that frame;
// IsWaiting first clears done and sets it exactly when it answers false, so done always
// tells what the timer said the last time it was asked.
#pragma once

#include <cstdint>
#include <memory>

class TLevelTimer;
using TLevelTimerPtr = std::shared_ptr<TLevelTimer>;

class TLevelTimer {
public:
    bool done = false;

    virtual ~TLevelTimer() = default;
    virtual void Update() {}
    virtual bool IsWaiting() = 0;

protected:
    // The answer of IsWaiting, recorded in done.
    bool Answer(bool waiting) {
        done = !waiting;
        return waiting;
    }
};

// Holds while remaining >= 0; counts down by the frame's game milliseconds, so it stands
// still while the game is paused and runs faster or slower with the game speed.
class TCountdownTimer : public TLevelTimer {
public:
    int32_t remaining = 0;

    static std::shared_ptr<TCountdownTimer> Create(int32_t milliseconds);
    void Update() override;
    bool IsWaiting() override;
};

// Holds while more than threshold enemies are in EnemyList.
class TEnemyCountTimer : public TLevelTimer {
public:
    int32_t threshold = 0;

    static std::shared_ptr<TEnemyCountTimer> Create(int32_t n);
    bool IsWaiting() override;
};

// Holds while more than threshold bonus pickups are in BoniList.
class TBoniCountTimer : public TLevelTimer {
public:
    int32_t threshold = 0;

    static std::shared_ptr<TBoniCountTimer> Create(int32_t n);
    bool IsWaiting() override;
};

// Holds until some player ship (dead or alive) has the control flag set in this frame. The
// flags are the held state, so a control held down satisfies it in every frame.
class TKeyHitTimer : public TLevelTimer {
public:
    uint8_t control = 0; // CONTROL_* index

    // Indices outside the six controls (above 5, and negative ones) mean primary fire.
    static std::shared_ptr<TKeyHitTimer> Create(int32_t index);
    bool IsWaiting() override;
};

// Holds until the left mouse button was clicked. Asking consumes the clicks counted since
// the last query, so a click made while an earlier timer waits is kept until this one is
// asked.
class TMouseHitTimer : public TLevelTimer {
public:
    static std::shared_ptr<TMouseHitTimer> Create();
    bool IsWaiting() override;
};
