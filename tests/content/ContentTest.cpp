// The built game folder: every file the game opens by a fixed name is there, pictures have
// the sizes the screens are laid out for, sounds are clean 16-bit PCM, and the data files
// only name things that exist (pictures, sounds, profiles, enemy types, scripts, levels).
#include "app/SoundManager.h"
#include "app/WorldLists.h"
#include "combat/Item.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "level/Enemy.h"
#include "level/EnemyType.h"
#include "level/KICommand.h"
#include "particles/ParticleEngine.h"
#include "platform/Audio.h"
#include "platform/Diagnostics.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns a game-style path such as "Gfx\\Intro\\Logo.jpg" into
// "<ORVANTA_GAME_DIR>/Gfx/Intro/Logo.jpg". Backslashes become forward slashes so that the data
// files' own spelling of a path can be checked on the host.
std::string HostPath(const std::string& gamePath) {
    std::string rel = gamePath;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return std::string(ORVANTA_GAME_DIR) + "/" + rel;
}

bool Exists(const std::string& gamePath) {
    // True only for regular files, so a folder of the same name does not count as an existing
    // file.
    return fs::is_regular_file(HostPath(gamePath));
}

std::string ReadFile(const std::string& gamePath) {
    // If the file cannot be opened, nothing is inserted and the result is an empty string. Callers
    // that need content check for that, or fail later on missing lines.
    std::ifstream in(HostPath(gamePath), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> ReadLines(const std::string& gamePath) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(ReadFile(gamePath));
    // A last line without a newline is still returned. A file that ends in a newline gives no
    // empty trailing entry.
    while (std::getline(in, line)) {
        // Every '\r' is removed, not only a trailing one, so CRLF and LF files compare alike.
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(line);
    }
    return lines;
}

std::string Lower(std::string s) {
    // Only ASCII letters are folded; other bytes stay as they are.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The value of the first "key=value" line whose key matches without regard to case.
std::string Value(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        // The key is compared on the text before the first '=', so a value may itself contain '='.
        if (eq != std::string::npos && Lower(line.substr(0, eq)) == Lower(key)) return line.substr(eq + 1);
    }
    // A missing key reads as "0". Callers that compare with "0" treat absent and zero alike, and
    // atoi/atof of it gives 0, which fails the "greater than zero" checks.
    return "0";
}

std::string AfterEquals(const std::string& line) {
    const size_t eq = line.find('=');
    // A line without '=' is returned whole, so positional lines work with or without a "key="
    // part.
    return eq == std::string::npos ? line : line.substr(eq + 1);
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

// Sub-folder names of a game folder that start with the prefix, with the prefix removed.
std::vector<std::string> Entries(const std::string& gameFolder, const std::string& prefix) {
    std::vector<std::string> names;
    // rfind(prefix, 0) == 0 is a starts-with test and is case-sensitive. Directory order is
    // unspecified, so the names are sorted for a fixed order.
    for (const auto& entry : fs::directory_iterator(HostPath(gameFolder))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name.substr(prefix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Script line "command(arguments)": command lower-cased, arguments without the last character.
bool SplitCommand(const std::string& line, std::string& command, std::string& arguments) {
    // Only the first '(' counts. "music(x(y))" gives command "music" and arguments "x(y)".
    const size_t open = line.find('(');
    if (open == std::string::npos || line.empty()) return false;
    command = Lower(line.substr(0, open));
    // The length size-open-2 drops exactly one final character. Example: "end()" has open 3 and
    // size 5, giving length 0 and empty arguments.
    arguments = line.substr(open + 1, line.size() - open - 2);
    return true;
}

TEST(ContentTest, EveryFileTheGameOpensByNameExists) {
    const char* paths[] = {
        "Gfx\\Intro\\LoadingScreen.jpg",
        "Gfx\\Intro\\Logo.jpg",
        "Gfx\\Intro\\BG.jpg",
        "Gfx\\GUI\\ButtonAd.png",
        "Gfx\\GUI\\ButtonAa.png",
        "Gfx\\GUI\\ButtonCd.png",
        "Gfx\\GUI\\ButtonCa.png",
        "Gfx\\GUI\\BuyItemd.png",
        "Gfx\\GUI\\BuyItema.png",
        "Gfx\\GUI\\Buyd.png",
        "Gfx\\GUI\\Buya.png",
        "Gfx\\GUI\\SellItemd.png",
        "Gfx\\GUI\\SellItema.png",
        "Gfx\\GUI\\InfoRect.png",
        "Gfx\\BGS\\Stars.jpg",
        "Gfx\\BGS\\BGstarfield.png",
        "Gfx\\HUD\\HUDBG.png",
        "Gfx\\HUD\\GameOver.png",
        "Gfx\\HUD\\Grund.png",
        "Gfx\\HUD\\Grund2.png",
        "Gfx\\HUD\\DisGlanz.png",
        "Gfx\\Boni\\Feuerrate.png",
        "Gfx\\Boni\\Fire.png",
        "Gfx\\Boni\\Freeze.png",
        "Gfx\\Boni\\DoubleDamage.png",
        "Gfx\\Boni\\Panzer.png",
        "Gfx\\Boni\\Nanobots.png",
        "Gfx\\Boni\\SchildBaterie.png",
        "Gfx\\Boni\\Unverwundbarkeit.png",
        "Gfx\\Boni\\Schrotty.png",
        "Gfx\\Boni\\Soldier.png",
        "Gfx\\Boni\\Xp2x.png",
        "Gfx\\Boni\\Xp5x.png",
        "Gfx\\Boni\\Points2x.png",
        "Gfx\\Boni\\Points5x.png",
        "Gfx\\Boni\\Credits100.png",
        "Gfx\\Boni\\Credits200.png",
        "Gfx\\Boni\\Credits500.png",
        "Gfx\\Boni\\Credits1000.png",
        "Gfx\\Boni\\Zeitlupe.png",
        "Gfx\\Boni\\Zeitlupe2.png",
        "Sfx\\computerbeep4.wav",
        "Sfx\\Click_Tavrel-1451.wav",
        "Sfx\\wawa.wav",
        "Data\\Level\\Pre.lv",
        "Data\\Ships\\Playership.Fly\\Ini.txt",
        "Data\\Ships\\Playership.Fly\\Prev.jpg",
        "Data\\Ships\\Playership.Fly\\L.png",
        "Data\\Ships\\Playership.Fly\\M.png",
        "Data\\Ships\\Playership.Fly\\R.png",
        "Data\\Ships\\Playership.Fly\\Ico.png",
        "Data\\Shield\\Shield.Gorsan\\Shield.Ini",
        "Data\\Weapon\\Weapon.MG\\Weapon.Ini",
        "Data\\NexoParticle\\EmitterProfile.StarDust\\Ini.txt",
        "Data\\NexoParticle\\EmitterProfile.Explosion1\\Ini.txt",
        "Data\\NexoParticle\\EmitterProfile.Explosion2\\Ini.txt",
        "Data\\NexoParticle\\ParticleProfile.Fire\\Ini.txt",
        "Data\\NexoParticle\\ParticleProfile.PlasmaFire\\Ini.txt",
        "Data\\NexoParticle\\ParticleProfile.Frost\\Ini.txt",
    };
    // EXPECT rather than ASSERT, so every missing name is reported in one run.
    for (const char* path : paths) EXPECT_TRUE(Exists(path)) << path;
    // These folders are scanned by the tests below, which would fail with an iteration error if
    // one were absent.
    for (const char* folder : {"Data\\Level", "Data\\Enemy", "Data\\Shield", "Data\\Ships", "Data\\Weapon",
                               "Data\\KIScripts", "Gfx\\Enemy", "Gfx\\Boni"})
        EXPECT_TRUE(fs::is_directory(HostPath(folder))) << folder;
    // The contact sheet sits at the top of the game folder, so its path is built directly rather
    // than through HostPath.
    EXPECT_TRUE(fs::is_regular_file(std::string(ORVANTA_GAME_DIR) + "/ContactSheet.png"));
}

TEST(ContentTest, PicturesHaveTheSizesTheScreensAreLaidOutFor) {
    struct TSize {
        const char* path;
        int width, height; // 0: any
    };
    const TSize sizes[] = {
        {"Gfx\\Intro\\LoadingScreen.jpg", 400, 300},
        {"Gfx\\Intro\\Logo.jpg", 1024, 768},
        {"Gfx\\Intro\\BG.jpg", 1024, 768},
        {"Gfx\\GUI\\ButtonAd.png", 200, 50},
        {"Gfx\\GUI\\ButtonAa.png", 200, 50},
        {"Gfx\\GUI\\ButtonCd.png", 200, 0},
        {"Gfx\\GUI\\ButtonCa.png", 200, 0},
        {"Gfx\\HUD\\HUDBG.png", 160, 4},
        {"Gfx\\HUD\\Grund.png", 160, 21},
        {"Gfx\\HUD\\Grund2.png", 160, 21},
        {"Gfx\\HUD\\DisGlanz.png", 160, 21},
    };
    // A picture that fails to decode stops the test. A size mismatch is only reported, and the
    // loop goes on.
    for (const TSize& s : sizes) {
        TPixels pixels;
        ASSERT_TRUE(DecodeImageFile(HostPath(s.path), pixels)) << s.path;
        EXPECT_EQ(pixels.width, s.width) << s.path;
        // A height of 0 means any height, as noted on the field.
        if (s.height) {
            EXPECT_EQ(pixels.height, s.height) << s.path;
        }
    }
    // Rows of the level choice (50 apart) and of the shop lists (28 apart) must not overlap.
    for (const auto& [path, rowPitch] :
         {std::pair{"Gfx\\GUI\\ButtonCd.png", 50}, {"Gfx\\GUI\\BuyItemd.png", 28}}) {
        TPixels pixels;
        ASSERT_TRUE(DecodeImageFile(HostPath(path), pixels)) << path;
        // A picture taller than its row pitch would overlap the next row; for example, a 51-pixel
        // button in 50-pixel rows.
        EXPECT_LE(pixels.height, rowPitch) << path;
    }
    // A ship's three banking pictures share one size (collision and edges use the L picture).
    for (const std::string& ship : Entries("Data\\Ships", "Playership.")) {
        const std::string dir = "Data\\Ships\\Playership." + ship + "\\";
        TPixels l, m, r, prev;
        ASSERT_TRUE(DecodeImageFile(HostPath(dir + "L.png"), l)) << ship;
        ASSERT_TRUE(DecodeImageFile(HostPath(dir + "M.png"), m)) << ship;
        ASSERT_TRUE(DecodeImageFile(HostPath(dir + "R.png"), r)) << ship;
        ASSERT_TRUE(DecodeImageFile(HostPath(dir + "Prev.jpg"), prev)) << ship;
        EXPECT_TRUE(l.width == m.width && m.width == r.width && l.height == m.height && m.height == r.height)
            << ship;
        // The preview must be exactly 200 by 200, independent of the in-game ship size.
        EXPECT_EQ(prev.width, 200) << ship;
        EXPECT_EQ(prev.height, 200) << ship;
    }
}

// Decoded picture with at least one pixel the game's masked loading keeps (alpha >= 128
// and not pure black), so that it is visible and can be hit.
void ExpectSolidPicture(const std::string& path) {
    // A file that does not decode stops only this helper; the calling test continues with its next
    // check.
    TPixels pixels;
    ASSERT_TRUE(DecodeImageFile(HostPath(path), pixels)) << path;
    bool solid = false;
    // Pixels are four bytes, RGBA. The i + 3 bound keeps the read inside a short buffer, and the
    // loop stops at the first qualifying pixel. Pure black fails whatever its alpha.
    for (size_t i = 0; i + 3 < pixels.rgba.size() && !solid; i += 4)
        solid = pixels.rgba[i + 3] >= 128 && (pixels.rgba[i] | pixels.rgba[i + 1] | pixels.rgba[i + 2]) != 0;
    EXPECT_TRUE(solid) << path;
}

TEST(ContentTest, ParticleProfilesAreCompleteAndEmittersNameLoadedProfiles) {
    const std::vector<std::string> particles = Entries("Data\\NexoParticle", "ParticleProfile.");
    const std::vector<std::string> emitters = Entries("Data\\NexoParticle", "EmitterProfile.");
    // With no particle profiles, the emitter checks below would fail for reasons unrelated to
    // emitters, so this stops first.
    ASSERT_FALSE(particles.empty());
    for (const std::string& name : particles) {
        const std::string dir = "Data\\NexoParticle\\ParticleProfile." + name + "\\";
        const std::vector<std::string> lines = ReadLines(dir + "Ini.txt");
        // Lines are read by position, not by key; seven lines are required, and the first six are
        // checked here.
        ASSERT_GE(lines.size(), 7u) << name;
        for (int i = 0; i < 6; ++i)
            EXPECT_NE(AfterEquals(lines[i]).find(':'), std::string::npos) << name << " line " << i + 1;
        TPixels gradient, sprite;
        ASSERT_TRUE(DecodeImageFile(HostPath(dir + "Gradient.png"), gradient)) << name;
        // Only the gradient's width is fixed at 256; its height is free.
        EXPECT_EQ(gradient.width, 256) << name;
        // EXPECT, so a missing Main.png is reported without skipping the remaining profiles.
        EXPECT_TRUE(DecodeImageFile(HostPath(dir + "Main.png"), sprite)) << name;
    }
    // Emitter profiles load after all particle profiles, in folder order (by name, case
    // ignored), so an emitter may only emit emitters whose names sort before its own.
    for (const std::string& name : emitters) {
        const std::vector<std::string> lines =
            ReadLines("Data\\NexoParticle\\EmitterProfile." + name + "\\Ini.txt");
        // The eighth line (index 7) holds the rate, and emission lines start at index 8; nine
        // lines are therefore the minimum.
        ASSERT_GE(lines.size(), 9u) << name;
        // atoi of a non-numeric value gives 0, which the next check rejects.
        const int rate = std::atoi(AfterEquals(lines[7]).c_str());
        EXPECT_GT(rate, 0) << name;
        for (size_t i = 8; i < lines.size(); ++i) {
            const std::string value = AfterEquals(lines[i]);
            // The line's kind is found by substring, and its value is the text after '='. The
            // value must match a folder suffix exactly, including case.
            if (lines[i].find("EmissionPP") != std::string::npos) {
                EXPECT_TRUE(std::count(particles.begin(), particles.end(), value))
                    << name << " emits " << value;
            } else if (lines[i].find("EmissionEP") != std::string::npos) {
                EXPECT_TRUE(std::count(emitters.begin(), emitters.end(), value))
                    << name << " emits " << value;
                // Compared lower-cased, to match the case-ignoring load order. Example:
                // "Explosion2" may emit "Explosion1", since "explosion1" < "explosion2", but not
                // the other way round.
                EXPECT_LT(Lower(value), Lower(name)) << name << " emits " << value << ", which loads later";
            }
        }
    }
    for (const char* needed : {"StarDust", "Explosion1", "Explosion2"})
        EXPECT_TRUE(std::count(emitters.begin(), emitters.end(), needed)) << needed;
    for (const char* needed : {"Fire", "PlasmaFire", "Frost"})
        EXPECT_TRUE(std::count(particles.begin(), particles.end(), needed)) << needed;
}

// format holds the fmt chunk's format tag, where 1 is integer PCM. bits is bits per sample, and
// samples holds every 16-bit value of the data chunk, with channels interleaved.
struct TWav {
    int format = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

bool ParseWav(const std::string& bytes, TWav& wav) {
    // Both readers decode little-endian values. They trust the caller to keep at+3 or at+1 inside
    // the buffer, which the chunk bounds check below ensures.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    auto u16 = [&](size_t at) {
        return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    // A RIFF/WAVE file has a 12-byte header; chunks follow from offset 12.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = u32(at + 4);
        // A chunk that claims more bytes than remain makes the whole file invalid, so no read goes
        // past the end.
        if (at + 8 + size > bytes.size()) return false;
        if (id == "fmt " && size >= 16) {
            wav.format = u16(at + 8);
            wav.channels = u16(at + 10);
            // Inside the fmt chunk body, the format tag is at offset 0, channels at 2, and bits
            // per sample at 14; hence +8, +10 and +22 from the chunk header.
            wav.bits = u16(at + 22);
        } else if (id == "data") {
            // The data is read as 16-bit values whatever the fmt chunk says; the test checks bits
            // separately. An odd final byte is dropped, and a second data chunk appends.
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<int16_t>(u16(at + 8 + i)));
            haveData = true;
        }
        // RIFF pads odd-sized chunks to an even length. Example: a 15-byte chunk at 12 puts the
        // next chunk at 12 + 8 + 16 = 36.
        at += 8 + size + (size & 1);
    }
    // Without a data chunk the file is rejected. Without a fmt chunk, format stays 0 and fails the
    // PCM check.
    return haveData;
}

TEST(ContentTest, SoundsAreCleanPcmBelowFullScale) {
    int count = 0;
    // Every .wav under the game folder is checked, at any depth. The extension match is
    // case-sensitive.
    for (const auto& entry : fs::recursive_directory_iterator(ORVANTA_GAME_DIR)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        TWav wav;
        ASSERT_TRUE(ParseWav(bytes.str(), wav)) << name;
        ++count;
        EXPECT_EQ(wav.format, 1) << name;
        EXPECT_EQ(wav.bits, 16) << name;
        // More than 100 samples are required, so that peak, first and last mean something.
        ASSERT_GT(wav.samples.size(), 100u) << name;
        int peak = 0;
        // s is widened to int before abs, so -32768 gives 32768 rather than overflowing.
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32000) << name << " clips"; // -0.2 dBFS
        EXPECT_GT(peak, 3000) << name << " is nearly silent";
        const int first = wav.samples.front(), last = wav.samples.back();
        if (entry.path().filename() == "wawa.wav") {
            // The shop loop restarts seamlessly: the jump from its end to its start is no
            // larger than the steps inside it.
            int largest = 0;
            for (size_t i = 1; i < wav.samples.size(); ++i)
                largest = std::max(largest, std::abs(wav.samples[i] - wav.samples[i - 1]));
            // Example: samples 0, 500, 900, 400 have a largest step of 500; |400 - 0| = 400
            // passes.
            EXPECT_LE(std::abs(last - first), largest) << name;
        } else {
            // Other sounds must start and end near zero. |sample| ≤ 64 is about 0.2% of full
            // scale.
            EXPECT_LE(std::abs(first), 64) << name << " starts with a click";
            EXPECT_LE(std::abs(last), 64) << name << " ends with a click";
        }
    }
    // The three fixed sounds alone satisfy this, so a failure means the scan itself found too few
    // files.
    EXPECT_GE(count, 3);
}

TEST(ContentTest, EquipmentFilesNameExistingPicturesProfilesAndSlots) {
    const std::vector<std::string> particles = Entries("Data\\NexoParticle", "ParticleProfile.");
    const std::vector<std::string> emitters = Entries("Data\\NexoParticle", "EmitterProfile.");
    const std::vector<std::string> ships = Entries("Data\\Ships", "Playership.");
    EXPECT_GE(ships.size(), 3u);
    for (const std::string& ship : ships) {
        const std::string dir = "Data\\Ships\\Playership." + ship + "\\";
        const std::vector<std::string> lines = ReadLines(dir + "Ini.txt");
        // The Name line must equal the folder suffix exactly. A missing Name reads as "0" and
        // fails.
        EXPECT_EQ(Value(lines, "Name"), ship);
        EXPECT_EQ(Value(lines, "Art"), "1") << ship;
        // A missing EngineEmitter reads as "0" and fails, unless an emitter profile is named "0".
        EXPECT_TRUE(std::count(emitters.begin(), emitters.end(), Value(lines, "EngineEmitter"))) << ship;
        for (const char* key : {"TrunkMax", "EnergyMax", "EnergyLoadTime", "XSpeedMax", "YSpeedMax"})
            EXPECT_GT(std::atoi(Value(lines, key).c_str()), 0) << ship << " " << key;
        // A slot line must contain "Weaponslot(", end in ')', and hold exactly four commas, that
        // is, five fields. The find fails first on empty lines, so l.back() is never reached on
        // them.
        const auto slots = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Weaponslot(") != std::string::npos && l.back() == ')' &&
                   std::count(l.begin(), l.end(), ',') == 4;
        });
        EXPECT_GE(slots, 2) << ship;
        // Each of the four ship pictures must have a visible, hittable pixel.
        for (const char* file : {"L.png", "M.png", "R.png", "Ico.png"}) ExpectSolidPicture(dir + file);
    }
    const std::vector<std::string> weapons = Entries("Data\\Weapon", "Weapon.");
    EXPECT_GE(weapons.size(), 4u);
    for (const std::string& weapon : weapons) {
        const std::string dir = "Data\\Weapon\\Weapon." + weapon + "\\";
        const std::vector<std::string> lines = ReadLines(dir + "Weapon.Ini");
        // A missing Partikel key reads as "0" and fails unless a particle profile has that name.
        EXPECT_TRUE(std::count(particles.begin(), particles.end(), Value(lines, "Partikel"))) << weapon;
        EXPECT_GT(std::atoi(Value(lines, "Speed").c_str()), 0) << weapon;
        EXPECT_GT(std::atof(Value(lines, "ShieldDamage").c_str()), 0) << weapon; // the hit rule divides by it
        EXPECT_EQ(Value(lines, "NeedAmmu"), "0") << weapon << ": nothing refills ammunition";
        for (const char* file : {"Main.png", "Shot.png", "Ico.png"}) ExpectSolidPicture(dir + file);
        // Only existence is checked here; the sound test above checks the file's format and
        // levels.
        EXPECT_TRUE(Exists(dir + "Shot.wav")) << weapon;
    }
    const std::vector<std::string> shields = Entries("Data\\Shield", "Shield.");
    EXPECT_GE(shields.size(), 3u);
    for (const std::string& shield : shields) {
        const std::string dir = "Data\\Shield\\Shield." + shield + "\\";
        const std::vector<std::string> lines = ReadLines(dir + "Shield.Ini");
        // Shield files are positional: index 1 and index 2 are read without regard to their keys.
        ASSERT_GE(lines.size(), 7u) << shield;
        EXPECT_GT(std::atoi(AfterEquals(lines[1]).c_str()), 0) << shield << " hit points";
        EXPECT_GT(std::atoi(AfterEquals(lines[2]).c_str()), 0) << shield << " recharge time";
        ExpectSolidPicture(dir + "Main.png");
        ExpectSolidPicture(dir + "Ico.png");
    }
}

// AI command lines: a known kind, and a script path for "F".
void ExpectAiLine(const std::string& line, const std::string& where) {
    // F is the only kind that carries a script path; the other kinds are checked only by name.
    static const std::set<std::string> kinds = {"A",        "B",      "C",        "D",        "E",        "F",
                                                "Firemode", "Delete", "Asteroid", "Kamikaze", "PassingBy"};
    // The kind is the text before the first comma, or the whole line if there is none.
    const std::string kind = line.substr(0, line.find(','));
    EXPECT_TRUE(kinds.count(kind)) << where << ": " << line;
    if (kind == "F") {
        // The two characters "F," are skipped. "F,Data\\KIScripts\\a.txt" checks
        // "Data\\KIScripts\\a.txt".
        EXPECT_TRUE(Exists(line.substr(2))) << where << ": " << line;
    }
}

TEST(ContentTest, EnemiesAndAiScriptsNameExistingThings) {
    const std::vector<std::string> emitters = Entries("Data\\NexoParticle", "EmitterProfile.");
    const std::vector<std::string> weapons = Entries("Data\\Weapon", "Weapon.");
    const std::vector<std::string> shields = Entries("Data\\Shield", "Shield.");
    const std::vector<std::string> enemies = Entries("Data\\Enemy", "Enemy.");
    // These lists are read once and reused for every enemy below.
    EXPECT_GE(enemies.size(), 4u);
    for (const std::string& enemy : enemies) {
        const std::vector<std::string> lines = ReadLines("Data\\Enemy\\Enemy." + enemy + "\\Ini.txt");
        const std::string image = Value(lines, "Image");
        EXPECT_EQ(image.rfind("Gfx\\Enemy\\", 0), 0u) << enemy; // fingerprinted with the enemy data
        // The image path is used as a game path, relative to the game folder.
        ExpectSolidPicture(image);
        EXPECT_GE(std::atoi(Value(lines, "Armor").c_str()), 1) << enemy << ": armour divides damage";
        // Explosion is a comma list, and every entry must be an emitter profile. A missing key
        // gives "0" and fails unless an emitter has that name.
        for (const std::string& effect : Split(Value(lines, "Explosion"), ','))
            EXPECT_TRUE(std::count(emitters.begin(), emitters.end(), effect))
                << enemy << " explodes as " << effect;
        const std::string shield = Value(lines, "Shield");
        // "0" or a missing key both mean the enemy has no shield.
        if (shield != "0") {
            EXPECT_TRUE(std::count(shields.begin(), shields.end(), shield)) << enemy;
        }
        // The marker must be a whole line "Commands", after CR removal. Only lines after it are
        // read as commands.
        const auto block = std::find(lines.begin(), lines.end(), "Commands");
        ASSERT_NE(block, lines.end()) << enemy;
        for (auto it = block + 1; it != lines.end(); ++it) {
            std::string command, arguments;
            // Lines without '(' are skipped rather than reported.
            if (!SplitCommand(*it, command, arguments)) continue;
            if (command == "addki") ExpectAiLine(arguments, enemy);
            if (command == "addweapon") {
                const std::vector<std::string> fields = Split(arguments, ',');
                // addweapon takes five fields, the fifth being a weapon folder name. ASSERT,
                // because fields[4] must not be read when fewer fields exist.
                ASSERT_EQ(fields.size(), 5u) << enemy << ": " << *it;
                EXPECT_TRUE(std::count(weapons.begin(), weapons.end(), fields[4])) << enemy << ": " << *it;
            }
        }
    }
    // Every file in KIScripts is treated as a script, and blank lines are skipped.
    for (const auto& entry : fs::directory_iterator(HostPath("Data\\KIScripts"))) {
        const std::string script = "Data\\KIScripts\\" + entry.path().filename().string();
        for (const std::string& line : ReadLines(script))
            if (!line.empty()) ExpectAiLine(line, script);
    }
}

// The music: four loops of 30 to 90 seconds in at most 3 MB each, whose loop comments
// mark a loop that joins: the frames after the loop's end are its first frames again (to
// the codec's precision), so the mixer's jump back is no step in the sound.
TEST(ContentTest, MusicTracksAreSeamlessLoops) {
    // The loop runs once for each of the four track macros. SCOPED_TRACE labels every failure
    // below with the track.
    for (const char* track : {MUSIC_MENU, MUSIC_CALM, MUSIC_BATTLE, MUSIC_BOSS}) {
        SCOPED_TRACE(track);
        const std::string bytes = ReadFile(track);
        ASSERT_FALSE(bytes.empty());
        // 3u << 20 is 3,145,728 bytes.
        EXPECT_LE(bytes.size(), 3u << 20);
        TMusicInfo info;
        std::string reason;
        ASSERT_TRUE(ReadMusicInfo(bytes, info, reason)) << reason;
        EXPECT_EQ(info.channels, 2);
        EXPECT_GT(info.loopStart, 0) << "a loop from the stream's first frame";
        // With a 44,100 Hz rate, the loop length must lie between 1,323,000 and 3,969,000 frames.
        EXPECT_GE(info.loopLength, 30 * info.rate);
        EXPECT_LE(info.loopLength, 90 * info.rate);
        // At least half a second must follow the loop's end, so that FRAMES frames can be read
        // from there.
        ASSERT_GE(info.samples, info.loopStart + info.loopLength + info.rate / 2);
        constexpr int FRAMES = 4096;
        std::vector<float> start, again;
        // The same number of frames is read at the loop start and at the loop end; a seamless loop
        // decodes them alike.
        ASSERT_TRUE(ReadMusicFrames(bytes, info.loopStart, FRAMES, start));
        ASSERT_TRUE(ReadMusicFrames(bytes, info.loopStart + info.loopLength, FRAMES, again));
        ASSERT_EQ(start.size(), again.size());
        float largest = 0, loudest = 0;
        for (size_t i = 0; i < start.size(); ++i) {
            // The largest element-wise difference measures the step the jump back would make.
            largest = std::max(largest, std::fabs(start[i] - again[i]));
            loudest = std::max(loudest, std::fabs(start[i]));
        }
        // Without this, a silent loop start would pass the comparison trivially.
        EXPECT_GT(loudest, 0.05f) << "the loop starts silent";
        EXPECT_LT(largest, 1e-4f);
    }
}

// Levels name only tracks that exist, and where a flagship comes, the boss track comes
// before it.
TEST(ContentTest, LevelsPlayTheBossTrackForTheFlagships) {
    int bossLevels = 0;
    for (const auto& entry : fs::directory_iterator(HostPath("Data\\Level"))) {
        const std::string level = "Data\\Level\\" + entry.path().filename().string();
        SCOPED_TRACE(level);
        // Line numbers start at 1, so -1 means "not seen" and 0 never occurs.
        int bossTrackAt = -1, bossAt = -1, lineNumber = 0;
        for (const std::string& line : ReadLines(level)) {
            ++lineNumber;
            if (line.rfind("music(", 0) == 0) {
                // The 6 characters of "music(" and the final character are cut off.
                // "music(Sfx\\a.ogg)" gives "Sfx\\a.ogg".
                const std::string track = line.substr(6, line.size() - 7);
                EXPECT_TRUE(Exists(track)) << track;
                // Only the first boss track counts; a later one cannot make up for a flagship that
                // comes earlier.
                if (track == MUSIC_BOSS && bossTrackAt < 0) bossTrackAt = lineNumber;
            }
            // These are prefix matches, so any enemy name that starts with Warlord or Leviathan
            // counts as a flagship.
            if ((line.rfind("create_enemy(Warlord", 0) == 0 ||
                 line.rfind("create_enemy(Leviathan", 0) == 0) &&
                bossAt < 0)
                bossAt = lineNumber;
        }
        // Levels without a flagship place no demand on the boss track.
        if (bossAt < 0) continue;
        ++bossLevels;
        EXPECT_GT(bossTrackAt, 0) << "no boss track";
        EXPECT_LT(bossTrackAt, bossAt);
    }
    // Exactly two levels must contain a flagship, no more and no fewer.
    EXPECT_EQ(bossLevels, 2);
}

TEST(ContentTest, LevelsFormATreeOfCompleteLevels) {
    // The levels are walked depth-first through a stack, starting from Pre.lv and following
    // AddNextLevel.
    std::vector<std::string> pending{"Data\\Level\\Pre.lv"};
    std::set<std::string> seen;
    int finalLevels = 0;
    while (!pending.empty()) {
        const std::string level = pending.back();
        pending.pop_back();
        // Levels already visited are skipped, so shared follow-ups and cycles are checked once and
        // cannot loop forever.
        if (!seen.insert(level).second) continue;
        ASSERT_TRUE(Exists(level)) << level;
        const std::vector<std::string> lines = ReadLines(level);
        // The ENDPREINFO line separates the header (name, rewards, next levels) from the command
        // script after it.
        const auto split = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("ENDPREINFO") != std::string::npos;
        });
        ASSERT_NE(split, lines.end()) << level;
        int next = 0, rewards = 0;
        bool named = false;
        for (auto it = lines.begin(); it != split; ++it) {
            if (it->find("AddNextLevel") != std::string::npos) {
                // The value after '=' is pushed as-is and must name an existing level file when
                // popped.
                pending.push_back(AfterEquals(*it));
                ++next;
            }
            // Each header line containing "Reward" adds one.
            rewards += it->find("Reward") != std::string::npos;
            named = named || it->rfind("Name=", 0) == 0;
        }
        if (level == "Data\\Level\\Pre.lv") {
            // The first choices of a game, never played: the first mission, offered first,
            // and the levels a pilot may skip the tutorial for.
            ASSERT_GE(next, 2) << level;
            // This iteration's entries sit on top of the stack, so the first AddNextLevel is at
            // size - next. Example: with an empty stack and three entries, it is at index 0.
            EXPECT_EQ(pending[pending.size() - static_cast<size_t>(next)], "Data\\Level\\Kappa.lv");
            EXPECT_EQ(rewards, 0) << level;
            // Pre.lv has no script checks; it only offers levels.
            continue;
        }
        EXPECT_TRUE(named) << level;
        EXPECT_GE(rewards, 1) << level;
        // A level with no AddNextLevel ends a path through the tree.
        finalLevels += next == 0;
        std::set<std::string> commands, enemyTypes;
        for (auto it = split + 1; it != lines.end(); ++it) {
            // Everything from an apostrophe on is a remark. A line that is only a remark becomes
            // empty and is skipped.
            const std::string line = it->substr(0, it->find('\''));
            std::string command, arguments;
            if (line.empty()) continue;
            ASSERT_TRUE(SplitCommand(line, command, arguments)) << level << ": " << line;
            // SplitCommand drops the last character blindly, so it must be ')' for the arguments
            // to be right.
            EXPECT_EQ(line.back(), ')') << level << ": " << line;
            commands.insert(command);
            const std::vector<std::string> fields = Split(arguments, ',');
            if (command == "createbg" || command == "load_sfx") {
                // fields.at(0) throws on an empty argument list instead of reading past it.
                EXPECT_TRUE(Exists(fields.at(0))) << level << ": " << line;
            }
            // "0" means no script is set.
            if (command == "setkiscript" && arguments != "0") {
                EXPECT_TRUE(Exists(arguments)) << level << ": " << line;
            }
            if (command == "addkicommand" || command == "addsinglekicommand") ExpectAiLine(arguments, level);
            if (command == "create_enemy") {
                // The enemy type name is the first argument, matched against the Enemy.<name>
                // folders.
                enemyTypes.insert(fields.at(0));
                EXPECT_TRUE(Exists("Data\\Enemy\\Enemy." + fields.at(0) + "\\Ini.txt"))
                    << level << ": " << line;
            }
        }
        // Each playable level must use all five commands, plus one of the two timer kinds.
        for (const char* needed : {"createbg", "message", "waittimer", "load_enemy", "end"})
            EXPECT_TRUE(commands.count(needed)) << level << " lacks " << needed;
        EXPECT_TRUE(commands.count("timer_countdown") || commands.count("timer_enemycount")) << level;
        // Each level must create at least two distinct enemy types, counted by name.
        EXPECT_GE(enemyTypes.size(), 2u) << level;
    }
    // Pre.lv counts as one of the four.
    EXPECT_GE(seen.size(), 4u);
    EXPECT_GE(finalLevels, 1);
}

// The game's own loaders read the whole data set without a complaint in the debug log.
// (Loaders of further kinds of data join this test as they are written.)
class ContentLoaders : public ::testing::Test {
protected:
    // The game's loaders open relative game paths, so the working directory moves to the game
    // folder and is restored in TearDown.
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(ORVANTA_GAME_DIR);
        // Graphics are opened at 1024 by 768 only if they are not already open; the loaders need
        // them for pictures.
        if (!GraphicsOpen()) {
            ASSERT_TRUE(OpenGraphics(1024, 768, 0, 0));
        }
        // Every debug log line is collected except those starting "CheckCondition ". The tests
        // expect the collected list to stay empty.
        SetDebugLogSink([this](const std::string& line) {
            if (line.rfind("CheckCondition ", 0) != 0) log.push_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this, so it is detached first, before the fixture goes away and before
        // cleanup can log.
        SetDebugLogSink({});
        EnemyList.Clear();
        EnemyTypeList.Clear();
        ClearWeapons();
        ClearShields();
        FreeParticleData();
        // Graphics are closed if open, whether this fixture or an earlier caller opened them.
        if (GraphicsOpen()) CloseGraphics();
        fs::current_path(previous);
    }
    fs::path previous;
    std::vector<std::string> log;
};

TEST_F(ContentLoaders, EquipmentAndParticlesLoadWithoutComplaint) {
    // Particle data loads before weapons; the checks below expect each weapon's Partikel to be
    // set.
    LoadParticleData();
    LoadWeapons();
    LoadShields();
    for (const std::string& ship : Entries("Data\\Ships", "Playership.")) {
        // Ships load through the generic item loader, from the same Ini.txt that the content tests
        // read.
        const TItemPtr item = TItem::Load("Data\\Ships\\Playership." + ship + "\\Ini.txt");
        ASSERT_NE(item, nullptr) << ship;
        EXPECT_EQ(item->Name, ship);
        EXPECT_NE(item->Icon, nullptr) << ship;
        EXPECT_NE(item->Preview, nullptr) << ship;
    }
    // Any complaint logged by any loader above fails here, and the message shows the lines.
    EXPECT_EQ(log, std::vector<std::string>{});
    // Equal counts mean no weapon or shield folder was skipped or loaded twice.
    EXPECT_EQ(WeaponTypeList.size(), Entries("Data\\Weapon", "Weapon.").size());
    EXPECT_EQ(ShieldTypeList.size(), Entries("Data\\Shield", "Shield.").size());
    for (const auto& weapon : WeaponTypeList) {
        EXPECT_NE(weapon->ShotImage, nullptr) << weapon->Name;
        EXPECT_NE(weapon->Partikel, nullptr) << weapon->Name;
    }
    for (const char* name : {"StarDust", "Explosion1", "Explosion2"})
        EXPECT_NE(FindEmitterProfile(name), nullptr) << name;
    for (const char* name : {"Fire", "PlasmaFire", "Frost"})
        EXPECT_NE(FindParticleProfile(name), nullptr) << name;
}

TEST_F(ContentLoaders, EnemiesLoadArmedAndEveryAiScriptParses) {
    LoadParticleData();
    LoadWeapons();
    LoadShields();
    for (const std::string& name : Entries("Data\\Enemy", "Enemy.")) {
        // The type must load before CreateEnemy can build an enemy from it at 100,100.
        ASSERT_NE(TEnemyType::Load(name), nullptr) << name;
        const TEnemyPtr enemy = TEnemyType::CreateEnemy(name, 100, 100);
        ASSERT_NE(enemy, nullptr) << name;
        EXPECT_FALSE(enemy->kiCommands.empty()) << name;
        // Every weapon slot must have resolved its type from the loaded weapon list.
        for (const auto& slot : enemy->weapons) EXPECT_NE(slot->Type, nullptr) << name;
        if (Value(ReadLines("Data\\Enemy\\Enemy." + name + "\\Ini.txt"), "Shield") != "0") {
            EXPECT_NE(enemy->shield, nullptr) << name;
        }
    }
    // One enemy of the first type, by sorted name, serves to load every script in turn.
    const TEnemyPtr pilotless = TEnemyType::CreateEnemy(Entries("Data\\Enemy", "Enemy.").front(), 0, 0);
    ASSERT_NE(pilotless, nullptr);
    for (const auto& entry : fs::directory_iterator(HostPath("Data\\KIScripts"))) {
        const std::string script = "Data\\KIScripts\\" + entry.path().filename().string();
        size_t lines = 0;
        for (const std::string& line : ReadLines(script)) {
            if (line.empty()) continue;
            ++lines;
            // Each non-empty line must parse on its own, so a failure names the exact line.
            EXPECT_NE(ParseKICommand(line), nullptr) << script << ": " << line;
        }
        ASSERT_TRUE(pilotless->SetKIScript(script)) << script;
        // The same enemy is reused, and the count must equal this script's line count each time.
        // So SetKIScript must replace, not add to, the commands it already had.
        EXPECT_EQ(pilotless->kiCommands.size(), lines) << script;
    }
    // Loading every enemy and script must leave the debug log empty.
    EXPECT_EQ(log, std::vector<std::string>{});
}

} // namespace
