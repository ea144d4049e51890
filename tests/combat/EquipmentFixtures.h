// Small equipment folders written by the tests themselves: weapons, shields and ships with
// one-colour pictures, and a debug-log capture.
#pragma once

#include "platform/Diagnostics.h"
#include "platform/ImageFiles.h"

#include "TestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

// Collects the debug log while it lives.
class TLogCapture {
public:
    TLogCapture() {
        SetDebugLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TLogCapture() { SetDebugLogSink({}); }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    bool Contains(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// A one-colour PNG (JPG for a ".jpg" path), relative to the test's temporary folder.
inline void WritePicture(const TTempFolder& folder, const std::string& path, int width, int height, uint8_t r,
                         uint8_t g, uint8_t b) {
    folder.Write(path, ""); // creates the folders
    TPixels pixels;
    pixels.width = width;
    pixels.height = height;
    for (int i = 0; i < width * height; ++i) pixels.rgba.insert(pixels.rgba.end(), {r, g, b, 255});
    std::string hostPath = folder.Path() + "/" + path;
    for (char& c : hostPath)
        if (c == '\\') c = '/';
    if (hostPath.ends_with(".jpg"))
        WriteJpgFile(hostPath, pixels);
    else
        WritePngFile(hostPath, pixels);
}

// A silent mono 16-bit PCM WAV of 10 ms.
inline std::string SilentWav() {
    const uint32_t dataBytes = 441;
    std::string bytes = "RIFF";
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
    };
    const auto u16 = [&](uint16_t v) { bytes += {static_cast<char>(v), static_cast<char>(v >> 8)}; };
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    bytes += "data";
    u32(dataBytes);
    bytes += std::string(dataBytes, '\0');
    return bytes;
}

// "Data\Weapon\Weapon.<name>\" with its four pictures and the sound.
inline void WriteWeaponFolder(const TTempFolder& folder, const std::string& name, const std::string& ini) {
    const std::string dir = "Data\\Weapon\\Weapon." + name + "\\";
    folder.Write(dir + "Weapon.Ini", ini);
    WritePicture(folder, dir + "Ico.png", 8, 8, 10, 10, 10);
    WritePicture(folder, dir + "Main.png", 6, 10, 20, 20, 20);
    WritePicture(folder, dir + "Shot.png", 4, 8, 30, 30, 30);
    folder.Write(dir + "Shot.wav", SilentWav());
}

// "Data\Shield\Shield.<name>\" with its two pictures.
inline void WriteShieldFolder(const TTempFolder& folder, const std::string& name, const std::string& ini) {
    const std::string dir = "Data\\Shield\\Shield." + name + "\\";
    folder.Write(dir + "Shield.Ini", ini);
    WritePicture(folder, dir + "Ico.png", 8, 8, 10, 10, 10);
    WritePicture(folder, dir + "Main.png", 100, 100, 0, 0, 200);
}

// "Data\Ships\Playership.<id>\" with the three ship pictures (L red, M green, R blue) of the
// given size and a preview.
inline void WriteShipFolder(const TTempFolder& folder, const std::string& id, const std::string& ini,
                            int width, int height) {
    const std::string dir = "Data\\Ships\\Playership." + id + "\\";
    folder.Write(dir + "Ini.txt", ini);
    WritePicture(folder, dir + "L.png", width, height, 255, 0, 0);
    WritePicture(folder, dir + "M.png", width, height, 0, 255, 0);
    WritePicture(folder, dir + "R.png", width, height, 0, 0, 255);
    WritePicture(folder, dir + "Ico.png", 8, 8, 10, 10, 10);
    WritePicture(folder, dir + "Prev.jpg", 8, 8, 10, 10, 10);
}
