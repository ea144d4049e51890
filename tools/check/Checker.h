// The data checker: walks a game folder (the working folder) with the game's own loaders
// and reports every problem that the game itself would only put into its debug log or
// silently ignore, as "file:line: message". Line 0 stands for the file as a whole.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct TProblem {
    std::string file; // game path, "\" separated
    int line = 0;     // 1-based; 0: the whole file
    std::string message;
};

// What a number in a data file may be: a whole number (read by the text-to-int rule) or a
// decimal (read as far as it goes, with a point), and the range in which it makes sense.
constexpr double ABSURD = 1e9; // no value of the game comes near it
struct TNumberRule {
    bool whole = true;
    double min = -ABSURD;
    double max = ABSURD;
    bool aboveMin = false; // the minimum itself is not allowed
};

class TChecker {
public:
    // Runs every check; the problems are in the order the checks found them.
    void Run();
    const std::vector<TProblem>& Problems() const { return problems; }

private:
    // Reports of one file, and the loader complaints of a load attributed to that file
    // (only those the checker's own checks of the file did not already explain).
    void Report(const std::string& file, int line, const std::string& message);
    // Runs a load with the debug log captured; FlushLoaderComplaints, after the file's own
    // checks, reports the captured lines unless those checks already reported the file.
    void LoadLogged(const std::string& file, const std::function<void()>& load);
    void FlushLoaderComplaints();
    // The loader's complaints about a file that a check has just reported are not
    // reported once more.
    void Explained(const std::string& path);

    void CheckFixedFiles();
    void CheckParticles();
    void CheckWeapons();
    void CheckShields();
    void CheckShips();
    void CheckEnemies();
    void CheckAiScripts();
    void CheckLevels();

    // Pieces shared by the file kinds.
    using TLines = std::vector<std::string>;
    struct TKeyRules {
        std::vector<std::string> known;    // every key the loader reads
        std::vector<std::string> required; // keys without which the item does not work
    };
    void CheckKeyLines(const std::string& file, const TLines& lines, size_t end, const TKeyRules& rules);
    // The numbers of the keys present among the first `end` lines: their form as the game
    // reads them and their range.
    using TNumberKeys = std::vector<std::pair<const char*, TNumberRule>>;
    void CheckNumbers(const std::string& file, const TLines& lines, size_t end, const TNumberKeys& keys);
    void CheckCondition(const std::string& file, const TLines& lines);
    void CheckPicture(const std::string& file, const std::string& path, int line, const std::string& what);
    void CheckSound(const std::string& file, const std::string& path, int line, const std::string& what);
    void CheckMusic(const std::string& file, const std::string& path, int line, const std::string& what);
    // One AI command line: a known kind with parameters it can use.
    void CheckAiLine(const std::string& file, int line, const std::string& text);
    void CheckEmitterList(const std::string& file, int line, const std::string& list);
    void CheckLevel(const std::string& path);

    std::vector<TProblem> problems;
    std::vector<std::string> captured; // debug-log lines of the last load
    std::string pendingFile;           // the file the last load is attributed to
    size_t pendingStart = 0;           // its first problem
    std::set<std::string> particleNames, emitterNames, weaponNames, shieldNames;
    std::map<std::string, std::string> levelsFound; // lower-cased path -> path as listed
};

// The lines of a text file as the game reads them (LF ends a line, CR is dropped, NUL also
// ends a line); false when the file cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
