// What player ships and enemies have in common. A ship is steered only through its six
// control flags, which its driver (keyboard or AI) sets each frame; the common update then
// refills energy, runs the weapon slots, moves the exhaust and counts the effect timers.
//
// Ownership: the ship owns its shield and its weapon slots. A slot points back to its ship
// with a plain pointer that the ship clears when it lets the slot go (or dies), so a slot
// kept alive elsewhere (by a flying shot) never points at a ship that is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TShield;
class TWeapon;
class TEmitter;
class TShot;
using TShieldPtr = std::shared_ptr<TShield>;
using TWeaponPtr = std::shared_ptr<TWeapon>;
using TEmitterPtr = std::shared_ptr<TEmitter>;

constexpr int EFFECT_TIMER_COUNT = 25; // index = bonus id
constexpr int CONTROL_COUNT = 6;
constexpr int CONTROL_LEFT = 0;
constexpr int CONTROL_RIGHT = 1;
constexpr int CONTROL_UP = 2;
constexpr int CONTROL_DOWN = 3;
constexpr int CONTROL_PRIM_FIRE = 4;
constexpr int CONTROL_SEC_FIRE = 5;

// Effect timers the ship, its weapon slots, the hit rule and the frame loop read.
constexpr int TIMER_RAPIDFIRE = 1;
constexpr int TIMER_FIRE = 2;
constexpr int TIMER_FREEZER = 3;
constexpr int TIMER_DOUBLEDAMAGE = 4;
constexpr int TIMER_PANZER = 6;
constexpr int TIMER_NANOBOTS = 7;
constexpr int TIMER_SHIELD_BATTERY = 8;
constexpr int TIMER_UNBESIEGBAR = 10;
constexpr int TIMER_SCHROTTIE = 11;
constexpr int TIMER_SOLDIER = 12;
constexpr int TIMER_XP2X = 13;
constexpr int TIMER_XP5X = 14;
constexpr int TIMER_CREDITS2X = 15;
constexpr int TIMER_CREDITS5X = 16;
constexpr int TIMER_BULLETTIME = 23;
constexpr int TIMER_FASTTIME = 24;

class TShip : public std::enable_shared_from_this<TShip> {
public:
    std::string typeId;
    float x = 0;
    float y = 0;
    int32_t halfWidth = 0; // half the picture size, for the screen edges
    int32_t halfHeight = 0;
    float hull = 0;
    int32_t hullMax = 0;
    int32_t armour = 1; // every damage is divided by it
    float energy = 0;
    int32_t energyMax = 0;
    float energyLoadTime = 0; // game ms to refill from 0 to energyMax; 0 refills at once
    TShieldPtr shield;
    std::vector<TWeaponPtr> weapons; // in creation order; slot number = index + 1
    TEmitterPtr engineEmitter;
    int32_t engineX = 0; // exhaust offset from the centre
    int32_t engineY = 0;
    float speedX = 0; // virtual pixels per second
    float speedMaxX = 0;
    float accelX = 0; // per second
    float speedY = 0;
    float speedMaxY = 0;
    float accelY = 0;
    int32_t timers[EFFECT_TIMER_COUNT] = {}; // ms of real time; running while above 0
    bool controls[CONTROL_COUNT] = {};

    TShip() = default;
    TShip(const TShip&) = delete;
    TShip& operator=(const TShip&) = delete;
    virtual ~TShip();

    // One frame: Update, UpdateSystems, Draw, then the shield (recharge and flash).
    virtual void Tick();
    virtual void Update() = 0; // the driver and the movement
    virtual void Draw() = 0;
    virtual void Destroy() = 0; // the hull went below zero
    // Energy, weapon slots, exhaust position, effect timers, Nanobots, shield battery.
    virtual void UpdateSystems();
    // A shot hit the ship, with the factor 1 for a direct hit and the splash factor for a
    // ship near the impact: bonus, Difficulty and armour factors, the shield's share, the
    // hull, and for a destroyed enemy the shooter's rewards. Defined with the shots
    // (combat/Shot.cpp), where the rest of the hit rule lives.
    virtual void Hit(TShot& shot, float factor);
    // Direct damage (ramming): Difficulty, armour, the shield first, then the hull.
    // Nothing while Unbesiegbar runs; a hull of exactly 0 survives.
    virtual void TakeDamage(float amount);

    // Detaches and drops every weapon slot.
    void DropWeaponSlots();
};
