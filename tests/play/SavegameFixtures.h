// What the savegame and between-levels menu tests share: the front-end screens' stand-in
// pictures, a small equipment set (weapons "MG" and "Laser", shields "Gorsan" and "Titan",
// ships "Fly" and "Hawk"), a first level, pilots built by hand and a view of a pilot's
// stored fields, and clicks on the buttons of whichever screen is current.
#pragma once

#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Shop.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "play/InGameMenuState.h"
#include "play/InGameState.h"
#include "play/Player.h"

#include "ui/FrontEndFixtures.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

constexpr const char* SAVEGAME = "Savegame.txt";
constexpr TColour BACK_COLOUR{90, 20, 20}; // the between-levels menu's background

// A level file: its name, more header lines, its level choice and its script.
inline std::string LevelFile(const std::string& name, std::initializer_list<std::string> nextLevels,
                             const std::string& script = "", const std::string& header = "") {
    std::string text = "Name=" + name + "\r\n" + header;
    for (const std::string& next : nextLevels) text += "AddNextLevel=" + next + "\r\n";
    return text + "ENDPREINFO\r\n" + script;
}

// Every field a savegame keeps, and the level halves and shield charge it must not, as
// one line each; equal texts mean equal pilots.
inline std::string StoredFields(const TPlayer& p) {
    std::ostringstream out;
    out << "name [" << p.pilotName << "] ship [" << p.typeId << "] color [" << p.color << "]\n";
    out << "credits " << p.credits[0] << "/" << p.credits[1] << " xp " << p.xp[0] << "/" << p.xp[1]
        << " lives " << p.lives << "\n";
    out << "medals " << p.medals[0] << " " << p.medals[1] << " " << p.medals[2] << " " << p.medals[3] << "\n";
    out << "kills " << p.kills[0] << "/" << p.kills[1] << " hits " << p.hits[0] << "/" << p.hits[1]
        << " shots " << p.shots[0] << "/" << p.shots[1] << "\n";
    for (int n = 0; n < CONTROL_COUNT; ++n)
        out << "key " << int{p.keys[n]} << " [" << p.controlNames[n] << "]\n";
    if (p.shield)
        out << "shield " << (p.shield->Item ? p.shield->Item->Name : "?") << " charge " << p.shield->Charge
            << "\n";
    for (const TWeaponPtr& slot : p.weapons)
        out << "slot group " << int{slot->Group} << " [" << (slot->Type ? slot->Type->Name : "") << "]\n";
    return out.str();
}

class SavegameFixture : public FrontEndDriver {
protected:
    void SetUp() override {
        FrontEndDriver::SetUp();
        WriteWeaponFolder(folder, "MG", "Cost=100\nCondition=\n");
        WriteWeaponFolder(folder, "Laser", "Cost=250\nCondition=\n");
        WriteShieldFolder(folder, "Gorsan",
                          "Description=G\nHitpoints=100\nLadezeit=1000\nEnergy=1\nCost=400\n");
        WriteShieldFolder(folder, "Titan",
                          "Description=T\nHitpoints=250\nLadezeit=1000\nEnergy=1\nCost=900\n");
        WriteShipFolder(folder, "Fly",
                        "Name=Fly\r\nCost=1000\r\nTrunkMax=100\r\nEnergyMax=100\r\nEnergyLoadTime=1000\r\n"
                        "XSpeedMax=300\r\nYSpeedMax=300\r\nXSpeedAcc=900\r\nYSpeedAcc=900\r\n"
                        "Weaponslot(-10,0,0,1,Links)\r\nWeaponslot(10,0,0,1,Rechts)\r\n"
                        "Weaponslot(0,-9,0,2,Bug)\r\n",
                        16, 16);
        WriteShipFolder(folder, "Hawk",
                        "Name=Hawk\r\nCost=3000\r\nTrunkMax=180\r\nEnergyMax=150\r\nEnergyLoadTime=900\r\n"
                        "Weaponslot(-12,0,0,1,Links)\r\nWeaponslot(12,0,0,2,Rechts)\r\n",
                        20, 20);
        folder.Write("Data\\Level\\Pre.lv", LevelFile("Auftakt", {"Data\\Level\\Two.lv"}));
        WritePicture(folder, "Gfx\\Intro\\BG.jpg", 64, 48, BACK_COLOUR.r, BACK_COLOUR.g, BACK_COLOUR.b);
        WritePicture(folder, "Gfx\\GUI\\ButtonCd.png", 200, 50, 40, 40, 90);
        WritePicture(folder, "Gfx\\GUI\\ButtonCa.png", 200, 50, 60, 60, 140);
        LoadWeapons();
        LoadShields();
    }
    void TearDown() override {
        SetAtomicWriteFailureAfter(-1);
        FrontEndDriver::TearDown();
        ClearWeapons();
        ClearShields();
    }

    // A pilot of the given ship whose every stored field differs from what Create gives.
    static TPlayerPtr SeasonedPilot(const std::string& name, const std::string& ship) {
        const TPlayerPtr p = TPlayer::Create(name, ship);
        p->color = "FF8800";
        p->credits[0] = 40;
        p->credits[1] = 1234;
        p->xp[0] = 7;
        p->xp[1] = 560;
        p->lives = 5;
        for (int i = 0; i < 4; ++i) p->medals[i] = i + 1;
        p->kills[0] = 3;
        p->kills[1] = 17;
        p->hits[0] = 2;
        p->hits[1] = 33;
        p->shots[0] = 9;
        p->shots[1] = 99;
        p->SetKeys(87, 83, 65, 68, 200, 13);
        p->controlNames[CONTROL_UP] = "Hoch";
        p->controlNames[CONTROL_SEC_FIRE] = "Rakete";
        p->shield = FindShield("Titan");
        p->shield->Charge = 10;
        return p;
    }

    // The game running the first level, as the new-game screen makes it.
    static TInGameStatePtr NewGame() {
        CurrentGame = std::make_shared<TInGameState>();
        CurrentGame->level = TLevel::Load("Data\\Level\\Pre.lv");
        return CurrentGame;
    }

    static TGUIPtr CurrentGui() {
        if (const auto menu = Current<TInGameMenuState>()) return menu->gui;
        if (const auto shop = Current<TShopState>()) return shop->Gui;
        return Gui();
    }
    // The visible buttons of the current screen whose events start with the prefix, as
    // "event caption @x,y" (real pixels), top down.
    static std::vector<std::string> Buttons(const std::string& prefix = "") {
        std::vector<std::pair<std::pair<float, float>, std::string>> found;
        if (const TGUIPtr gui = CurrentGui())
            for (const TGadgetPtr& gadget : gui->gadgets) {
                const auto b = std::dynamic_pointer_cast<TButton>(gadget);
                if (b && !b->hidden && b->eventName.starts_with(prefix))
                    found.push_back({{b->y, b->x},
                                     b->eventName + " " + b->text + " @" +
                                         std::to_string(static_cast<int>(b->x)) + "," +
                                         std::to_string(static_cast<int>(b->y))});
            }
        std::sort(found.begin(), found.end());
        std::vector<std::string> shown;
        for (const auto& entry : found) shown.push_back(entry.second);
        return shown;
    }
    // Clicks the middle of the current screen's visible button and runs a frame.
    static void ClickOn(const std::string& event) {
        const TGUIPtr gui = CurrentGui();
        ASSERT_NE(gui, nullptr) << "no buttons on this screen";
        for (const TGadgetPtr& gadget : gui->gadgets) {
            const auto b = std::dynamic_pointer_cast<TButton>(gadget);
            if (b && !b->hidden && b->eventName == event) {
                ClickAt(static_cast<int>(b->x) + b->width / 2, static_cast<int>(b->y) + b->height / 2);
                return;
            }
        }
        FAIL() << "no visible button " << event;
    }
};
