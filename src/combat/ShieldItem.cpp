/*
 * Builds the shield-type list from the folders under "Data\Shield\" whose names contain "Shield.",
 * reading each folder's two pictures and its Shield.Ini line by line in a fixed order, then sorts
 * the list cheapest first. FindShield turns a type from that list into a new mounted shield, so it
 * finds nothing until LoadShields has run.
 */
#include "combat/ShieldItem.h"

#include "combat/Shield.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Text.h"

std::vector<TShieldItemPtr> ShieldTypeList;

namespace {

const std::string SHIELD_FOLDER = "Data\\Shield\\";
const std::string SHIELD_PREFIX = "Shield.";

// The value of a positional line; its key is not looked at.
std::string NextValue(TStream& file) {
    const std::string line = file.ReadLine();
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(eq + 1);
}

void LoadShield(const std::string& entry) {
    const std::string folder = SHIELD_FOLDER + entry;
    const TStreamPtr file = OpenRead(folder + "\\Shield.Ini");
    if (!file) {
        DebugLog("Can\xB4t find Shield <" + folder + ">");
        return;
    }
    auto shield = std::make_shared<TShieldItem>();
    // The name is the folder name minus the prefix's length: "Shield.Basic" gives "Basic".
    shield->Name = entry.substr(SHIELD_PREFIX.size());
    shield->Icon = LoadImage(folder + "\\Ico.png");
    shield->MainImage = LoadImage(folder + "\\Main.png");
    MidHandleImage(shield->MainImage);

    // Each NextValue call consumes one line, so these reads must keep the order Description,
    // Hitpoints, Ladezeit, Energy, Cost, Level, Condition.
    shield->Description = NextValue(*file);
    shield->Hitpoints = TextToInt(NextValue(*file));
    shield->Ladezeit = TextToInt(NextValue(*file));
    shield->Energy = TextToFloat(NextValue(*file));
    shield->Cost = TextToInt(NextValue(*file));
    shield->Level = TextToInt(NextValue(*file));
    shield->Condition = NextValue(*file);
    file->Close();
    ShieldTypeList.push_back(shield);
}

} // namespace

void TShieldItem::DrawInfo(float x, float y) const {
    DrawInfoLine("Kosten: " + IntToText(Cost), x, y, 0);
    DrawInfoLine("Level: " + IntToText(Level), x, y, 1);
    DrawInfoLine("Ladezeit: " + IntToText(Ladezeit), x, y, 2);
    DrawInfoLine("Hitpoints: " + IntToText(Hitpoints), x, y, 3);
    // Energy is shown as a whole number.
    DrawInfoLine("Energieverbrauch: " + IntToText(FloatToInt(Energy)), x, y, 4);
}

void LoadShields() {
    // Cleared first so that a second load does not add every type twice.
    ShieldTypeList.clear();
    for (const std::string& entry : ListFolder(SHIELD_FOLDER))
        if (entry.find(SHIELD_PREFIX) != std::string::npos) LoadShield(entry);
    SortItemsByCost(ShieldTypeList);
}

void ClearShields() {
    ShieldTypeList.clear();
}

TShieldPtr FindShield(const std::string& name) {
    // The first type with the name wins, and each call makes a separate, fully charged shield.
    for (const TShieldItemPtr& item : ShieldTypeList)
        if (item->Name == name) return std::make_shared<TShield>(item);
    DebugLog("Can\xB4t find Shield: " + name);
    return nullptr;
}
