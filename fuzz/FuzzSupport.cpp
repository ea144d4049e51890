/*
 * Builds, for fuzz targets, a private working folder of symbolic links onto the built game, and
 * keeps the game's relative paths working there. FuzzStartUpProgram runs once: it rewrites
 * libFuzzer's path arguments, clears folders of ended runs, makes the working folder and enters
 * it. FuzzOwnFolder, WriteFuzzFile and FuzzSmallPictures then turn chosen linked paths into real
 * folders and files, so writes land in the working folder. Between inputs FuzzResetWorld empties
 * the shared world lists; the flyer model and kept enemy types are static caches that outlive it.
 */
#include "FuzzSupport.h"

#include "app/Databases.h"
#include "app/Fingerprint.h"
#include "app/GameClock.h"
#include "app/Options.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/Item.h"
#include "combat/Shot.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "level/Background.h"
#include "level/Enemy.h"
#include "level/EnemyType.h"
#include "level/KICommand.h"
#include "particles/EmitterProfile.h"
#include "particles/ParticleEngine.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "play/InGameState.h"
#include "play/Player.h"
#include "play/StateFlow.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// FuzzResetWorld sets the screen settings back to these for every input, so a change one input
// makes does not reach the next.
constexpr int FUZZ_SCREEN_WIDTH = 64;
constexpr int FUZZ_SCREEN_HEIGHT = 48;

// Set once by FuzzStartUpProgram; every helper resolves game paths against these two, so it must
// run before any of them. An empty workFolder makes RemoveWorkFolder do nothing.
fs::path gameFolder;
fs::path workFolder;

// Files the game writes into its own folder: a target starts without them.
bool WrittenByGame(const fs::path& name) {
    return name == "Options.Ini" || name == "Savegame.txt" || name == "Highscores.txt";
}

// One link per entry of from. Errors land in the error code, so a missing from makes an empty loop
// and a failed link is skipped.
void LinkEntriesOf(const fs::path& from, const fs::path& into) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const fs::path target = into / entry.path().filename();
        // symlink_status, so a link whose target is gone still counts as present and is not made
        // again.
        if (!fs::exists(fs::symlink_status(target)) && !WrittenByGame(entry.path().filename()))
            fs::create_symlink(entry.path(), target, error);
    }
}

// The relative path as a real folder: a linked folder on the way is replaced by a real
// one holding links to what the game has there.
void MakeRealFolder(const fs::path& relative) {
    // Example for "Data/Enemy/Enemy.Fuzz": the linked Data becomes a real folder with links to the
    // game's Data entries, the now-linked Enemy inside it likewise, and Enemy.Fuzz, absent from
    // the game, is created empty. Folders already real are left as they are, so repeated calls are
    // harmless.
    fs::path here = workFolder;
    fs::path inGame = gameFolder;
    for (const fs::path& part : relative) {
        here /= part;
        inGame /= part;
        if (fs::is_symlink(here)) {
            fs::remove(here);
            fs::create_directory(here);
            LinkEntriesOf(inGame, here);
        } else if (!fs::exists(here)) {
            fs::create_directory(here);
        }
    }
}

// Only turns backslashes into slashes: "Data\\Enemy\\Enemy.Fuzz" becomes "Data/Enemy/Enemy.Fuzz".
fs::path HostRelative(const std::string& gamePath) {
    std::string path = gamePath;
    for (char& c : path)
        if (c == '\\') c = '/';
    return fs::path(path);
}

// Followed by the process id, a dash and the mkdtemp suffix; RemoveFoldersOfEndedRuns reads the id
// from right after the prefix.
const std::string FOLDER_PREFIX = "orvanta3-fuzz-";

// A run that ends with a finding leaves by a signal, without removing its folder; the next
// run removes the folders whose process has gone (the process id is in the name).
void RemoveFoldersOfEndedRuns(const fs::path& base) {
    std::error_code error;
    std::vector<fs::path> ended;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(FOLDER_PREFIX, 0) != 0) continue;
        // atol stops at the dash before the suffix: "orvanta3-fuzz-1234-ab12cd" gives 1234. Signal
        // 0 only asks whether the process exists; just ESRCH counts as ended, so a live process of
        // another user keeps its folder. A result of 0 is skipped, as kill with 0 addresses the
        // process group.
        const long pid = std::atol(name.c_str() + FOLDER_PREFIX.size());
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ended.push_back(entry.path());
    }
    // Removed after the listing ends, so the iterator never walks a folder being changed.
    for (const fs::path& folder : ended) fs::remove_all(folder, error);
}

void RemoveWorkFolder() {
    std::error_code ignored;
    // Run by atexit on a normal exit; a run killed by a signal skips it.
    if (!workFolder.empty()) fs::remove_all(workFolder, ignored);
}

// libFuzzer reads inputs and writes findings relative to the folder it was started in.
// Findings go there unless the command line says otherwise, as they would without the
// change of folder.
void KeepPathsOfArguments(int* argc, char*** argv) {
    // Static because *argv points into these after return, for the rest of the process; a second
    // call would append to them.
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    const fs::path started = fs::current_path();
    const auto absolute = [&](const std::string& path) {
        return (started / path).lexically_normal().string();
    };
    const char* const pathFlags[] = {
        "-dict=", "-artifact_prefix=", "-exact_artifact_path=", "-merge_control_file=", "-features_dir="};
    bool artifactPrefix = false;
    texts.push_back((*argv)[0]);
    for (int i = 1; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        // Positional arguments (corpus folders, inputs) are made relative to the start folder,
        // e.g. "corpus" started in /w becomes "/w/corpus".
        if (argument.empty() || argument[0] != '-') {
            argument = absolute(argument);
        } else {
            // A flag naming a path keeps its prefix and gets an absolute value: "-dict=x.dict"
            // started in /w becomes "-dict=/w/x.dict".
            for (const char* flag : pathFlags) {
                const std::string prefix = flag;
                if (argument.rfind(prefix, 0) != 0) continue;
                artifactPrefix = artifactPrefix || prefix == "-artifact_prefix=";
                argument = prefix + absolute(argument.substr(prefix.size()));
            }
        }
        texts.push_back(argument);
    }
    // Trailing slash because libFuzzer puts the prefix directly before the finding's file name.
    if (!artifactPrefix) texts.push_back("-artifact_prefix=" + started.string() + "/");
    // Pointers are taken only once texts stops growing, so no reallocation moves the strings under
    // them; argv ends with a null pointer.
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(texts.size());
    *argv = pointers.data();
}

} // namespace

void FuzzStartUpProgram(int* argc, char*** argv, bool databases, bool drawNothing) {
    // First, while the current folder is still the one the fuzzer was started in.
    KeepPathsOfArguments(argc, argv);
    gameFolder = fs::path(ORVANTA_GAME_DIR);
    if (!fs::is_directory(gameFolder / "Data")) {
        std::fprintf(stderr, "fuzz: no game folder at %s (build the game data first)\n", ORVANTA_GAME_DIR);
        std::exit(1);
    }
    // Saving syncs the file and its folder; in memory that costs nothing.
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    RemoveFoldersOfEndedRuns(base);
    // mkdtemp replaces the XXXXXX in place, so pattern afterwards holds the folder's real name.
    std::string pattern = (base / (FOLDER_PREFIX + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: mkdtemp");
        std::exit(1);
    }
    workFolder = pattern;
    // Registered only after workFolder is set, so the handler removes this run's folder.
    std::atexit(RemoveWorkFolder);
    // Links the top level, then entering it makes the game's relative paths resolve through the
    // links.
    LinkEntriesOf(gameFolder, workFolder);
    EnterFolder(workFolder.string());

    StartHeadlessForTests(20);
    SetDebugLogSink({});
    // A small window: every frame clears and draws it, and the fuzzer is after the game's
    // logic, not the renderer's fill rate.
    ScreenWidth = FUZZ_SCREEN_WIDTH;
    ScreenHeight = FUZZ_SCREEN_HEIGHT;
    ScreenDepth = 0;
    ScreenHz = 60;
    SetGraphicsMode();
    SetBlend(BLEND_ALPHA);
    SetDrawRecording(drawNothing);
    if (!databases) return;
    LoadDatabases();
    // The flyer's model is loaded here, outside any input; the reset then empties PlayerList,
    // leaving only the static model.
    FuzzAddFlyer();
    FuzzResetWorld();
}

void FuzzOwnFolder(const std::string& gamePath, const std::string& filesFrom, bool alone) {
    const fs::path relative = HostRelative(gamePath);
    MakeRealFolder(relative);
    // Only linked siblings are removed; real folders beside it, such as other owned folders, stay.
    if (alone) {
        const fs::path own = workFolder / relative;
        std::vector<fs::path> siblings;
        for (const fs::directory_entry& entry : fs::directory_iterator(own.parent_path()))
            if (entry.path() != own && entry.is_symlink()) siblings.push_back(entry.path());
        for (const fs::path& sibling : siblings) fs::remove(sibling);
    }
    // From the working folder, so that pictures made small there stay small.
    if (!filesFrom.empty()) LinkEntriesOf(workFolder / HostRelative(filesFrom), workFolder / relative);
}

void WriteFuzzFile(const std::string& gamePath, const std::string& bytes) {
    const fs::path relative = HostRelative(gamePath);
    std::error_code ignored;
    // Dropping a link of that name first means the write creates a new file instead of changing
    // the game's; the error when nothing is there is ignored.
    fs::remove(workFolder / relative, ignored);
    const TStreamPtr file = OpenWrite(gamePath);
    if (!file) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", gamePath.c_str());
        // Aborting makes the failure show as a finding instead of a silent skip.
        std::abort();
    }
    file->WriteBytes(bytes);
    file->Close();
}

void FuzzResetWorld() {
    // The game is ended before the lists it was playing with are emptied.
    if (CurrentGame) CurrentGame->EndGame();
    CurrentGame = nullptr;
    PlayerList.Clear();
    ShotList.Clear();
    EnemyList.Clear();
    BoniList.Clear();
    EnemyTypeList.Clear();
    EmitterList.Clear();
    ParticleList.Clear();

    GameModified = false;
    ScreenWidth = FUZZ_SCREEN_WIDTH;
    ScreenHeight = FUZZ_SCREEN_HEIGHT;
    ScreenDepth = 0;
    ScreenHz = 60;
    Difficulty = 1.0f;
    SfxVolume = 0.2f;
    MusicVolume = 0.2f;
    MaxParticles = 3000;
    DefaultPilotName = "Pilot";
    GameSpeed = 1.0f;
    GamePaused = false;
    TBackground::SetSpeedFactors(1.0f, 1.0f);
    FlushKeys();
    FlushMouse();
    ResetGameClock();
    SeedRnd(4711);
}

std::shared_ptr<TPlayer> FuzzAddPlayer(const std::string& shipId) {
    const TPlayerPtr player = TPlayer::Create("Fuzz", shipId);
    // Same place for every input, so runs replay alike.
    player->x = 432;
    player->y = 700;
    return player;
}

// A ship of the game's type "Fly", loaded once: its pictures are most of what making a
// pilot costs. The copy gets the type's values, fresh slots and its own exhaust, which is
// what LoadShip would give it.
std::shared_ptr<TPlayer> FuzzAddFlyer() {
    // Created once and taken out of PlayerList, so only copies take part in play; later inputs
    // reuse its loaded pictures.
    static TPlayerPtr model;
    if (!model) {
        model = TPlayer::Create("Model", "Fly");
        PlayerList.Remove(model);
    }
    // An empty ship id gives a pilot without a ship; the fields below give him the model's.
    const TPlayerPtr player = FuzzAddPlayer("");
    player->typeId = model->typeId;
    player->preview = model->preview;
    for (int i = 0; i < 3; ++i) player->shipImages[i] = model->shipImages[i];
    player->halfWidth = model->halfWidth;
    player->halfHeight = model->halfHeight;
    player->hullMax = model->hullMax;
    player->hull = model->hull;
    player->energyMax = model->energyMax;
    player->energy = model->energy;
    player->energyLoadTime = model->energyLoadTime;
    player->speedMaxX = model->speedMaxX;
    player->speedMaxY = model->speedMaxY;
    player->accelX = model->accelX;
    player->accelY = model->accelY;
    player->engineX = model->engineX;
    player->engineY = model->engineY;
    if (model->engineEmitter)
        player->engineEmitter = model->engineEmitter->profile->Spawn(0, 0, 180, 0, 0, false);
    for (const TWeaponPtr& slot : model->weapons)
        TWeapon::Create(slot->OffsetX, slot->OffsetY, slot->Angle, slot->Group, *player, slot->Label);
    return player;
}

void FuzzKeepEnemyType(const std::string& name) {
    // Outlives FuzzResetWorld's clearing of EnemyTypeList; a type that fails to load is not kept
    // and is tried again next call.
    static std::vector<TEnemyTypePtr> kept;
    TEnemyTypePtr type;
    for (const TEnemyTypePtr& known : kept)
        if (known->typeName == name) type = known;
    if (!type) {
        type = TEnemyType::Load(name);
        if (!type) return;
        kept.push_back(type);
    }
    // Added only when not already listed, so repeated calls leave one entry.
    if (!TEnemyType::Find(name)) EnemyTypeList.AddLast(type);
}

void FuzzSmallPictures(const std::string& gamePath, int factor) {
    const fs::path relative = HostRelative(gamePath);
    MakeRealFolder(relative);
    // Originals are read from the game folder; the small copies go into the working folder, whose
    // path MakeRealFolder has just made real.
    for (const fs::directory_entry& entry : fs::directory_iterator(gameFolder / relative)) {
        if (entry.is_directory()) {
            FuzzSmallPictures(gamePath + "\\" + entry.path().filename().string(), factor);
            continue;
        }
        const fs::path own = workFolder / relative / entry.path().filename();
        const std::string extension = entry.path().extension().string();
        TPixels original;
        // Other files and pictures that do not decode stay linked to the game's.
        if ((extension != ".png" && extension != ".jpg") || !DecodeImageFile(entry.path().string(), original))
            continue;
        // A quarter of the sides (the usual factor): a sixteenth of the decoding, and layers
        // that still cover the window in a few tiles.
        TPixels pixels;
        // Example with factor 4: 1000 x 600 becomes 250 x 150, and 3 x 2 becomes 1 x 1.
        pixels.width = std::max(1, original.width / factor);
        pixels.height = std::max(1, original.height / factor);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                // Takes the top-left pixel of each factor-by-factor block, four bytes each: with
                // factor 4 and width 1000, x=2, y=1 starts at (4000 + 8) * 4 = 16032.
                const size_t at = (static_cast<size_t>(y) * factor * original.width + x * factor) * 4;
                pixels.rgba.insert(pixels.rgba.end(), original.rgba.begin() + at,
                                   original.rgba.begin() + at + 4);
            }
        // The link goes first, so the write cannot reach the game's picture through it.
        fs::remove(own);
        if (extension == ".png" ? !WritePngFile(own.string(), pixels) : !WriteJpgFile(own.string(), pixels)) {
            std::fprintf(stderr, "fuzz: cannot write %s\n", own.string().c_str());
            std::exit(1);
        }
    }
}

void FuzzPrepareGunner(const std::string& weapon) {
    FuzzOwnFolder("Data\\Enemy\\Enemy.FuzzGunner");
    // Two slots of the given weapon, mirrored above and below the hull.
    WriteFuzzFile("Data\\Enemy\\Enemy.FuzzGunner\\Ini.txt",
                  "Image=Gfx\\Enemy\\Jet.png\nTrunkMax=400\nArmor=1\nEnergyMax=100\nEnergyLoadtime=1000\n"
                  "Shield=0\nXSpeedAcc=100\nYSpeedAcc=100\nXSpeedMax=50\nYSpeedMax=50\nBonichance=1\nXp=5\n"
                  "Turnspeed=0\nKollision=0\nExplosion=Explosion1\nCommands\naddki(C)\n"
                  "addweapon(0,14,180,1," +
                      weapon + ")\naddweapon(0,-14,0,1," + weapon + ")\n");
}

TEnemyPtr FuzzAddGunner(float x, float y) {
    // FuzzKeepEnemyType reads the type only the first time, so rewriting its Ini.txt later does
    // not change the kept type.
    FuzzKeepEnemyType("FuzzGunner");
    return TEnemyType::CreateEnemy("FuzzGunner", x, y);
}

void FuzzShowItem(const TItem& item, const TPlayer& player) {
    item.DrawTitle(10, 10);
    item.DrawInfo(10, 40);
    item.CheckCondition(player);
}

bool FuzzWorldFits() {
    // Exceeding either limit makes FuzzFrame return false, which ends a target's frame loop.
    constexpr size_t MAX_PARTICLES = 20000;
    constexpr size_t MAX_OBJECTS = 2000;
    return ParticleList.Count() <= MAX_PARTICLES && EmitterList.Count() <= MAX_OBJECTS &&
           ShotList.Count() <= MAX_OBJECTS && EnemyList.Count() <= MAX_OBJECTS;
}

bool FuzzFrame(int ms) {
    // Clock first, so every update below sees the new time; dead players are not ticked.
    HeadlessAdvanceClock(ms);
    UpdateGameClock();
    UpdateShots();
    UpdateBonusPickups();
    for (const TPlayerPtr& player : PlayerList)
        if (!player->dead) player->Tick();
    for (const TEnemyPtr& enemy : EnemyList) enemy->Tick();
    UpdateParticles();
    return FuzzWorldFits();
}

void FuzzForgetWeapon(const std::string& name) {
    // Removes every type of that name, not only the first.
    std::erase_if(WeaponTypeList, [&name](const TWeaponItemPtr& weapon) { return weapon->Name == name; });
}

void FuzzGiveKILines(TEnemy& enemy, const std::string& text) {
    enemy.kiCommands.clear();
    // Cleared with the list, so no pointer into the old commands remains.
    enemy.currentCommand = nullptr;
    size_t start = 0;
    // Splits on newlines, keeping empty lines: "A,3000\nB" gives "A,3000" and "B", and "A\n" gives
    // "A" and "". An empty text gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        ParseKICommand(line);
        enemy.AddKICommand(line);
        start = end + 1;
    }
}

namespace {

std::string SavedText(const char* path) {
    std::string bytes;
    // Returns the marker when there is no game or the save or reading back fails, so the caller
    // still has text to compare.
    if (!CurrentGame || !CurrentGame->Save(path) || !ReadWholeFile(path, bytes)) return "(not saved)";
    return bytes;
}

} // namespace

// Loads the input, saves to Saved1.txt, loads that, saves to Saved2.txt and compares the bytes;
// both files are in the working folder. Aborting makes libFuzzer keep the input as a finding.
bool FuzzSavegameRoundTrip(const std::string& path) {
    if (!LoadSavedGame(path)) return false;
    const std::string saved = SavedText("Saved1.txt");
    if (!LoadSavedGame("Saved1.txt")) {
        std::fprintf(stderr, "a savegame the game wrote does not load:\n%s", saved.c_str());
        std::abort();
    }
    const std::string resaved = SavedText("Saved2.txt");
    if (saved != resaved) {
        std::fprintf(stderr, "the game changed by a save:\n%s---\n%s", saved.c_str(), resaved.c_str());
        std::abort();
    }
    return true;
}
