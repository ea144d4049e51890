/*
 * Checks the data fingerprint. AddFolderDigests appends the MD5 hex of each file under a folder in
 * listing order, depth first. DataDigest hashes that concatenation over a fixed list of guarded
 * folders and reports one caption per folder through an optional callback. CheckDataFiles compares
 * the digest with the text of the file Checksum and sets the shared flag GameModified on any
 * difference. Every test starts from WriteInstallation's files in a fresh TTempFolder, with
 * GameModified cleared before and after.
 */
#include "app/Fingerprint.h"

#include "app/Md5.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A small installation: files in several guarded folders, one nested folder, and files
// outside them.
void WriteInstallation(const TTempFolder& folder) {
    // Expected digest order is Pre.lv, Second.lv, the nested Enemy.Drone/Ini.txt before Zeta.txt,
    // then B1.png. The NUL in B1.png checks that bytes are hashed as they are.
    folder.Write("Data/Level/Pre.lv", "level one");
    folder.Write("Data/Level/Second.lv", "level two");
    folder.Write("Data/Enemy/Enemy.Drone/Ini.txt", "Hull=10");
    folder.Write("Data/Enemy/Zeta.txt", "last");
    folder.Write("Gfx/Boni/B1.png", std::string("\x89PNG\0\xFF", 6));
    // These two lie outside every guarded folder, so changes to them must not move the digest.
    folder.Write("Gfx/Intro/LoadingScreen.jpg", "not guarded");
    folder.Write("Options.Ini", "not guarded");
}

// Capture must be paired with GetCapturedStdout; run is called in between.
std::string CaptureStdout(const std::function<void()>& run) {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

class FingerprintTest : public testing::Test {
protected:
    void SetUp() override {
        GameModified = false;
        WriteInstallation(folder);
    }
    void TearDown() override { GameModified = false; }
    // Host paths use std::filesystem with '/', while the code under check is given backslash paths
    // such as "Data\\Enemy".
    fs::path Host(const std::string& relative) const { return fs::path(folder.Path()) / relative; }
    TTempFolder folder;
};

TEST_F(FingerprintTest, DigestsFollowTheListingDepthFirst) {
    std::string fingerprint = "kept ";
    // AddFolderDigests appends without clearing, so "kept " stays in front. Ini.txt inside
    // Enemy.Drone comes before Zeta.txt.
    AddFolderDigests("Data\\Enemy", fingerprint);
    EXPECT_EQ(fingerprint, "kept " + Md5Hex("Hull=10") + Md5Hex("last"));

    fingerprint.clear();
    // A missing folder adds nothing and is not treated as an error.
    AddFolderDigests("Data\\Missing", fingerprint);
    EXPECT_EQ(fingerprint, "");

    std::vector<std::string> captions;
    // The result is the MD5 of the 32-character hex digests joined in order. An empty base and the
    // folder's full path must give the same value.
    const std::string digest =
        DataDigest("", [&](const std::string& caption) { captions.push_back(caption); });
    EXPECT_EQ(digest, Md5Hex(Md5Hex("level one") + Md5Hex("level two") + Md5Hex("Hull=10") + Md5Hex("last") +
                             Md5Hex(std::string("\x89PNG\0\xFF", 6))));
    // There is one caption per guarded folder in scan order, including folders that hold no files
    // here, such as Shields and Ships.
    EXPECT_EQ(captions, (std::vector<std::string>{"Check Level", "Check Enemies", "Check Shields",
                                                  "Check Ships", "Check Weapons", "Check KIScripts",
                                                  "Check Enemy GFX", "Check Boni GFX"}));
    EXPECT_EQ(DataDigest(folder.Path()), digest) << "the same installation seen from outside";
}

struct TChangeCase {
    const char* name;
    std::function<void(const TTempFolder&)> change;
    bool changesDigest;
};

TEST_F(FingerprintTest, WhichChangesTheDigestSees) {
    const auto rename = [](const TTempFolder& f, const char* from, const char* to) {
        fs::rename(fs::path(f.Path()) / from, fs::path(f.Path()) / to);
    };
    // Only names, order and contents count. A rename that keeps the sort position leaves the
    // digest alone, while moving Pre.lv after Second.lv changes it. An empty file still adds the
    // digest of its empty contents, but an empty folder adds nothing.
    const TChangeCase cases[] = {
        {"rename keeping the order", [&](auto& f) { rename(f, "Data/Level/Pre.lv", "Data/Level/Aa.lv"); },
         false},
        {"rename of a folder keeping the order",
         [&](auto& f) { rename(f, "Data/Enemy/Enemy.Drone", "Data/Enemy/Enemy.Wasp"); }, false},
        {"rename changing the order", [&](auto& f) { rename(f, "Data/Level/Pre.lv", "Data/Level/Zz.lv"); },
         true},
        {"a file outside the guarded folders", [](auto& f) { f.Write("Gfx/Intro/Other.png", "x"); }, false},
        {"a file edited", [](auto& f) { f.Write("Data/Enemy/Zeta.txt", "lasT"); }, true},
        {"an empty file added", [](auto& f) { f.Write("Data/Ships/Empty.txt", ""); }, true},
        {"an empty folder added", [](auto& f) { fs::create_directories(f.Path() + "/Data/Weapon/New"); },
         false},
        {"a file removed", [](auto& f) { fs::remove(f.Path() + "/Data/Level/Second.lv"); }, true},
        {"a guarded folder missing", [](auto& f) { fs::remove_all(f.Path() + "/Gfx/Boni"); }, true},
    };
    const std::string original = DataDigest();
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a second installation. The ASSERT checks that the fresh copy still
        // gives the original digest before the change is made.
        TTempFolder copy;
        WriteInstallation(copy);
        ASSERT_EQ(DataDigest(), original);
        c.change(copy);
        EXPECT_EQ(DataDigest() != original, c.changesDigest);
    }
}

TEST_F(FingerprintTest, EntriesThatCannotBeReadAddNothing) {
    // The baseline lacks Second.lv. A dangling link and an unreadable file at that name must each
    // give exactly this digest.
    fs::remove(Host("Data/Level/Second.lv"));
    const std::string withoutFile = DataDigest();

    fs::create_symlink("nowhere", Host("Data/Level/Second.lv"));
    EXPECT_EQ(DataDigest(), withoutFile) << "a dangling link";
    fs::remove(Host("Data/Level/Second.lv"));

    // Only a user other than root is refused an unreadable file.
    folder.Write("Data/Level/Second.lv", "level two");
    fs::permissions(Host("Data/Level/Second.lv"), fs::perms::none);
    // Root can open a file with no permission bits, so this check runs only when the open really
    // fails.
    if (!std::ifstream(Host("Data/Level/Second.lv")).is_open()) {
        EXPECT_EQ(DataDigest(), withoutFile);
    }
    // Access is restored so the temporary folder can be removed.
    fs::permissions(Host("Data/Level/Second.lv"), fs::perms::owner_all);
}

// Each link points back to Data, so following links blindly would never end. The scan must still
// finish with a 32-character digest that differs from the one before.
TEST_F(FingerprintTest, FoldersLinkingBackToTheirParentsEnd) {
    const std::string before = DataDigest();
    for (const char* name : {"LoopA", "LoopB", "LoopC", "LoopD"})
        fs::create_directory_symlink("..", Host(std::string("Data/Level/") + name));
    const std::string looped = DataDigest();
    EXPECT_EQ(looped.size(), 32u);
    EXPECT_NE(looped, before);
}

struct TChecksumCase {
    const char* name;
    std::function<std::string(const std::string& digest)> contents;
    bool modified;
};

// Only the exact lower-case 32-character digest counts. A line end, a case change, a blank, an
// extra or missing character, an empty file or another digest all set GameModified.
TEST_F(FingerprintTest, TheStoredChecksumMustMatchExactly) {
    const auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        return text;
    };
    const TChecksumCase cases[] = {
        {"the digest", [](const std::string& d) { return d; }, false},
        {"with CR LF", [](const std::string& d) { return d + "\r\n"; }, true},
        {"with LF", [](const std::string& d) { return d + "\n"; }, true},
        {"upper case", [&](const std::string& d) { return upper(d); }, true},
        {"a blank before", [](const std::string& d) { return " " + d; }, true},
        {"an extra byte", [](const std::string& d) { return d + "0"; }, true},
        {"one digit short", [](const std::string& d) { return d.substr(1); }, true},
        {"empty", [](const std::string&) { return std::string(); }, true},
        {"another installation's digest", [](const std::string&) { return Md5Hex("other"); }, true},
    };
    const std::string digest = DataDigest();
    for (const TChecksumCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameModified = false;
        folder.Write("Checksum", c.contents(digest));
        const std::string output = CaptureStdout([] { CheckDataFiles(); });
        EXPECT_EQ(GameModified, c.modified);
        // A mismatch sets the flag without printing anything.
        EXPECT_EQ(output, "") << "a wrong checksum is silent";
    }
}

// Without a Checksum file the flag is set and exactly one notice line is printed. All eight
// captions are still reported, and no file is created.
TEST_F(FingerprintTest, AMissingChecksumIsANotice) {
    std::vector<std::string> captions;
    const std::string output = CaptureStdout(
        [&] { CheckDataFiles([&](const std::string& caption) { captions.push_back(caption); }); });
    EXPECT_TRUE(GameModified);
    EXPECT_EQ(output, "NOTICE: Checksum gel\xC3\xB6scht, Game wurde modifiziert\n");
    EXPECT_EQ(captions.size(), 8u);
    EXPECT_FALSE(fs::exists(Host("Checksum"))) << "the game never writes it";
}

} // namespace
