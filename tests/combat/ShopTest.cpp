// The shop on the headless backend, driven the way a player drives it: the mouse moves to
// a button, clicks, and the shop runs one frame. Items, ships and pictures are written by
// the tests; one walkthrough at the end uses the built game folder and keeps screenshots.
#include "combat/Shop.h"

#include "app/Fingerprint.h"
#include "app/GameManager.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "particles/ParticleEngine.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"
#include "platform/detail/AudioBackend.h"
#include "play/Player.h"

#include "TestSupport.h"
#include "combat/EquipmentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds the Ini.txt text of a ship with CRLF line ends, a fixed level, art, trunk and energy, and
// the slot lines appended unchanged at the end; for example ShipIni("Fly", 1000, "", ...) gives
// Cost=1000 and an empty Condition, which puts no limit on who may buy it.
std::string ShipIni(const std::string& name, int cost, const std::string& condition,
                    const std::string& slots) {
    return "Name=" + name + "\r\nDescription=Ship " + name + "\r\nCost=" + std::to_string(cost) +
           "\r\nLevel=1\r\nCondition=" + condition + "\r\nArt=1\r\nTrunkMax=100\r\nEnergyMax=100\r\n" +
           "EnergyLoadTime=1000\r\n" + slots;
}

// Builds a shield's Ini.txt with plain LF line ends; only the hitpoints, the cost and the
// condition vary between the shields the fixture writes.
std::string ShieldIni(int hitpoints, int cost, const std::string& condition) {
    return "Description=Schirm\nHitpoints=" + std::to_string(hitpoints) +
           "\nLadezeit=1000\nEnergy=1\nCost=" + std::to_string(cost) + "\nLevel=1\nCondition=" + condition +
           "\n";
}

// Drives a shop the way a player does: the mouse moves onto a button, clicks, and the
// shop runs a frame.
class ShopDriver : public testing::Test {
protected:
    // The screen is 1024 x 768, the size the layout positions in these tests assume. Input is
    // flushed so no press left over from an earlier test reaches the shop. GameModified is saved
    // and cleared so the cheat test can see whether the shop set it.
    void SetUp() override {
        ScreenWidth = 1024;
        ScreenHeight = 768;
        ScreenDepth = 0;
        ScreenHz = 0;
        ASSERT_TRUE(SetGraphicsMode());
        FlushKeys();
        FlushMouse();
        wasModified = GameModified;
        GameModified = false;
    }
    // The game state is dropped first, so the shop is no longer current when the players and the
    // weapon and shield lists it refers to are emptied. GameModified is restored before the
    // graphics close.
    void TearDown() override {
        GameManager.SetGameState(nullptr);
        PlayerList.Clear();
        ClearWeapons();
        ClearShields();
        FlushKeys();
        FlushMouse();
        GameModified = wasModified;
        CloseGraphics();
    }

    // A fresh shop is made current and run for one frame, so its buttons exist before a test looks
    // for them. Pilots must be created before this call; the shop starts with the first one.
    void OpenShop() {
        shop = std::make_shared<TShopState>();
        GameManager.SetGameState(shop);
        Frame();
    }
    // Clears the screen before each Process, so every frame draws onto an empty picture.
    void Frame() {
        ClearScreen();
        shop->Process();
    }
    // The visible button raising this event, or null.
    TButtonPtr Button(const std::string& event) const {
        // Hidden buttons are skipped, so a null result also means the button is there but not
        // shown; the tests rely on this to check a hidden Buy.
        for (const TGadgetPtr& gadget : shop->Gui->gadgets) {
            const auto button = std::dynamic_pointer_cast<TButton>(gadget);
            if (button && !button->hidden && button->eventName == event) return button;
        }
        return nullptr;
    }
    // Moves the mouse onto the button, clicks and runs a frame.
    void Click(const std::string& event) {
        // A failed ASSERT here only returns from Click and not from the calling test; the test
        // goes on and fails its later checks.
        const TButtonPtr button = Button(event);
        ASSERT_NE(button, nullptr) << "no visible button " << event;
        // Aims at the button's centre so the press lands inside it whatever its size.
        HeadlessMouseMove(static_cast<int>(button->x) + button->width / 2,
                          static_cast<int>(button->y) + button->height / 2);
        // Both the press and the release are queued before the frame, so the shop sees a whole
        // click in a single Process.
        HeadlessMouseButton(MOUSE_LEFT, true);
        HeadlessMouseButton(MOUSE_LEFT, false);
        Frame();
    }
    // Each event gets its own click and frame, in the order given.
    void Clicks(std::initializer_list<std::string> events) {
        for (const std::string& event : events) Click(event);
    }
    // The captions of the visible buttons whose events start with the prefix, top down.
    std::vector<std::string> Captions(const std::string& prefix) const {
        // Pairs of y position and caption are collected so that sorting gives the top-down order;
        // buttons on the same row fall back to caption order.
        std::vector<std::pair<float, std::string>> found;
        for (const TGadgetPtr& gadget : shop->Gui->gadgets) {
            const auto button = std::dynamic_pointer_cast<TButton>(gadget);
            if (button && !button->hidden && button->eventName.starts_with(prefix))
                found.emplace_back(button->y, button->text);
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> captions;
        for (const auto& entry : found) captions.push_back(entry.second);
        return captions;
    }
    // Reads the banked credits, the same index Pilot and the trading checks use.
    int32_t Credits() const { return shop->Player->credits[1]; }

    std::shared_ptr<TShopState> shop;
    bool wasModified = false;
};

// The shop over a small data set of its own.
class ShopTest : public ShopDriver {
protected:
    // The pictures, sounds and item folders are written before the base SetUp. The weapon and
    // shield lists are then loaded from them. Ships are not loaded here: the shop reads them when
    // it opens, so a ship folder written after SetUp still appears in the catalogue.
    void SetUp() override {
        // The screen's pictures, in the sizes the layout is made for.
        const struct {
            const char* name;
            int w, h;
        } pictures[] = {{"ButtonCd", 200, 44},  {"ButtonCa", 200, 44}, {"ButtonAd", 200, 50},
                        {"ButtonAa", 200, 50},  {"BuyItemd", 300, 26}, {"BuyItema", 300, 26},
                        {"Buyd", 120, 36},      {"Buya", 120, 36},     {"SellItemd", 120, 36},
                        {"SellItema", 120, 36}, {"InfoRect", 560, 200}};
        // All GUI pictures share one colour; only their sizes matter to the layout.
        for (const auto& p : pictures)
            WritePicture(folder, std::string("Gfx\\GUI\\") + p.name + ".png", p.w, p.h, 40, 60, 90);
        WritePicture(folder, "Gfx\\BGS\\Stars.jpg", 64, 64, 5, 5, 20);
        // Silent sounds, so the shop's sound calls find a file to play.
        for (const char* sound : {"computerbeep4", "Click_Tavrel-1451", "wawa"})
            folder.Write(std::string("Sfx\\") + sound + ".wav", SilentWav());

        // Two of the weapons carry no condition, so they are offered to every pilot; the expected
        // lists put them cheapest first.
        WriteWeaponFolder(folder, "MG", "Cost=100\nCondition=\n");
        // Laser is offered only to a pilot with a medal, as the sale cases show.
        WriteWeaponFolder(folder, "Laser", "Cost=250\nCondition=medal0=1\n");
        WriteWeaponFolder(folder, "Plasma", "Cost=600\nCondition=\n");
        // A weapon for enemies only; it must never appear in a sale list.
        WriteWeaponFolder(folder, "EnemyGun", "Cost=0\nCondition=enemy=1\n");
        WriteShieldFolder(folder, "Gorsan", ShieldIni(100, 400, ""));
        WriteShieldFolder(folder, "Veyra", ShieldIni(200, 900, ""));
        // An enemy-only shield with cost 0 would sort first if it were ever listed.
        WriteShieldFolder(folder, "Barrier", ShieldIni(50, 0, "medal0=0,enemy=1"));
        // Fly, the ship every pilot starts in, has two weapon slots.
        WriteShipFolder(
            folder, "Fly",
            ShipIni("Fly", 1000, "", "Weaponslot(-10,0,0,1,Links)\r\nWeaponslot(10,0,0,1,Rechts)\r\n"), 16,
            16);
        // Falcon has three slots and needs 500 experience; the sale cases check 499 and 500 on
        // either side of that limit.
        WriteShipFolder(folder, "Falcon",
                        ShipIni("Falcon", 3000, "xp=500",
                                "Weaponslot(-19,0,0,1,Links)\r\nWeaponslot(19,0,0,1,Rechts)\r\n"
                                "Weaponslot(0,-30,0,2,Bug)\r\n"),
                        16, 16);
        // An enemy-only ship with no slots; it stays in the shop's catalogue but is never offered.
        WriteShipFolder(folder, "Drone", ShipIni("Drone", 0, "enemy=1", ""), 16, 16);

        ShopDriver::SetUp();
        // The weapon and shield lists are loaded only after graphics are up in the base SetUp.
        LoadWeapons();
        LoadShields();
    }

    // A pilot flying a Fly with the banked credits.
    static std::shared_ptr<TPlayer> Pilot(const std::string& name, int32_t credits) {
        // The pilot is not handed to the shop; the shop finds it on its own, which is why the
        // tests clear PlayerList before each new case.
        const auto pilot = TPlayer::Create(name, "Fly");
        pilot->credits[1] = credits;
        return pilot;
    }
    // The folder outlives TearDown, so the data files stay in place while the shop is taken down.
    TTempFolder folder;
};

// --- what is offered ----------------------------------------------------------------------

TEST_F(ShopTest, SaleListsOfferOnlyWhatThePilotMayBuy) {
    // Each case sets a pilot's experience and medals and names the list the chosen trader must
    // show.
    struct TCase {
        const char* trader;
        int32_t xp;
        int32_t medals;
        std::vector<std::string> items;
    };
    // Enemy-only items (EnemyGun, Barrier, Drone) never show; cheapest first.
    const TCase cases[] = {
        {"Weapons", 0, 0, {"MG", "Plasma"}},
        {"Weapons", 0, 1, {"MG", "Laser", "Plasma"}},
        {"Shields", 0, 5, {"Gorsan", "Veyra"}},
        {"Ships", 0, 0, {"Fly"}},
        {"Ships", 499, 0, {"Fly"}},
        {"Ships", 500, 0, {"Fly", "Falcon"}},
    };
    // Each case starts with a new pilot and a new shop, so no list is left from the previous case.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.trader) + " xp " + std::to_string(c.xp) + " medals " +
                     std::to_string(c.medals));
        // Without this the earlier case's pilot would stay first and the shop would open on it.
        PlayerList.Clear();
        const auto pilot = Pilot("Ace", 0);
        pilot->xp[1] = c.xp;
        pilot->medals[2] = c.medals;
        OpenShop();
        EXPECT_TRUE(Captions("_Item").empty()); // nothing until a trader is chosen
        // The ships trader is the one preselected, yet its list stays empty until a trader button
        // is clicked.
        EXPECT_EQ(shop->Trader, TRADER_SHIPS);
        // Clicking a trader, even the preselected one, fills the sale list.
        Click(c.trader);
        EXPECT_EQ(Captions("_Item"), c.items);
    }
}

// Each trader button sets the shop's Trader to its own trader constant.
TEST_F(ShopTest, TraderButtonsNameTheTrader) {
    Pilot("Ace", 0);
    OpenShop();
    const std::pair<const char*, const char*> traders[] = {
        {"Weapons", TRADER_WEAPONS}, {"Shields", TRADER_SHIELDS}, {"Ships", TRADER_SHIPS}};
    // The buttons are clicked in turn on one shop, so each switch is also checked coming from
    // another trader.
    for (const auto& [button, trader] : traders) {
        Click(button);
        EXPECT_EQ(shop->Trader, trader);
    }
}

// The catalogue is read from the ships folder when the shop opens and sorted by cost: Drone 0,
// Cheap 10, Fly 1000, Falcon 3000.
TEST_F(ShopTest, CatalogueSkipsWhatIsNotAShipAndSortsByPrice) {
    // A ship folder without an Ini.txt is left out rather than making the load fail.
    folder.Write("Data\\Ships\\Playership.Broken\\Readme.txt", "no Ini.txt here");
    WriteShipFolder(folder, "Cheap", ShipIni("Cheap", 10, "", ""), 16, 16);
    // This folder has an Ini.txt but is named unlike the folders WriteShipFolder makes, and the
    // expected list shows it is skipped.
    folder.Write("Data\\Ships\\Other.Fly\\Ini.txt", ShipIni("Other", 1, "", ""));
    Pilot("Ace", 0);
    OpenShop();
    std::vector<std::string> names;
    for (const TItemPtr& ship : shop->Ships) names.push_back(ship->Name);
    // The enemy-only Drone is in the catalogue, so filtering by condition happens only when the
    // sale list is built.
    EXPECT_EQ(names, (std::vector<std::string>{"Drone", "Cheap", "Fly", "Falcon"}));
}

// The equipment list shows one entry per weapon slot, then the shield entry. Event names number
// the slots from 1, so "..2" is weapons[1].
TEST_F(ShopTest, EquipmentListShowsSlotsThenTheShield) {
    const auto pilot = Pilot("Ace", 0);
    OpenShop();
    EXPECT_EQ(Captions("_PlayerItem"),
              (std::vector<std::string>{"Weaponslot[Links]: Empty", "Weaponslot[Rechts]: Empty",
                                        "Shieldslot: Empty"}));
    ASSERT_NE(Button("_PlayerItem._Weapon.Empty..2"), nullptr);
    // The entries start at y 50 and step 28, so the shield entry sits at 50 + 28 * 3 = 134.
    EXPECT_FLOAT_EQ(Button("_PlayerItem._Shield.Empty")->y, 50 + 28 * 3);

    // The pilot is changed directly, so the list only shows it after BuildPlayerItemList is
    // called.
    pilot->weapons[1]->SetType("Plasma");
    pilot->shield = FindShield("Gorsan");
    // Rebuilding without a frame shows that the captions and events come from BuildPlayerItemList
    // alone.
    shop->BuildPlayerItemList();
    EXPECT_EQ(Captions("_PlayerItem"),
              (std::vector<std::string>{"Weaponslot[Links]: Empty", "Weaponslot[Rechts]: Plasma",
                                        "Shieldslot: Gorsan"}));
    EXPECT_NE(Button("_PlayerItem._Weapon.Plasma..2"), nullptr);
    EXPECT_NE(Button("_PlayerItem._Shield.Gorsan"), nullptr);
}

// --- trading ------------------------------------------------------------------------------

TEST_F(ShopTest, TradingSequenceKeepsTheCreditsRight) {
    // The pilot has 500 experience so the Falcon is on offer for the ship step.
    const auto pilot = Pilot("Ace", 5000);
    pilot->xp[1] = 500;
    OpenShop();
    struct TStep {
        const char* name;
        std::vector<std::string> clicks;
        int32_t credits;
        std::function<void()> check;
    };
    // Expected credits after each step: 5000 - 100 for MG = 4900; mounting is free; selling
    // returns 100 = 5000; Gorsan 400 gives 4600; Veyra 900 with Gorsan's 400 back gives 4100; MG
    // into slot 1 gives 4000; Falcon 3000 with Fly's 1000 and the mounted MG's 100 back gives
    // 2100; selling Veyra adds 900 = 3000.
    const TStep steps[] = {
        {"buy a weapon",
         {"Weapons", "_Item._Weapon.MG", "Buy"},
         4900,
         [&] { EXPECT_TRUE(shop->ChoosingSlot); }},
        {"put it into slot 2",
         {"_PlayerItem._Weapon.Empty..2"},
         4900,
         [&] {
             // Mounting ends the slot choice and fills only the clicked slot.
             EXPECT_FALSE(shop->ChoosingSlot);
             ASSERT_NE(pilot->weapons[1]->Type, nullptr);
             EXPECT_EQ(pilot->weapons[1]->Type->Name, "MG");
             EXPECT_EQ(pilot->weapons[0]->Type, nullptr);
             EXPECT_EQ(Captions("_PlayerItem")[1], "Weaponslot[Rechts]: MG");
         }},
        {"select it",
         {"_PlayerItem._Weapon.MG..2"},
         4900,
         [&] {
             // Once an owned item is selected, Buy is gone and a sell button named after slot 2 is
             // shown.
             EXPECT_EQ(Button("Buy"), nullptr);
             ASSERT_NE(Button("Sell2"), nullptr);
             // The sell button is active for the selected item.
             EXPECT_TRUE(shop->SellButton->state);
         }},
        {"sell it back",
         {"Sell2"},
         5000,
         [&] {
             // Selling empties the slot, clears the selection and hides both the buy and the sell
             // buttons.
             EXPECT_EQ(pilot->weapons[1]->Type, nullptr);
             EXPECT_EQ(Captions("_PlayerItem")[1], "Weaponslot[Rechts]: Empty");
             // Nothing stays selected, so a second click on the sell button cannot sell again.
             EXPECT_EQ(shop->Selected, nullptr);
             EXPECT_TRUE(shop->SellButton->hidden);
             EXPECT_TRUE(shop->BuyButton->hidden);
         }},
        {"buy a shield",
         {"Shields", "_Item._Shield.Gorsan", "Buy"},
         4600,
         [&] {
             ASSERT_NE(pilot->shield, nullptr);
             EXPECT_EQ(pilot->shield->Item->Name, "Gorsan");
             EXPECT_EQ(Captions("_PlayerItem").back(), "Shieldslot: Gorsan");
         }},
        {"replace it: the new price is paid, the old one comes back",
         {"_Item._Shield.Veyra", "Buy"},
         4600 - 900 + 400,
         [&] {
             ASSERT_NE(pilot->shield, nullptr);
             EXPECT_EQ(pilot->shield->Item->Name, "Veyra");
             EXPECT_EQ(pilot->shield->Charge, 200.0f); // fully charged
         }},
        {"arm slot 1", {"Weapons", "_Item._Weapon.MG", "Buy", "_PlayerItem._Weapon.Empty..1"}, 4000, [] {}},
        {"buy a ship: the old ship and its weapon come back",
         {"Ships", "_Item._Ship.Falcon", "Buy"},
         4000 - 3000 + 1000 + 100,
         [&] {
             // The new ship takes the old one's place: Falcon has three slots, all empty, because
             // the mounted MG was refunded along with Fly.
             EXPECT_EQ(pilot->typeId, "Falcon");
             ASSERT_EQ(pilot->weapons.size(), 3u);
             // Every slot is empty after a ship trade.
             EXPECT_EQ(pilot->EmptySlotCount(), 3);
             ASSERT_NE(pilot->shield, nullptr); // the shield stays
             EXPECT_EQ(pilot->shield->Item->Name, "Veyra");
             EXPECT_EQ(Captions("_PlayerItem"),
                       (std::vector<std::string>{"Weaponslot[Links]: Empty", "Weaponslot[Rechts]: Empty",
                                                 "Weaponslot[Bug]: Empty", "Shieldslot: Veyra"}));
         }},
        {"sell the shield",
         {"_PlayerItem._Shield.Veyra", "SellPlayerItem._Shield.Veyra"},
         2100 + 900,
         [&] { EXPECT_EQ(pilot->shield, nullptr); }},
    };
    // The steps run in order on one shop and one pilot, so each step starts from the credits and
    // gear the step before left.
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.name);
        // The credits are checked only after all of a step's clicks, then the step's own check
        // runs.
        for (const std::string& event : step.clicks) Click(event);
        EXPECT_EQ(Credits(), step.credits);
        step.check();
    }
}

// While a bought weapon waits for its slot, only a click on an empty slot entry counts.
// The empty shield entry ends the choice too; the weapon was not mounted, so its price
// comes back.
TEST_F(ShopTest, ChoosingTheSlotOfABoughtWeapon) {
    // Each case starts with MG in slot 2 and 1500 credits, buys Plasma for 600, leaving 900, then
    // clicks the case's buttons while the shop waits for a slot.
    struct TCase {
        const char* name;
        std::vector<std::string> clicks;
        bool choosing;
        int32_t credits;
        const char* slot1; // weapon in slot 1 afterwards
    };
    // An empty string in slot1 means slot 1 stays empty. The shield entry ends the choice with the
    // 600 refunded, back to 1500.
    const TCase cases[] = {
        {"an empty weapon slot", {"_PlayerItem._Weapon.Empty..1"}, false, 900, "Plasma"},
        {"the empty shield entry", {"_PlayerItem._Shield.Empty"}, false, 1500, ""},
        {"an occupied slot is ignored", {"_PlayerItem._Weapon.MG..2"}, true, 900, ""},
        {"other buttons are ignored", {"Ships", "Continue", "Buy", "_Item._Weapon.MG"}, true, 900, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerList.Clear();
        const auto pilot = Pilot("Ace", 1500);
        pilot->weapons[1]->SetType("MG");
        pilot->credits[1] = 1500;
        OpenShop();
        Clicks({"Weapons", "_Item._Weapon.Plasma", "Buy"});
        // Slot 1 is still free, so the purchase goes through and the shop waits for a slot.
        ASSERT_TRUE(shop->ChoosingSlot);
        ASSERT_EQ(Credits(), 900);
        for (const std::string& event : c.clicks) Click(event);
        // The shop stays current even after Continue is clicked, so leaving is blocked while a
        // slot is being chosen.
        EXPECT_EQ(GameManager.current, shop);
        EXPECT_EQ(shop->ChoosingSlot, c.choosing);
        EXPECT_EQ(Credits(), c.credits);
        // Slot 2 keeps its MG in every case, so the bought weapon never replaces an occupied slot.
        EXPECT_EQ(pilot->weapons[0]->Type ? pilot->weapons[0]->Type->Name : "", c.slot1);
        EXPECT_EQ(pilot->weapons[1]->Type->Name, "MG");
    }
}

// 700 covers Plasma's 600, so here only the lack of a free slot stops the purchase; nothing is
// charged and no slot choice starts.
TEST_F(ShopTest, WeaponWithEverySlotFullIsNotBought) {
    const auto pilot = Pilot("Ace", 700);
    pilot->weapons[0]->SetType("MG");
    pilot->weapons[1]->SetType("MG");
    OpenShop();
    Clicks({"Weapons", "_Item._Weapon.Plasma", "Buy"});
    EXPECT_EQ(Credits(), 700);
    EXPECT_FALSE(shop->ChoosingSlot);
    EXPECT_EQ(pilot->weapons[0]->Type->Name, "MG");
}

// Only a price above the banked credits hides Buy; a refund the purchase would bring
// (the carried shield, the old ship) does not count.
TEST_F(ShopTest, BuyShowsOnlyForWhatThePilotCanAfford) {
    // The Buy check compares the price with the banked credits alone, as the refund cases show.
    struct TCase {
        const char* name;
        int32_t credits;
        const char* shield; // carried
        std::vector<std::string> select;
        bool buyable;
    };
    // 599, 600 and 601 against Plasma's 600 test the limit; 899 with Gorsan's 400 to come back
    // still cannot buy Veyra at 900, and 2999 with Fly's 1000 to come back cannot buy Falcon at
    // 3000.
    const TCase cases[] = {
        {"one short", 599, "", {"Weapons", "_Item._Weapon.Plasma"}, false},
        {"exactly the price", 600, "", {"Weapons", "_Item._Weapon.Plasma"}, true},
        {"more than the price", 601, "", {"Weapons", "_Item._Weapon.Plasma"}, true},
        {"refund of the carried shield would cover it",
         899,
         "Gorsan",
         {"Shields", "_Item._Shield.Veyra"},
         false},
        {"refund of the old ship would cover it", 2999, "", {"Ships", "_Item._Ship.Falcon"}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerList.Clear();
        const auto pilot = Pilot("Ace", c.credits);
        pilot->xp[1] = 500;
        // A non-empty name means the pilot carries that shield before the shop opens.
        if (*c.shield) pilot->shield = FindShield(c.shield);
        OpenShop();
        for (const std::string& event : c.select) Click(event);
        Frame(); // the info panel hides Buy for a dear item
        EXPECT_EQ(Button("Buy") != nullptr, c.buyable);
        // The button's state is checked as well as its visibility, so both must agree.
        EXPECT_EQ(shop->BuyButton->state, c.buyable);
        if (c.buyable) {
            Click("Buy");
            // After the purchase the bought item is still selected, so its cost gives the charge:
            // 600 - 600 leaves 0.
            EXPECT_EQ(Credits(), c.credits - shop->Selected->Cost);
        }
    }
}

// The shop opens on the first pilot created, and each pilot gets the sale and equipment lists for
// their own medals and gear.
TEST_F(ShopTest, SecondPilotGetsTheListsOfHisOwn) {
    const auto ace = Pilot("Ace", 0);
    ace->weapons[0]->SetType("MG");
    const auto bee = Pilot("Bee", 0);
    // This medal puts Laser in Bee's weapon list, which Ace does not get.
    bee->medals[0] = 1;
    bee->shield = FindShield("Gorsan");
    OpenShop();
    EXPECT_EQ(shop->Player, ace);
    EXPECT_EQ(Captions("PlayerSelect"), (std::vector<std::string>{"Ace", "Bee"}));
    // The second pilot's select button is placed at x 400.
    EXPECT_FLOAT_EQ(Button("PlayerSelectBee")->x, 400);
    Click("Weapons");
    EXPECT_EQ(Captions("_Item"), (std::vector<std::string>{"MG", "Plasma"}));
    EXPECT_EQ(Captions("_PlayerItem")[0], "Weaponslot[Links]: MG");

    // Switching pilots rebuilds both lists while the Weapons trader stays chosen.
    Click("PlayerSelectBee");
    EXPECT_EQ(shop->Player, bee);
    // Bee's list adds Laser, and the equipment list shows Bee's empty slots and Gorsan, not Ace's
    // MG.
    EXPECT_EQ(Captions("_Item"), (std::vector<std::string>{"MG", "Laser", "Plasma"}));
    EXPECT_EQ(Captions("_PlayerItem"),
              (std::vector<std::string>{"Weaponslot[Links]: Empty", "Weaponslot[Rechts]: Empty",
                                        "Shieldslot: Gorsan"}));
}

// A pilot's or an item's name that contains a word of the event names triggers only
// what its own button stands for.
TEST_F(ShopTest, NamesContainingEventWordsTriggerNothingElse) {
    // The pilot's name contains "_Item.", so the event of the pilot's select button also contains
    // it.
    const auto seller = Pilot("Seller_Item.x", 0);
    seller->shield = FindShield("Gorsan");
    OpenShop();
    Click("_PlayerItem._Shield.Gorsan");
    ASSERT_EQ(shop->Selected, seller->shield->Item);
    // Selecting the same pilot again must not be read as an item or sell event: the shield stays,
    // the credits stay 0 and the selection is kept.
    Click("PlayerSelectSeller_Item.x");
    EXPECT_NE(seller->shield, nullptr);
    EXPECT_EQ(Credits(), 0);
    EXPECT_EQ(shop->Selected, seller->shield->Item);
}

// Each M pressed while C is held adds 1000 credits, and each X adds 1000 experience; GameModified
// is set only when one of them fires.
TEST_F(ShopTest, CheatKeysNeedCHeld) {
    struct TCase {
        const char* name;
        bool holdC;
        int m, x;
        int32_t credits, xp;
        bool modified;
    };
    // Two Ms give 2000 credits and one X gives 1000 experience. M and X without C, or C alone,
    // change nothing.
    const TCase cases[] = {
        {"C and M twice", true, 2, 0, 2000, 0, true},
        {"C and X", true, 0, 1, 0, 1000, true},
        {"M without C", false, 2, 1, 0, 0, false},
        {"C alone", true, 0, 0, 0, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerList.Clear();
        GameModified = false;
        Pilot("Ace", 0);
        OpenShop();
        // The letter keys are reached by their offset from KEY_A.
        if (c.holdC) HeadlessKeyEvent(KEY_A + 'C' - 'A', true);
        for (int i = 0; i < c.m; ++i) {
            HeadlessKeyEvent(KEY_A + 'M' - 'A', true);
            HeadlessKeyEvent(KEY_A + 'M' - 'A', false);
        }
        for (int i = 0; i < c.x; ++i) {
            HeadlessKeyEvent(KEY_A + 'X' - 'A', true);
            HeadlessKeyEvent(KEY_A + 'X' - 'A', false);
        }
        Frame();
        EXPECT_EQ(Credits(), c.credits);
        EXPECT_EQ(shop->Player->xp[1], c.xp);
        EXPECT_EQ(GameModified, c.modified);
        // Presses made before C was held do not count later.
        HeadlessKeyEvent(KEY_A + 'C' - 'A', true);
        Frame();
        EXPECT_EQ(Credits(), c.credits);
        // Releases the held C, so it cannot count in the next case.
        FlushKeys();
    }
}

// The shop plays its own loop on a channel and starts a new channel when the old one ends; leaving
// the shop stops the current one.
TEST_F(ShopTest, MusicLoopsUntilTheShopIsLeft) {
    Pilot("Ace", 0);
    OpenShop();
    const TChannelPtr first = shop->MusicChannel;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ChannelPlaying(first));
    HeadlessAdvanceClock(50); // the test loop lasts 10 ms
    Frame();
    // After 50 ms of clock time the 10 ms loop is over, and the next frame starts a new channel.
    EXPECT_NE(shop->MusicChannel, first);
    EXPECT_TRUE(ChannelPlaying(shop->MusicChannel));
    const TChannelPtr last = shop->MusicChannel;
    // The channel is checked after leaving, so stopping the music is part of the shop's Leave.
    GameManager.SetGameState(nullptr);
    EXPECT_FALSE(ChannelPlaying(last));
}

// The level's track is held where it is while the shop's own loop plays, and goes on
// from there when the shop is left.
TEST_F(ShopTest, TheMusicWaitsWhileTheShopLoopPlays) {
    // Music state is reset before and after, so no track leaks from or into other tests.
    ForgetMusic();
    WriteTestMusic(folder, {"Sfx\\Music\\Level.ogg"});
    PlayMusic("Sfx\\Music\\Level.ogg");
    UpdateMusic();
    Pilot("Ace", 0);
    OpenShop();
    // Opening the shop pauses the level's track instead of stopping it, and the track still counts
    // as the one sounding.
    EXPECT_TRUE(MusicPaused());
    EXPECT_TRUE(ChannelPlaying(shop->MusicChannel));
    EXPECT_EQ(MusicSounding(), "Sfx\\Music\\Level.ogg");
    GameManager.SetGameState(nullptr); // the shop's Leave, without the next screen's music
    EXPECT_FALSE(MusicPaused());
    EXPECT_FALSE(ChannelPlaying(shop->MusicChannel));
    // Leaving resumes the same track, not a new one.
    EXPECT_EQ(MusicTrack(), "Sfx\\Music\\Level.ogg");
    EXPECT_EQ(MusicSounding(), "Sfx\\Music\\Level.ogg");
    ForgetMusic();
}

// Continue leaves the shop and takes down its gadgets, emitters, particles and music.
TEST_F(ShopTest, ContinueLeavesForTheBetweenLevelsMenu) {
    Pilot("Ace", 0);
    OpenShop();
    // The emitter is added by the test, so emptying the list has to be done by the shop.
    EmitterList.AddLast(std::make_shared<TEmitter>());
    Click("Continue");
    EXPECT_NE(GameManager.current, shop);
    EXPECT_TRUE(shop->Gui->gadgets.Empty());
    EXPECT_TRUE(EmitterList.Empty());
    EXPECT_TRUE(ParticleList.Empty());
    EXPECT_FALSE(ChannelPlaying(shop->MusicChannel));
}

// --- the built game -------------------------------------------------------------------------

// The shop of the built game with its own pictures and data; screenshots of the steps are
// left in the test temporary folder for a look.
class ShopScreen : public ShopDriver {
protected:
    // The test is skipped when the built game is not found. The working folder moves to the game
    // before the loads, so they read the game's own data.
    void SetUp() override {
        const std::filesystem::path game = ORVANTA_GAME_DIR;
        // One ship file and one GUI picture are taken as the sign that a built game is there.
        if (!std::filesystem::exists(game / "Data" / "Ships" / "Playership.Fly" / "Ini.txt") ||
            !std::filesystem::exists(game / "Gfx" / "GUI" / "InfoRect.png"))
            GTEST_SKIP() << "no built game in " << game;
        // previous stays empty on a skip, which tells TearDown that nothing was set up.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(game);
        ShopDriver::SetUp();
        LoadParticleData();
        LoadWeapons();
        LoadShields();
    }
    void TearDown() override {
        // After a skip no graphics were opened and the working folder was not changed, so there is
        // nothing to undo.
        if (previous.empty()) return;
        ShopDriver::TearDown();
        FreeParticleData();
        std::filesystem::current_path(previous);
    }
    // Every screenshot shows at least the yellow frame of the pilot's portrait.
    void Screenshot(const std::string& name) {
        Frame();
        PresentFrame(0);
        // The counter numbers the files in the order they were taken.
        const std::string path =
            testing::TempDir() + "orvanta3-shop-" + std::to_string(++shots) + "-" + name + ".png";
        ASSERT_TRUE(SaveScreenshot(path)) << path;
        // The pixel at (49, 300) is read back from the saved file, so the check covers saving as
        // well as drawing.
        EXPECT_EQ(ImagePixel(LoadImage(path, 0), 49, 300), 0xFFFF00FFu) << path;
    }

    std::filesystem::path previous;
    int shots = 0;
};

// Finds an item's cost by name with a linear search.
template <class TList> int32_t CostOf(const TList& list, const std::string& name) {
    for (const auto& item : list)
        if (item->Name == name) return item->Cost;
    // A missing name records a failure without stopping the test, and 0 is returned so the credit
    // sums can still run.
    ADD_FAILURE() << "no item " << name;
    return 0;
}

// The three traders list exactly what the new pilot may buy, and a round of trading keeps
// the credits right after each step.
TEST_F(ShopScreen, TradingInTheBuiltGame) {
    // The pilot has credits for the whole round, a medal, and Gorsan carried, so the shield step
    // is a replacement.
    const auto pilot = TPlayer::Create("Nova", "Fly");
    pilot->credits[1] = 20000;
    pilot->medals[0] = 1;
    pilot->shield = FindShield("Gorsan");
    ASSERT_NE(pilot->shield, nullptr);
    // A second pilot, used only for the last screenshot.
    TPlayer::Create("Rook", "Fly");
    OpenShop();

    // Counts the items across all three lists whose condition mentions "enemy".
    int enemyOnly = 0;
    // The expected list follows the catalogue order, filtered by the item's own condition check,
    // so the shop's list must show items in that same order.
    const auto expectOffer = [&](const char* trader, const auto& list) {
        Click(trader);
        std::vector<std::string> expected;
        for (const auto& item : list)
            if (item->CheckCondition(*pilot)) expected.push_back(item->Name);
        const std::vector<std::string> shown = Captions("_Item.");
        EXPECT_EQ(shown, expected) << trader;
        EXPECT_FALSE(shown.empty()) << trader;
        for (const auto& item : list) {
            // Each enemy-only item is counted and must not be shown to the pilot.
            if (item->Condition.find("enemy") == std::string::npos) continue;
            ++enemyOnly;
            EXPECT_EQ(std::count(shown.begin(), shown.end(), item->Name), 0) << item->Name;
        }
    };
    // The ships are checked against the shop's own catalogue, and the shields and weapons against
    // the loaded lists.
    expectOffer("Ships", shop->Ships);
    expectOffer("Shields", ShieldTypeList);
    expectOffer("Weapons", WeaponTypeList);
    EXPECT_GT(enemyOnly, 0); // the starter set has weapons and shields for enemies only

    // The credits are tracked alongside the shop from the known 20000.
    int32_t credits = 20000;
    Click("_Item._Weapon.MG");
    Screenshot("weapon-selected");
    Click("Buy");
    // Buying charges at once, before the slot is chosen.
    credits -= CostOf(WeaponTypeList, "MG");
    EXPECT_EQ(Credits(), credits);
    Screenshot("choosing-slot");
    Click("_PlayerItem._Weapon.Empty..1");
    ASSERT_NE(pilot->weapons[0]->Type, nullptr);
    EXPECT_EQ(pilot->weapons[0]->Type->Name, "MG");
    EXPECT_EQ(Credits(), credits);
    Click("_PlayerItem._Weapon.MG..1");
    Screenshot("own-weapon-selected");
    Click("Sell1");
    credits += CostOf(WeaponTypeList, "MG");
    EXPECT_EQ(Credits(), credits);
    EXPECT_EQ(pilot->weapons[0]->Type, nullptr);

    Click("Shields");
    // Cheapest first makes the last caption the dearest; it must not be Gorsan, or buying it would
    // not be a replacement.
    const std::string shield = Captions("_Item.").back(); // the dearest on offer
    ASSERT_NE(shield, "Gorsan");
    Clicks({"_Item._Shield." + shield, "Buy"});
    // The new shield is paid and the carried Gorsan refunded.
    credits += CostOf(ShieldTypeList, "Gorsan") - CostOf(ShieldTypeList, shield);
    EXPECT_EQ(Credits(), credits);
    EXPECT_EQ(pilot->shield->Item->Name, shield);
    Screenshot("shield-bought");

    // An MG is mounted in slot 2 before the ship trade, so the trade also has to refund it.
    Clicks({"Weapons", "_Item._Weapon.MG", "Buy", "_PlayerItem._Weapon.Empty..2"});
    credits -= CostOf(WeaponTypeList, "MG");
    Click("Ships");
    const std::string ship = Captions("_Item.").back();
    ASSERT_NE(ship, "Fly");
    Click("_Item._Ship." + ship);
    Screenshot("ship-selected");
    Click("Buy");
    // The ship trade pays the new ship and refunds both Fly and the mounted MG.
    credits += CostOf(shop->Ships, "Fly") + CostOf(WeaponTypeList, "MG") - CostOf(shop->Ships, ship);
    EXPECT_EQ(Credits(), credits);
    EXPECT_EQ(pilot->typeId, ship);
    // Every slot of the new ship starts empty.
    EXPECT_EQ(pilot->EmptySlotCount(), static_cast<int>(pilot->weapons.size()));
    // The last screenshot shows the second pilot selected.
    Click("PlayerSelectRook");
    Screenshot("second-pilot");

    // Continue leaves the shop at the end of the round.
    Click("Continue");
    EXPECT_NE(GameManager.current, shop);
}

} // namespace
