// A whole small data set, played: whatever a modder writes, one frame's work stays within a
// fixed budget.
//
// The input is five files one after the other, each ending at a line "=====" (the last
// runs to the end): a level, the "Ini.txt" of an enemy type "Fuzz", an AI script
// "Data\KIScripts\Fuzz.txt", the "Ini.txt" of a particle profile "Fuzz" (read as an
// emitter profile "Fuzz" too) and the "Weapon.Ini" of a weapon type "Fuzz". The level is
// played in the real in-game state by a pilot whose slots carry the weapon and who holds
// fire. Drawing is counted, not rasterised. After every frame the world is measured
// against the budget below; a frame that exceeds it aborts the run, and libFuzzer's
// -timeout catches a frame that never ends.
#include "FuzzSupport.h"

#include "app/GameManager.h"
#include "app/WorldLists.h"
#include "combat/Shot.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "level/Enemy.h"
#include "level/Level.h"
#include "particles/EmitterProfile.h"
#include "particles/ParticleEngine.h"
#include "particles/ParticleProfile.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "play/InGameState.h"
#include "play/Player.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int FRAMES = 150;
constexpr int FRAME_MS = 40;

// The budget of one frame. Particles and emitters stop at the engine's ceilings, shots
// and enemies at the world's; a frame draws each object a few times at most (a ship and
// its guns, a shot and its trail), the backgrounds, the HUD and the message box.
struct TBudget {
    const char* what;
    std::size_t limit;
};
constexpr std::size_t MAX_FRAME_DRAWS = 200000;

const std::string PARTICLE_FOLDER = "Data\\NexoParticle\\ParticleProfile.Fuzz\\";
const std::string EMITTER_FOLDER = "Data\\NexoParticle\\EmitterProfile.Fuzz\\";
const std::string ENEMY_FOLDER = "Data\\Enemy\\Enemy.Fuzz\\";
const std::string WEAPON_FOLDER = "Data\\Weapon\\Weapon.Fuzz\\";
const std::string SCRIPT_PATH = "Data\\KIScripts\\Fuzz.txt";

constexpr std::size_t PARTS = 5;
const std::string SEPARATOR = "\n=====";

// The five files of the input; missing ones are empty.
std::array<std::string, PARTS> SplitInput(const std::string& bytes) {
    std::array<std::string, PARTS> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < PARTS && start <= bytes.size(); ++i) {
        const std::size_t end = i + 1 < PARTS ? bytes.find(SEPARATOR, start) : std::string::npos;
        parts[i] = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        // The separator line ends at its line break.
        const std::size_t next = bytes.find('\n', end + SEPARATOR.size());
        start = next == std::string::npos ? bytes.size() + 1 : next + 1;
    }
    return parts;
}

[[noreturn]] void OverBudget(int frame, const char* what, std::size_t count, std::size_t limit) {
    std::fprintf(stderr, "frame %d: %zu %s, over the budget of %zu\n", frame, count, what, limit);
    std::abort();
}

void CheckBudget(int frame, int64_t draws) {
    const TBudget budget[] = {
        {"particles", MAX_LIVE_PARTICLES},
        {"emitters", MAX_LIVE_EMITTERS},
        {"shots", MAX_LIVE_SHOTS},
        {"enemies", MAX_LIVE_ENEMIES},
    };
    const std::size_t counts[] = {ParticleList.Count(), EmitterList.Count(), ShotList.Count(), EnemyList.Count()};
    for (std::size_t i = 0; i < std::size(budget); ++i)
        if (counts[i] > budget[i].limit) OverBudget(frame, budget[i].what, counts[i], budget[i].limit);
    if (static_cast<std::size_t>(draws) > MAX_FRAME_DRAWS)
        OverBudget(frame, "draws", static_cast<std::size_t>(draws), MAX_FRAME_DRAWS);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, true);
    FuzzOwnFolder(ENEMY_FOLDER);
    FuzzOwnFolder("Data\\KIScripts");
    FuzzOwnFolder(PARTICLE_FOLDER, "Data\\NexoParticle\\ParticleProfile.Fire");
    FuzzOwnFolder(EMITTER_FOLDER);
    FuzzOwnFolder(WEAPON_FOLDER, "Data\\Weapon\\Weapon.MG");
    for (const char* folder : {"Gfx\\BGS", "Gfx\\HUD", "Gfx\\Enemy", "Gfx\\Boni"}) FuzzSmallPictures(folder, 4);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResetWorld();
    FuzzForgetWeapon("Fuzz");
    const std::array<std::string, PARTS> parts = SplitInput(FuzzText(data, size));
    WriteFuzzFile(ENEMY_FOLDER + "Ini.txt", parts[1]);
    WriteFuzzFile(SCRIPT_PATH, parts[2]);
    WriteFuzzFile(PARTICLE_FOLDER + "Ini.txt", parts[3]);
    WriteFuzzFile(EMITTER_FOLDER + "Ini.txt", parts[3]);
    WriteFuzzFile(WEAPON_FOLDER + "Weapon.Ini", parts[4]);

    const TParticleProfilePtr particles = TParticleProfile::Load(PARTICLE_FOLDER, "Fuzz");
    if (particles) ParticleProfiles.AddFirst(particles);
    const TEmitterProfilePtr emitters = TEmitterProfile::Load(EMITTER_FOLDER, "Fuzz");
    if (emitters) EmitterProfiles.AddFirst(emitters);
    LoadWeapon("Fuzz");

    const TStreamPtr stream = OpenMemory(parts[0]);
    if (const TLevelPtr level = TLevel::Read(*stream)) {
        if (const TPlayerPtr player = FuzzAddFlyer())
            for (const TWeaponPtr& slot : player->weapons) slot->SetType("Fuzz");
        auto game = std::make_shared<TFuzzGame>();
        game->level = level;
        GameManager.current = game;
        SetDrawRecording(true);
        game->Enter();
        HeadlessKeyEvent(KEY_SPACE, true);
        for (int frame = 0; frame < FRAMES && GameManager.current == game; ++frame) {
            HeadlessMouseButton(MOUSE_LEFT, frame % 40 == 39);
            HeadlessAdvanceClock(FRAME_MS);
            const int64_t before = RecordedDraws();
            game->Process();
            CheckBudget(frame, RecordedDraws() - before);
        }
        HeadlessKeyEvent(KEY_SPACE, false);
        HeadlessMouseButton(MOUSE_LEFT, false);
        GameManager.LeaveState();
        SetDrawRecording(false);
    }
    FuzzResetWorld();
    FuzzForgetWeapon("Fuzz");
    if (emitters) EmitterProfiles.Remove(emitters);
    if (particles) ParticleProfiles.Remove(particles);
    return 0;
}
