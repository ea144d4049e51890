// Shield types, loaded once at start-up from "Data\Shield\Shield.<name>\" into the
// shield-type list and sold in the shop. A shield mounted on a ship is a TShield.
#pragma once

#include "combat/Item.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TShield;
class TShieldItem;
using TShieldItemPtr = std::shared_ptr<TShieldItem>;

class TShieldItem : public TItem {
public:
    TImagePtr MainImage;   // the bubble, handle centred
    int32_t Hitpoints = 0; // largest charge
    int32_t Ladezeit = 0;  // game ms for a full recharge from empty; 0 recharges at once
    float Energy = 0;      // ship energy per game second while recharging

    TShieldItem() { Art = ITEM_ART_SHIELD; }
    void DrawInfo(float x, float y) const override;
};

// Sorted cheapest first.
extern std::vector<TShieldItemPtr> ShieldTypeList;

// (Re)builds the list from "Data\Shield\". "Shield.Ini" is read by line position:
// Description, Hitpoints, Ladezeit, Energy, Cost, Level, Condition, each the text after
// the line's first "=" (the whole line when it has none); missing lines leave 0 or empty. A folder whose
// "Shield.Ini" cannot be opened is skipped.
void LoadShields();
void ClearShields();
// A new, fully charged shield of the type with exactly this name; null when there is none.
std::shared_ptr<TShield> FindShield(const std::string& name);
