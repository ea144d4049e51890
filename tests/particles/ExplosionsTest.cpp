/*
 * Checks SpawnEffects, which takes a comma-separated list of emitter profile names and starts one
 * registered emitter for each name it finds, at the given point and direction. Each name it cannot
 * find adds one log line. The fixture loads two emitter profiles, Fireball with default lines and
 * Sparks with a radius and a direction spread, so both the lookup and the placement can be traced.
 */
#include "particles/Explosions.h"
#include "particles/ParticleFixtures.h"

#include <cmath>

using namespace particletest;

namespace {

class ExplosionsTest : public TParticleTest {
protected:
    // The log is cleared after loading, so each case sees only the lines that SpawnEffects writes.
    void SetUp() override {
        TParticleTest::SetUp();
        WriteEmitterProfile(folder, "Fireball", {});
        WriteEmitterProfile(folder, "Sparks", {.radius = "30", .directionSpread = "0.5", .emissions = ""});
        LoadParticleData();
        log.clear();
    }
    // The profile names of the registered emitters, front first.
    std::vector<std::string> Started() const {
        std::vector<std::string> names;
        for (const TEmitterPtr& e : EmitterList) names.push_back(e->profile->name);
        return names;
    }
};

// Later names end up nearer the front, so "Fireball,Sparks" lists Sparks first. Each unknown name,
// including an empty one, adds one log line made of the prefix followed by the exact name.
TEST_F(ExplosionsTest, StartsOneEmitterPerKnownName) {
    const std::string missing = "Explosion konnte nicht erstellt werden: ";
    struct TCase {
        const char* list;
        std::vector<std::string> started; // front of EmitterList first
        std::vector<std::string> logged;
    };
    const TCase cases[] = {
        {"Fireball,Sparks", {"Sparks", "Fireball"}, {}},
        {"Fireball,Smoke,Sparks", {"Sparks", "Fireball"}, {missing + "Smoke"}},
        {"", {}, {}},
        // Blanks belong to the names; an empty entry names nothing; a trailing comma ends the list.
        {"Fireball , Sparks", {}, {missing + "Fireball ", missing + " Sparks"}},
        {"Fireball,,Sparks,", {"Sparks", "Fireball"}, {missing}},
        {"Sparks,Sparks", {"Sparks", "Sparks"}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.list);
        EmitterList.Clear();
        log.clear();
        SpawnEffects(c.list, 300, 200, 45);
        EXPECT_EQ(Started(), c.started);
        EXPECT_EQ(log, c.logged);
    }
}

// This runs twenty times because Sparks places itself at random. Fireball has no radius or spread,
// so it sits exactly at (300, 200) facing 45. Sparks lands within its radius of 30 and faces from
// 45 up to just below 225; its angle stays 0.
TEST_F(ExplosionsTest, EmittersStartAtOnePointAndApplyTheirOwnSpread) {
    for (int round = 0; round < 20; ++round) {
        EmitterList.Clear();
        SpawnEffects("Fireball,Sparks", 300, 200, 45);
        ASSERT_EQ(EmitterList.Count(), 2u);
        const TEmitterPtr sparks = EmitterList.First(), fireball = EmitterList.Last();
        EXPECT_EQ(fireball->x, 300);
        EXPECT_EQ(fireball->y, 200);
        EXPECT_EQ(fireball->direction, 45);
        EXPECT_LE(std::hypot(sparks->x - 300, sparks->y - 200), 30.001f);
        EXPECT_GE(sparks->direction, 45);
        EXPECT_LT(sparks->direction, 45 + 180);
        EXPECT_EQ(sparks->angle, 0);
    }
}

} // namespace
