// Everything the shop sells (ships, weapons, shields) is an item: a name, a description,
// an icon, a price, a level and a purchase condition. Items are shared and never change
// after loading; databases, shop lists and mounted equipment refer to the same object.
#pragma once

#include "platform/Graphics.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPlayer;
class TItem;
using TItemPtr = std::shared_ptr<TItem>;

// Values of TItem::Art.
constexpr uint8_t ITEM_ART_WEAPON = 0;
constexpr uint8_t ITEM_ART_SHIP = 1; // has a preview picture
constexpr uint8_t ITEM_ART_SHIELD = 3;

class TItem {
public:
    std::string Name;
    std::string Description;
    TImagePtr Icon;
    int32_t Cost = 0;
    int32_t Level = 0;
    std::string Condition; // the condition language, see CheckCondition
    uint8_t Art = ITEM_ART_WEAPON;
    TImagePtr Preview; // only for Art 1

    virtual ~TItem() = default;

    // A title bar reading "Modul: " + Name at screen position (x, y).
    virtual void DrawTitle(float x, float y) const;
    // Whether the player may see the item in the shop. The condition is a list of
    // key=value pairs separated by ","; every pair must hold, the first failing one stops.
    // Keys (without regard to case): medal0..medal3, points, xp (banked only), name,
    // ship, enemy (never holds); other keys and pairs without "=" hold.
    virtual bool CheckCondition(const TPlayer& player) const;
    // The info lines of the shop's panel; x is a screen coordinate, y a virtual one.
    virtual void DrawInfo(float x, float y) const;

    // A plain item from a Key=Value file (ships); null when the file cannot be opened.
    static TItemPtr Load(const std::string& path);

    // -1, 0 or 1 as this item is cheaper than, as dear as or dearer than the other.
    int Compare(const TItem& other) const;

protected:
    // One info line at offset dy below y, in the current colour.
    static constexpr int INFO_LINE_HEIGHT = 16;
    static void DrawInfoLine(const std::string& text, float x, float y, int line);
};

// Cheapest first; items of equal price keep their order.
template <class T> void SortItemsByCost(std::vector<std::shared_ptr<T>>& items) {
    std::stable_sort(
        items.begin(), items.end(),
        [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a->Compare(*b) < 0; });
}
