/*
 * Tests TItem against players built by hand and files written to a temporary folder. One table
 * runs CheckCondition over comma-separated key=value conditions and checks the single debug line
 * each call logs. A second test checks Compare and checks that SortItemsByCost keeps equal prices
 * in input order. The last test loads an Ini.txt with all its keys and pictures, one with neither,
 * and one that does not exist. Each case builds its own player, item and log capture, so no state
 * carries from one row to the next.
 */
#include "combat/Item.h"

#include "play/Player.h"

#include "EquipmentFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ItemTest, ConditionLanguage) {
    struct TCase {
        const char* condition;
        const char* pilot;
        // Bronze to eagle go into medals[0] to medals[3]. A condition on a tier counts that tier
        // plus every higher one: medal1=2 with silver 1 and gold 1 gives 2 and holds, while
        // medal2=2 sees only gold 1 and fails.
        int bronze, silver, gold, eagle;
        // levelXp fills xp[0] and bankedXp fills xp[1]. Points sum 5 per xp across both slots plus
        // 500 per gold medal: 5 × (25 + 25) + 500 = 750, so points=750 holds and points=751 fails.
        int levelXp, bankedXp;
        bool holds;
    };
    const TCase cases[] = {
        {"", "Bob", 0, 0, 0, 0, 0, 0, true},
        {"medal0=0", "Bob", 0, 0, 0, 0, 0, 0, true},
        {"enemy=1", "Bob", 5, 5, 5, 5, 0, 0, false},
        {"enemy=0", "Bob", 0, 0, 0, 0, 0, 0, false},
        // Higher tiers count for the lower ones.
        {"medal1=2", "Bob", 0, 1, 1, 0, 0, 0, true},
        {"medal2=2", "Bob", 0, 1, 1, 0, 0, 0, false},
        {"medal0=3", "Bob", 1, 1, 0, 1, 0, 0, true},
        {"medal3=1", "Bob", 3, 3, 3, 0, 0, 0, false},
        {"medal0= 3", "Bob", 1, 1, 1, 0, 0, 0, true},
        // The name ends at the comma, then the second pair must hold too.
        {"name=Bob,medal0=1", "Bob", 1, 0, 0, 0, 0, 0, true},
        {"name=Bob,medal0=1", "Bob", 0, 0, 0, 0, 0, 0, false},
        {"name=Bob,medal0=1", "Bobby", 1, 0, 0, 0, 0, 0, false},
        // The first failing pair decides, whatever follows.
        {"medal0=1,foo=7", "Bob", 0, 0, 0, 0, 0, 0, false},
        // Keys are case-blind, values are not; values are not trimmed.
        {"MEDAL0=1", "Bob", 1, 0, 0, 0, 0, 0, true},
        {"Name=Bob", "Bob", 0, 0, 0, 0, 0, 0, true},
        {"name=bob", "Bob", 0, 0, 0, 0, 0, 0, false},
        {"name= Bob", "Bob", 0, 0, 0, 0, 0, 0, false},
        {" name=bob", "Bob", 0, 0, 0, 0, 0, 0, true}, // the key " name" is unknown
        {"ship=Fly", "Bob", 0, 0, 0, 0, 0, 0, true},
        {"ship=fly", "Bob", 0, 0, 0, 0, 0, 0, false},
        // Unknown keys and pairs without "=" are ignored.
        {"foo=7", "Bob", 0, 0, 0, 0, 0, 0, true},
        {"0", "Bob", 0, 0, 0, 0, 0, 0, true},
        {"foo,medal0=1", "Bob", 0, 0, 0, 0, 0, 0, false},
        {",,medal0=0,", "Bob", 0, 0, 0, 0, 0, 0, true},
        // Only banked experience counts.
        {"xp=500", "Bob", 0, 0, 0, 0, 1000, 0, false},
        {"xp=500", "Bob", 0, 0, 0, 0, 0, 500, true},
        {"xp=500", "Bob", 0, 0, 0, 0, 0, 499, false},
        // Points: 5 per xp (both halves) and 500 for a gold medal.
        {"points=750", "Bob", 0, 0, 1, 0, 25, 25, true},
        {"points=751", "Bob", 0, 0, 1, 0, 25, 25, false},
    };
    for (const TCase& c : cases) {
        // Every row runs in the same loop, so the trace names the condition and pilot of a failing
        // row.
        SCOPED_TRACE(std::string(c.condition) + " / " + c.pilot);
        TPlayer player;
        player.pilotName = c.pilot;
        // The ship= rows compare against this typeId, and the comparison is case-sensitive: "Fly"
        // holds and "fly" fails.
        player.typeId = "Fly";
        player.medals[0] = c.bronze;
        player.medals[1] = c.silver;
        player.medals[2] = c.gold;
        player.medals[3] = c.eagle;
        player.xp[0] = c.levelXp;
        player.xp[1] = c.bankedXp;
        TItem item;
        item.Condition = c.condition;
        // The capture is made per row, so it sees only this call's output. Its destructor resets
        // the sink.
        TLogCapture log;
        EXPECT_EQ(item.CheckCondition(player), c.holds);
        // Each call logs exactly one line, "CheckCondition " followed by the raw condition,
        // whether or not the condition holds.
        EXPECT_EQ(log.lines, std::vector<std::string>{"CheckCondition " + std::string(c.condition)});
    }
}

TEST(ItemTest, EqualPricesCompareEqualAndKeepTheirLoadOrder) {
    struct TCase {
        int a, b, result;
    };
    // Compare returns -1, 0 or 1 by Cost alone, and a negative cost sorts below zero.
    const TCase comparisons[] = {{10, 20, -1}, {20, 10, 1}, {15, 15, 0}, {-5, 0, -1}};
    for (const TCase& c : comparisons) {
        TItem a, b;
        a.Cost = c.a;
        b.Cost = c.b;
        EXPECT_EQ(a.Compare(b), c.result) << c.a << " vs " << c.b;
    }

    // Enough equal prices that an unstable sort would be likely to shuffle them.
    std::vector<TItemPtr> items;
    // Eighteen items share three prices. Each item's name is its index, so after sorting, a run of
    // equal costs must show increasing numbers.
    const int costs[] = {30, 10, 30, 10, 20, 30, 10, 20, 30, 10, 30, 10, 20, 30, 10, 20, 30, 10};
    for (int i = 0; i < static_cast<int>(std::size(costs)); ++i) {
        auto item = std::make_shared<TItem>();
        item->Name = std::to_string(i);
        item->Cost = costs[i];
        items.push_back(item);
    }
    SortItemsByCost(items);
    for (std::size_t i = 1; i < items.size(); ++i) {
        const TItem& before = *items[i - 1];
        const TItem& after = *items[i];
        // ASSERT stops the walk at the first pair out of cost order, before the stability check
        // reads it.
        ASSERT_LE(before.Cost, after.Cost);
        if (before.Cost == after.Cost) {
            EXPECT_LT(std::stoi(before.Name), std::stoi(after.Name));
        }
    }
}

TEST(ItemTest, LoadReadsTheKeysAndThePictures) {
    TTempFolder folder;
    folder.Write("Data\\Ships\\Playership.Fly\\Ini.txt",
                 "[Item]\r\nname=Fly\r\nDescription=Ein kleines Schiff, schnell\r\nCost=1500\r\nLevel=2\r\n"
                 "Condition=medal0=1,name=Bob\r\nArt=257\r\n");
    WritePicture(folder, "Data\\Ships\\Playership.Fly\\Ico.png", 8, 8, 1, 2, 3);
    WritePicture(folder, "Data\\Ships\\Playership.Fly\\Prev.jpg", 16, 8, 200, 200, 200);
    // This file has LF line ends, no name and no pictures. Cost=x is not a number and reads as 0.
    folder.Write("Data\\Ships\\Playership.Bare\\Ini.txt", "Art=1\nCost=x\n");

    const TItemPtr fly = TItem::Load("Data\\Ships\\Playership.Fly\\Ini.txt");
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->Name, "Fly");
    EXPECT_EQ(fly->Description, "Ein kleines Schiff, schnell");
    EXPECT_EQ(fly->Cost, 1500);
    EXPECT_EQ(fly->Level, 2);
    EXPECT_EQ(fly->Condition, "medal0=1,name=Bob");
    // 257 is 256 + 1, so keeping the low 8 bits leaves 1.
    EXPECT_EQ(fly->Art, 1); // low 8 bits of 257
    EXPECT_EQ(ImageWidth(fly->Icon), 8);
    // A width of 16 can only come from Prev.jpg, which shows that Preview is read from that file.
    EXPECT_EQ(ImageWidth(fly->Preview), 16);

    // Missing keys read as "0"; missing pictures stay empty.
    const TItemPtr bare = TItem::Load("Data\\Ships\\Playership.Bare\\Ini.txt");
    ASSERT_NE(bare, nullptr);
    // A missing key reads as the text "0", not as empty, so Name and Condition both become "0".
    EXPECT_EQ(bare->Name, "0");
    EXPECT_EQ(bare->Condition, "0");
    EXPECT_EQ(bare->Cost, 0);
    EXPECT_EQ(bare->Icon, nullptr);
    EXPECT_EQ(bare->Preview, nullptr);

    // A path with no file gives nullptr, not an item with default values.
    EXPECT_EQ(TItem::Load("Data\\Ships\\Playership.None\\Ini.txt"), nullptr);
}

} // namespace
