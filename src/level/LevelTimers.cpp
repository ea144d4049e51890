/*
 * Creates the level timers and answers, for each one, whether it still holds the script. Each
 * IsWaiting passes its own condition to Answer. The countdown counts game milliseconds down, the
 * enemy and bonus timers watch their list sizes, and the key and mouse timers watch input.
 */
#include "level/LevelTimers.h"

#include "app/GameClock.h"
#include "app/WorldLists.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "play/Player.h"

std::shared_ptr<TCountdownTimer> TCountdownTimer::Create(int32_t milliseconds) {
    auto timer = std::make_shared<TCountdownTimer>();
    timer->remaining = milliseconds;
    return timer;
}

// Truncated toward zero after every frame: 16 ms less 16.5 leaves 0, which still holds.
// Worked out in double so that long countdowns lose no milliseconds to float rounding.
void TCountdownTimer::Update() {
    remaining = FloatToInt(double(remaining) - double(GameFrameMs));
}

bool TCountdownTimer::IsWaiting() {
    // Holds until remaining falls below zero, so reaching exactly zero still holds.
    return Answer(remaining >= 0);
}

std::shared_ptr<TEnemyCountTimer> TEnemyCountTimer::Create(int32_t n) {
    auto timer = std::make_shared<TEnemyCountTimer>();
    timer->threshold = n;
    return timer;
}

bool TEnemyCountTimer::IsWaiting() {
    // Holds while more enemies exist than the threshold, so Timer_EnemyCount(0) waits for an empty
    // list.
    return Answer(int64_t(threshold) < int64_t(EnemyList.Count()));
}

std::shared_ptr<TBoniCountTimer> TBoniCountTimer::Create(int32_t n) {
    auto timer = std::make_shared<TBoniCountTimer>();
    timer->threshold = n;
    return timer;
}

bool TBoniCountTimer::IsWaiting() {
    return Answer(int64_t(threshold) < int64_t(BoniList.Count()));
}

std::shared_ptr<TKeyHitTimer> TKeyHitTimer::Create(int32_t index) {
    auto timer = std::make_shared<TKeyHitTimer>();
    // An index outside 0 to CONTROL_COUNT-1 falls back to primary fire, which keeps
    // controls[control] within range.
    const bool valid = index >= 0 && index < CONTROL_COUNT;
    timer->control = static_cast<uint8_t>(valid ? index : CONTROL_PRIM_FIRE);
    return timer;
}

bool TKeyHitTimer::IsWaiting() {
    for (const TPlayerPtr& player : PlayerList)
        if (player->controls[control]) return Answer(false);
    return Answer(true);
}

std::shared_ptr<TMouseHitTimer> TMouseHitTimer::Create() {
    return std::make_shared<TMouseHitTimer>();
}

bool TMouseHitTimer::IsWaiting() {
    // Holds until the left mouse button has been hit.
    return Answer(MouseHit(MOUSE_LEFT) == 0);
}
