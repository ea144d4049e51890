/*
 * Keeps the extra settings in two tables, one of 0/1 switches and one of bounded numbers, each
 * entry pointing at its global and holding its default. LoadExtras resets every global to its
 * default and then overwrites it from the file. ExtrasText walks the same tables, so the keys
 * written are exactly the keys read. After loading, the values are handed to the platform.
 */
#include "app/Extras.h"

#include "app/IniReader.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

#include <optional>

bool StretchPicture = false;
bool PauseOnFocusLoss = true;

namespace {
// The default fraction becomes a whole percent, rounded: a fraction of 0.249 gives 24.9 + 0.5,
// which is kept as 25.
constexpr int DEAD_ZONE_DEFAULT = static_cast<int>(PAD_DEFAULT_DEAD_ZONE * 100 + 0.5f);
constexpr int POINTER_SPEED_DEFAULT = static_cast<int>(PAD_DEFAULT_POINTER_SPEED);
} // namespace

int PadDeadZone = DEAD_ZONE_DEFAULT;
int PadPointerSpeed = POINTER_SPEED_DEFAULT;

namespace {

struct TSwitch {
    const char* key;
    bool* value;
    bool fallback;
};
const TSwitch SWITCHES[] = {
    {"Stretch", &StretchPicture, false},
    {"PauseOnFocusLoss", &PauseOnFocusLoss, true},
};

struct TNumber {
    const char* key;
    int* value;
    int fallback;
    int min, max;
};
const TNumber NUMBERS[] = {
    {"PadDeadZone", &PadDeadZone, DEAD_ZONE_DEFAULT, 0, 90},
    {"PadPointerSpeed", &PadPointerSpeed, POINTER_SPEED_DEFAULT, 1, 100},
};

// The reader answers "0" for a key it does not find, so a 0 counts only where the key
// is written in the file.
std::optional<std::string> WrittenValue(const TStreamPtr& file, const char* key) {
    const std::string value = ReadIniValue(file, key, true);
    if (value == "0" && FindLineContaining(file, std::string(key) + "=", true).empty()) return std::nullopt;
    return value;
}

// Anything but 0 and 1 is a mistake and keeps the default.
bool ReadSwitch(const TStreamPtr& file, const TSwitch& setting) {
    const std::optional<std::string> value = WrittenValue(file, setting.key);
    if (value == "1") return true;
    if (value == "0") return false;
    return setting.fallback;
}

// One to three plain digits within the limits; anything else keeps the default.
int ReadNumber(const TStreamPtr& file, const TNumber& setting) {
    const std::optional<std::string> value = WrittenValue(file, setting.key);
    // At most three digits keep the number below 1000, so it cannot overflow; an empty value falls
    // back. "045" gives 45, and "4.5" falls back at the dot.
    if (!value || value->empty() || value->size() > 3) return setting.fallback;
    int number = 0;
    for (const char c : *value) {
        if (c < '0' || c > '9') return setting.fallback;
        number = number * 10 + (c - '0');
    }
    // Both limits are inclusive: PadPointerSpeed accepts 1 and 100, and 0 falls back.
    return number >= setting.min && number <= setting.max ? number : setting.fallback;
}

} // namespace

void LoadExtras() {
    const TStreamPtr file = OpenRead(EXTRAS_FILE);
    // The reset matters when the file is missing, because SaveExtras then writes these defaults.
    for (const TSwitch& setting : SWITCHES) *setting.value = setting.fallback;
    for (const TNumber& setting : NUMBERS) *setting.value = setting.fallback;
    if (file) {
        for (const TSwitch& setting : SWITCHES) *setting.value = ReadSwitch(file, setting);
        for (const TNumber& setting : NUMBERS) *setting.value = ReadNumber(file, setting);
        file->Close();
    } else {
        SaveExtras();
    }
    SetStretchedPicture(StretchPicture);
    // This turns the percent back into the fraction the platform takes, so 25 becomes 0.25.
    SetPadSettings(static_cast<float>(PadDeadZone) / 100, static_cast<float>(PadPointerSpeed));
}

std::string ExtrasText() {
    std::string text;
    for (const TSwitch& setting : SWITCHES) text += std::string(setting.key) + "=" + (*setting.value ? "1" : "0") + "\r\n";
    for (const TNumber& setting : NUMBERS) text += std::string(setting.key) + "=" + std::to_string(*setting.value) + "\r\n";
    return text;
}

void SaveExtras() {
    WriteFileAtomically(EXTRAS_FILE, ExtrasText());
}
