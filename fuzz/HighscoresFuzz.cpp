// The highscore file. This program is built with the check lines waved through, so that
// made-up entries reach the list. Whatever the file holds, loading is safe, and the list
// the game then writes reads back as the same list.
#include "FuzzSupport.h"

#include "play/Highscores.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using TEntries = std::vector<std::pair<std::string, int32_t>>;

TEntries Entries() {
    TEntries entries;
    if (HighscoreEntries)
        for (const THighscorePtr& entry : *HighscoreEntries) entries.emplace_back(entry->name, entry->points);
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    THighscoreList::Clear();
    THighscoreList::LoadFromText(FuzzText(data, size));
    THighscoreList::Sort();
    THighscoreList::Draw(128, 20);
    const TEntries loaded = Entries();

    THighscoreList::Save();
    THighscoreList::Clear();
    THighscoreList::Load();
    THighscoreList::Sort();
    const TEntries reloaded = Entries();
    if (loaded != reloaded) {
        std::fprintf(stderr, "highscores changed by a save: %zu entries, %zu read back\n", loaded.size(),
                     reloaded.size());
        for (size_t i = 0; i < loaded.size() && i < reloaded.size(); ++i)
            if (loaded[i] != reloaded[i])
                std::fprintf(stderr, "  place %zu: '%s' %d became '%s' %d\n", i + 1, loaded[i].first.c_str(),
                             loaded[i].second, reloaded[i].first.c_str(), reloaded[i].second);
        std::abort();
    }
    return 0;
}
