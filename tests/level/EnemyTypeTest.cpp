// Enemy types: reading "Ini.txt" and its command block, loading once, and making armed
// enemies with their AI from a type, directly and through the level script.
#include "EnemyFixtures.h"
#include "TestSupport.h"
#include "combat/EquipmentFixtures.h"

#include "combat/Shield.h"
#include "combat/Weapon.h"
#include "level/Level.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;

// The keys of a complete type, in an order of their own and in mixed case.
const std::string FULL_KEYS = "Image=Gfx\\Enemy\\Jet.png\r\n"
                              "Xp=25\r\n"
                              "trunkmax=45\r\n"
                              "ARMOR=2\r\n"
                              "EnergyMax=100\r\n"
                              "EnergyLoadtime=2000\r\n"
                              "Shield=Bubble\r\n"
                              "XSpeedAcc=500\r\n"
                              "YSpeedAcc=450\r\n"
                              "XSpeedMax=240\r\n"
                              "YSpeedMax=200\r\n"
                              "Bonichance=0.25\r\n"
                              "Turnspeed=45.7\r\n"
                              "Kollision=1\r\n"
                              "Explosion=Boom,Smoke\r\n";

// Fixture for the type tests. Each test gets a temporary folder holding a 7 by 5 picture at the
// path FULL_KEYS names. It also registers weapon types "Gun" and "Big,Gun" and the shield "Bubble"
// with 50 hitpoints, so addweapon and Shield lines have something to find.
class EnemyType : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        WritePicture(folder, "Gfx\\Enemy\\Jet.png", 7, 5, 200, 10, 10);
        // "Big,Gun" holds a comma so that an addweapon line can show the weapon name takes the
        // whole rest of the line, commas included.
        for (const char* name : {"Gun", "Big,Gun"}) {
            auto weapon = std::make_shared<TWeaponItem>();
            weapon->Name = name;
            WeaponTypeList.push_back(weapon);
        }
        auto shield = std::make_shared<TShieldItem>();
        shield->Name = "Bubble";
        shield->Hitpoints = 50;
        ShieldTypeList.push_back(shield);
    }
    // The weapon and shield types go into shared lists, so they are cleared before the base
    // teardown and the next test starts with empty lists.
    void TearDown() override {
        ClearWeapons();
        ClearShields();
        EnemyFixture::TearDown();
    }
    // Load("<name>") reads Data/Enemy/Enemy.<name>/Ini.txt, so this is the one place a test puts a
    // type's text.
    void WriteType(const std::string& name, const std::string& ini) const {
        folder.Write("Data/Enemy/Enemy." + name + "/Ini.txt", ini);
    }

    TTempFolder folder;
};

// Every key of FULL_KEYS reaches its field even with the keys in mixed case (trunkmax, ARMOR). The
// picture's handle is centred: 7 by 5 gives 3.5 and 2.5. Without a Commands line the block stays
// empty. The new type is appended to EnemyTypeList and nothing is logged.
TEST_F(EnemyType, LoadReadsTheKeys) {
    WriteType("Jet", FULL_KEYS);
    const TEnemyTypePtr type = TEnemyType::Load("Jet");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->typeName, "Jet");
    ASSERT_NE(type->image, nullptr);
    float hx, hy;
    GetImageHandle(type->image, hx, hy);
    EXPECT_EQ(hx, 3.5f);
    EXPECT_EQ(hy, 2.5f);
    EXPECT_EQ(type->TrunkMax, 45);
    EXPECT_EQ(type->Armor, 2);
    EXPECT_EQ(type->EnergyMax, 100);
    EXPECT_EQ(type->EnergyLoadtime, 2000);
    EXPECT_EQ(type->Shield, "Bubble");
    EXPECT_EQ(type->XSpeedAcc, 500);
    EXPECT_EQ(type->YSpeedAcc, 450);
    EXPECT_EQ(type->XSpeedMax, 240);
    EXPECT_EQ(type->YSpeedMax, 200);
    EXPECT_FLOAT_EQ(type->Bonichance, 0.25f);
    EXPECT_EQ(type->Xp, 25);
    EXPECT_FLOAT_EQ(type->Turnspeed, 45.7f);
    EXPECT_EQ(type->Kollision, 1);
    EXPECT_EQ(type->Explosion, "Boom,Smoke");
    EXPECT_TRUE(type->commands.empty());
    EXPECT_EQ(EnemyTypeList.Last(), type);
    EXPECT_TRUE(log.empty());
}

// Each case is one Ini text and a check on the loaded type. Kollision is cut to a whole number and
// then to its low 8 bits, so 0.9 gives 0, 257 gives 1 and 256 gives 0. Xp and EnergyLoadtime drop
// their fractions. Junk or empty values read as 0. A missing or "0" Explosion becomes
// "Explosion1". An empty file leaves Shield as "0", with no image and no commands. A Turnspeed of
// 1e40 overflows the float to infinity.
TEST_F(EnemyType, KeyValuesAndDefaults) {
    struct TCase {
        std::string ini;
        std::function<bool(const TEnemyType&)> check;
        const char* what;
    };
    const TCase cases[] = {
        {"TrunkMax=10\r\n", [](const TEnemyType& t) { return t.Explosion == "Explosion1"; },
         "no Explosion key"},
        {"Explosion=0\r\n", [](const TEnemyType& t) { return t.Explosion == "Explosion1"; }, "Explosion=0"},
        {"Kollision=0.9\r\n", [](const TEnemyType& t) { return t.Kollision == 0; }, "Kollision=0.9"},
        {"Kollision=257\r\n", [](const TEnemyType& t) { return t.Kollision == 1; }, "Kollision=257"},
        {"Kollision=256\r\n", [](const TEnemyType& t) { return t.Kollision == 0; }, "Kollision=256"},
        {"Xp=12.9\r\n", [](const TEnemyType& t) { return t.Xp == 12; }, "Xp=12.9"},
        {"EnergyLoadtime=1500.7\r\n", [](const TEnemyType& t) { return t.EnergyLoadtime == 1500; },
         "integer"},
        {"TrunkMax=abc\r\nArmor=\r\n", [](const TEnemyType& t) { return t.TrunkMax == 0 && t.Armor == 0; },
         "junk"},
        {"", [](const TEnemyType& t) { return t.Shield == "0" && !t.image && t.commands.empty(); }, "empty"},
        {"Turnspeed=1e40\r\n", [](const TEnemyType& t) { return std::isinf(t.Turnspeed); }, "huge spin"},
    };
    // Each case needs its own type name, because loading a name a second time returns null (see
    // LoadsOnceAndLogsWhatIsMissing).
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "T" + std::to_string(n++);
        WriteType(name, c.ini);
        const TEnemyTypePtr type = TEnemyType::Load(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(c.check(*type));
        // Whatever the numbers, an enemy can be made from it.
        EXPECT_NE(TEnemyType::CreateEnemy(name, 10, 10), nullptr);
    }
}

// Each tail is appended to FULL_KEYS. The block starts only after a line that is exactly
// "commands" in any letter case. A leading or trailing space, or "=1", makes it an ordinary key
// line and yields no commands. Lines after the header are kept as written, including blank ones
// and a later "commands" line, while lines before the header are not commands. A final line break
// adds no empty entry, and LF-only endings and a missing final break both work.
TEST_F(EnemyType, CommandBlock) {
    struct TCase {
        std::string tail;
        TLines commands;
    };
    const TCase cases[] = {
        {"Commands\r\naddki(A)\r\n", {"addki(A)"}},
        {"COMMANDS\r\n\r\naddki(A)\r\n\r\n", {"", "addki(A)", ""}},
        {"commands\naddki(A)", {"addki(A)"}},
        {" commands\r\naddki(A)\r\n", {}},
        {"commands \r\naddki(A)\r\n", {}},
        {"commands=1\r\naddki(A)\r\n", {}},
        {"addki(A)\r\ncommands\r\naddki(B)\r\ncommands\r\n", {"addki(B)", "commands"}},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.tail);
        const std::string name = "C" + std::to_string(n++);
        WriteType(name, FULL_KEYS + c.tail);
        const TEnemyTypePtr type = TEnemyType::Load(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->commands, c.commands);
        // The key lines above the header are still read, so TrunkMax keeps the 45 from FULL_KEYS.
        EXPECT_EQ(type->TrunkMax, 45);
    }
}

// A second Load of an existing name returns null and neither rereads the file nor adds a type.
// Find and CreateEnemy keep using the first copy, with TrunkMax 45 rather than 999. A missing file
// and an unknown name are each logged and give null. Names are matched case-sensitively.
TEST_F(EnemyType, LoadsOnceAndLogsWhatIsMissing) {
    WriteType("Jet", FULL_KEYS);
    const TEnemyTypePtr first = TEnemyType::Load("Jet");
    ASSERT_NE(first, nullptr);
    WriteType("Jet", "TrunkMax=999\r\n");
    EXPECT_EQ(TEnemyType::Load("Jet"), nullptr);
    EXPECT_EQ(EnemyTypeList.Count(), 1u);
    EXPECT_EQ(TEnemyType::Find("Jet"), first);
    EXPECT_EQ(TEnemyType::CreateEnemy("Jet", 0, 0)->hullMax, 45);

    EXPECT_EQ(TEnemyType::Load("Gone"), nullptr);
    EXPECT_TRUE(Logged("Failed Loading Enemyship <Gone>"));
    EXPECT_EQ(TEnemyType::CreateEnemy("Gone", 0, 0), nullptr);
    EXPECT_TRUE(Logged("Failed creating TEnemy <Gone>, Enemy don\xB4t exists"));
    EXPECT_EQ(TEnemyType::CreateEnemy("jet", 0, 0), nullptr); // names are exact
    // Only the CreateEnemy of "Jet" earlier in this test made an enemy.
    EXPECT_EQ(EnemyList.Count(), 1u);
}

// The enemy takes each field from its type, starts with full hull and energy, and gets a shield
// charged to the shield type's 50 hitpoints. Of the five addki lines only two yield AI commands, A
// and one Kamikaze. The three addweapon lines give three slots, and "nonsense" adds nothing.
TEST_F(EnemyType, CreateEnemyCopiesTheTypeAndArmsIt) {
    WriteType("Jet", FULL_KEYS + "Commands\r\n"
                                 "addki(A,3000)\r\n"
                                 "ADDKI(Kamikaze)\r\n"
                                 "addki()\r\n"
                                 "addki(Kamikaze\r\n"
                                 "addki (A)\r\n"
                                 "addweapon(-8,10,180.5,2,Gun)\r\n"
                                 "addweapon(1,2,3,257,Big,Gun)\r\n"
                                 "addweapon(5)\r\n"
                                 "nonsense\r\n");
    ASSERT_NE(TEnemyType::Load("Jet"), nullptr);
    const TEnemyTypePtr type = TEnemyType::Find("Jet");
    const TEnemyPtr enemy = TEnemyType::CreateEnemy("Jet", 12.5f, -40);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(EnemyList.Last(), enemy);

    EXPECT_EQ(enemy->typeId, "Jet");
    EXPECT_EQ(enemy->x, 12.5f);
    EXPECT_EQ(enemy->y, -40);
    EXPECT_EQ(enemy->image, type->image);
    // The half sizes are whole numbers: 7 and 5 halved give 3 and 2, while the image handle keeps
    // 3.5 and 2.5.
    EXPECT_EQ(enemy->halfWidth, 3);
    EXPECT_EQ(enemy->halfHeight, 2);
    EXPECT_EQ(enemy->hullMax, 45);
    EXPECT_EQ(enemy->hull, 45);
    EXPECT_EQ(enemy->armour, 2);
    EXPECT_EQ(enemy->energyMax, 100);
    EXPECT_EQ(enemy->energy, 100);
    EXPECT_EQ(enemy->energyLoadTime, 2000);
    EXPECT_EQ(enemy->explosion, "Boom,Smoke");
    EXPECT_TRUE(enemy->collides);
    EXPECT_EQ(enemy->accelX, 500);
    EXPECT_EQ(enemy->accelY, 450);
    EXPECT_EQ(enemy->speedMaxX, 240);
    EXPECT_EQ(enemy->speedMaxY, 200);
    EXPECT_FLOAT_EQ(enemy->boniChance, 0.25f);
    EXPECT_EQ(enemy->killXp, 25);
    // Without a Firemode command the fire mode starts at 1. No command is current until the first
    // update picks one.
    EXPECT_EQ(enemy->fireMode, 1);
    EXPECT_EQ(enemy->currentCommand, nullptr);
    ASSERT_NE(enemy->shield, nullptr);
    EXPECT_EQ(enemy->shield->Charge, 50);

    ASSERT_EQ(enemy->kiCommands.size(), 2u);
    EXPECT_EQ(KindOf(*enemy->kiCommands[0]), typeid(TKITrackPlayer));
    EXPECT_EQ(KindOf(*enemy->kiCommands[1]), typeid(TKIKamikaze));

    ASSERT_EQ(enemy->weapons.size(), 3u);
    struct TSlot {
        int32_t x, y;
        float angle;
        uint8_t group;
        const char* type; // null: empty slot
    };
    // Expected slots in order. The group 257 lands in a byte as 1 (257 - 256), and the name
    // "Big,Gun" keeps its comma. addweapon(5) sets only OffsetX, leaving the rest at 0 and the
    // slot without a weapon type.
    const TSlot slots[] = {{-8, 10, 180.5f, 2, "Gun"}, {1, 2, 3, 1, "Big,Gun"}, {5, 0, 0, 0, nullptr}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TWeapon& slot = *enemy->weapons[i];
        EXPECT_EQ(slot.OffsetX, slots[i].x);
        EXPECT_EQ(slot.OffsetY, slots[i].y);
        EXPECT_EQ(slot.Angle, slots[i].angle);
        EXPECT_EQ(slot.Group, slots[i].group);
        EXPECT_EQ(slot.Label, "");
        EXPECT_EQ(slot.Owner, enemy.get());
        if (slots[i].type) {
            ASSERT_NE(slot.Type, nullptr);
            EXPECT_EQ(slot.Type->Name, slots[i].type);
        } else {
            EXPECT_EQ(slot.Type, nullptr);
        }
    }
    // The slot whose weapon name finds no type is logged.
    EXPECT_TRUE(Logged("Can\xB4t find Weapon: "));
}

TEST_F(EnemyType, SpinIsAWholeNumberWithinTheTurnspeed) {
    WriteType("Jet", FULL_KEYS);
    ASSERT_NE(TEnemyType::Load("Jet"), nullptr);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 300; ++i) {
        const TEnemyPtr enemy = TEnemyType::CreateEnemy("Jet", 0, 0);
        EXPECT_EQ(enemy->turnSpeed, std::trunc(enemy->turnSpeed));
        lowest = std::min(lowest, enemy->turnSpeed);
        highest = std::max(highest, enemy->turnSpeed);
    }
    EXPECT_EQ(lowest, -45);
    EXPECT_EQ(highest, 45);
}

// An unknown shield name leaves the enemy without a shield. A missing picture is logged but the
// type still loads, with half sizes of 0. The enemy stands on the player with Kollision=1, yet
// after a frame and a tick nothing is drawn, the enemy is still listed and the player's hull is
// still 100.
TEST_F(EnemyType, UnknownShieldAndMissingPicture) {
    WriteType("Ghost", "Shield=Nothing\r\nImage=Gfx\\Enemy\\Ghost.png\r\nKollision=1\r\nTrunkMax=10\r\n");
    ASSERT_NE(TEnemyType::Load("Ghost"), nullptr);
    EXPECT_TRUE(Logged("Couldn\xB4t find image from Ghost"));
    const TPlayerPtr player = AddPlayer(300, 300);
    const TEnemyPtr enemy = TEnemyType::CreateEnemy("Ghost", 300, 300);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->shield, nullptr);
    EXPECT_EQ(enemy->halfWidth, 0);
    EXPECT_EQ(enemy->halfHeight, 0);

    // Drawn as nothing, and it never rams.
    SetDrawRecording(true);
    Frame();
    enemy->Tick();
    EXPECT_EQ(RecordedDraws(), 0);
    SetDrawRecording(false);
    EXPECT_TRUE(EnemyList.Contains(enemy));
    EXPECT_EQ(player->hull, 100);
}

// Both enemies share the type's image, but each has its own hull, energy, AI list, command
// objects, shield and weapon slots. Changing one therefore leaves the other as created.
TEST_F(EnemyType, EnemiesOfOneTypeAreIndependent) {
    WriteType("Jet", FULL_KEYS + "Commands\r\naddki(C,500)\r\naddweapon(0,0,180,1,Gun)\r\n");
    ASSERT_NE(TEnemyType::Load("Jet"), nullptr);
    const TEnemyPtr one = TEnemyType::CreateEnemy("Jet", 0, 0);
    const TEnemyPtr two = TEnemyType::CreateEnemy("Jet", 0, 0);
    EXPECT_EQ(one->image, two->image);
    one->hull = 5;
    one->energy = 3;
    one->AddKICommand("Delete");
    one->shield->Charge = 1;
    one->weapons[0]->Loaded = 1;
    EXPECT_EQ(two->hull, 45);
    EXPECT_EQ(two->energy, 100);
    EXPECT_EQ(two->kiCommands.size(), 1u);
    EXPECT_NE(one->kiCommands[0], two->kiCommands[0]);
    EXPECT_EQ(two->shield->Charge, 50);
    EXPECT_EQ(two->weapons[0]->Loaded, 0);
}

// However many create_enemy lines a level holds, the world stops at its ceiling.
TEST_F(EnemyType, NoEnemyBeyondTheCeiling) {
    WriteType("Jet", FULL_KEYS);
    ASSERT_NE(TEnemyType::Load("Jet"), nullptr);
    // Fill the world to MAX_LIVE_ENEMIES. The next CreateEnemy is refused and logged. Removing one
    // enemy frees a place at once.
    for (std::size_t i = 0; i < MAX_LIVE_ENEMIES; ++i) ASSERT_NE(TEnemyType::CreateEnemy("Jet", 0, 0), nullptr);
    EXPECT_EQ(TEnemyType::CreateEnemy("Jet", 0, 0), nullptr);
    EXPECT_EQ(EnemyList.Count(), MAX_LIVE_ENEMIES);
    EXPECT_TRUE(Logged("Too many enemies, not creating <Jet>"));
    EnemyList.First()->RemoveFromWorld();
    EXPECT_NE(TEnemyType::CreateEnemy("Jet", 0, 0), nullptr);
}

// load_enemy and create_enemy in a level make armed enemies with their AI.
TEST_F(EnemyType, LevelScriptCreatesEnemies) {
    // The type has addki(B), and Two.txt holds the two lines D and C. setkiscript makes the next
    // create_enemy use the script in place of the type's commands, so the first enemy gets D, C
    // and then the added Firemode, three in all. After setkiscript(0) the second enemy starts with
    // the type's B, and addsinglekicommand replaces that with Kamikaze. create_enemy coordinates
    // are percents of the 864 by 768 area: 50 and 10 give 432 and 76.8.
    WriteType("Jet", FULL_KEYS + "Commands\r\naddki(B)\r\naddweapon(0,0,180,1,Gun)\r\n");
    folder.Write("Data/KIScripts/Two.txt", "D,50,50\r\nC,100\r\n");
    const TStreamPtr file = OpenMemory("ENDPREINFO\n"
                                       "load_enemy()\n"
                                       "setkiscript(Data\\KIScripts\\Two.txt)\n"
                                       "create_enemy(Jet,50,10)\n"
                                       "addkicommand(Firemode,2)\n"
                                       "setkiscript(0)\n"
                                       "create_enemy(Jet,25,0)\n"
                                       "addsinglekicommand(Kamikaze)\n"
                                       "create_enemy(Nope,1,1)\n");
    const TLevelPtr level = TLevel::Read(*file);
    Frame();
    // One Step runs every script line of this level.
    EXPECT_TRUE(level->Step());

    // create_enemy loads a type that is not yet known. "Nope" has no file, so it is logged and
    // only Jet is listed.
    EXPECT_EQ(EnemyTypeList.Count(), 1u);
    EXPECT_TRUE(Logged("Failed Loading Enemyship <Nope>"));
    ASSERT_EQ(EnemyList.Count(), 2u);
    const TEnemyPtr first = EnemyList.First();
    const TEnemyPtr second = EnemyList.Last();
    EXPECT_FLOAT_EQ(first->x, 432);
    EXPECT_FLOAT_EQ(first->y, 76.8f);
    ASSERT_EQ(first->kiCommands.size(), 3u);
    EXPECT_EQ(KindOf(*first->kiCommands[0]), typeid(TKIMoveTo));
    EXPECT_EQ(KindOf(*first->kiCommands[2]), typeid(TKIFiremode));
    ASSERT_EQ(second->kiCommands.size(), 1u);
    EXPECT_EQ(KindOf(*second->kiCommands[0]), typeid(TKIKamikaze));
    for (const TEnemyPtr& enemy : {first, second}) {
        ASSERT_EQ(enemy->weapons.size(), 1u);
        EXPECT_NE(enemy->weapons[0]->Type, nullptr);
    }
}

} // namespace
