/*
 * Tests for LoadWeapons and the weapon list it fills. The loader scans the weapon folders written
 * under the fixture's temp folder, reads each one's ini keys, pictures, sound and optional
 * particle trail, and sorts the weapon types into the global WeaponTypeList by cost. It also logs
 * folders, files and names it cannot resolve. FindWeaponType and TWeapon::SetType then look weapon
 * types up in that list by exact name. TearDown empties the shared global state, so every test
 * starts from an empty list.
 */
#include "combat/WeaponItem.h"

#include "combat/Weapon.h"
#include "particles/ParticleEngine.h"
#include "play/Player.h"

#include "EquipmentFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class WeaponItemTest : public testing::Test {
protected:
    // WeaponTypeList and the particle profiles are globals, so without this a weapon or profile
    // loaded by one test would still be there in the next.
    void TearDown() override {
        ClearWeapons();
        FreeParticleData();
    }
    // Gives the names in list order, so a test can check the sort with one comparison.
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (const TWeaponItemPtr& weapon : WeaponTypeList) names.push_back(weapon->Name);
        return names;
    }
    // Each test writes its own Data tree into this folder before calling LoadWeapons.
    TTempFolder folder;
};

TEST_F(WeaponItemTest, ReadsEveryKeyInAnyOrder) {
    // The keys come in an order unlike the fields, and the unknown key Irrelevant must be skipped
    // without harm.
    WriteWeaponFolder(folder, "Laser",
                      "Speed=600\nSpread=2.5\nCost=1200\nLevel=3\nCondition=medal0=1\nAmmuCost=7\n"
                      "Description=Ein Laser, hell\nYshotPlace=-12\nShotBlend=260\nPartikel=Spark\n"
                      "Energy=4.5\nLoadtime=250\nNeedAmmu=1\nShieldDamage=10.5\nTrunkDamage=20\n"
                      "RadiusDamage=1\nIrrelevant=1\n");
    LoadWeapons();
    ASSERT_EQ(WeaponTypeList.size(), 1u);
    const TWeaponItem& laser = *WeaponTypeList[0];
    EXPECT_EQ(laser.Name, "Laser");
    EXPECT_EQ(laser.Description, "Ein Laser, hell");
    EXPECT_EQ(laser.Art, ITEM_ART_WEAPON);
    EXPECT_EQ(laser.YshotPlace, -12);
    EXPECT_EQ(laser.ShotBlend, 4); // low 8 bits of 260
    EXPECT_FLOAT_EQ(laser.Energy, 4.5f);
    EXPECT_EQ(laser.Loadtime, 250);
    EXPECT_EQ(laser.NeedAmmu, 1);
    EXPECT_FLOAT_EQ(laser.ShieldDamage, 10.5f);
    EXPECT_FLOAT_EQ(laser.TrunkDamage, 20.0f);
    EXPECT_FLOAT_EQ(laser.RadiusDamage, 1.0f);
    EXPECT_EQ(laser.Speed, 600);
    EXPECT_FLOAT_EQ(laser.Spread, 2.5f);
    EXPECT_EQ(laser.Cost, 1200);
    EXPECT_EQ(laser.Level, 3);
    EXPECT_EQ(laser.Condition, "medal0=1");
    EXPECT_EQ(laser.AmmuCost, 7);
    EXPECT_EQ(laser.Partikel, nullptr); // no particle profiles loaded

    // The centred handles of the gun and the shot.
    float hx = 0, hy = 0;
    GetImageHandle(laser.MainImage, hx, hy);
    EXPECT_EQ(hx, 3.0f);
    EXPECT_EQ(hy, 5.0f);
    GetImageHandle(laser.ShotImage, hx, hy);
    EXPECT_EQ(hx, 2.0f);
    EXPECT_EQ(hy, 4.0f);
    EXPECT_NE(laser.Icon, nullptr);
    EXPECT_NE(laser.ShotSound, nullptr);
}

TEST_F(WeaponItemTest, GarbageAndMissingKeysGiveZero) {
    // Traced values: "fast" and an empty Energy read as 0, " 12abc" skips the space and stops at
    // the letters to give 12, "$1F" reads as hex 0x1F = 31, and -1 keeps its low 8 bits as 255.
    // The key that is not plain text is ignored, and the missing Description and Condition come
    // back as the string "0".
    WriteWeaponFolder(folder, "Junk",
                      "Speed=fast\nEnergy=\nLoadtime= 12abc\nCost=$1F\nShotBlend=-1\n\xE4\xF6=\xFC\n");
    LoadWeapons();
    ASSERT_EQ(WeaponTypeList.size(), 1u);
    const TWeaponItem& junk = *WeaponTypeList[0];
    EXPECT_EQ(junk.Speed, 0);
    EXPECT_EQ(junk.Energy, 0.0f);
    EXPECT_EQ(junk.Loadtime, 12);
    EXPECT_EQ(junk.Cost, 31);
    EXPECT_EQ(junk.ShotBlend, 255);
    EXPECT_EQ(junk.Description, "0");
    EXPECT_EQ(junk.Condition, "0");
}

TEST_F(WeaponItemTest, LoaderEdgeCases) {
    // An empty weapon folder, and none at all.
    LoadWeapons();
    EXPECT_TRUE(WeaponTypeList.empty());
    // Now the folder exists but holds only a file.
    folder.Write("Data\\Weapon\\keep", "");
    LoadWeapons();
    EXPECT_TRUE(WeaponTypeList.empty());

    // Stray entries without "Weapon." are ignored; a weapon folder without its file is
    // reported and skipped.
    folder.Write("Data\\Weapon\\readme.txt", "Cost=1\n");
    // Gun.Old lacks the "Weapon." prefix, so it is skipped even though it holds an ini file.
    folder.Write("Data\\Weapon\\Gun.Old\\Weapon.Ini", "Cost=1\n");
    // Weapon.Empty has the prefix but no ini file, which gives exactly the one logged line checked
    // below.
    folder.Write("Data\\Weapon\\Weapon.Empty\\Notes.txt", "");
    // The costs are 100, 300, 100 and 50. MG is written before Flak, so creation order does not
    // decide the tie.
    WriteWeaponFolder(folder, "MG", "Cost=100\n");
    WriteWeaponFolder(folder, "Blaster", "Cost=300\n");
    WriteWeaponFolder(folder, "Flak", "Cost=100\n");
    WriteWeaponFolder(folder, "Cheap", "Cost=50\n");
    {
        // The capture lives only in this block, so it sees this one load.
        TLogCapture log;
        LoadWeapons();
        EXPECT_EQ(log.lines, std::vector<std::string>{"Can\xB4t find Waepon <Data\\Weapon\\Weapon.Empty>"});
    }
    // Cheapest first; Flak and MG cost the same and keep the folder order.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Cheap", "Flak", "MG", "Blaster"}));

    // Loading again rebuilds the list rather than adding to it.
    LoadWeapons();
    // Four weapons, not eight.
    EXPECT_EQ(WeaponTypeList.size(), 4u);
    ClearWeapons();
    EXPECT_TRUE(WeaponTypeList.empty());
}

TEST_F(WeaponItemTest, MissingPicturesAreReportedInOrderAndTheWeaponStillCounts) {
    WriteWeaponFolder(folder, "Bare", "Cost=10\n");
    // This Main.png is text, so the image load fails. The bare "RIFF" header below does the same
    // for the sound, and Ico.png is deleted outright, while ShotImage keeps its good file.
    folder.Write("Data\\Weapon\\Weapon.Bare\\Main.png", "not a picture");
    folder.Write("Data\\Weapon\\Weapon.Bare\\Shot.wav", "RIFF");
    std::filesystem::remove(folder.Path() + "/Data/Weapon/Weapon.Bare/Ico.png");
    TLogCapture log;
    LoadWeapons();
    ASSERT_EQ(WeaponTypeList.size(), 1u);
    EXPECT_EQ(WeaponTypeList[0]->Icon, nullptr);
    EXPECT_EQ(WeaponTypeList[0]->MainImage, nullptr);
    EXPECT_NE(WeaponTypeList[0]->ShotImage, nullptr);
    EXPECT_EQ(WeaponTypeList[0]->ShotSound, nullptr);
    // Only lines starting "Error: " are compared. The expected order (icon, main image, sound) is
    // the order in which the loader tries them.
    std::vector<std::string> ours;
    for (const std::string& line : log.lines)
        if (line.starts_with("Error: ")) ours.push_back(line);
    EXPECT_EQ(ours,
              (std::vector<std::string>{"Error: Can\xB4t load Image Data\\Weapon\\Weapon.Bare\\Ico.png",
                                        "Error: Can\xB4t load Image Data\\Weapon\\Weapon.Bare\\Main.png",
                                        "Error: Can\xB4t load Sound Data\\Weapon\\Weapon.Bare\\Shot.wav"}));
}

TEST_F(WeaponItemTest, TheTrailNamesAParticleProfileExactly) {
    const std::string profile = "Data\\NexoParticle\\ParticleProfile.Spark\\";
    folder.Write(profile + "Ini.txt",
                 "Speed=0:0\nTurn=0:0\nSpin=0:0\nLife=100:100\nStart=1:1\nEnd=1:1\nBlend=3\n");
    WritePicture(folder, profile + "Main.png", 4, 4, 255, 255, 255);
    WritePicture(folder, profile + "Gradient.png", 256, 1, 255, 255, 255);
    // The profiles must be loaded before LoadWeapons, because each weapon's Partikel is looked up
    // while it loads.
    LoadParticleData();
    WriteWeaponFolder(folder, "Hot", "Partikel=Spark\n");
    // "spark" differs from the profile "Spark" only in case, and that is enough for the lookup to
    // miss.
    WriteWeaponFolder(folder, "Cold", "Partikel=spark\n");
    WriteWeaponFolder(folder, "Plain", "Cost=5\n");
    TLogCapture log;
    LoadWeapons();
    ASSERT_EQ(WeaponTypeList.size(), 3u);
    // Only a name that is given and unknown is worth a line; no key means no trail.
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"Can\xB4t find ParticleProfile: spark <Data\\Weapon\\Weapon.Cold>"});
    EXPECT_EQ(FindWeaponType("Plain")->Partikel, nullptr);
    const TWeaponItemPtr hot = FindWeaponType("Hot");
    ASSERT_NE(hot, nullptr);
    ASSERT_NE(hot->Partikel, nullptr);
    EXPECT_EQ(hot->Partikel->name, "Spark");
    EXPECT_EQ(FindWeaponType("Cold")->Partikel, nullptr);
}

TEST_F(WeaponItemTest, SlotsTakeWeaponTypesByExactName) {
    WriteWeaponFolder(folder, "MG", "Cost=100\n");
    WriteWeaponFolder(folder, "Laser", "Cost=200\n");
    LoadWeapons();

    TPlayer ship;
    // Create appends the slot to the ship's weapon list and sets its owner, but it starts with no
    // type.
    const TWeaponPtr slot = TWeapon::Create(-20, 5, 10.5f, 1, ship, "Links");
    ASSERT_EQ(ship.weapons.size(), 1u);
    EXPECT_EQ(ship.weapons[0], slot);
    EXPECT_EQ(slot->Owner, &ship);
    EXPECT_EQ(slot->Type, nullptr);

    // Loaded and Ammo are set before SetType to show that a type change leaves them as they were.
    slot->Loaded = 0.5f;
    slot->Ammo = 3;
    EXPECT_TRUE(slot->SetType("Laser"));
    EXPECT_EQ(slot->Type, FindWeaponType("Laser"));
    EXPECT_EQ(slot->Loaded, 0.5f);
    EXPECT_EQ(slot->Ammo, 3);

    TLogCapture log;
    // A failed lookup returns false, logs the name it was given and keeps the previous type.
    EXPECT_FALSE(slot->SetType("laser"));
    EXPECT_EQ(slot->Type->Name, "Laser");
    EXPECT_EQ(log.lines, std::vector<std::string>{"Can\xB4t find Weapon: laser"});
}

} // namespace
