// The ten best scores, kept in "Highscores.txt" beside the game. Every entry carries an
// MD5 check line and the file ends with one over all entry checks, so that an edited file
// is noticed: the list and the file are then emptied and the player is told so.
//
// The end of a game runs Clear, Load, AddGameScore for each pilot, Sort, Save; the credits
// screen runs Clear, Load, Sort and draws the list.
//
// File layout (8-bit text, CR LF line ends), per entry in list order: the name, the points
// in decimal, Md5Hex(name + points); then "--[END]--" and Md5Hex of all entry check lines
// joined (of the empty text when there is no entry).
#pragma once

#include "app/ObjectList.h"

#include <cstdint>
#include <memory>
#include <string>

constexpr const char* HIGHSCORE_FILE = "Highscores.txt";
constexpr const char* HIGHSCORE_END_LINE = "--[END]--";
constexpr int HIGHSCORE_PLACES = 10;
// A file the game writes holds ten short entries; Load looks at no more than this many
// bytes of it, so a huge file costs no more than a truncated one.
constexpr int64_t HIGHSCORE_MAX_FILE_BYTES = 1 << 20;

// The file ended before its final check line (shown first), and the check lines did not
// match the entries (shown for every wiped file, so a truncated one shows both).
constexpr const char* HIGHSCORE_NOTICE_TRUNCATED =
    "Sie haben versucht den Highscore zu verschummeln. Als Strafe wurden nun alle Eintr\xE4ge gel\xF6scht.";
constexpr const char* HIGHSCORE_NOTICE_TAMPERED =
    "Sie haben versucht den Highscore zu verschummeln. Als Strafe werden nun alle Eintr\xE4ge gel\xF6scht.";

class THighscoreList;
using THighscorePtr = std::shared_ptr<THighscoreList>;

// The entries in list order; null until the first entry is added (Sort and Draw then
// report false), kept afterwards even when emptied.
extern std::unique_ptr<TObjectList<THighscoreList>> HighscoreEntries;
// Half the text width of the widest line shown, as Sort measured it.
extern int32_t HighscoreHalfWidth;

// One entry of the list; the class-level operations work on the whole list.
class THighscoreList {
public:
    std::string name; // trimmed
    int32_t points = 0;
    TObjectLink<THighscoreList> link; // the entry's place in HighscoreEntries
    bool highlighted = false;         // entered by the game just played (drawn in orange)

    // Appends a new entry; the name loses the characters below code 33 at both ends.
    static THighscorePtr Add(const std::string& name, int32_t points, bool highlighted);
    // The score of a pilot at the end of a game, highlighted. A modified game keeps no
    // highscores: nothing is added then, and the result is null.
    static THighscorePtr AddGameScore(const std::string& name, int32_t points);
    // Highest score first, equal scores in their old order; keeps the ten best and
    // measures HighscoreHalfWidth. False when no list exists yet.
    static bool Sort();
    // Writes the list atomically: a failed write leaves the old file whole (and logs).
    static void Save();
    // Adds the file's entries to the list (callers Clear first). A missing file is a first
    // run and changes nothing; a tampered or truncated file empties the list and the file
    // and shows the notice(s).
    static void Load();
    // Load's work on file contents already read (the fuzzers feed it directly). Penalties
    // rewrite the file.
    static void LoadFromText(const std::string& bytes);
    // The title centred on x at y, then one line per entry starting at x - HighscoreHalfWidth
    // (real pixels). False when no list exists yet.
    static bool Draw(int x, int y);
    static void Clear();
    // Takes this entry out of the list.
    void Remove();

    // The list order: 0 for the same entry or equal points, 1 when a has fewer points, -1
    // when it has more; ascending order puts the best first.
    static int Compare(const THighscoreList& a, const THighscoreList& b);

private:
    THighscoreList() = default;
};
