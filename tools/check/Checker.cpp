/*
 * Checks the game's data files for mistakes the game would accept without a word, collecting each
 * as a file, a line (0 for the whole file) and a message. Run calls the checks in a fixed order
 * because later ones test names against sets filled by earlier ones: particle and emitter
 * profiles, then weapons and shields, which ships, enemies and levels refer to. Many checks also
 * run the game's own loaders inside LoadLogged to capture what they log; FlushLoaderComplaints
 * reports those lines only when the checks found nothing more precise for that file. Numbers are
 * judged by NumberTrouble, which knows how loosely the game parses them. Levels are walked from
 * the first one through AddNextLevel links, and any level left over is checked too and reported as
 * unreachable.
 */
#include "Checker.h"

#include "app/SoundManager.h"
#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/Item.h"
#include "combat/ShieldItem.h"
#include "combat/WeaponItem.h"
#include "level/EnemyType.h"
#include "level/KICommand.h"
#include "level/Level.h"
#include "particles/ParticleEngine.h"
#include "platform/Audio.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Text.h"
#include "play/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The campaign starts here: CheckLevels walks from this level and reports every .lv file it cannot
// reach.
const std::string FIRST_LEVEL = "Data\\Level\\Pre.lv";

// Files the game opens by a fixed name; without them a screen stays empty or silent.
const char* const FIXED_FILES[] = {
    "Gfx\\Intro\\LoadingScreen.jpg", "Gfx\\Intro\\Logo.jpg",    "Gfx\\Intro\\BG.jpg",
    "Gfx\\GUI\\ButtonAd.png",        "Gfx\\GUI\\ButtonAa.png",  "Gfx\\GUI\\ButtonCd.png",
    "Gfx\\GUI\\ButtonCa.png",        "Gfx\\GUI\\BuyItemd.png",  "Gfx\\GUI\\BuyItema.png",
    "Gfx\\GUI\\Buyd.png",            "Gfx\\GUI\\Buya.png",      "Gfx\\GUI\\SellItemd.png",
    "Gfx\\GUI\\SellItema.png",       "Gfx\\GUI\\InfoRect.png",  "Gfx\\BGS\\Stars.jpg",
    "Gfx\\BGS\\BGstarfield.png",     "Gfx\\HUD\\HUDBG.png",     "Gfx\\HUD\\GameOver.png",
    "Gfx\\HUD\\Grund.png",           "Gfx\\HUD\\Grund2.png",    "Gfx\\HUD\\DisGlanz.png",
    "Sfx\\computerbeep4.wav",        "Sfx\\Click_Tavrel-1451.wav", "Sfx\\wawa.wav",
};
// Profiles the game itself names: the menu's star dust, the default explosion, a shot's
// impact, and the smoke, fire and frost of damaged, burning and frozen enemies.
const char* const FIXED_EMITTERS[] = {"StarDust", "Explosion1", "Explosion2"};
const char* const FIXED_PARTICLES[] = {"Fire", "PlasmaFire", "Frost"};
// What the shop shows for a mount or a shield slot that holds nothing.
const std::string EMPTY_SLOT_NAME = "Empty";
// Particle lives longer than this many milliseconds (one minute) are reported as piling up.
constexpr int32_t MAX_SENSIBLE_LIFE_MS = 60000;
// Shared by the particle Blend and the weapon ShotBlend checks; both report it when the low byte
// of the blend value is 2.
const std::string SOLID_BOXES =
    "blend mode 2 draws the picture's whole square opaque, transparent corners included: solid boxes";

// Debug-log lines that only trace what the game does and say nothing about the data.
bool IsTrace(const std::string& line) {
    // rfind at position 0 is a prefix test: only lines that begin with "CheckCondition " are
    // dropped from the captured loader output.
    return line.rfind("CheckCondition ", 0) == 0;
}

// Case-sensitive; CheckLevels lowers the file name first so ".LV" also counts.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Whether the text is a whole number as the game reads it: blanks, a sign, digits, nothing
// after them. (The game reads "12abc" as 12 and "abc" as 0 without a word.)
bool IsInteger(const std::string& text) {
    // Leading blanks are skipped, but a trailing blank fails, since every character after the sign
    // must be a digit; " -12" passes, while "12 ", "-" and "" fail.
    size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return false;
    if (text[at] == '+' || text[at] == '-') ++at;
    if (at == text.size()) return false;
    return std::all_of(text.begin() + static_cast<long>(at), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// An optional sign, then digits with at most one point; at least one digit is needed, so "5." and
// ".5" pass while ".", "-" and "1e3" fail.
bool IsDecimal(const std::string& text) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos) return false;
    if (text[at] == '+' || text[at] == '-') ++at;
    bool digits = false, point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// Each rule is {whole, min, max, aboveMin}; the ANY_ rules give only the kind and leave the bounds
// at TNumberRule's defaults, and the POSITIVE rules set aboveMin so 0 itself is rejected.
const TNumberRule ANY_WHOLE{true};
const TNumberRule ANY_DECIMAL{false};
const TNumberRule NOT_NEGATIVE_WHOLE{true, 0, ABSURD};
const TNumberRule NOT_NEGATIVE{false, 0, ABSURD};
const TNumberRule POSITIVE_WHOLE{true, 0, ABSURD, true};
const TNumberRule POSITIVE{false, 0, ABSURD, true};

// to_string always prints six decimals, which are trimmed with any bare point: 2.500000 becomes
// "2.5", 100.000000 becomes "100" and 0.000000 becomes "0".
std::string Plain(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The trouble with a number as the game reads it ("" when there is none): a form the reader
// cuts short or does not understand (it silently keeps the leading digits, or 0), a whole
// number beyond 32 bits (it wraps), an infinite, NaN or absurdly large decimal, or a value
// outside the rule's range.
std::string NumberTrouble(const std::string& text, const TNumberRule& rule) {
    double value = 0;
    if (rule.whole) {
        if (!IsInteger(text))
            return Quoted(text) + " is not a whole number (the game reads " +
                   std::to_string(TextToInt(text)) + ")";
        // Leading zeros are not counted, so "000000000012" passes the length test; more than 10
        // significant digits can never fit 32 bits. strtod then settles the exact bound:
        // "3000000000" has 10 digits but reads 3e9, above 2147483647, so it is too large.
        const std::string digits = text.substr(text.find_first_of("0123456789"));
        const size_t significant = std::min(digits.find_first_not_of('0'), digits.size());
        if (digits.size() - significant > 10)
            return Quoted(text) + " is too large for a whole number (the game reads " +
                   std::to_string(TextToInt(text)) + ")";
        value = std::strtod(text.c_str(), nullptr);
        if (value > 2147483647.0 || value < -2147483648.0)
            return Quoted(text) + " is too large for a whole number (the game reads " +
                   std::to_string(TextToInt(text)) + ")";
    } else {
        if (!IsDecimal(text))
            return Quoted(text) + " is not a decimal number like 0.25 (the game reads " +
                   Plain(TextToFloat(text)) + ")";
        value = std::strtod(text.c_str(), nullptr);
        // Written as a negated test so that an infinity from strtod, which no finite bound can
        // stop, is also reported.
        if (!(std::fabs(value) <= ABSURD)) return Quoted(text) + " is absurdly large";
    }
    // aboveMin makes the minimum exclusive: "0" fails POSITIVE_WHOLE with "must be above 0" but
    // passes NOT_NEGATIVE_WHOLE. When max is ABSURD or more only the lower bound is named;
    // otherwise the range is, e.g. "200" against Spread's {false, 0, 180} gives "must be from 0 to
    // 180".
    const bool low = rule.aboveMin ? value <= rule.min : value < rule.min;
    if (low || value > rule.max) {
        if (rule.max >= ABSURD)
            return "must be " + std::string(rule.aboveMin ? "above " : "at least ") + Plain(rule.min);
        return "must be from " + Plain(rule.min) + " to " + Plain(rule.max);
    }
    return {};
}

// A number the game reads whole, within the bounds of its kind.
bool WholeNumber(const std::string& text) {
    return NumberTrouble(text, ANY_WHOLE).empty();
}

bool Decimal(const std::string& text) {
    return NumberTrouble(text, ANY_DECIMAL).empty();
}

// A range "min:max" (or one number for both) of the rule's kind.
std::string RangeTrouble(const std::string& text, const TNumberRule& rule) {
    // Without a colon, substr(0, npos) is the whole text and the second half is skipped; the
    // maximum is only checked once the minimum passed, and the first trouble found is returned.
    const size_t colon = text.find(':');
    std::string trouble = NumberTrouble(text.substr(0, colon), rule);
    if (trouble.empty() && colon != std::string::npos) trouble = NumberTrouble(text.substr(colon + 1), rule);
    return trouble;
}

// Everything after the first "=", so "a=b=c" gives "b=c"; a line without "=" is returned whole.
std::string ValueOf(const std::string& line) {
    const size_t equals = line.find('=');
    return equals == std::string::npos ? line : line.substr(equals + 1);
}

// Lowered so keys compare without case; a line without "=" becomes its own key.
std::string KeyOf(const std::string& line) {
    return Lower(line.substr(0, line.find('=')));
}

// 1-based number of the first line whose key is the given one (case ignored), 0 if none.
int KeyLine(const std::vector<std::string>& lines, const std::string& key) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('=') != std::string::npos && KeyOf(lines[i]) == Lower(key)) return static_cast<int>(i + 1);
    return 0;
}

// A missing key yields "0", as the game reads it; callers then treat "0" as unset, so Partikel=0
// and no Partikel line mean the same.
std::string KeyValue(const std::vector<std::string>& lines, const std::string& key) {
    const int line = KeyLine(lines, key);
    return line ? ValueOf(lines[static_cast<size_t>(line - 1)]) : "0";
}

// Sub-folder names of a folder that contain the prefix, with everything up to and including
// the prefix removed; the game lists folders the same way.
std::vector<std::string> Entries(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const std::string& entry : ListFolder(folder)) {
        // The prefix is found anywhere in the entry, not only at its start; names come in
        // ListFolder's order, which CheckParticles relies on for the emitter load order.
        const size_t at = entry.find(prefix);
        if (at != std::string::npos) names.push_back(entry.substr(at + prefix.size()));
    }
    return names;
}

// A command line "name(arguments)" of an enemy type or a level; false when the line has
// no "(" or does not end with ")".
bool WellFormedCall(const std::string& line) {
    // Only the presence of "(" and a final ")" is tested, not their order or any nesting.
    return line.find('(') != std::string::npos && !line.empty() && line.back() == ')';
}

// Fields separated by "," (all of them, the last to the end).
std::vector<std::string> Fields(const std::string& text) {
    // No trimming: "" gives one empty field, and "a,,b" gives three with an empty middle one.
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// The first Asteroid or PassingBy command that an AI command line leads to: the line
// itself, or a line of the script an F line loads, and so on; "" when there is none. Both
// leave the screen only at the speed of the enemy's type.
std::string FlightCommand(const std::string& line, std::set<std::string>& seen) {
    // The kind is the text before the first comma; an F line is "F," followed by a script path, so
    // the path starts at offset 2.
    const std::string kind = line.substr(0, line.find(','));
    if (kind == "Asteroid" || kind == "PassingBy") return kind;
    if (kind != "F" || line.size() < 2) return {};
    const std::string path = line.substr(2);
    std::vector<std::string> lines;
    // seen holds lowered paths, so a script that loads itself, directly or through others, is read
    // once and the recursion ends; an unreadable script yields "".
    if (!seen.insert(Lower(path)).second || !ReadTextLines(path, lines)) return {};
    for (const std::string& next : lines)
        if (const std::string found = FlightCommand(next, seen); !found.empty()) return found;
    return {};
}

// Each top-level query starts with an empty visited set.
std::string FlightCommand(const std::string& line) {
    std::set<std::string> seen;
    return FlightCommand(line, seen);
}

// Whether an enemy type exists and its YSpeedMax, as the game reads it, is not above 0
// (missing reads as 0).
bool TypeStandsStill(const std::string& type) {
    // Only lines before "Commands" are keys, the same split CheckEnemies makes; a type without an
    // Ini.txt returns false, so nothing is reported about its flight.
    std::vector<std::string> lines;
    if (!ReadTextLines("Data\\Enemy\\Enemy." + type + "\\Ini.txt", lines)) return false;
    const auto block =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return Lower(l) == "commands"; });
    return TextToInt(KeyValue(std::vector<std::string>(lines.begin(), block), "YSpeedMax")) <= 0;
}

std::string NeverLeaves(const std::string& kind) {
    return kind +
           " on an enemy type whose YSpeedMax is 0: the enemy never leaves the screen, so a level that "
           "waits for the enemies to be gone never ends";
}

} // namespace

// Reads until Eof; lines is cleared only once the file opened, so on failure the caller's vector
// keeps its contents.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    const TStreamPtr stream = OpenRead(path);
    if (!stream) return false;
    lines.clear();
    while (!stream->Eof()) lines.push_back(stream->ReadLine());
    stream->Close();
    return true;
}

// --- reporting -------------------------------------------------------------------------

void TChecker::Report(const std::string& file, int line, const std::string& message) {
    problems.push_back({file, line, message});
}

// Sends the game's debug log into captured while load runs, leaving out trace lines, then detaches
// the sink so later logging is not captured. Each call must be followed by FlushLoaderComplaints
// before the next one, since it clears captured and overwrites pendingFile and pendingStart.
void TChecker::LoadLogged(const std::string& file, const std::function<void()>& load) {
    captured.clear();
    SetDebugLogSink([this](const std::string& text) {
        if (!IsTrace(text)) captured.push_back(text);
    });
    const size_t before = problems.size();
    load();
    SetDebugLogSink({});
    // The checks that follow a load give the file and line; a complaint of the loader is
    // reported on its own only when they find nothing else wrong with the file.
    pendingFile = file;
    pendingStart = before;
}

void TChecker::FlushLoaderComplaints() {
    // A problem counts as an explanation only if it was reported after the load and names exactly
    // pendingFile; a missing weapon picture is reported against the picture's path instead, which
    // is why CheckPicture and CheckSound call Explained to drop the log lines that mention it.
    bool explained = false;
    for (size_t i = pendingStart; i < problems.size(); ++i) explained = explained || problems[i].file == pendingFile;
    if (!explained)
        for (const std::string& text : captured) Report(pendingFile, 0, "the game logs: " + text);
    captured.clear();
    pendingFile.clear();
}

// --- shared checks ----------------------------------------------------------------------

void TChecker::CheckKeyLines(const std::string& file, const TLines& lines, size_t end, const TKeyRules& rules) {
    // end bounds the key section: an enemy file's keys stop at its Commands line, and lines past
    // end are left to other checks.
    for (size_t i = 0; i < end && i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i + 1);
        if (line.empty()) continue;
        if (line.find('=') == std::string::npos) {
            Report(file, number, "malformed line, expected Key=Value: " + Quoted(line));
            continue;
        }
        const std::string key = KeyOf(line);
        const bool known = std::any_of(rules.known.begin(), rules.known.end(),
                                       [&](const std::string& k) { return Lower(k) == key; });
        if (!known) {
            Report(file, number, "unknown key " + Quoted(line.substr(0, line.find('='))) + " is ignored");
            continue;
        }
        // KeyLine gives the first line with this key, case ignored, so every later line with the
        // same key is reported as a repeat that is ignored.
        const int first = KeyLine(lines, key);
        if (first != number) Report(file, number, "key " + Quoted(key) + " repeats line " + std::to_string(first) + " and is ignored");
    }
    for (const std::string& key : rules.required) {
        // Required keys are searched only among the first end lines; a key that appears only after
        // them counts as missing.
        const TLines head(lines.begin(), lines.begin() + static_cast<long>(std::min(end, lines.size())));
        if (!KeyLine(head, key)) Report(file, 0, "missing key " + Quoted(key) + " (reads as 0)");
    }
}

void TChecker::CheckNumbers(const std::string& file, const TLines& lines, size_t end,
                            const TNumberKeys& keys) {
    // Only the first line of each key is validated; its repeats are already reported by
    // CheckKeyLines.
    const TLines head(lines.begin(), lines.begin() + static_cast<long>(std::min(end, lines.size())));
    for (const auto& [key, rule] : keys) {
        const int number = KeyLine(head, key);
        if (!number) continue;
        const std::string trouble = NumberTrouble(ValueOf(head[static_cast<size_t>(number - 1)]), rule);
        if (!trouble.empty()) Report(file, number, std::string(key) + " " + trouble);
    }
}

// The condition language: pairs key=value separated by ","; the shop ignores pairs of other
// keys and pairs without "=", which is never what the author meant.
void TChecker::CheckCondition(const std::string& file, const TLines& lines) {
    // Only the first Condition line is read, and an empty value is no condition at all.
    const int number = KeyLine(lines, "Condition");
    if (!number) return;
    const std::string condition = ValueOf(lines[static_cast<size_t>(number - 1)]);
    if (condition.empty()) return;
    static const char* const keys[] = {"medal0", "medal1", "medal2", "medal3", "points",
                                       "xp",     "name",   "ship",   "enemy"};
    for (const std::string& pair : Fields(condition)) {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            Report(file, number, "condition part " + Quoted(pair) + " has no \"=\" and is ignored");
            continue;
        }
        const std::string key = Lower(pair.substr(0, equals)), value = pair.substr(equals + 1);
        if (std::none_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; })) {
            Report(file, number, "unknown condition " + Quoted(pair.substr(0, equals)) + " is ignored");
        } else if (key != "name" && key != "ship" && !WholeNumber(value)) {
            Report(file, number, "condition " + Quoted(pair) + " needs a whole number");
        } else if (key == "ship" &&
                   FileType("Data\\Ships\\Playership." + value + "\\Ini.txt") != FILETYPE_FILE) {
            Report(file, number, "condition names the ship " + Quoted(value) + ", which does not exist");
        }
    }
}

void TChecker::CheckPicture(const std::string& file, const std::string& path, int line, const std::string& what) {
    // Loads through the game's own LoadImage; on failure Explained drops captured log lines that
    // mention the path, so the same failure is not reported twice.
    if (LoadImage(path)) return;
    Report(file, line, what + " " + path + " does not load");
    Explained(path);
}

void TChecker::CheckSound(const std::string& file, const std::string& path, int line, const std::string& what) {
    // The same as CheckPicture, through the game's LoadSound.
    if (LoadSound(path, 0)) return;
    Report(file, line, what + " " + path + " does not load");
    Explained(path);
}

// The music plays streamed, so the checker reads the file itself rather than through the
// player, which would only log the failure. Loop comments that point outside the stream
// make the mixer loop the whole file instead.
void TChecker::CheckMusic(const std::string& file, const std::string& path, int line,
                          const std::string& what) {
    std::string bytes;
    TMusicInfo info;
    std::string reason;
    // Checked in order: existence, then the parsed header, then the loop; e.g. with 1000 samples,
    // LOOPSTART 900 and LOOPLENGTH 200 end at 1100 and are reported.
    if (FileType(path) != FILETYPE_FILE || !ReadWholeFile(path, bytes))
        Report(file, line, what + " " + path + " does not exist");
    else if (!ReadMusicInfo(bytes, info, reason))
        Report(file, line, what + " " + path + " does not load: " + reason);
    else if (info.loopStart < 0 || info.loopLength < 0 || info.loopStart + info.loopLength > info.samples)
        Report(file, line,
               what + " " + path + ": LOOPSTART and LOOPLENGTH lie outside its " +
                   std::to_string(info.samples) + " samples");
}

void TChecker::Explained(const std::string& path) {
    std::erase_if(captured,
                  [&path](const std::string& text) { return text.find(path) != std::string::npos; });
}

void TChecker::CheckAiLine(const std::string& file, int line, const std::string& text) {
    if (text.empty()) return;
    const size_t comma = text.find(',');
    const std::string kind = text.substr(0, comma);
    // Everything after the first comma; a bare "A" gives "", which A, B, C, D and PassingBy
    // accept, while Firemode then fails.
    const std::string parameters = comma == std::string::npos ? "" : text.substr(comma + 1);
    // ParseKICommand decides which kinds exist; kinds not handled below (E, Delete, Kamikaze and
    // so on) get no parameter check.
    if (!ParseKICommand(text)) {
        Report(file, line, "unknown AI command kind " + Quoted(kind) + " (kinds are A, B, C, D, E, F, Firemode, "
                           "Delete, Asteroid, Kamikaze, PassingBy)");
        return;
    }
    const std::vector<std::string> fields = Fields(parameters);
    if (kind == "F") {
        // The whole text after the comma is the script's path.
        if (FileType(parameters) != FILETYPE_FILE) Report(file, line, "AI script " + parameters + " does not exist");
    } else if (kind == "Firemode") {
        if (!WholeNumber(parameters) || TextToInt(parameters) < 0 || TextToInt(parameters) > 2)
            Report(file, line, "Firemode takes 0, 1 or 2, not " + Quoted(parameters));
    } else if (kind == "A" || kind == "B" || kind == "C") {
        // Only the first field is checked: "A,500" passes, "A,-1" and "A,x" fail, and fields after
        // the first are not looked at.
        if (!parameters.empty() && !NumberTrouble(fields[0], NOT_NEGATIVE_WHOLE).empty())
            Report(file, line, kind + " takes a time in milliseconds (0 or more), not " + Quoted(parameters));
    } else if (kind == "D") {
        // Exactly two whole fields, e.g. "D,50,25"; "D,50" or "D,50.5,25" is reported.
        if (!parameters.empty() && (fields.size() != 2 || !NumberTrouble(fields[0], ANY_WHOLE).empty() ||
                                    !NumberTrouble(fields[1], ANY_WHOLE).empty()))
            Report(file, line, "D takes x%,y% as whole numbers, not " + Quoted(parameters));
    } else if (kind == "PassingBy") {
        if (!parameters.empty() && !NumberTrouble(parameters, ANY_DECIMAL).empty())
            Report(file, line, "PassingBy takes a speed in percent, not " + Quoted(parameters));
    }
}

void TChecker::CheckEmitterList(const std::string& file, int line, const std::string& list) {
    // Relies on CheckParticles having filled emitterNames with the profiles the game loaded.
    for (const std::string& name : Fields(list))
        if (!emitterNames.count(name))
            Report(file, line, "explosion names the emitter profile " + Quoted(name) + ", which does not exist");
}

// --- the checks ---------------------------------------------------------------------------

void TChecker::Run() {
    // The order matters: CheckParticles fills the profile names that weapons, ships and enemies
    // use, and CheckWeapons and CheckShields fill the names that CheckEnemies tests.
    CheckFixedFiles();
    CheckParticles();
    CheckWeapons();
    CheckShields();
    CheckShips();
    CheckEnemies();
    CheckAiScripts();
    CheckLevels();
}

void TChecker::CheckFixedFiles() {
    for (const char* path : FIXED_FILES) {
        if (EndsWith(path, ".wav"))
            CheckSound(path, path, 0, "the game's sound");
        else
            CheckPicture(path, path, 0, "the game's picture");
    }
    for (const char* path : {MUSIC_MENU, MUSIC_CREDITS, MUSIC_LEVEL_DEFAULT})
        CheckMusic(path, path, 0, "the game's music");
    // No problem is ever reported under "Gfx\\Boni", so every line the bonus loader logs is
    // reported by the flush.
    LoadLogged("Gfx\\Boni", [] { BuildBonusTypes(); });
    FlushLoaderComplaints();
}

void TChecker::CheckParticles() {
    const std::string root = "Data\\NexoParticle\\";
    LoadLogged(root, [] { LoadParticleData(); });
    // The loader names the folder of a profile it skipped; this walk says why.
    captured.clear();
    // With captured emptied, this only resets the pending state; the walk below reports each
    // skipped profile itself.
    FlushLoaderComplaints();

    // A particle profile is read by position, seven lines in the order of keys below; the key text
    // before "=" is not compared.
    for (const std::string& name : Entries(root, "ParticleProfile.")) {
        const std::string folder = root + "ParticleProfile." + name + "\\";
        const std::string ini = folder + "Ini.txt";
        TLines lines;
        if (!ReadTextLines(ini, lines)) {
            Report(ini, 0, "missing: the particle profile " + Quoted(name) + " is skipped");
            continue;
        }
        static const char* const keys[] = {"Speed", "Turn", "Spin", "Life", "StartScale", "EndScale", "Blend"};
        for (size_t i = lines.size(); i < 7; ++i)
            Report(ini, 0, "line " + std::to_string(i + 1) + " (" + keys[i] + ") is missing and reads as 0");
        for (size_t i = 0; i < lines.size() && i < 7; ++i) {
            const int number = static_cast<int>(i + 1);
            if (lines[i].find('=') == std::string::npos) {
                Report(ini, number, "malformed line, expected " + std::string(keys[i]) + "=value");
                continue;
            }
            const std::string value = LineValue(lines[i]);
            const std::string trouble = i == 6 ? NumberTrouble(value, ANY_WHOLE)
                                               : RangeTrouble(value, i == 3 ? ANY_WHOLE : ANY_DECIMAL);
            if (!trouble.empty()) Report(ini, number, std::string(keys[i]) + " " + trouble);
        }
        if (lines.size() >= 4) {
            // Life is read as the game reads the range: a minimum of 0 or less is reported first,
            // otherwise the larger bound is compared with a minute, so "500:90000" reports 90000
            // ms.
            const TIntRange life = ReadIntRange(LineValue(lines[3]));
            if (life.min <= 0)
                Report(ini, 4, "a particle life must be above 0 ms");
            else if (std::max(life.min, life.max) > MAX_SENSIBLE_LIFE_MS)
                Report(ini, 4,
                       "a particle life of more than a minute (" +
                           std::to_string(std::max(life.min, life.max)) +
                           " ms): such particles pile up on the screen");
        }
        if (lines.size() >= 7) {
            // Only the low byte is the mode: 258 & 0xFF is 2, so 258 also draws solid boxes.
            const int blend = TextToInt(LineValue(lines[6])) & 0xFF;
            if (blend == 2)
                Report(ini, 7, SOLID_BOXES);
            else if (blend < 1 || blend > 5)
                Report(ini, 7, "blend mode " + std::to_string(blend) + " is not one of 1 to 5");
        }
        CheckPicture(folder + "Main.png", folder + "Main.png", 0, "sprite");
        TPixels gradient;
        // Decoded to pixels rather than through LoadImage so its width can be measured; under 256
        // pixels is reported.
        if (!DecodeImageFile(folder + "Gradient.png", gradient))
            Report(folder + "Gradient.png", 0, "gradient " + folder + "Gradient.png does not load");
        else if (gradient.width < 256)
            Report(folder + "Gradient.png", 0,
                   "gradient is " + std::to_string(gradient.width) + " pixels wide, narrower than 256 pixels");
        // Only profiles the game actually loaded join particleNames, so EmissionPP, Partikel and
        // FIXED_PARTICLES are judged by what the game would find.
        if (FindParticleProfile(name)) particleNames.insert(name);
    }

    const std::vector<std::string> emitters = Entries(root, "EmitterProfile.");
    // emitterNames is filled before the walk below, so an EmissionEP naming a profile that exists
    // but loads later is told apart from one that does not exist.
    for (const std::string& name : emitters)
        if (FindEmitterProfile(name)) emitterNames.insert(name);
    for (size_t index = 0; index < emitters.size(); ++index) {
        const std::string& name = emitters[index];
        const std::string ini = root + "EmitterProfile." + name + "\\Ini.txt";
        TLines lines;
        if (!ReadTextLines(ini, lines)) {
            Report(ini, 0, "missing: the emitter profile " + Quoted(name) + " is skipped");
            continue;
        }
        if (lines.size() < 9) Report(ini, 0, "an emitter profile needs 8 value lines and an EmissionPP or EmissionEP line");
        static const char* const keys[] = {
            "Radius", "Speed", "DirectionSpread", "Turn", "AngleSpread", "Spin", "Life", "Rate"};
        for (size_t i = 0; i < lines.size() && i < 8; ++i) {
            const int number = static_cast<int>(i + 1);
            if (lines[i].find('=') == std::string::npos) {
                Report(ini, number, "malformed line, expected Key=value");
                continue;
            }
            const std::string value = LineValue(lines[i]);
            // Radius, DirectionSpread and AngleSpread are single numbers, Radius not negative; the
            // others are ranges, with Life and Rate whole.
            const bool single = i == 0 || i == 2 || i == 4;
            const std::string trouble = single ? NumberTrouble(value, i == 0 ? NOT_NEGATIVE : ANY_DECIMAL)
                                               : RangeTrouble(value, i >= 6 ? ANY_WHOLE : ANY_DECIMAL);
            if (!trouble.empty()) Report(ini, number, std::string(keys[i]) + " " + trouble);
        }
        if (lines.size() >= 8 && ReadIntRange(LineValue(lines[7])).min <= 0)
            Report(ini, 8, "an emission rate must be above 0 per second");
        bool emits = false;
        for (size_t i = 8; i < lines.size(); ++i) {
            const int number = static_cast<int>(i + 1);
            const std::string value = ValueOf(lines[i]);
            if (lines[i].find("EmissionPP") != std::string::npos) {
                emits = true;
                if (!particleNames.count(value))
                    Report(ini, number, "particle profile " + Quoted(value) + " does not exist");
            } else if (lines[i].find("EmissionEP") != std::string::npos) {
                emits = true;
                // index is this profile's place in folder order; a child found at that place or
                // later, itself included, is reported as not emitted, e.g. the profile at index 2
                // naming the one at index 5.
                const auto loaded = std::find(emitters.begin(), emitters.end(), value);
                if (!emitterNames.count(value))
                    Report(ini, number, "emitter profile " + Quoted(value) + " does not exist");
                else if (loaded >= emitters.begin() + static_cast<long>(index))
                    Report(ini, number, "emitter profile " + Quoted(value) +
                                            " loads after this one (folder order), so it is not emitted");
                else if (const TEmitterProfilePtr child = FindEmitterProfile(value);
                         child && child->lifeRange.min <= 0)
                    Report(ini, number,
                           "emitter profile " + Quoted(value) +
                               " may never end (a life of 0 or less): every emission starts one more "
                               "endless emitter, without end");
            } else if (!lines[i].empty()) {
                Report(ini, number, "line is ignored (only EmissionPP= and EmissionEP= lines follow line 8)");
            }
        }
        // Only for files of nine or more lines; shorter ones were reported above.
        if (lines.size() >= 9 && !emits) Report(ini, 0, "the emitter emits nothing");
    }
    // Checked after the walk, and reported against the folder the game would look in.
    for (const char* name : FIXED_EMITTERS)
        if (!emitterNames.count(name)) Report(root + "EmitterProfile." + name + "\\Ini.txt", 0, "the game needs this emitter profile");
    for (const char* name : FIXED_PARTICLES)
        if (!particleNames.count(name)) Report(root + "ParticleProfile." + name + "\\Ini.txt", 0, "the game needs this particle profile");
}

void TChecker::CheckWeapons() {
    // The first list holds every known key, the second the keys whose absence is reported.
    static const TKeyRules rules{{"Description", "Cost", "Level", "Condition", "YshotPlace", "ShotBlend", "Partikel",
                                "Energy", "Loadtime", "NeedAmmu", "ShieldDamage", "TrunkDamage", "RadiusDamage",
                                "Speed", "Spread", "AmmuCost"},
                               {"Description", "Cost", "Condition", "ShotBlend", "Partikel", "Loadtime",
                                "ShieldDamage", "TrunkDamage", "Speed"}};
    ClearWeapons();
    for (const std::string& name : Entries("Data\\Weapon\\", "Weapon.")) {
        const std::string folder = "Data\\Weapon\\Weapon." + name + "\\";
        const std::string ini = folder + "Weapon.Ini";
        // LoadWeapon runs before the file is read, so its log is captured even when Weapon.Ini is
        // missing; the flush then reports it on its own.
        LoadLogged(ini, [&] { LoadWeapon(name); });
        TLines lines;
        if (ReadTextLines(ini, lines)) {
            static const TNumberKeys numbers{
                {"Cost", NOT_NEGATIVE_WHOLE},    {"Level", NOT_NEGATIVE_WHOLE}, {"YshotPlace", ANY_WHOLE},
                {"ShotBlend", ANY_WHOLE},        {"Energy", NOT_NEGATIVE},      {"Loadtime", POSITIVE_WHOLE},
                {"NeedAmmu", ANY_WHOLE},         {"ShieldDamage", POSITIVE},    {"TrunkDamage", NOT_NEGATIVE},
                {"RadiusDamage", NOT_NEGATIVE},  {"Speed", POSITIVE_WHOLE},     {"Spread", {false, 0, 180}},
                {"AmmuCost", NOT_NEGATIVE_WHOLE}};
            // The shop's name for an empty mount is EMPTY_SLOT_NAME, so a weapon of that name
            // would be mistaken for one.
            if (name == EMPTY_SLOT_NAME)
                Report(ini, 0, "a weapon named \"Empty\" cannot be told from an empty mount in the shop");
            CheckKeyLines(ini, lines, lines.size(), rules);
            CheckNumbers(ini, lines, lines.size(), numbers);
            CheckCondition(ini, lines);
            // "0", also what a missing key reads as, means no trail; any other name must be a
            // loaded particle profile.
            const std::string trail = KeyValue(lines, "Partikel");
            if (trail != "0" && !particleNames.count(trail))
                Report(ini, KeyLine(lines, "Partikel"), "particle profile " + Quoted(trail) + " does not exist");
            // Low byte only, as for particles; 2 gets the solid-boxes report, and anything but 1,
            // 3, 4 or 5 is reported as keeping the previous blending.
            const int blend = TextToInt(KeyValue(lines, "ShotBlend")) & 0xFF;
            if (blend == 2)
                Report(ini, KeyLine(lines, "ShotBlend"), SOLID_BOXES);
            else if (blend != 1 && blend != 3 && blend != 4 && blend != 5)
                Report(ini, KeyLine(lines, "ShotBlend"),
                       "ShotBlend " + std::to_string(blend) + " is not 1, 3, 4 or 5: shots keep whatever blending came before");
            if (TextToInt(KeyValue(lines, "NeedAmmu")) != 0)
                Report(ini, KeyLine(lines, "NeedAmmu"),
                       "NeedAmmu: nothing refills ammunition, the weapon never fires");
            for (const char* picture : {"Ico.png", "Main.png", "Shot.png"})
                CheckPicture(folder + picture, folder + picture, 0, "picture");
            CheckSound(folder + "Shot.wav", folder + "Shot.wav", 0, "sound");
            // Only weapons whose Weapon.Ini reads enter weaponNames, against which enemy addweapon
            // lines are checked.
            weaponNames.insert(name);
        }
        // Runs for every weapon, even one whose file is missing, so its pending load is always
        // closed.
        FlushLoaderComplaints();
    }
}

void TChecker::CheckShields() {
    ClearShields();
    // All shields load at once; their complaints wait for the checks of each shield, which
    // explain the missing pictures.
    LoadLogged("Data\\Shield\\", [] { LoadShields(); });
    // Line i of a shield file is read as keys[i], whatever its key says.
    static const char* const keys[] = {"Description", "Hitpoints", "Ladezeit", "Energy", "Cost", "Level", "Condition"};
    for (const std::string& name : Entries("Data\\Shield\\", "Shield.")) {
        const std::string folder = "Data\\Shield\\Shield." + name + "\\";
        const std::string ini = folder + "Shield.Ini";
        TLines lines;
        if (!ReadTextLines(ini, lines)) {
            Report(ini, 0, "missing: the shield " + Quoted(name) + " is skipped");
            continue;
        }
        // Inserted before the line checks, so any readable Shield.Ini is a shield that enemies may
        // name.
        shieldNames.insert(name);
        if (name == EMPTY_SLOT_NAME)
            Report(ini, 0, "a shield named \"Empty\" cannot be told from an empty shield slot in the shop");
        // Read by position: the key is only a reminder, but a wrong one means a line is out of place.
        for (size_t i = 0; i < 7; ++i) {
            const int number = static_cast<int>(i + 1);
            if (i >= lines.size()) {
                Report(ini, 0, "line " + std::to_string(number) + " (" + keys[i] + ") is missing");
            } else if (lines[i].find('=') == std::string::npos) {
                Report(ini, number, "malformed line, expected " + std::string(keys[i]) + "=value");
            } else if (KeyOf(lines[i]) != Lower(keys[i])) {
                Report(ini, number, "line " + std::to_string(number) + " is read as " + keys[i] + ", but says " +
                                        Quoted(lines[i].substr(0, lines[i].find('='))));
            }
        }
        for (size_t i = 7; i < lines.size(); ++i)
            if (!lines[i].empty()) Report(ini, static_cast<int>(i + 1), "line is ignored (a shield file has seven lines)");
        static const TNumberRule numbers[] = {POSITIVE_WHOLE, POSITIVE_WHOLE, NOT_NEGATIVE,
                                              NOT_NEGATIVE_WHOLE, NOT_NEGATIVE_WHOLE};
        for (size_t i = 1; i < 6 && i < lines.size(); ++i) {
            const std::string trouble = NumberTrouble(ValueOf(lines[i]), numbers[i - 1]);
            if (!trouble.empty()) Report(ini, static_cast<int>(i + 1), std::string(keys[i]) + " " + trouble);
        }
        CheckCondition(ini, lines);
        for (const char* picture : {"Ico.png", "Main.png"}) CheckPicture(folder + picture, folder + picture, 0, "picture");
    }
    // One flush for all shields under "Data\\Shield\\"; since no problem names exactly that, every
    // complaint not removed by Explained is reported.
    FlushLoaderComplaints();
}

void TChecker::CheckShips() {
    static const TKeyRules rules{{"Name", "Description", "Cost", "Level", "Condition", "Art", "TrunkMax", "EnergyMax",
                                "EnergyLoadTime", "XSpeedMax", "YSpeedMax", "XSpeedAcc", "YSpeedAcc",
                                "EngineEmitter", "Engine_Xpos", "Engine_Ypos"},
                               {"Name", "Cost", "Condition", "Art", "TrunkMax", "EnergyMax", "EnergyLoadTime",
                                "XSpeedMax", "YSpeedMax", "XSpeedAcc", "YSpeedAcc", "EngineEmitter"}};
    for (const std::string& name : Entries("Data\\Ships\\", "Playership.")) {
        const std::string folder = "Data\\Ships\\Playership." + name + "\\";
        const std::string ini = folder + "Ini.txt";
        // Loads the ship both as a shop item and as a player's ship, so both loaders' complaints
        // are captured.
        LoadLogged(ini, [&] {
            TItem::Load(ini);
            TPlayer player;
            player.LoadShip(name);
        });
        TLines lines;
        if (!ReadTextLines(ini, lines)) {
            Report(ini, 0, "missing: the ship " + Quoted(name) + " cannot be bought or flown");
            FlushLoaderComplaints();
            continue;
        }
        // A copy with the Weaponslot lines blanked, so the key checks skip them as empty while
        // line numbers stay those of the file.
        TLines keyLines = lines;
        int slots = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Any line containing "Weaponslot" anywhere is taken as a slot; one that does not
            // start with "Weaponslot(" is then reported as malformed.
            if (lines[i].find("Weaponslot") == std::string::npos) continue;
            keyLines[i].clear(); // not a key line
            const int number = static_cast<int>(i + 1);
            const size_t open = lines[i].find('(');
            const std::vector<std::string> fields =
                open == std::string::npos ? std::vector<std::string>{} : Fields(lines[i].substr(open + 1));
            if (lines[i].rfind("Weaponslot(", 0) != 0 || lines[i].back() != ')' || fields.size() != 5 ||
                !WholeNumber(fields[0]) || !WholeNumber(fields[1]) || !Decimal(fields[2]) ||
                !WholeNumber(fields[3])) {
                Report(ini, number, "malformed weapon slot, expected Weaponslot(x,y,angle,group,label)");
                continue;
            }
            ++slots;
            const int group = TextToInt(fields[3]);
            // Only groups 1 and 2 are reported as firing; a malformed slot never gets this far.
            if (group != 1 && group != 2) Report(ini, number, "weapon slot group " + fields[3] + " never fires (1 or 2)");
        }
        if (!slots) Report(ini, 0, "the ship has no weapon slot");
        static const TNumberKeys numbers{{"Cost", NOT_NEGATIVE_WHOLE},
                                         {"Level", NOT_NEGATIVE_WHOLE},
                                         {"Art", ANY_WHOLE},
                                         {"TrunkMax", POSITIVE_WHOLE},
                                         {"EnergyMax", POSITIVE_WHOLE},
                                         {"EnergyLoadTime", POSITIVE_WHOLE},
                                         {"XSpeedMax", POSITIVE_WHOLE},
                                         {"YSpeedMax", POSITIVE_WHOLE},
                                         {"XSpeedAcc", NOT_NEGATIVE_WHOLE},
                                         {"YSpeedAcc", NOT_NEGATIVE_WHOLE},
                                         {"Engine_Xpos", ANY_WHOLE},
                                         {"Engine_Ypos", ANY_WHOLE}};
        CheckKeyLines(ini, keyLines, keyLines.size(), rules);
        CheckNumbers(ini, keyLines, keyLines.size(), numbers);
        CheckCondition(ini, lines);
        if (KeyValue(lines, "Name") != name)
            Report(ini, KeyLine(lines, "Name"), "Name must be " + Quoted(name) + ", the folder's name");
        // Compared as text, so it must read exactly 1.
        if (KeyValue(lines, "Art") != "1") Report(ini, KeyLine(lines, "Art"), "Art must be 1 for a ship");
        const std::string exhaust = KeyValue(lines, "EngineEmitter");
        // A missing EngineEmitter reads "0" and is reported like any unknown profile.
        if (!emitterNames.count(exhaust))
            Report(ini, KeyLine(lines, "EngineEmitter"), "emitter profile " + Quoted(exhaust) + " does not exist");
        for (const char* picture : {"L.png", "M.png", "R.png", "Ico.png", "Prev.jpg"})
            CheckPicture(folder + picture, folder + picture, 0, "picture");
        FlushLoaderComplaints();
    }
}

void TChecker::CheckEnemies() {
    static const TKeyRules rules{{"Image", "TrunkMax", "Armor", "EnergyMax", "EnergyLoadtime", "Shield", "XSpeedAcc",
                                "YSpeedAcc", "XSpeedMax", "YSpeedMax", "Bonichance", "Xp", "Turnspeed", "Kollision",
                                "Explosion"},
                               {"Image", "TrunkMax", "Armor", "XSpeedMax", "YSpeedMax"}};
    // Cleared before and after the walk, so each type loads fresh and none remain once the checks
    // end.
    EnemyTypeList.Clear();
    for (const std::string& name : Entries("Data\\Enemy\\", "Enemy.")) {
        const std::string ini = "Data\\Enemy\\Enemy." + name + "\\Ini.txt";
        LoadLogged(ini, [&] {
            // Creating one enemy of a loaded type exercises the rest of its loading, whose
            // complaints are captured too.
            if (TEnemyType::Load(name)) TEnemyType::CreateEnemy(name, 0, 0);
        });
        // The enemy made during the load is dropped so enemies do not pile up across types.
        EnemyList.Clear();
        TLines lines;
        if (!ReadTextLines(ini, lines)) {
            FlushLoaderComplaints();
            continue;
        }
        // The Commands line, case ignored, ends the keys; keysEnd is its index, or the line count
        // when there is none.
        const auto block = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return Lower(l) == "commands"; });
        const size_t keysEnd = static_cast<size_t>(block - lines.begin());
        const TLines keys(lines.begin(), block);
        static const TNumberKeys numbers{
            {"TrunkMax", POSITIVE_WHOLE},      {"Armor", {true, 1, ABSURD}},
            {"EnergyMax", NOT_NEGATIVE_WHOLE}, {"EnergyLoadtime", NOT_NEGATIVE_WHOLE},
            {"XSpeedAcc", NOT_NEGATIVE_WHOLE}, {"YSpeedAcc", NOT_NEGATIVE_WHOLE},
            {"XSpeedMax", NOT_NEGATIVE_WHOLE}, {"YSpeedMax", NOT_NEGATIVE_WHOLE},
            {"Bonichance", {false, 0, 1}},     {"Xp", NOT_NEGATIVE},
            {"Turnspeed", NOT_NEGATIVE},       {"Kollision", NOT_NEGATIVE}};
        CheckKeyLines(ini, lines, keysEnd, rules);
        CheckNumbers(ini, lines, keysEnd, numbers);
        const std::string image = KeyValue(keys, "Image");
        // The picture is reported against the Ini.txt at the Image line; a missing Image reads "0"
        // and fails to load.
        CheckPicture(ini, image, KeyLine(keys, "Image"), "picture");
        // A YSpeedMax of 0 or less, missing included, means the type never moves down the screen.
        const bool standsStill = TextToInt(KeyValue(keys, "YSpeedMax")) <= 0;
        const std::string shield = KeyValue(keys, "Shield");
        if (shield != "0" && !shieldNames.count(shield))
            Report(ini, KeyLine(keys, "Shield"), "shield " + Quoted(shield) + " does not exist");
        const std::string explosion = KeyValue(keys, "Explosion");
        if (explosion != "0") CheckEmitterList(ini, KeyLine(keys, "Explosion"), explosion);
        if (block == lines.end()) {
            Report(ini, 0, "no \"Commands\" line: the type has no AI and no weapons");
            FlushLoaderComplaints();
            continue;
        }
        bool hasAi = false;
        // Lines after Commands; each must be addki(...) or addweapon(...).
        for (size_t i = keysEnd + 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const int number = static_cast<int>(i + 1);
            if (line.empty()) continue;
            if (!WellFormedCall(line)) {
                Report(ini, number, "malformed command line, expected addki(...) or addweapon(...): " + Quoted(line));
                continue;
            }
            const TScriptLine call = SplitScriptLine(line);
            if (call.command == "addki") {
                hasAi = true;
                CheckAiLine(ini, number, call.arguments);
                // Asteroid and PassingBy, reached directly or through F scripts, need the type to
                // move, so they are reported on a type that stands still.
                if (const std::string kind = FlightCommand(call.arguments); standsStill && !kind.empty())
                    Report(ini, number, NeverLeaves(kind));
            } else if (call.command == "addweapon") {
                const std::vector<std::string> fields = Fields(call.arguments);
                // Five fields, the fifth the weapon's folder name, which must be in weaponNames.
                if (fields.size() != 5 || !WholeNumber(fields[0]) || !WholeNumber(fields[1]) ||
                    !Decimal(fields[2]) || !WholeNumber(fields[3])) {
                    Report(ini, number, "malformed weapon, expected addweapon(x,y,angle,group,weapon)");
                    continue;
                }
                if (!weaponNames.count(fields[4])) Report(ini, number, "weapon " + Quoted(fields[4]) + " does not exist");
                const int group = TextToInt(fields[3]);
                if (group != 1 && group != 2) Report(ini, number, "weapon group " + fields[3] + " never fires (1 or 2)");
            } else {
                Report(ini, number, "unknown command " + Quoted(call.command) + " is ignored");
            }
        }
        // keysEnd + 1 is the 1-based number of the Commands line, so the report points at it.
        if (!hasAi) Report(ini, static_cast<int>(keysEnd + 1), "no addki line: enemies of this type only drift unless a level gives them AI");
        FlushLoaderComplaints();
    }
    EnemyTypeList.Clear();
}

void TChecker::CheckAiScripts() {
    // Every line of every file in the folder is an AI command; entries that are not plain files
    // are skipped.
    for (const std::string& file : ListFolder("Data\\KIScripts")) {
        const std::string path = "Data\\KIScripts\\" + file;
        TLines lines;
        if (FileType(path) != FILETYPE_FILE || !ReadTextLines(path, lines)) continue;
        for (size_t i = 0; i < lines.size(); ++i) CheckAiLine(path, static_cast<int>(i + 1), lines[i]);
    }
}

void TChecker::CheckLevels() {
    for (const std::string& file : ListFolder("Data\\Level")) {
        if (!EndsWith(Lower(file), ".lv")) continue;
        const std::string path = "Data\\Level\\" + file;
        // Keyed by the lowered path, so a link that differs only in case still marks the level as
        // reached.
        levelsFound[Lower(path)] = path;
    }
    if (FileType(FIRST_LEVEL) != FILETYPE_FILE) Report(FIRST_LEVEL, 0, "the first level of every game is missing");

    // Every level the campaign can reach from the first, each checked once.
    std::vector<std::string> pending{FIRST_LEVEL};
    std::set<std::string> reached;
    while (!pending.empty()) {
        const std::string path = pending.back();
        pending.pop_back();
        // A path is marked reached before its existence is tested, so a missing linked level is
        // never retried; its AddNextLevel line is reported by CheckLevel.
        if (!reached.insert(Lower(path)).second || FileType(path) != FILETYPE_FILE) continue;
        CheckLevel(path);
        const TStreamPtr stream = OpenRead(path);
        // Parsed with the game's own reader only to learn its AddNextLevel links.
        const TLevelPtr level = TLevel::Read(*stream);
        stream->Close();
        for (auto it = level->nextLevels.rbegin(); it != level->nextLevels.rend(); ++it) pending.push_back(*it);
    }
    // Levels the walk never reached are checked as well, then reported as unreachable.
    for (const auto& [key, path] : levelsFound)
        if (!reached.count(key)) {
            CheckLevel(path);
            Report(path, 0, "level is not reachable from " + FIRST_LEVEL + " through AddNextLevel");
        }
}

void TChecker::CheckLevel(const std::string& path) {
    TLines lines;
    if (!ReadTextLines(path, lines)) return;
    // Comments go first, as in the game; the line numbers stay those of the file.
    std::vector<bool> cut(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        cut[i] = lines[i].find('\'') != std::string::npos;
        lines[i] = lines[i].substr(0, lines[i].find('\''));
    }
    // The first line containing ENDPREINFO anywhere splits header from script.
    const auto split = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("ENDPREINFO") != std::string::npos;
    });
    if (split == lines.end()) Report(path, 0, "no ENDPREINFO line: the whole file is header, the level has no script");

    bool named = false;
    for (auto it = lines.begin(); it != split; ++it) {
        const std::string& line = *it;
        const int number = static_cast<int>(it - lines.begin() + 1);
        if (line.empty()) continue;
        int kinds = 0;
        // Substring tests, not key tests: "Description=Name of the game" contains both Name and
        // Description and is reported as counting as both.
        for (const char* word : {"Name", "Description", "Reward", "AddNextLevel"}) kinds += line.find(word) != std::string::npos;
        if (kinds == 0) {
            Report(path, number, "header line is ignored (Name=, Description=, Reward= or AddNextLevel=): " + Quoted(line));
            continue;
        }
        if (kinds > 1) Report(path, number, "header line counts as more than one of Name, Description, Reward, AddNextLevel");
        if (line.find('=') == std::string::npos) Report(path, number, "header line has no \"=\"");
        const std::string value = ValueOf(line);
        // Any header line containing "Name" counts, even one that is mainly a Description.
        if (line.find("Name") != std::string::npos) named = true;
        if (line.find("Reward") != std::string::npos) {
            const std::string lower = Lower(value);
            // The lowered value splits at its first blank: "Credits 500" gives kind credits and
            // amount "500", while "Credits500" has no blank and is reported.
            const size_t blank = lower.find(' ');
            const std::string kind = lower.substr(0, blank);
            if (blank == std::string::npos || (kind != "credits" && kind != "xp"))
                Report(path, number, "reward " + Quoted(value) + " is ignored: write Credits N or XP N");
            else if (!WholeNumber(lower.substr(blank + 1)))
                Report(path, number, "reward amount " + Quoted(lower.substr(blank + 1)) + " is not a whole number");
        }
        // The value after "=" must be the path of an existing file.
        if (line.find("AddNextLevel") != std::string::npos && FileType(value) != FILETYPE_FILE)
            Report(path, number, "next level " + value + " does not exist");
    }
    if (!named) Report(path, 0, "no Name line: the level's button has no caption");
    if (split == lines.end()) return;

    // The script, in file order. Waits are not simulated: a line is checked against what
    // the lines before it set up (sounds loaded, enemy types requested).
    std::set<std::string> sounds;
    bool typesRequested = false, ends = false, enemyMade = false;
    std::string lastType, aiScript; // the type create_enemy made last; the setkiscript in force
    for (auto it = split + 1; it != lines.end(); ++it) {
        const std::string& line = *it;
        const int number = static_cast<int>(it - lines.begin() + 1);
        if (line.empty()) continue;
        if (!WellFormedCall(line)) {
            // When an apostrophe was cut away, the line most likely lost its closing ")", so that
            // is named as the cause.
            if (cut[static_cast<size_t>(number - 1)])
                Report(path, number,
                       "' starts a comment, so the line ends before it: " + Quoted(line) +
                           " (write messages without an apostrophe)");
            else
                Report(path, number, "malformed line, expected command(arguments): " + Quoted(line));
            continue;
        }
        const TScriptLine call = SplitScriptLine(line);
        const std::string& args = call.arguments;
        const std::vector<std::string> fields = Fields(args);
        // Commands TLevel does not know are reported and skip the checks below.
        if (!TLevel::IsCommand(call.command)) {
            Report(path, number, "unknown command " + Quoted(call.command) + " is dropped");
            continue;
        }
        if (call.command == "createbg") {
            if (fields.size() != 3 || !Decimal(fields[1]) || !Decimal(fields[2]))
                Report(path, number, "createbg takes a picture and two speeds: createbg(picture,xspeed,yspeed)");
            else
                CheckPicture(path, fields[0], number, "background");
        } else if (call.command == "set_bg_speed") {
            if (fields.size() != 3 || !Decimal(fields[1]) || !Decimal(fields[2]))
                Report(path, number, "set_bg_speed takes set_bg_speed(0,factorx,factory)");
        } else if (call.command == "load_enemy") {
            typesRequested = true;
        } else if (call.command == "load_sfx") {
            // The name is taken by ScriptField, and that name is what a later play_sfx must match.
            if (fields.size() < 2 || ScriptField(args, 1, true).empty()) {
                Report(path, number, "load_sfx takes a file and a name: load_sfx(file,name)");
            } else {
                CheckSound(path, fields[0], number, "sound");
                sounds.insert(ScriptField(args, 1, true));
            }
        } else if (call.command == "music") {
            CheckMusic(path, args, number, "music");
        } else if (call.command == "play_sfx") {
            // The whole argument must equal a name loaded by an earlier load_sfx line in file
            // order.
            if (!sounds.count(args)) Report(path, number, "sound " + Quoted(args) + " is not loaded by a load_sfx line before it");
        } else if (call.command == "setkiscript") {
            if (args != "0" && FileType(args) != FILETYPE_FILE) Report(path, number, "AI script " + args + " does not exist");
            // "0" clears the script in force; any other value is the path later create_enemy lines
            // fly by.
            aiScript = args == "0" ? "" : args;
        } else if (call.command == "addkicommand" || call.command == "addsinglekicommand") {
            if (!enemyMade) Report(path, number, call.command + " before any create_enemy has no enemy to command");
            CheckAiLine(path, number, args);
            // Judged against the type made by the most recent create_enemy.
            if (const std::string kind = FlightCommand(args);
                enemyMade && !kind.empty() && TypeStandsStill(lastType))
                Report(path, number, NeverLeaves(kind));
        } else if (call.command == "create_enemy") {
            enemyMade = true;
            // Fields always returns at least one field, so fields[0] exists even for
            // create_enemy().
            lastType = fields[0];
            // The script in force is checked as if it were an "F," line, so the scripts it loads
            // are followed too.
            if (const std::string kind = aiScript.empty() ? "" : FlightCommand("F," + aiScript);
                !kind.empty() && TypeStandsStill(lastType))
                Report(path, number, NeverLeaves(kind));
            if (FileType("Data\\Enemy\\Enemy." + fields[0] + "\\Ini.txt") != FILETYPE_FILE)
                Report(path, number, "enemy type " + Quoted(fields[0]) + " does not exist");
            else if (!typesRequested)
                Report(path, number, "enemy type " + Quoted(fields[0]) + " is not loaded: put load_enemy() before it");
            // Up to three fields; x% must be a decimal, and y% may be empty or a decimal.
            if (fields.size() > 3 || (fields.size() > 1 && !Decimal(fields[1])) ||
                (fields.size() > 2 && !fields[2].empty() && !Decimal(fields[2])))
                Report(path, number, "create_enemy takes create_enemy(type[,x%[,y%]])");
        } else if (call.command == "timer_countdown" || call.command == "timer_enemycount" ||
                   call.command == "timer_bonicount") {
            // A negative count is valid for timer_countdown but is reported for the other two,
            // which count things that never fall below 0.
            if (!NumberTrouble(args, ANY_WHOLE).empty())
                Report(path, number, call.command + " takes a whole number, not " + Quoted(args));
            else if (call.command != "timer_countdown" && TextToInt(args) < 0)
                Report(path, number,
                       call.command + " with a count below 0 waits for ever: there are never fewer than 0 " +
                           (call.command == "timer_enemycount" ? "enemies" : "pickups"));
        } else if (call.command == "timer_keyhit") {
            // Controls are whole numbers from 0 to 5; e.g. "6" or "2.5" is reported.
            if (!WholeNumber(args) || TextToInt(args) < 0 || TextToInt(args) > 5)
                Report(path, number, "timer_keyhit takes a control from 0 to 5, not " + Quoted(args));
        } else if (call.command == "change_difficulty") {
            if (!Decimal(args) || TextToFloat(args) <= 0)
                Report(path, number, "change_difficulty takes a factor above 0, not " + Quoted(args));
        } else if (call.command == "end" || call.command == "endlevel" || call.command == "abbruch") {
            ends = true;
        }
    }
    // Any one of end, endlevel or abbruch anywhere in the script counts as ending it.
    if (!ends) Report(path, 0, "the script never ends the level (no end(), endlevel() or abbruch())");
}
