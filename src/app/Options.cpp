#include "app/Options.h"

#include "app/IniReader.h"
#include "app/VirtualScreen.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

#include <cstdio>

float SfxVolume = 0;
float MusicVolume = 0;
float Difficulty = 1.0f;
int32_t MaxParticles = 0;
std::string DefaultPilotName = "Pilot";

namespace {

void UseDefaults() {
    const TDisplayMode desktop = DesktopMode();
    ScreenWidth = desktop.width;
    ScreenHeight = desktop.height;
    ScreenDepth = desktop.bitsPerPixel;
    ScreenHz = desktop.hz;
    SfxVolume = 0.2f;
    MusicVolume = 0.2f;
    Difficulty = 1.0f;
    MaxParticles = 3000;
}

// The first three lines are read by position, whatever their key. False when a line has
// no "=", which ends the reading of the whole file.
bool ReadScreenLines(TStream& file) {
    const std::string screen = file.ReadLine();
    const std::size_t eq = screen.find('=');
    if (eq == std::string::npos) return false;
    const std::size_t colon = screen.find(':', eq);
    if (colon == std::string::npos) {
        ScreenWidth = TextToInt(screen.substr(eq + 1));
        ScreenHeight = 0;
    } else {
        ScreenWidth = TextToInt(screen.substr(eq + 1, colon - eq - 1));
        ScreenHeight = TextToInt(screen.substr(colon + 1));
    }
    for (int32_t* setting : {&ScreenDepth, &ScreenHz}) {
        const std::string line = file.ReadLine();
        const std::size_t lineEq = line.find('=');
        if (lineEq == std::string::npos) return false;
        *setting = TextToInt(line.substr(lineEq + 1));
    }
    return true;
}

} // namespace

// The text has the six significant digits a float holds, not nine: nine digits spell the
// float nearest to 0.12 as 0.119999997, which would be stored as 0.11, read back, stored
// as 0.10, and so on, each time the options are saved.
std::string SettingText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%#.6g", static_cast<double>(value));
    return std::string(text).substr(0, SETTING_CHARS);
}

void LoadOptions() {
    const TStreamPtr file = OpenRead(OPTIONS_FILE);
    if (!file) {
        UseDefaults();
        SaveOptions();
        return;
    }
    if (ReadScreenLines(*file)) {
        SfxVolume = TextToFloat(ReadIniValue(file, "SFX", true));
        MusicVolume = TextToFloat(ReadIniValue(file, "MUSIC", true));
        Difficulty = TextToFloat(ReadIniValue(file, "DIFFICULTY", true));
        MaxParticles = TextToInt(ReadIniValue(file, "MAXPARTICLE", true));
        const std::string name = ReadIniValue(file, "STANDARTNAME", true);
        if (name != "0") DefaultPilotName = name;
    }
    file->Close();
}

std::string OptionsText() {
    int32_t width = 0, height = 0;
    StoredScreenSize(width, height);
    const std::string lines[] = {
        "Screen=" + IntToText(width) + ":" + IntToText(height),
        "GFXDeept(0:Windowed,16,24,32)=" + IntToText(ScreenDepth),
        "HRZ(0:Auto)=" + IntToText(ScreenHz),
        "SFX=" + SettingText(SfxVolume),
        "MUSIC=" + SettingText(MusicVolume),
        "DIFFICULTY=" + SettingText(Difficulty),
        "MAXPARTICLE=" + IntToText(MaxParticles),
        "STANDARTNAME=" + DefaultPilotName,
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

void SaveOptions() {
    WriteFileAtomically(OPTIONS_FILE, OptionsText());
}
