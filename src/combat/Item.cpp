#include "combat/Item.h"

#include "app/IniReader.h"
#include "app/VirtualScreen.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "play/Player.h"

namespace {

// One key=value pair of a condition. The value is compared or converted as the key needs.
bool PairHolds(const std::string& key, const std::string& value, const TPlayer& player) {
    const int32_t n = TextToInt(value);
    const int32_t* medals = player.medals;
    const int64_t eagle = medals[3];
    const int64_t gold = medals[2] + eagle;
    const int64_t silver = medals[1] + gold;
    if (key == "medal0") return medals[0] + silver >= n;
    if (key == "medal1") return silver >= n;
    if (key == "medal2") return gold >= n;
    if (key == "medal3") return eagle >= n;
    if (key == "points") return player.Points() >= n;
    if (key == "xp") return player.xp[1] >= n;
    if (key == "name") return value == player.pilotName;
    if (key == "ship") return value == player.typeId;
    if (key == "enemy") return false; // items meant for enemy ships only
    return true;
}

} // namespace

void TItem::DrawTitle(float x, float y) const {
    SetColor(50, 50, 255);
    DrawRect(x, y, 200.0f * ScaleX, 20.0f * ScaleY);
    SetColor(255, 255, 255);
    DrawText("Modul: " + Name, x, y);
}

// The pairs are cut at every "," first, so a pair without "=" is ignored on its own and
// cannot swallow the key of the pair after it.
bool TItem::CheckCondition(const TPlayer& player) const {
    DebugLog("CheckCondition " + Condition);
    std::size_t start = 0;
    while (start < Condition.size()) {
        std::size_t end = Condition.find(',', start);
        if (end == std::string::npos) end = Condition.size();
        const std::string pair = Condition.substr(start, end - start);
        start = end + 1;
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos) continue;
        if (!PairHolds(Lower(pair.substr(0, eq)), pair.substr(eq + 1), player)) return false;
    }
    return true;
}

// Lines are one font height apart, so that the 16-pixel glyphs never overlap.
void TItem::DrawInfoLine(const std::string& text, float x, float y, int line) {
    DrawText(text, x, (y + static_cast<float>(line * INFO_LINE_HEIGHT)) * ScaleY);
}

void TItem::DrawInfo(float x, float y) const {
    DrawInfoLine("Kosten: " + IntToText(Cost), x, y, 0);
    DrawInfoLine("Level: " + IntToText(Level), x, y, 1);
}

TItemPtr TItem::Load(const std::string& path) {
    const TStreamPtr file = OpenRead(path);
    if (!file) return nullptr;
    auto item = std::make_shared<TItem>();
    item->Name = ReadIniValue(file, "Name");
    item->Description = ReadIniValue(file, "Description");
    item->Cost = TextToInt(ReadIniValue(file, "Cost"));
    item->Level = TextToInt(ReadIniValue(file, "Level"));
    item->Condition = ReadIniValue(file, "Condition");
    item->Art = static_cast<uint8_t>(TextToInt(ReadIniValue(file, "Art")));
    file->Close();

    const std::string folder = PathOfFile(path);
    if (FileType(folder + "Ico.png") == FILETYPE_FILE) item->Icon = LoadImage(folder + "Ico.png");
    if (item->Art == ITEM_ART_SHIP) item->Preview = LoadImage(folder + "Prev.jpg");
    return item;
}

int TItem::Compare(const TItem& other) const {
    if (Cost < other.Cost) return -1;
    return Cost > other.Cost ? 1 : 0;
}
