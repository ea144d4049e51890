#include "play/Highscores.h"

#include "app/Fingerprint.h"
#include "app/Md5.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

#include <algorithm>
#include <vector>

std::unique_ptr<TObjectList<THighscoreList>> HighscoreEntries;
int32_t HighscoreHalfWidth = 0;

namespace {

const std::string LINE_END = "\r\n";

// The line an entry shows in the list; Sort measures it and Draw draws it.
std::string ShownLine(const THighscoreList& entry) {
    return entry.name + "   " + IntToText(entry.points);
}

std::string EntryCheck(const std::string& name, int32_t points) {
    return Md5Hex(name + IntToText(points));
}

// Fuzzing builds let every check line pass, so that made-up entries reach the code behind
// the checks instead of being dropped at the first digest.
bool CheckMatches(const std::string& expected, const std::string& found) {
#ifdef ORVANTA_FUZZING
    (void)expected;
    (void)found;
    return true;
#else
    return expected == found;
#endif
}

// The cheater's reward: the list and the file are emptied, then the player is told.
void Penalise(const char* notice) {
    THighscoreList::Clear();
    THighscoreList::Save();
    Notify(notice, false);
}

} // namespace

THighscorePtr THighscoreList::Add(const std::string& name, int32_t points, bool highlighted) {
    if (!HighscoreEntries) HighscoreEntries = std::make_unique<TObjectList<THighscoreList>>();
    THighscorePtr entry(new THighscoreList());
    entry->name = Trim(name);
    entry->points = points;
    entry->highlighted = highlighted;
    entry->link = HighscoreEntries->AddLast(entry);
    return entry;
}

THighscorePtr THighscoreList::AddGameScore(const std::string& name, int32_t points) {
    if (GameModified) return nullptr;
    return Add(name, points, true);
}

int THighscoreList::Compare(const THighscoreList& a, const THighscoreList& b) {
    if (&a == &b || a.points == b.points) return 0;
    return a.points < b.points ? 1 : -1;
}

// The list has no sort of its own: the entries are sorted aside and laid back in, which
// also drops everything past the tenth place.
bool THighscoreList::Sort() {
    if (!HighscoreEntries) return false;
    HighscoreHalfWidth = 0;
    std::vector<THighscorePtr> entries;
    for (const THighscorePtr& entry : *HighscoreEntries) entries.push_back(entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const THighscorePtr& a, const THighscorePtr& b) { return Compare(*a, *b) < 0; });
    HighscoreEntries->Clear();
    for (size_t place = 0; place < entries.size() && place < HIGHSCORE_PLACES; ++place) {
        const THighscorePtr& entry = entries[place];
        entry->link = HighscoreEntries->AddLast(entry);
        HighscoreHalfWidth = std::max(HighscoreHalfWidth, int32_t(TextWidth(ShownLine(*entry)) / 2));
    }
    return true;
}

// A pilot may call himself "--[END]--". Written as it is, his name would end the list
// early on the next load, and the check over the rest would wipe every entry; a blank
// after it keeps the line an entry, and loading trims the blank off again.
void THighscoreList::Save() {
    std::string text;
    std::string checks;
    if (HighscoreEntries) {
        for (const THighscorePtr& entry : *HighscoreEntries) {
            const std::string name = entry->name == HIGHSCORE_END_LINE ? entry->name + " " : entry->name;
            const std::string check = EntryCheck(name, entry->points);
            text += name + LINE_END + IntToText(entry->points) + LINE_END + check + LINE_END;
            checks += check;
        }
    }
    text += HIGHSCORE_END_LINE + LINE_END + Md5Hex(checks) + LINE_END;
    if (!WriteFileAtomically(HIGHSCORE_FILE, text)) DebugLog("Failed to write Highscores.txt");
}

void THighscoreList::Load() {
    const TStreamPtr file = OpenRead(HIGHSCORE_FILE);
    if (!file) {
        DebugLog("Failed to load Highscores.txt");
        return;
    }
    // Read and closed before anything is parsed: the penalties rewrite this very file.
    if (file->Size() > HIGHSCORE_MAX_FILE_BYTES)
        DebugLog("Highscores.txt is too large; only its start is read");
    const std::string bytes = file->ReadBytes(HIGHSCORE_MAX_FILE_BYTES);
    file->Close();
    LoadFromText(bytes);
}

// An entry whose check line does not match is dropped here and so leaves its check out of
// the final digest, which then wipes the whole list. The digest covers the points as the
// game writes them back, so even a harmless leading zero counts as an edit.
void THighscoreList::LoadFromText(const std::string& bytes) {
    const TStreamPtr in = OpenMemory(bytes);
    std::string checks;
    std::string line = in->ReadLine();
    while (line != HIGHSCORE_END_LINE && !in->Eof()) {
        const int32_t points = TextToInt(in->ReadLine());
        const std::string check = in->ReadLine();
        if (CheckMatches(EntryCheck(line, points), check)) {
            Add(line, points, false);
            checks += check;
        }
        line = in->ReadLine();
    }
    if (in->Eof()) Penalise(HIGHSCORE_NOTICE_TRUNCATED);
    const std::string digest = in->ReadLine();
    if (!CheckMatches(Md5Hex(checks), digest)) Penalise(HIGHSCORE_NOTICE_TAMPERED);
}

bool THighscoreList::Draw(int x, int y) {
    if (!HighscoreEntries) return false;
    SetScale(1, 1);
    SetColor(100, 100, 255);
    const std::string title = "HighScoreListe";
    DrawText(title, float(x - TextWidth(title) / 2), float(y));
    int row = 2;
    for (const THighscorePtr& entry : *HighscoreEntries) {
        if (entry->highlighted) {
            SetColor(255, 200, 0);
        } else {
            SetColor(200, 200, 200);
        }
        const std::string line = ShownLine(*entry);
        DrawText(line, float(x - HighscoreHalfWidth), float(y + row * TextHeight(line)));
        ++row;
    }
    return true;
}

void THighscoreList::Clear() {
    if (HighscoreEntries) HighscoreEntries->Clear();
}

void THighscoreList::Remove() {
    link.Remove();
}
