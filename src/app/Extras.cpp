#include "app/Extras.h"

#include "app/IniReader.h"
#include "platform/Files.h"
#include "platform/Graphics.h"

bool StretchPicture = false;
bool PauseOnFocusLoss = true;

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

// The reader answers "0" for a key it does not find, so a 0 counts only where the key
// is written in the file; anything but 0 and 1 is a mistake and keeps the default.
bool ReadSwitch(const TStreamPtr& file, const TSwitch& setting) {
    const std::string value = ReadIniValue(file, setting.key, true);
    if (value == "1") return true;
    if (value == "0" && !FindLineContaining(file, std::string(setting.key) + "=", true).empty()) return false;
    return setting.fallback;
}

} // namespace

void LoadExtras() {
    const TStreamPtr file = OpenRead(EXTRAS_FILE);
    for (const TSwitch& setting : SWITCHES) *setting.value = setting.fallback;
    if (file) {
        for (const TSwitch& setting : SWITCHES) *setting.value = ReadSwitch(file, setting);
        file->Close();
    } else {
        SaveExtras();
    }
    SetStretchedPicture(StretchPicture);
}

std::string ExtrasText() {
    std::string text;
    for (const TSwitch& setting : SWITCHES) text += std::string(setting.key) + "=" + (*setting.value ? "1" : "0") + "\r\n";
    return text;
}

void SaveExtras() {
    WriteFileAtomically(EXTRAS_FILE, ExtrasText());
}
