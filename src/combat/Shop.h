// The player-select and shop screen between two levels. The player picks the pilot to
// equip (one button per player ship), browses three traders (ships, weapons, shields),
// selects an item to see its icon, description and info lines, buys it with banked
// credits, puts a bought weapon into a free slot, or sells mounted equipment back.
//
// Every trade is at full price both ways: selling or replacing an item refunds exactly its
// Cost. Only the pilot's banked credits and experience are read and changed. The sale
// lists offer only the items whose condition the pilot meets.
//
// The screen is driven by the click events of its TGUI. Event names carry what a button
// stands for:
//   "_Item." kind "." name                 an item of the sale list
//   "_PlayerItem." kind "." name ".." n    the weapon in slot n (name "Empty": an empty slot)
//   "_PlayerItem._Shield." name            the shield slot (name "Empty": no shield)
//   "PlayerSelect" pilotName               a pilot
//   "Sell" n / "Sell" "PlayerItem..."      the Sell button, named after the selected slot
// with kind "_Ship", "_Weapon" or "_Shield".
#pragma once

#include "app/GameState.h"
#include "combat/Item.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "ui/GUI.h"

#include <memory>
#include <string>
#include <vector>

class TPlayer;

constexpr const char* TRADER_SHIPS = "Shiptrader";
constexpr const char* TRADER_WEAPONS = "Weaponshop";
constexpr const char* TRADER_SHIELDS = "Securitytrader";

class TShopState : public TGameState {
public:
    TGUIPtr Gui;
    std::shared_ptr<TPlayer> Player; // the pilot being equipped
    std::string Trader;              // one of the TRADER_* names
    TItemPtr Selected;               // shown in the info panel
    // A weapon was bought and waits for a click on an empty slot; while set, every click
    // but one on an empty slot entry is ignored.
    bool ChoosingSlot = false;
    TImagePtr BarImage;
    TImagePtr InfoRectImage;
    TButtonPtr BuyButton;  // shown for an affordable item of the sale list
    TButtonPtr SellButton; // shown for mounted equipment; its state says so
    TImagePtr Background;
    TSoundPtr BeepSound;
    TSoundPtr ClickSound;
    TSoundPtr MusicSound; // the background loop, restarted whenever it ends
    TChannelPtr MusicChannel;
    std::vector<TItemPtr> Ships; // the ship catalogue of "Data\Ships", cheapest first

    // Builds the screen for the first pilot of PlayerList and loads the ship catalogue.
    // The sale list stays empty until a trader is chosen.
    void Enter() override;
    // One frame: cheat keys, music, drawing, the widgets, then this frame's events.
    void Process() override;
    void Leave() override;

    // The current trader's items whose condition the pilot meets, cheapest first.
    void BuildBuyList();
    // The pilot's weapon slots in order, then the shield slot.
    void BuildPlayerItemList();

private:
    void CheatKeys();
    void DrawScreen();
    // False when the event left the screen; the frame's later events are then dropped.
    bool HandleEvent(const std::string& event);
    void ChooseSlot(const std::string& event);
    void Buy();
    void Sell(const std::string& event);
    void SelectForSale(const std::string& event);
    void SelectOwn(const std::string& event);
    void SelectPilot(const std::string& event);
    TButtonPtr AddListButton(float x, float y, const std::string& text, const std::string& event);
};
