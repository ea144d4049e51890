#include "combat/Shot.h"

#include "app/Counters.h"
#include "app/GameClock.h"
#include "app/Options.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shield.h"
#include "level/Enemy.h"
#include "particles/ParticleEngine.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "play/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float BOUNDS_X = 1000; // beyond the screen's sides
constexpr float BOUNDS_Y = 3000; // above and below it

// Whole pixels, cut toward zero, as the overlap test places the pictures.
float WholePixel(float value) {
    return static_cast<float>(FloatToInt(value));
}

// The square a picture can cover around its position whatever its rotation: the distance
// from the handle to the farthest corner in every direction.
struct TBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

bool ReachAround(const TImagePtr& image, float& reach) {
    if (!image) return false;
    float hx, hy;
    GetImageHandle(image, hx, hy);
    const float w = static_cast<float>(ImageWidth(image));
    const float h = static_cast<float>(ImageHeight(image));
    const float dx = std::max(std::fabs(hx), std::fabs(w - hx));
    const float dy = std::max(std::fabs(hy), std::fabs(h - hy));
    reach = std::sqrt(dx * dx + dy * dy);
    return std::isfinite(reach);
}

TBox BoxAround(float x, float y, float reach) {
    return {x - reach, y - reach, x + reach, y + reach};
}

// Two pixels of slack for the rounding of positions and the whole pixels of the masks.
bool BoxesMeet(const TBox& a, const TBox& b) {
    constexpr float slack = 2;
    return a.left < b.right + slack && b.left < a.right + slack && a.top < b.bottom + slack &&
           b.top < a.bottom + slack;
}

// The enemies as the player shots see them in one shot pass. Enemies do not move and none
// join between the shots of a pass (they move in their own step, and only the level script
// creates them), so the list is looked at once and each shot walks this copy in the same
// order. Enemies that die during the pass stay in the copy; a hit asks the list itself.
struct TTarget {
    TEnemyPtr enemy;
    float x = 0, y = 0; // whole pixels
    TBox box;
};

class TTargets {
public:
    void Build() {
        targets.clear();
        for (const TEnemyPtr& enemy : EnemyList) {
            float reach;
            if (!ReachAround(enemy->image, reach)) continue; // no picture: nothing to hit
            TTarget target;
            target.enemy = enemy;
            target.x = WholePixel(enemy->x);
            target.y = WholePixel(enemy->y);
            target.box = BoxAround(target.x, target.y, reach);
            targets.push_back(std::move(target));
        }
    }
    void Clear() { targets.clear(); }
    const std::vector<TTarget>& All() const { return targets; }

private:
    std::vector<TTarget> targets; // kept from pass to pass: no allocation once warm
};

TTargets PassTargets;
bool PassRunning = false;

void StartExplosion(float x, float y, float direction) {
    if (const TEmitterProfilePtr profile = FindEmitterProfile("Explosion2"))
        profile->Spawn(x, y, direction, 0, 0, true);
}

// Effect timers only ever grow here; a pile of long hits stops at the largest value.
void AddTime(int32_t& timer, int32_t ms) {
    AddToCounter(timer, std::max(ms, 0));
}

// The first enemy of the pass's list whose picture this shot's picture touches.
TEnemyPtr FirstEnemyHit(const TTargets& targets, const TImagePtr& shotImage, float x, float y,
                        float rotation) {
    float reach;
    if (!ReachAround(shotImage, reach)) return nullptr;
    const TBox box = BoxAround(x, y, reach);
    for (const TTarget& target : targets.All()) {
        if (!BoxesMeet(box, target.box)) continue;
        const TEnemy& enemy = *target.enemy;
        if (!enemy.InWorld() || !EnemyList.Contains(target.enemy)) continue;
        if (ImagesCollide(enemy.image, target.x, target.y, 0, enemy.angle, 1, 1, shotImage, x, y, 0, rotation,
                          1, 1))
            return target.enemy;
    }
    return nullptr;
}

} // namespace

void TShot::Remove() {
    link.Remove();
}

// The pictures are tested as they are drawn: the shot turned by -Angle like its picture,
// an enemy turned by its drawing angle, everything at the scale of the virtual screen.
void TShot::Update() {
    const TWeaponItemPtr type = Type;
    if (!type) {
        Remove();
        return;
    }

    const double speed = static_cast<double>(type->Speed) * static_cast<double>(GameDelta);
    X = static_cast<float>(X - SinDeg(Angle) * speed);
    Y = static_cast<float>(Y - CosDeg(Angle) * speed);

    const float rotation = static_cast<float>(-Angle);
    SetBlend(type->ShotBlend);
    SetRotation(rotation);
    DrawImageUniform(type->ShotImage, X, Y);

    // Paused, particles do not age: a trail particle a frame would pile up on the spot.
    if (type->Partikel && !GamePaused) type->Partikel->Spawn(X, Y, static_cast<float>(Angle), -Angle);

    if (X < -BOUNDS_X || X > static_cast<float>(ScreenWidth) + BOUNDS_X) Remove();
    if (Y < -BOUNDS_Y || Y > static_cast<float>(ScreenHeight) + BOUNDS_Y) Remove();

    TShip* const shooter = Shooter.get();
    if (!shooter) return;
    const float x = WholePixel(X);
    const float y = WholePixel(Y);

    if (auto* const player = dynamic_cast<TPlayer*>(shooter)) {
        TTargets ownTargets;
        if (!PassRunning) ownTargets.Build();
        const TEnemyPtr enemy =
            FirstEnemyHit(PassRunning ? PassTargets : ownTargets, type->ShotImage, x, y, rotation);
        if (!enemy) return;
        enemy->Hit(*this, 1);
        if (type->RadiusDamage > 1) {
            const float radius2 = type->RadiusDamage * type->RadiusDamage;
            for (const TEnemyPtr& other : EnemyList) {
                if (other == enemy) continue;
                const float dx = other->x - X;
                const float dy = other->y - Y;
                const float d = (dx * dx + dy * dy) / radius2;
                if (d <= 1) other->Hit(*this, d);
            }
        }
        StartExplosion(X, Y, static_cast<float>(Angle));
        Remove();
        player->AddHit();
        return;
    }

    // Any other shooter is on the enemies' side.
    for (const TPlayerPtr& target : PlayerList) {
        if (target->dead) continue;
        if (!ImagesCollide(target->shipImages[SHIP_FRAME_LEFT], WholePixel(target->x), WholePixel(target->y),
                           0, 0, 1, 1, type->ShotImage, x, y, 0, rotation, 1, 1))
            continue;
        target->Hit(*this, 1);
        StartExplosion(X, Y, static_cast<float>(Angle));
        Remove();
        return;
    }
}

void UpdateShots() {
    PassTargets.Build();
    PassRunning = true;
    for (const TShotPtr& shot : ShotList) {
        shot->Update();
        SetBlend(BLEND_ALPHA);
        SetRotation(0);
    }
    PassRunning = false;
    PassTargets.Clear();
}

// Difficulty or armour of 0 (a settings file without the key, a broken type file) would
// divide by zero; such a factor is left out, as for ramming. A weapon without ShieldDamage
// takes nothing from a shield, so the whole hit goes to the hull.
void TShip::Hit(TShot& shot, float factor) {
    if (timers[TIMER_UNBESIEGBAR] > 0) return;
    const TWeaponItemPtr type = shot.Type;
    if (!type) return;

    float f = factor;
    if (timers[TIMER_PANZER] > 0) f /= 2;
    const bool playerShip = dynamic_cast<const TPlayer*>(this) != nullptr;
    if (playerShip)
        f *= Difficulty;
    else if (Difficulty != 0)
        f /= Difficulty;
    if (armour != 0) f /= static_cast<float>(armour);

    TShip* const shooter = shot.Shooter.get();
    if (!playerShip) {
        if (shooter && (shot.Effects & SHOT_EFFECT_FIRE))
            AddTime(timers[TIMER_FIRE], shooter->timers[TIMER_FIRE]);
        if (shooter && (shot.Effects & SHOT_EFFECT_FREEZER))
            AddTime(timers[TIMER_FREEZER], shooter->timers[TIMER_FREEZER]);
        if (shot.Effects & SHOT_EFFECT_DOUBLEDAMAGE) f *= 2;
    }

    if (shield && type->ShieldDamage != 0) f = shield->Absorb(type->ShieldDamage * f) / type->ShieldDamage;

    hull -= f * type->TrunkDamage;
    if (hull >= 0) return;

    if (auto* const killer = playerShip ? nullptr : dynamic_cast<TPlayer*>(shooter)) {
        const auto* const enemy = dynamic_cast<const TEnemy*>(this);
        killer->AddKill();
        killer->AddXP(enemy ? enemy->killXp : 0);
        // Veterans earn less from the kill bonuses: the pay shrinks with the banked experience.
        const float banked = (static_cast<float>(killer->xp[1]) + 1000.0f) / 1000.0f;
        const int32_t bonus = FloatToInt(static_cast<float>(hullMax) / banked);
        if (killer->timers[TIMER_SCHROTTIE] > 0) killer->AddCredits(bonus);
        if (killer->timers[TIMER_SOLDIER] > 0) {
            killer->AddCredits(bonus);
            killer->AddXP(bonus);
        }
    }
    Destroy();
}
