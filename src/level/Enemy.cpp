#include "level/Enemy.h"

#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/Shield.h"
#include "particles/Explosions.h"
#include "particles/ParticleEngine.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "play/Player.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixel positions for the overlap test are whole pixels, cut toward zero.
float WholePixel(float value) {
    return static_cast<float>(FloatToInt(value));
}

} // namespace

// A ship that left the game during its own update (rammed, burnt out, removed by its AI)
// must not fire or show once more.
void TEnemy::Tick() {
    if (removed) return;
    Update();
    if (removed) return;
    UpdateSystems();
    Draw();
    if (shield) shield->Update(*this);
}

void TEnemy::Update() {
    for (bool& control : controls) control = false;
    angle = std::fmod(angle + turnSpeed * GameDelta, 360.0f);

    RunAI();
    if (removed) return;
    if (controls[CONTROL_LEFT] && controls[CONTROL_RIGHT]) controls[CONTROL_LEFT] = false;

    if (collides) Ram();
    if (removed) return;
    Burn();
    if (removed) return;
    Move();
}

// One command a frame. The running command is held here, not only by the list: an "F"
// replaces the list while it runs.
void TEnemy::RunAI() {
    if (!currentCommand) {
        if (kiCommands.empty()) return;
        currentCommand = kiCommands.front();
    }
    const TKICommandPtr running = currentCommand;
    if (running->Execute(*this)) currentCommand = NextKICommand(kiCommands, *running);
}

// The first living player the pictures touch takes the whole enemy (hull and shield) as
// damage, and the enemy is gone. Nobody earns anything for it.
void TEnemy::Ram() {
    if (!image) return;
    const float ex = WholePixel(x);
    const float ey = WholePixel(y);
    for (const TPlayerPtr& player : PlayerList) {
        if (player->dead) continue;
        if (!ImagesCollide(player->shipImages[SHIP_FRAME_LEFT], WholePixel(player->x), WholePixel(player->y),
                           0, 0, 1, 1, image, ex, ey, 0, angle, 1, 1))
            continue;
        player->TakeDamage(hull + (shield ? shield->Charge : 0.0f));
        Destroy();
        return;
    }
}

// A tenth of the maximum hull per game second. Who set the fire is not known any more, so
// every player gets the kill.
void TEnemy::Burn() {
    if (timers[BURNING_TIMER] <= 0) return;
    hull -= static_cast<float>(hullMax) * GameDelta * 0.1f;
    if (hull < 0) {
        TPlayer::CreditKillToAll(killXp);
        Destroy();
    }
}

// The damping by 1.1 happens once a frame however long the frame was, paused ones too.
void TEnemy::Move() {
    const float dt = GameDelta;
    if (controls[CONTROL_LEFT])
        speedX = std::max(speedX - accelX * dt, -speedMaxX);
    else if (controls[CONTROL_RIGHT])
        speedX = std::min(speedX + accelX * dt, speedMaxX);
    else
        speedX = speedX / 1.1f;
    if (controls[CONTROL_UP] && !controls[CONTROL_DOWN])
        speedY = std::max(speedY - accelY * dt, -speedMaxY);
    else if (controls[CONTROL_DOWN])
        speedY = std::min(speedY + accelY * dt, speedMaxY);
    else
        speedY = speedY / 1.1f;

    const float factor = timers[FROZEN_TIMER] > 0 ? 0.5f : 1.0f;
    x += speedX * dt * factor;
    y += speedY * dt * factor;
}

// A full hull draws untinted, an empty one at grey 155. A type without a maximum hull has
// nothing to show and draws untinted.
void TEnemy::Draw() {
    const float f = hullMax > 0 ? hull / static_cast<float>(hullMax) : 1.0f;
    const int grey = std::clamp(FloatToInt(100 * f + 155), 0, 255);
    SetColor(grey, grey, grey);
    SetRotation(angle);
    if (image) DrawImageUniform(image, x, y);
    if (f < 0.2f && !isAsteroid) EmitParticle("Fire");
    if (timers[BURNING_TIMER] > 0) EmitParticle("PlasmaFire");
    if (timers[FROZEN_TIMER] > 0) EmitParticle("Frost");
    SetColor(255, 255, 255);
    SetRotation(0);
}

// Paused, particles do not age, so one a frame would pile up on the spot: nothing emits.
void TEnemy::EmitParticle(const char* name) const {
    if (GamePaused) return;
    const TParticleProfilePtr profile = FindParticleProfile(name);
    if (!profile) return;
    const float direction = Rnd(-20, 20);
    const int32_t rotation = Rand(0, 360);
    profile->Spawn(x, y, direction, rotation);
}

// A drop is a pickup of a random bonus type at a random speed, drifting on in the
// direction the enemy flew.
void TEnemy::Destroy() {
    if (removed) return;
    const float direction = static_cast<float>(ATan2Deg(speedX, speedY));
    if (Rnd(0, 1) < boniChance) TBoniInfo::Spawn(x, y, direction, -1, "");
    SpawnEffects(explosion, x, y, direction);
    RemoveFromWorld();
}

void TEnemy::AddKICommand(const std::string& line) {
    if (const TKICommandPtr command = ParseKICommand(line)) command->Attach(kiCommands);
}

bool TEnemy::SetKIScript(const std::string& path) {
    kiCommands.clear();
    const TStreamPtr file = OpenRead(path);
    if (!file) {
        DebugLog("Pfad " + path + " does not exist");
        return false;
    }
    while (!file->Eof()) AddKICommand(file->ReadLine());
    file->Close();
    return true;
}

void TEnemy::SetSingleKICommand(const std::string& line) {
    kiCommands.clear();
    AddKICommand(line);
}

// The list may hold the last reference; this one keeps the enemy alive until we are out.
void TEnemy::RemoveFromWorld() {
    removed = true;
    if (const std::shared_ptr<TShip> self = weak_from_this().lock())
        EnemyList.Remove(std::static_pointer_cast<TEnemy>(self));
}
