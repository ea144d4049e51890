/*
 * Checks where the game finds its folders: the player's folder from XDG_DATA_HOME and HOME, the
 * data folder and layout from where a Data folder lies, the creation of the player's folder with
 * its messages, and the routing of listed player files into that folder. Each test builds its
 * trees in a TTempFolder, and TPlayerFilesApart undoes the routing so that later tests see files
 * beside the game again.
 */
#include "platform/Files.h"
#include "platform/GameFolders.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// An absolute XDG_DATA_HOME wins, otherwise HOME plus .local/share, and orvanta3 is appended
// without doubling a trailing slash. Empty or relative values count as unset, and with no usable
// base the result is the empty string.
TEST(GameFoldersTest, PlayerFolderFollowsTheXdgRules) {
    const struct {
        const char* xdgDataHome; // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/p", "/home/p", "/data/p/orvanta3"},
        {"/data/p/", "/home/p", "/data/p/orvanta3"},
        {nullptr, "/home/p", "/home/p/.local/share/orvanta3"},
        {nullptr, "/home/p/", "/home/p/.local/share/orvanta3"},
        {"", "/home/p", "/home/p/.local/share/orvanta3"},          // empty: ignored
        {"data/p", "/home/p", "/home/p/.local/share/orvanta3"},    // relative: ignored
        {"./data", "/home/p", "/home/p/.local/share/orvanta3"},    // relative: ignored
        {"/data/p", nullptr, "/data/p/orvanta3"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"relative", "home/p", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerFolderFrom(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

// The layout follows from where the data lies. The trees are built in a temporary folder,
// which the tests can write to in both layouts: writability must not decide anything.
TEST(GameFoldersTest, LayoutFollowsWhereTheDataIs) {
    const struct {
        const char* name;
        std::vector<const char*> files; // relative to the temporary folder
        const char* programs;
        TLayout layout;
        const char* dataFolder;
        bool hasData;
    } cases[] = {
        {"data beside the programs", {"game/Data/Level/Pre.lv", "game/orvanta3"}, "game", TLayout::Portable, "game",
         true},
        {"beside wins over installed", {"games/Data/x", "share/games/orvanta3/Data/x"}, "games", TLayout::Portable,
         "games", true},
        {"installed", {"games/orvanta3", "share/games/orvanta3/Data/Level/Pre.lv"}, "games", TLayout::Installed,
         "share/games/orvanta3", true},
        {"installed, data missing", {"games/orvanta3"}, "games", TLayout::Installed, "share/games/orvanta3", false},
        {"a file named Data is no data", {"games/Data", "share/games/orvanta3/Data/x"}, "games",
         TLayout::Installed, "share/games/orvanta3", true},
    };
    for (const auto& c : cases) {
        TTempFolder folder;
        for (const char* file : c.files) folder.Write(file, "x");
        // The second argument is the installed data folder relative to the programs folder, so
        // games/../share/games/orvanta3 is the installed data folder. A Data folder beside the
        // programs takes precedence over it.
        const TGameFolders found = FindGameFolders(folder.Path() + "/" + c.programs, "../share/games/orvanta3");
        EXPECT_EQ(found.layout, c.layout) << c.name;
        // The installed data folder is reported even when it is missing, which leaves HasGameData
        // to tell. A plain file named Data beside the programs does not count.
        EXPECT_EQ(found.dataFolder, folder.Path() + "/" + c.dataFolder) << c.name;
        EXPECT_EQ(HasGameData(found.dataFolder), c.hasData) << c.name;
    }
}

// PreparePlayerFolder returns an empty string on success or a message naming the problem, and it
// creates missing parents too.
TEST(GameFoldersTest, PlayerFolderIsCreatedPrivateOrItsProblemNamed) {
    TTempFolder folder;
    const std::string fresh = folder.Path() + "/home/.local/share/orvanta3";
    EXPECT_EQ(PreparePlayerFolder(fresh), "");
    struct stat info;
    ASSERT_EQ(stat(fresh.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the XDG rules ask for mode 0700";
    EXPECT_EQ(PreparePlayerFolder(fresh), "") << "an existing folder is fine";

    // Root may write anywhere, so the failures are made of files in the way.
    folder.Write("file", "x");
    // When the target itself is a file, the message names that file. Otherwise it names the first
    // folder that could not be made, as file/a in the third row. Empty or relative paths get a
    // fixed message.
    const struct {
        std::string player;
        std::string problem;
    } cases[] = {
        {folder.Path() + "/file", folder.Path() + "/file: not a folder"},
        {folder.Path() + "/file/orvanta3", folder.Path() + "/file/orvanta3: Not a directory"},
        {folder.Path() + "/file/a/orvanta3", folder.Path() + "/file/a: Not a directory"},
        {"relative/orvanta3", "no folder for the player's files"},
        {"", "no folder for the player's files"},
    };
    for (const auto& c : cases) EXPECT_EQ(PreparePlayerFolder(c.player), c.problem) << c.player;
}

// Undoes KeepPlayerFilesIn however the test ends.
struct TPlayerFilesApart {
    TPlayerFilesApart(const std::string& folder) { KeepPlayerFilesIn(folder, {"Options.Ini", "Screenshots"}); }
    ~TPlayerFilesApart() { KeepPlayerFilesBesideTheGame(); }
};

// Relative paths resolve inside the temporary folder, and backslashes work as separators.
// Screenshots\Shot1.png lands in player/Screenshots because its leading name is listed, while Data
// and Options.Ini.bak stay in the working folder.
TEST(GameFoldersTest, PlayerFilesLieInThePlayerFolderAndDataStaysInTheWorkingFolder) {
    TTempFolder folder;
    folder.Write("player/.keep", "");
    folder.Write("Data/Level/Pre.lv", "level");
    TPlayerFilesApart apart(folder.Path() + "/player");

    EXPECT_TRUE(WriteFileAtomically("Options.Ini", "options"));
    EXPECT_EQ(folder.Read("player/Options.Ini"), "options");
    EXPECT_EQ(FileType("Options.Ini"), FILETYPE_FILE);
    EXPECT_EQ(FileType("options.ini"), FILETYPE_FILE) << "player names match without regard to case";
    ASSERT_TRUE(CreateFolder("Screenshots"));
    const TStreamPtr shot = OpenWrite("Screenshots\\Shot1.png");
    ASSERT_TRUE(shot);
    shot->WriteBytes("png");
    shot->Close();
    EXPECT_EQ(folder.Read("player/Screenshots/Shot1.png"), "png");

    std::string level;
    EXPECT_TRUE(ReadWholeFile("Data\\Level\\Pre.lv", level));
    EXPECT_EQ(level, "level");
    EXPECT_TRUE(WriteFileAtomically("Options.Ini.bak", "not the player's"));
    EXPECT_EQ(folder.Read("Options.Ini.bak"), "not the player's") << "only whole names are the player's";
    EXPECT_EQ(ListFolder("."), (std::vector<std::string>{"Data", "Options.Ini.bak", "player"}));
}

// With no player folder, every listed name fails on read, write and create and reads as absent,
// instead of landing in the working folder.
TEST(GameFoldersTest, WithoutAPlayerFolderPlayerFilesFailAndNothingLandsAmongTheData) {
    TTempFolder folder;
    folder.Write("Data/x", "");
    TPlayerFilesApart apart("");

    EXPECT_FALSE(WriteFileAtomically("Options.Ini", "options"));
    EXPECT_FALSE(OpenWrite("Options.Ini"));
    EXPECT_FALSE(OpenRead("Options.Ini"));
    EXPECT_FALSE(CreateFolder("Screenshots"));
    EXPECT_EQ(FileType("Options.Ini"), FILETYPE_NONE);
    EXPECT_EQ(ListFolder("."), std::vector<std::string>{"Data"});
}

} // namespace
