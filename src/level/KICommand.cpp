#include "level/KICommand.h"

#include "app/GameClock.h"
#include "app/WorldLists.h"
#include "level/Enemy.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "play/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float PLAY_AREA_WIDTH = 864;
// The fire rule: a player within this many pixels to either side is in the line of fire.
constexpr float FIRE_REACH = 100;

int32_t Now() {
    return static_cast<int32_t>(static_cast<uint32_t>(GameTime));
}

bool Passed(int32_t deadline) {
    return deadline < Now();
}

// A deadline ms from now. Durations come from files that players write; one beyond what 32
// bits hold ends as late as they allow instead of wrapping into the past.
int32_t After(int64_t ms) {
    const int64_t deadline = static_cast<int64_t>(Now()) + ms;
    return static_cast<int32_t>(std::clamp<int64_t>(deadline, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void Set(TEnemy& enemy, int control) {
    enemy.controls[control] = true;
}

// Fire modes above 2 would name control flags that do not exist; they fire nothing.
void FireAt(TEnemy& enemy, const TPlayer& player) {
    if (std::fabs(enemy.x - player.x) < FIRE_REACH && enemy.fireMode > 0 && enemy.fireMode <= 2)
        Set(enemy, enemy.fireMode + 3);
}

// Dead players count too: the AI does not know who is still flying.
void FireAtAll(TEnemy& enemy) {
    for (const TPlayerPtr& player : PlayerList) FireAt(enemy, *player);
}

// Sideways towards x, with a dead zone either side of it.
void SteerX(TEnemy& enemy, float targetX, float deadZone) {
    if (enemy.x > targetX && std::fabs(enemy.x - targetX) > deadZone) Set(enemy, CONTROL_LEFT);
    if (enemy.x < targetX && std::fabs(enemy.x - targetX) > deadZone) Set(enemy, CONTROL_RIGHT);
}

bool Outside(const TEnemy& enemy, float left, float top, float right, float bottom) {
    return enemy.x < left || enemy.x > right || enemy.y < top || enemy.y > bottom;
}

template <class T> TKICommandPtr Make() {
    return std::make_shared<T>();
}

struct TKind {
    const char* name;
    TKICommandPtr (*create)();
};

const TKind kinds[] = {
    {"A", Make<TKITrackPlayer>},
    {"B", Make<TKIWander>},
    {"C", Make<TKIHold>},
    {"D", Make<TKIMoveTo>},
    {"E", Make<TKIJump>},
    {"F", Make<TKILoadScript>},
    {"Firemode", Make<TKIFiremode>},
    {"Delete", Make<TKIDelete>},
    {"Asteroid", Make<TKIAsteroid>},
    {"Kamikaze", Make<TKIKamikaze>},
    {"PassingBy", Make<TKIPassingBy>},
};

} // namespace

// --- the command list ----------------------------------------------------------------------

void TKICommand::Attach(TKICommandList& list) {
    link = list.size();
    list.push_back(shared_from_this());
}

bool TKICommand::Execute(TEnemy&) {
    return false;
}

TKICommandPtr ParseKICommand(const std::string& line) {
    const std::size_t comma = line.find(',');
    const std::string kind = line.substr(0, comma);
    const std::string parameters = comma == std::string::npos ? std::string() : line.substr(comma + 1);
    for (const TKind& entry : kinds) {
        if (kind != entry.name) continue;
        TKICommandPtr command = entry.create();
        command->Parse(parameters);
        return command;
    }
    return nullptr;
}

TKICommandPtr NextKICommand(const TKICommandList& list, const TKICommand& finished) {
    if (list.empty()) return nullptr;
    if (finished.link < list.size() && list[finished.link].get() == &finished)
        return list[(finished.link + 1) % list.size()];
    return list.front();
}

// --- A, B, C -------------------------------------------------------------------------------

void TKITimed::Parse(const std::string& parameters) {
    duration = parameters.empty() ? -1 : TextToInt(parameters);
}

bool TKITimed::DurationOver() {
    if (!Passed(endDeadline)) return false;
    if (!started) {
        started = true;
        endDeadline = After(duration);
        return false;
    }
    if (duration == -1) return false;
    started = false;
    return true;
}

TKITrackPlayer::TKITrackPlayer() : target(PlayerList.Last()) {}

// The sideways test and its dead zone put the offset on different sides of the target;
// the enemy therefore hovers somewhere within the offset's reach of it, which is all the
// offset is for.
bool TKITrackPlayer::Execute(TEnemy& enemy) {
    if (target) {
        FireAt(enemy, *target);
        const float offset = static_cast<float>(offsetX);
        const float sideways = std::fabs(target->x + offset - enemy.x);
        if (enemy.x + offset > target->x && sideways > 50) Set(enemy, CONTROL_LEFT);
        if (enemy.x + offset < target->x && sideways > 50) Set(enemy, CONTROL_RIGHT);
    }
    const float wantedY = static_cast<float>(desiredY);
    if (enemy.y > wantedY && std::fabs(enemy.y - wantedY) > 50) Set(enemy, CONTROL_UP);
    if (enemy.y < wantedY && std::fabs(enemy.y - wantedY) > 50) Set(enemy, CONTROL_DOWN);

    if (Passed(yRerollDeadline)) {
        desiredY = Rand(30, 200);
        yRerollDeadline = After(Rand(500, 5000));
    }
    if (Passed(xRerollDeadline)) {
        offsetX = Rand(-50, 50);
        xRerollDeadline = After(Rand(500, 1000));
    }
    return DurationOver();
}

bool TKIWander::Execute(TEnemy& enemy) {
    SteerX(enemy, static_cast<float>(targetX), 100);
    if (enemy.y > static_cast<float>(targetY)) Set(enemy, CONTROL_UP);
    if (enemy.y < static_cast<float>(targetY)) Set(enemy, CONTROL_DOWN);
    FireAtAll(enemy);
    if (Passed(rerollDeadline)) {
        targetX = Rand(0, static_cast<int32_t>(PLAY_AREA_WIDTH));
        targetY = Rand(0, 300);
        rerollDeadline = After(Rand(500, 2000));
    }
    if (!DurationOver()) return false;
    rerollDeadline = 0; // the next run picks a new point at once
    return true;
}

bool TKIHold::Execute(TEnemy& enemy) {
    FireAtAll(enemy);
    return DurationOver();
}

// --- D, F, Firemode, Delete ----------------------------------------------------------------

void TKIMoveTo::Parse(const std::string& parameters) {
    if (parameters.empty()) {
        targetX = Rand(0, static_cast<int32_t>(PLAY_AREA_WIDTH));
        targetY = Rand(0, 300);
        return;
    }
    const std::size_t comma = parameters.find(',');
    const std::string second = comma == std::string::npos ? std::string() : parameters.substr(comma + 1);
    targetX = FloatToInt(TextToInt(parameters) * 8.64);
    targetY = FloatToInt(TextToInt(second) * 7.68);
}

bool TKIMoveTo::Execute(TEnemy& enemy) {
    const float tx = static_cast<float>(targetX);
    const float ty = static_cast<float>(targetY);
    SteerX(enemy, tx, 20);
    if (enemy.y > ty) Set(enemy, CONTROL_UP);
    if (enemy.y < ty) Set(enemy, CONTROL_DOWN);
    FireAtAll(enemy);
    return std::hypot(enemy.x - tx, enemy.y - ty) <= 20;
}

bool TKILoadScript::Execute(TEnemy& enemy) {
    enemy.SetKIScript(path);
    return true;
}

void TKIFiremode::Parse(const std::string& parameters) {
    mode = static_cast<uint8_t>(TextToInt(parameters));
}

bool TKIFiremode::Execute(TEnemy& enemy) {
    enemy.fireMode = mode;
    return true;
}

bool TKIDelete::Execute(TEnemy& enemy) {
    enemy.RemoveFromWorld();
    return false;
}

// --- Asteroid, Kamikaze, PassingBy ---------------------------------------------------------

TKIAsteroid::TKIAsteroid() : heading(static_cast<float>(Rand(160, 200))) {}

bool TKIAsteroid::Execute(TEnemy& enemy) {
    enemy.isAsteroid = true;
    enemy.x += static_cast<float>(SinDeg(heading) * enemy.speedMaxX * GameDelta);
    enemy.y += static_cast<float>(-CosDeg(heading) * enemy.speedMaxY * GameDelta);
    if (Outside(enemy, -100, -std::numeric_limits<float>::infinity(), 1124, 868)) enemy.RemoveFromWorld();
    return false;
}

std::shared_ptr<TPlayer> TKIKamikaze::FindTarget() {
    for (const TPlayerPtr& player : PlayerList)
        if (!player->dead) return player;
    return nullptr;
}

bool TKIKamikaze::Execute(TEnemy& enemy) {
    FireAtAll(enemy);
    // Kept within one turn so that the swing stays exact however long the dive lasts.
    phase = std::fmod(phase + 360 * GameDelta, 360.0f);
    if (!target) {
        target = FindTarget();
        enemy.collides = true;
    } else {
        FireAt(enemy, *target);
        SteerX(enemy, target->x + static_cast<float>(200 * SinDeg(phase)), 50);
        Set(enemy, CONTROL_DOWN);
    }
    if (enemy.y > 868) enemy.RemoveFromWorld();
    return false;
}

TKIPassingBy::TKIPassingBy() : heading(static_cast<float>(180 * Rand(0, 1) + Rand(-10, 10))) {}

// A speed that is not a number ("nan", "inf") would leave the enemy nowhere for ever; it
// counts as no speed given.
void TKIPassingBy::Parse(const std::string& parameters) {
    if (parameters.empty()) return;
    const float fraction = TextToFloat(parameters) / 100;
    if (!std::isfinite(fraction)) return;
    speed = fraction;
    speedGiven = true;
}

bool TKIPassingBy::Execute(TEnemy& enemy) {
    const auto enter = [&] { enemy.y = heading > 90 && heading < 270 ? -100.0f : 868.0f; };
    if (speedGiven) {
        const float sign = speed > 0 ? 1.0f : speed < 0 ? -1.0f : 0.0f;
        heading = static_cast<float>(ACosDeg(-sign));
        speed = std::fabs(speed) * enemy.speedMaxY;
        if (!std::isfinite(speed)) speed = 0;
        enter();
        speedGiven = false;
    }
    if (speed == 0) {
        speed = static_cast<float>(
            Rand(FloatToInt(0.8 * enemy.speedMaxY), FloatToInt(static_cast<double>(enemy.speedMaxY))));
        enter();
    }
    enemy.x += static_cast<float>(SinDeg(heading) * enemy.speedMaxX * GameDelta);
    enemy.speedY = static_cast<float>(-CosDeg(heading) * speed);
    if (Outside(enemy, -120, -120, 1134, 878)) enemy.RemoveFromWorld();
    return false;
}
