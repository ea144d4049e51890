// Shots in flight and the hit rule: motion, bounds, who can hit whom, splash, the damage
// factors, the shield's share, kill rewards, and the lists walked while shots, enemies and
// players leave them.
#include "combat/Shot.h"

#include "combat/FrameFixtures.h"
#include "combat/Shield.h"
#include "particles/EmitterProfile.h"

#include <cmath>
#include <functional>

namespace {

using ShotTest = FrameFixture;

// An enemy that tells when it is hit, and may do something to the world then.
class TWatchedEnemy : public TWatched<TEnemy> {
public:
    void Hit(TShot& shot, float factor) override {
        Visit();
        TEnemy::Hit(shot, factor);
    }
};

// Enemy A, B, C or D (by index) with a 20 x 20 picture and a hull that outlasts the test.
std::shared_ptr<TWatchedEnemy> AddWatchedEnemy(int index, std::vector<std::string>& visits, float x) {
    auto enemy = std::make_shared<TWatchedEnemy>();
    enemy->name = std::string(1, static_cast<char>('A' + index));
    enemy->visits = &visits;
    enemy->image = SolidImage(20, 20);
    enemy->x = x;
    enemy->y = 300;
    enemy->hull = enemy->hullMax = 1000;
    EnemyList.AddLast(enemy);
    return enemy;
}

std::shared_ptr<TShip> EnemyShooter() {
    return std::make_shared<TEnemy>();
}

TShieldPtr ShieldHolding(float charge) {
    auto item = std::make_shared<TShieldItem>();
    item->Hitpoints = 100;
    auto shield = std::make_shared<TShield>(item);
    shield->Charge = charge;
    return shield;
}

TEST_F(ShotTest, FliesStraightAtItsSpeedInGameTime) {
    struct TCase {
        int32_t angle;
        float delta;
        float dx, dy;
    };
    // Speed 600, one sixtieth of a second: 10 pixels.
    const TCase cases[] = {
        {0, 1.0f / 60, 0, -10},  {90, 1.0f / 60, -10, 0},         {-90, 1.0f / 60, 10, 0},
        {180, 1.0f / 60, 0, 10}, {30, 1.0f / 60, -5, -8.660254f}, {0, 0, 0, 0}, // paused
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.angle);
        ShotList.Clear();
        const TShotPtr shot = AddShot(AddPlayer(100, 700, 100), TestWeaponType(), 400, 300, c.angle);
        PlayerList.Clear();
        GameDelta = c.delta;
        UpdateShots();
        EXPECT_NEAR(shot->X, 400 + c.dx, 1e-3f);
        EXPECT_NEAR(shot->Y, 300 + c.dy, 1e-3f);
        EXPECT_EQ(GetBlend(), BLEND_ALPHA);
        EXPECT_EQ(GetRotation(), 0.0f);
    }
}

// The field reaches 1000 pixels beyond the sides of the screen and 3000 above and below.
TEST_F(ShotTest, LeavesTheListFarOutsideTheScreen) {
    struct TCase {
        float x, y;
        bool stays;
    };
    const TCase cases[] = {
        {-1000, 300, true}, {-1000.5f, 300, false}, {2024, 300, true}, {2024.5f, 300, false},
        {400, -3000, true}, {400, -3000.5f, false}, {400, 3768, true}, {400, 3768.5f, false},
    };
    GameDelta = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ShotList.Clear();
        const TShotPtr shot = AddShot(EnemyShooter(), TestWeaponType(), c.x, c.y);
        UpdateShots();
        EXPECT_EQ(ShotList.Contains(shot), c.stays);
    }
}

// Player shots hit only enemies, enemy shots only player ships that are still flying.
TEST_F(ShotTest, HitsOnlyTheOtherSide) {
    struct TCase {
        const char* what;
        bool playerShot;
        bool targetIsPlayer;
        bool targetDead;
        bool hit;
    };
    const TCase cases[] = {
        {"player shot on an enemy", true, false, false, true},
        {"enemy shot on a player", false, true, false, true},
        {"enemy shot on a destroyed player", false, true, true, false},
        {"player shot on a player", true, true, false, false},
        {"enemy shot on an enemy", false, false, false, false},
    };
    GameDelta = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        const std::shared_ptr<TShip> shooter =
            c.playerShot ? std::static_pointer_cast<TShip>(AddPlayer(100, 700, 100)) : EnemyShooter();
        std::shared_ptr<TShip> target;
        if (c.targetIsPlayer) {
            const TPlayerPtr player = AddPlayer(400, 300, 100);
            player->dead = c.targetDead;
            target = player;
        } else {
            target = AddEnemy(400, 300, 100);
        }
        const TShotPtr shot = AddShot(shooter, TestWeaponType(), 405, 310);
        UpdateShots();
        EXPECT_EQ(target->hull, c.hit ? 80.0f : 100.0f);
        EXPECT_EQ(ShotList.Contains(shot), !c.hit);
    }
}

// The first enemy of the list under the shot takes the hit; with a splash radius the others
// take the hit scaled by their squared distance over the squared radius: nothing at the
// impact point, all of it at the rim.
TEST_F(ShotTest, HitsTheFirstEnemyAndSplashesTheOthers) {
    struct TCase {
        const char* what;
        float radius;
        float secondX; // the shot lands at x 400
        float secondHullLoss;
    };
    const TCase cases[] = {
        {"no splash", 0, 420, 0},
        {"radius 1 is no splash", 1, 400.5f, 0},
        {"at the impact point", 100, 400, 0},
        {"half way out", 100, 450, 5},
        {"at the rim", 100, 500, 20},
        {"beyond the rim", 100, 501, 0},
    };
    GameDelta = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        const TPlayerPtr shooter = AddPlayer(100, 700, 100);
        const TEnemyPtr first = AddEnemy(400, 300, 100);
        const TEnemyPtr second = AddEnemy(c.secondX, 300, 100);
        const TWeaponItemPtr type = TestWeaponType();
        type->RadiusDamage = c.radius;
        AddShot(shooter, type, 400, 300);
        UpdateShots();
        EXPECT_FLOAT_EQ(first->hull, 80);
        EXPECT_FLOAT_EQ(second->hull, 100 - c.secondHullLoss);
        EXPECT_TRUE(ShotList.Empty());
        EXPECT_EQ(shooter->hits[0], 1);
    }
}

TEST_F(ShotTest, HitRule) {
    struct TCase {
        const char* what;
        bool player;
        float difficulty;
        int32_t armour;
        bool panzer, unbesiegbar;
        float shieldCharge; // < 0: no shield
        float shieldDamage;
        uint8_t effects;
        float factor;
        float hull;
        float hullAfter;
        float chargeAfter;
        bool destroyed;
    };
    // The weapon does 10 shield and 20 hull damage unless the case says otherwise.
    const TCase cases[] = {
        {"plain hit", false, 1, 1, false, false, -1, 10, 0, 1, 100, 80, 0, false},
        {"splash factor", false, 1, 1, false, false, -1, 10, 0, 0.25f, 100, 95, 0, false},
        {"shield 4 lets 6/10 through", true, 1, 1, false, false, 4, 10, 0, 1, 100, 88, 0, false},
        {"shield takes it all", true, 1, 1, false, false, 50, 10, 0, 1, 100, 100, 40, false},
        {"no ShieldDamage: the hull takes all", true, 1, 1, false, false, 50, 0, 0, 1, 100, 80, 50, false},
        {"Panzer halves", true, 1, 1, true, false, -1, 10, 0, 1, 100, 90, 0, false},
        {"Unbesiegbar: nothing", true, 1, 1, false, true, 4, 10, 0, 1, 100, 100, 4, false},
        {"Difficulty 2, player", true, 2, 1, false, false, -1, 10, 0, 1, 100, 60, 0, false},
        {"Difficulty 2, enemy", false, 2, 1, false, false, -1, 10, 0, 1, 100, 90, 0, false},
        {"armour 2", false, 1, 2, false, false, -1, 10, 0, 1, 100, 90, 0, false},
        {"DoubleDamage on an enemy", false, 1, 1, false, false, -1, 10, SHOT_EFFECT_DOUBLEDAMAGE, 1, 100, 60,
         0, false},
        {"DoubleDamage means nothing to a player", true, 1, 1, false, false, -1, 10, SHOT_EFFECT_DOUBLEDAMAGE,
         1, 100, 80, 0, false},
        {"hull exactly 0 survives", false, 1, 1, false, false, -1, 10, 0, 1, 20, 0, 0, false},
        {"hull below 0", false, 1, 1, false, false, -1, 10, 0, 1, 19.5f, -0.5f, 0, true},
        {"player hull below 0", true, 1, 1, false, false, -1, 10, 0, 1, 19.5f, -0.5f, 0, true},
        // The factors come before the shield: it takes its share of the hit they made.
        {"Difficulty 2 and a shield, player", true, 2, 1, false, false, 4, 10, 0, 1, 100, 68, 0, false},
        {"Difficulty 2 and a shield, enemy", false, 2, 1, false, false, 4, 10, 0, 1, 100, 98, 0, false},
        {"Panzer and a shield", true, 1, 1, true, false, 4, 10, 0, 1, 100, 98, 0, false},
        {"armour 2 and a shield", false, 1, 2, false, false, 4, 10, 0, 1, 100, 98, 0, false},
        {"DoubleDamage and a shield", false, 1, 1, false, false, 4, 10, SHOT_EFFECT_DOUBLEDAMAGE, 1, 100, 68,
         0, false},
        {"a splash factor and a shield", false, 1, 1, false, false, 4, 10, 0, 0.5f, 100, 98, 0, false},
        // A settings or type file without the value must not poison the hull.
        {"Difficulty 0, enemy", false, 0, 1, false, false, -1, 10, 0, 1, 100, 80, 0, false},
        {"armour 0", false, 1, 0, false, false, -1, 10, 0, 1, 100, 80, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        Difficulty = c.difficulty;
        const TPlayerPtr shooter = AddPlayer(100, 700, 100);
        std::shared_ptr<TShip> target;
        if (c.player)
            target = AddPlayer(400, 300, c.hull);
        else
            target = AddEnemy(400, 300, c.hull);
        target->hull = c.hull;
        target->armour = c.armour;
        if (c.panzer) target->timers[TIMER_PANZER] = 1000;
        if (c.unbesiegbar) target->timers[TIMER_UNBESIEGBAR] = 1000;
        if (c.shieldCharge >= 0) target->shield = ShieldHolding(c.shieldCharge);
        const TWeaponItemPtr type = TestWeaponType();
        type->ShieldDamage = c.shieldDamage;
        const std::shared_ptr<TShip> from =
            c.player ? EnemyShooter() : std::static_pointer_cast<TShip>(shooter);
        const TShotPtr shot = AddShot(from, type, 0, 0, 0, c.effects);

        target->Hit(*shot, c.factor);
        EXPECT_FLOAT_EQ(target->hull, c.hullAfter);
        if (target->shield) {
            EXPECT_FLOAT_EQ(target->shield->Charge, c.chargeAfter);
        }
        if (c.player) {
            EXPECT_EQ(std::static_pointer_cast<TPlayer>(target)->dead, c.destroyed);
        } else {
            EXPECT_EQ(EnemyList.Contains(std::static_pointer_cast<TEnemy>(target)), !c.destroyed);
        }
    }
}

// A kill pays the shooter the enemy's experience; Schrottie and Soldier add the enemy's
// maximum hull divided by (banked experience + 1000) / 1000.
TEST_F(ShotTest, AKillPaysTheShooter) {
    struct TCase {
        const char* what;
        float hull; // 100 is the maximum; the hit takes 20
        int timer1, timer2;
        int32_t bankedXp;
        int32_t kills, xp, credits;
    };
    const TCase cases[] = {
        {"survives: nothing", 20, 0, 0, 0, 0, 0, 0},
        {"kill", 10, 0, 0, 0, 1, 30, 0},
        {"Schrottie, new pilot", 10, TIMER_SCHROTTIE, 0, 0, 1, 30, 100},
        {"Schrottie, 1000 banked", 10, TIMER_SCHROTTIE, 0, 1000, 1, 30, 50},
        {"Soldier, 3000 banked", 10, TIMER_SOLDIER, 0, 3000, 1, 55, 25},
        {"Soldier under Xp2x", 10, TIMER_SOLDIER, TIMER_XP2X, 0, 1, 260, 100},
        {"Schrottie under Credits2x", 10, TIMER_SCHROTTIE, TIMER_CREDITS2X, 0, 1, 30, 200},
        {"Schrottie, 2000 banked: 33.3 pays 33", 10, TIMER_SCHROTTIE, 0, 2000, 1, 30, 33},
    };
    GameDelta = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        const TPlayerPtr shooter = AddPlayer(100, 700, 100);
        shooter->xp[1] = c.bankedXp;
        if (c.timer1) shooter->timers[c.timer1] = 1000;
        if (c.timer2) shooter->timers[c.timer2] = 1000;
        const TEnemyPtr enemy = AddEnemy(400, 300, 100);
        enemy->hull = c.hull;
        enemy->killXp = 30;
        AddShot(shooter, TestWeaponType(), 400, 300);
        UpdateShots();
        EXPECT_EQ(shooter->kills[0], c.kills);
        EXPECT_EQ(shooter->xp[0], c.xp);
        EXPECT_EQ(shooter->credits[0], c.credits);
        EXPECT_EQ(EnemyList.Contains(enemy), c.kills == 0);
    }
}

// Two shots over one enemy in the same frame: the first destroys it and pays for the kill,
// the second finds no enemy there any more and flies on.
TEST_F(ShotTest, TwoShotsOverOneEnemyPayTheKillOnce) {
    GameDelta = 0;
    const TPlayerPtr shooter = AddPlayer(100, 700, 100);
    shooter->timers[TIMER_SCHROTTIE] = 1000;
    const TEnemyPtr enemy = AddEnemy(400, 300, 10);
    enemy->killXp = 30;
    AddShot(shooter, TestWeaponType(), 400, 300);
    const TShotPtr second = AddShot(shooter, TestWeaponType(), 400, 300);
    UpdateShots();
    EXPECT_FALSE(EnemyList.Contains(enemy));
    EXPECT_EQ(shooter->kills[0], 1);
    EXPECT_EQ(shooter->xp[0], 30);
    EXPECT_EQ(shooter->credits[0], 10); // Schrottie: the maximum hull of 10, once
    EXPECT_EQ(shooter->hits[0], 1);
    EXPECT_TRUE(ShotList.Contains(second));
    EXPECT_EQ(ShotList.Count(), 1u);
}

// Fire and Freezer shots hand the shooter's remaining bonus time to the enemy, every hit.
TEST_F(ShotTest, FireAndFreezerShotsPassTheShootersTimeOn) {
    const TPlayerPtr shooter = AddPlayer(100, 700, 100);
    shooter->timers[TIMER_FIRE] = 3000;
    shooter->timers[TIMER_FREEZER] = 4000;
    const TEnemyPtr enemy = AddEnemy(400, 300, 1000);
    const TPlayerPtr player = AddPlayer(600, 300, 1000);
    const TShotPtr both = AddShot(shooter, TestWeaponType(), 0, 0, 0, SHOT_EFFECT_FIRE | SHOT_EFFECT_FREEZER);
    const TShotPtr plain = AddShot(shooter, TestWeaponType(), 0, 0, 0, 0);
    enemy->Hit(*both, 1);
    enemy->Hit(*both, 1);
    enemy->Hit(*plain, 1);
    EXPECT_EQ(enemy->timers[TIMER_FIRE], 6000);
    EXPECT_EQ(enemy->timers[TIMER_FREEZER], 8000);
    player->Hit(*both, 1);
    EXPECT_EQ(player->timers[TIMER_FIRE], 0);
    EXPECT_EQ(player->timers[TIMER_FREEZER], 0);
}

// The impact leaves an "Explosion2" where the shot was; without such a profile the hit
// counts all the same.
TEST_F(ShotTest, TheImpactExplodesWhenItCan) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        ClearWorld();
        EmitterProfiles.Clear();
        if (loaded) {
            auto profile = std::make_shared<TEmitterProfile>();
            profile->name = "Explosion2";
            profile->lifeRange = {500, 500};
            profile->rateRange = {10, 10};
            EmitterProfiles.AddLast(profile);
        }
        const TPlayerPtr player = AddPlayer(400, 300, 100);
        AddShot(EnemyShooter(), TestWeaponType(), 410, 305, 45);
        GameDelta = 0;
        UpdateShots();
        EXPECT_FLOAT_EQ(player->hull, 80);
        ASSERT_EQ(EmitterList.Count(), loaded ? 1u : 0u);
        if (loaded) {
            const TEmitterPtr emitter = EmitterList.First();
            EXPECT_FLOAT_EQ(emitter->x, 410);
            EXPECT_FLOAT_EQ(emitter->y, 305);
            EXPECT_FLOAT_EQ(emitter->direction, 45);
        }
    }
    EmitterProfiles.Clear();
}

// A picture that failed to load is never touched.
TEST_F(ShotTest, MissingPicturesNeverOverlap) {
    struct TCase {
        const char* what;
        bool playerShot;
        bool noShotPicture, noTargetPicture;
    };
    const TCase cases[] = {
        {"player shot without a picture", true, true, false},
        {"enemy without a picture", true, false, true},
        {"enemy shot without a picture", false, true, false},
        {"player ship without a picture", false, false, true},
    };
    GameDelta = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        const TWeaponItemPtr type = TestWeaponType();
        if (c.noShotPicture) type->ShotImage = nullptr;
        std::shared_ptr<TShip> target;
        std::shared_ptr<TShip> shooter;
        if (c.playerShot) {
            const TEnemyPtr enemy = AddEnemy(400, 300, 100);
            if (c.noTargetPicture) enemy->image = nullptr;
            target = enemy;
            shooter = AddPlayer(100, 700, 100);
        } else {
            const TPlayerPtr player = AddPlayer(400, 300, 100);
            if (c.noTargetPicture) player->shipImages[SHIP_FRAME_LEFT] = nullptr;
            target = player;
            shooter = EnemyShooter();
        }
        AddShot(shooter, type, 400, 300);
        UpdateShots();
        EXPECT_FLOAT_EQ(target->hull, 100);
        EXPECT_EQ(ShotList.Count(), 1u);
    }
}

// The pictures are tested as they are drawn: a long thin shot flying at 45 degrees leans
// the way its picture leans (rotation -Angle), and an enemy's picture turns with it.
TEST_F(ShotTest, PicturesCollideAsTheyAreDrawn) {
    struct TCase {
        const char* what;
        int32_t shotAngle;
        float enemyAngle;
        float shotX, shotY; // relative to the enemy
        bool hit;
    };
    // A 2 x 60 shot; the enemy a 4 x 4 dot. Turned by -45 degrees (counter-clockwise on the
    // screen), the shot's top end leans to the left: its ends lie near (-21, -21) and
    // (21, 21) from its centre.
    const TCase cases[] = {
        {"upper end leans left", 45, 0, 20, 20, true},
        {"not the mirrored way", 45, 0, -20, 20, false},
        {"angle -45 leans right", -45, 0, -20, 20, true},
    };
    GameDelta = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        const TEnemyPtr enemy = AddEnemy(400, 300, 100);
        enemy->image = SolidImage(4, 4);
        enemy->angle = c.enemyAngle;
        const TWeaponItemPtr type = TestWeaponType();
        type->ShotImage = SolidImage(2, 60);
        AddShot(AddPlayer(100, 700, 100), type, 400 + c.shotX, 300 + c.shotY, c.shotAngle);
        UpdateShots();
        EXPECT_EQ(enemy->hull < 100, c.hit);
    }

    // A 60 x 4 bar turned by 90 degrees stands upright: a shot below its centre hits it.
    for (const float enemyAngle : {0.0f, 90.0f}) {
        SCOPED_TRACE(enemyAngle);
        ClearWorld();
        const TEnemyPtr enemy = AddEnemy(400, 300, 100);
        enemy->image = SolidImage(60, 4);
        enemy->angle = enemyAngle;
        const TWeaponItemPtr type = TestWeaponType();
        type->ShotImage = SolidImage(2, 2);
        AddShot(AddPlayer(100, 700, 100), type, 400, 320);
        UpdateShots();
        EXPECT_EQ(enemy->hull < 100, enemyAngle == 90.0f);
    }
}

// A flying shot keeps its slot, its weapon type and its shooter: the shooter may die and
// the slot be emptied, and the shot still hits with the type it was fired with.
TEST_F(ShotTest, AShotOutlivesItsShooterAndItsSlot) {
    const TPlayerPtr target = AddPlayer(400, 300, 100);
    std::weak_ptr<TShip> shooterAlive;
    std::weak_ptr<TWeapon> slotAlive;
    {
        auto shooter = std::make_shared<TEnemy>();
        shooter->x = 400;
        shooter->y = 400;
        shooter->energy = shooter->energyMax = 100;
        shooter->controls[CONTROL_PRIM_FIRE] = true;
        const TWeaponPtr slot = TWeapon::Create(0, 0, 0, 1, *shooter, "Slot");
        slot->Type = TestWeaponType();
        slot->Loaded = 1;
        slot->Update(*shooter);
        slot->Type = nullptr; // sold
        shooterAlive = shooter;
        slotAlive = slot;
    }
    ASSERT_EQ(ShotList.Count(), 1u);
    EXPECT_FALSE(shooterAlive.expired());
    GameDelta = 0.1f; // 60 pixels a frame: the shot reaches the player in two frames
    for (int frame = 0; frame < 3 && !ShotList.Empty(); ++frame) UpdateShots();
    EXPECT_TRUE(ShotList.Empty());
    EXPECT_FLOAT_EQ(target->hull, 80);
    EXPECT_TRUE(shooterAlive.expired());
    EXPECT_TRUE(slotAlive.expired());
}

// The shot pass and the splash walk go on with the element that followed, whatever a hit
// removes: the shot itself, the next shot or another one further on; the enemy hit, the
// next enemy or another.
TEST_F(ShotTest, WalksGoOnWhenAHitRemovesElements) {
    enum TWhich { Current, Next, Another };
    struct TCase {
        const char* what;
        TWhich which;
        std::vector<std::string> shotsMoved;
    };
    // Shots A B C D, each over its own enemy; the enemy under B removes a shot when hit.
    const TCase shotCases[] = {
        {"B removes itself", Current, {"A", "B", "C", "D"}},
        {"B removes C", Next, {"A", "B", "D"}},
        {"B removes D", Another, {"A", "B", "C"}},
    };
    GameDelta = 0.001f;
    for (const TCase& c : shotCases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        const TPlayerPtr shooter = AddPlayer(100, 700, 100);
        std::vector<std::string> visits;
        std::vector<TShotPtr> shots;
        for (int i = 0; i < 4; ++i) {
            const auto enemy = AddWatchedEnemy(i, visits, 100 + 200.0f * static_cast<float>(i));
            shots.push_back(AddShot(shooter, TestWeaponType(), enemy->x, 300));
            if (i == 1) {
                const int target = c.which == Current ? 1 : c.which == Next ? 2 : 3;
                enemy->onVisit = [&shots, target] { shots[static_cast<std::size_t>(target)]->Remove(); };
            }
        }
        UpdateShots();
        std::vector<std::string> moved;
        for (std::size_t i = 0; i < shots.size(); ++i)
            if (shots[i]->Y != 300) moved.push_back(std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(moved, c.shotsMoved);
        EXPECT_EQ(visits, c.shotsMoved); // each moved shot hit its enemy
        EXPECT_TRUE(ShotList.Empty());
    }

    // One splashing shot lands on A; B, C and D lie in the radius. B, when splashed,
    // removes an enemy.
    const TCase splashCases[] = {
        {"B dies", Current, {"A", "B", "C", "D"}},
        {"B removes C", Next, {"A", "B", "D"}},
        {"B removes D", Another, {"A", "B", "C"}},
    };
    for (const TCase& c : splashCases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        std::vector<std::string> visits;
        std::vector<std::shared_ptr<TWatchedEnemy>> enemies;
        for (int i = 0; i < 4; ++i)
            enemies.push_back(AddWatchedEnemy(i, visits, 400 + 10.0f * static_cast<float>(i)));
        const int target = c.which == Current ? 1 : c.which == Next ? 2 : 3;
        enemies[1]->onVisit = [&enemies, target] {
            enemies[static_cast<std::size_t>(target)]->RemoveFromWorld();
        };
        const TWeaponItemPtr type = TestWeaponType();
        type->RadiusDamage = 100;
        AddShot(AddPlayer(100, 700, 100), type, 400, 300);
        UpdateShots();
        EXPECT_EQ(visits, c.shotsMoved);
    }
}

} // namespace
