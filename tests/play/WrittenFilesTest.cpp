// The three files the game writes: "Options.Ini", "Savegame.txt" and "Highscores.txt".
// Whatever moment a save is cut short at (the program killed, the disk full), the file is
// the complete old version afterwards, and the next save that gets through writes the
// complete new one, which the game reads back.
#include "app/Options.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "level/Level.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "play/Highscores.h"
#include "play/InGameState.h"
#include "play/Player.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// One file: how the game gets into the state of version 0 or 1, how it saves, and what it
// reads back from the file (a description that differs between the versions).
struct TWrittenFile {
    const char* name;
    std::function<void(int version)> prepare;
    std::function<void()> save;
    std::function<std::string()> readBack;
};

std::string OptionsReadBack() {
    LoadOptions();
    return OptionsText();
}

void PrepareSavegame(int version) {
    PlayerList.Clear();
    const TPlayerPtr pilot = TPlayer::Create(version == 0 ? "Ada" : "Grace Hopper", "Fly");
    pilot->credits[1] = version == 0 ? 150 : 98765;
    pilot->medals[2] = version;
    auto game = std::make_shared<TInGameState>();
    game->level = std::make_shared<TLevel>();
    game->level->nextLevels = {"Data\\Level\\Two.lv"};
    if (version == 1) game->level->nextLevels.push_back("Data\\Level\\Three.lv");
    CurrentGame = game;
}

std::string SavegameReadBack() {
    PlayerList.Clear();
    const TInGameStatePtr game = TInGameState::Load(SAVEGAME_FILE);
    const TPlayerPtr pilot = PlayerList.First();
    if (!game || !game->level || !pilot) return "no game";
    std::string text =
        pilot->pilotName + " " + std::to_string(pilot->credits[1]) + " " + std::to_string(pilot->medals[2]);
    for (const std::string& next : game->level->nextLevels) text += " " + next;
    return text;
}

void PrepareHighscores(int version) {
    THighscoreList::Clear();
    THighscoreList::Add("Ada", 5000, false);
    THighscoreList::Add("Linus", 1200, false);
    if (version == 1) THighscoreList::Add("Grace", 99000, true);
    THighscoreList::Sort();
}

std::string HighscoresReadBack() {
    THighscoreList::Clear();
    THighscoreList::Load();
    std::string text;
    if (HighscoreEntries)
        for (const THighscorePtr& entry : *HighscoreEntries)
            text += entry->name + "=" + std::to_string(entry->points) + " ";
    return text;
}

class WrittenFiles : public testing::Test {
protected:
    void SetUp() override {
        SetDebugLogSink([](const std::string&) {});
        folder.Write("Data\\Level\\Pre.lv", "Name=Auftakt\r\nENDPREINFO\r\n");
        ScreenWidth = 800;
        ScreenHeight = 600;
        ScreenDepth = 0;
        ScreenHz = 60;
    }
    void TearDown() override {
        SetAtomicWriteFailureAfter(-1);
        if (CurrentGame) CurrentGame->EndGame();
        CurrentGame = nullptr;
        PlayerList.Clear();
        THighscoreList::Clear();
        SfxVolume = saved.sfx;
        Difficulty = saved.difficulty;
        MaxParticles = saved.particles;
        DefaultPilotName = saved.pilot;
        ScreenWidth = saved.width;
        ScreenHeight = saved.height;
        ScreenDepth = saved.depth;
        ScreenHz = saved.hz;
        SetDebugLogSink({});
    }

    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (!entry.is_directory()) names.push_back(entry.path().filename().string());
        return names;
    }

    struct {
        float sfx = SfxVolume, difficulty = Difficulty;
        int32_t particles = MaxParticles;
        std::string pilot = DefaultPilotName;
        int32_t width = ScreenWidth, height = ScreenHeight, depth = ScreenDepth, hz = ScreenHz;
    } saved;
    TTempFolder folder;
};

TEST_F(WrittenFiles, ASaveCutShortAnywhereLeavesTheOldFileAndTheNextOneTheNew) {
    const TWrittenFile files[] = {
        {OPTIONS_FILE,
         [](int version) {
             SfxVolume = version == 0 ? 0.2f : 0.75f;
             Difficulty = version == 0 ? 1.0f : 2.5f;
             MaxParticles = version == 0 ? 3000 : 150;
             DefaultPilotName = version == 0 ? "Ada" : "Grace Hopper";
         },
         [] { SaveOptions(); }, OptionsReadBack},
        {SAVEGAME_FILE, PrepareSavegame,
         [] {
             ASSERT_NE(CurrentGame, nullptr);
             CurrentGame->Save(SAVEGAME_FILE);
         },
         SavegameReadBack},
        {HIGHSCORE_FILE, PrepareHighscores, [] { THighscoreList::Save(); }, HighscoresReadBack},
    };
    for (const TWrittenFile& file : files) {
        SCOPED_TRACE(file.name);
        file.prepare(1);
        file.save();
        const std::string newBytes = folder.Read(file.name);
        const std::string newState = file.readBack();
        file.prepare(0);
        file.save();
        const std::string oldBytes = folder.Read(file.name);
        const std::string oldState = file.readBack();
        ASSERT_NE(oldBytes, newBytes);
        ASSERT_NE(oldState, newState);

        // Failing after n bytes stands for the program dying, or the disk filling up, at
        // that point of the write; n = 0 is a disk that is full from the start.
        file.prepare(1);
        for (int64_t n = 0; n < static_cast<int64_t>(newBytes.size()); ++n) {
            SetAtomicWriteFailureAfter(n);
            file.save();
            ASSERT_EQ(folder.Read(file.name), oldBytes) << "cut short after " << n << " bytes";
            ASSERT_EQ(FolderNames(), std::vector<std::string>{file.name})
                << "cut short after " << n << " bytes";
        }
        EXPECT_EQ(file.readBack(), oldState);

        SetAtomicWriteFailureAfter(-1);
        file.prepare(1);
        file.save();
        EXPECT_EQ(folder.Read(file.name), newBytes);
        EXPECT_EQ(file.readBack(), newState);
        std::filesystem::remove(std::filesystem::path(folder.Path()) / file.name);
    }
}

} // namespace
