/*
 * Exercises the particle engine through the fixture. Profile folders are written under a temporary
 * game folder, LoadParticleData reads them into ParticleProfiles and EmitterProfiles, and Spawn
 * puts particles and emitters into ParticleList and EmitterList. Frame advances the headless clock
 * by real milliseconds and lets the engine update, and draw once graphics are open, so most cases
 * are traced in game milliseconds. Together the tests pin the profile text format, gradient
 * colouring, ageing by game time and game speed, emission timing, list order, and the ceilings of
 * both live lists.
 */
#include "particles/ParticleFixtures.h"

#include "platform/Graphics.h"

#include <cmath>
#include <filesystem>
#include <functional>

using namespace particletest;

namespace {

// A range is read as min:max, split at the first colon. A single number gives both ends, text that
// does not parse counts as 0, and anything after a second colon is dropped, so "1:2:3" reads as 1
// to 2.
TEST(ParticleRangeTest, SplitsAtTheFirstColon) {
    struct TCase {
        const char* text;
        float min, max;
    };
    const TCase floats[] = {
        {"0.5:1.5", 0.5f, 1.5f}, {"-0.1:0.1", -0.1f, 0.1f}, {"7", 7, 7}, {"", 0, 0},
        {"1:2:3", 1, 2},         {"abc:2", 0, 2},
    };
    for (const TCase& c : floats) {
        SCOPED_TRACE(c.text);
        const TFloatRange range = ReadFloatRange(c.text);
        EXPECT_FLOAT_EQ(range.min, c.min);
        EXPECT_FLOAT_EQ(range.max, c.max);
    }
    struct TIntCase {
        const char* text;
        int32_t min, max;
    };
    // Integer ranges follow the same rule, so "x:y" gives 0 at both ends.
    const TIntCase ints[] = {{"200:1500", 200, 1500}, {"-50:50", -50, 50}, {"300", 300, 300}, {"x:y", 0, 0}};
    for (const TIntCase& c : ints) {
        SCOPED_TRACE(c.text);
        const TIntRange range = ReadIntRange(c.text);
        EXPECT_EQ(range.min, c.min);
        EXPECT_EQ(range.max, c.max);
    }
}

using ParticleLoadTest = TParticleTest;

// Both profiles are written with every line filled, so each expectation ties one line position to
// one field. The blend line of 260 comes back as 4, which is 260 modulo 256.
TEST_F(ParticleLoadTest, ProfileLinesAreTakenByPosition) {
    WriteParticleProfile(folder, "Dot",
                         {.speed = "0.5:1.5",
                          .turn = "-0.1:0.1",
                          .spin = "1:2",
                          .life = "200:1500",
                          .startScale = "0.25:0.5",
                          .endScale = "2:3",
                          .blend = "260"}); // blend kept in 8 bits
    // The emissions text mixes an unknown key with an EmissionPP line. Only the EmissionPP line is
    // used and links Puff to Dot, while the lack of an EmissionEP line leaves emitterProfile null.
    const TEmitterIni emitter{.radius = "12.5",
                              .speed = "10:20",
                              .directionSpread = "0.25",
                              .turn = "-1:1",
                              .angleSpread = "1",
                              .spin = "3:4",
                              .life = "100:200",
                              .rate = "5:50",
                              .emissions = "Whatever=ignored\r\nEmissionPP=Dot"};
    WriteEmitterProfile(folder, "Puff", emitter);

    LoadParticleData();

    const TParticleProfilePtr dot = FindParticleProfile("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->speedRange.min, 0.5f);
    EXPECT_EQ(dot->speedRange.max, 1.5f);
    EXPECT_EQ(dot->turnRange.min, -0.1f);
    EXPECT_EQ(dot->spinRange.max, 2.0f);
    EXPECT_EQ(dot->lifeRange.min, 200);
    EXPECT_EQ(dot->lifeRange.max, 1500);
    EXPECT_EQ(dot->startScaleRange.min, 0.25f);
    EXPECT_EQ(dot->endScaleRange.max, 3.0f);
    EXPECT_EQ(dot->blend, 4);
    float hx, hy;
    GetImageHandle(dot->image, hx, hy);
    EXPECT_EQ(hx, 4.0f);
    EXPECT_EQ(hy, 4.0f);

    const TEmitterProfilePtr puff = FindEmitterProfile("Puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->radius, 12.5f);
    EXPECT_EQ(puff->speedRange.max, 20.0f);
    EXPECT_EQ(puff->directionSpread, 0.25f);
    EXPECT_EQ(puff->turnRange.min, -1.0f);
    EXPECT_EQ(puff->angleSpread, 1.0f);
    EXPECT_EQ(puff->spinRange.min, 3.0f);
    EXPECT_EQ(puff->lifeRange.max, 200);
    EXPECT_EQ(puff->rateRange.min, 5);
    EXPECT_EQ(puff->particleProfile, dot);
    EXPECT_EQ(puff->emitterProfile, nullptr);

    // Exact, case-sensitive names.
    EXPECT_EQ(FindEmitterProfile("puff"), nullptr);
    EXPECT_EQ(FindParticleProfile("Dot "), nullptr);
    // log.front() is streamed only when the expectation fails, which is exactly when the log is
    // not empty.
    EXPECT_TRUE(log.empty()) << log.front();
}

// An EmissionEP line can only resolve to an emitter profile loaded before it. A's link to B
// therefore stays null and is logged, while B's link to A resolves. Zed still resolves from A even
// though its folder sorts after every emitter folder.
TEST_F(ParticleLoadTest, EmissionLinesSeeOnlyEmitterProfilesLoadedBefore) {
    WriteParticleProfile(folder, "Zed", {}); // its folder comes after every emitter folder
    WriteEmitterProfile(folder, "A", {.emissions = "EmissionEP=B\r\nEmissionPP=Zed\r\n"});
    WriteEmitterProfile(folder, "B", {.emissions = "EmissionEP=A\r\n"});
    // A later line of a kind replaces the earlier one, also with nothing.
    WriteEmitterProfile(
        folder, "C", {.emissions = "EmissionPP=Zed\r\nEmissionEP=A\r\nEmissionPP=Missing\r\nEmissionEP=B"});

    LoadParticleData();

    const TEmitterProfilePtr pa = FindEmitterProfile("A"), pb = FindEmitterProfile("B"),
                             pc = FindEmitterProfile("C");
    ASSERT_TRUE(pa && pb && pc);
    EXPECT_EQ(pa->emitterProfile, nullptr);
    EXPECT_EQ(pa->particleProfile, FindParticleProfile("Zed"));
    EXPECT_EQ(pb->emitterProfile, pa);
    // C's last EmissionPP line names Missing, so it replaces the earlier Zed with null. Its last
    // EmissionEP line, B, wins over A.
    EXPECT_EQ(pc->particleProfile, nullptr);
    EXPECT_EQ(pc->emitterProfile, pb);
    EXPECT_TRUE(Logged("named B")) << "an unresolved emission name is worth a debug-log line";
    EXPECT_TRUE(Logged("named Missing"));
}

// Sets up one good particle profile, three that each lack one of their three files, and one whose
// gradient image is overwritten with unusable bytes. It also adds an emitter folder without
// Ini.txt and an emitter whose Ini.txt is short garbage. Only the broken particle folders and the
// emitter folder without Ini.txt are skipped, each with a log line naming its folder.
TEST_F(ParticleLoadTest, BrokenProfileFoldersAreSkipped) {
    WriteParticleProfile(folder, "Good", {});
    const char* particleFiles[] = {"Ini.txt", "Main.png", "Gradient.png"};
    for (const char* missing : particleFiles) {
        const std::string name = std::string("No") + missing;
        WriteParticleProfile(folder, name, {});
        std::filesystem::remove(folder.Path() + "/Data/NexoParticle/ParticleProfile." + name + "/" + missing);
    }
    WriteParticleProfile(folder, "Scrambled", {});
    folder.Write("Data/NexoParticle/ParticleProfile.Scrambled/Gradient.png", "\x89PNG\r\n\x1a\nnot really");
    folder.Write("Data/NexoParticle/EmitterProfile.Empty/Readme.txt", "no Ini.txt here");
    // Garbage and short files still load, with zeros for what is not there.
    folder.Write("Data/NexoParticle/EmitterProfile.Garbage/Ini.txt", std::string("\0\xff=:::\n=", 8));
    WriteEmitterProfile(folder, "Good", {});

    LoadParticleData();

    EXPECT_EQ(ParticleProfiles.Count(), 1u);
    EXPECT_NE(FindParticleProfile("Good"), nullptr);
    for (const char* skipped : {"NoIni.txt", "NoMain.png", "NoGradient.png", "Scrambled"}) {
        EXPECT_EQ(FindParticleProfile(skipped), nullptr) << skipped;
        EXPECT_TRUE(Logged("ParticleProfile." + std::string(skipped))) << skipped;
    }
    EXPECT_EQ(FindEmitterProfile("Empty"), nullptr);
    EXPECT_TRUE(Logged("EmitterProfile.Empty"));
    const TEmitterProfilePtr garbage = FindEmitterProfile("Garbage");
    ASSERT_NE(garbage, nullptr);
    EXPECT_EQ(garbage->rateRange.max, 0);

    // Its rate of 0 emits nothing, however long it runs.
    garbage->Spawn(100, 100, 0, 0, 0, true);
    for (int i = 0; i < 5; ++i) Frame(100);
    EXPECT_TRUE(ParticleList.Empty());
    EXPECT_EQ(EmitterList.Count(), 1u);
}

// With no profile folder written, loading leaves both profile lists empty and a lookup returns
// null.
TEST_F(ParticleLoadTest, NoParticleFolderLoadsNothing) {
    LoadParticleData();
    EXPECT_TRUE(ParticleProfiles.Empty());
    EXPECT_TRUE(EmitterProfiles.Empty());
    EXPECT_EQ(FindEmitterProfile("StarDust"), nullptr);
}

using ParticleColourTest = TParticleTest;

// The colour at age fraction t comes from gradient column ceil(t * 255), clamped to the last
// column. On the 256-column ramp, t = 0.5 gives 127.5, which is column 128: red 128, green 127 and
// alpha 128/255. t = 0.001 gives 0.255, which is column 1.
TEST_F(ParticleColourTest, GradientColumnIsCeilingOfTTimes255) {
    std::vector<TRgba> ramp;
    // Ramp column i has red i, green 255 - i and alpha i, so the column used can be read back from
    // any channel.
    for (int i = 0; i < 256; ++i) ramp.push_back({uint8_t(i), uint8_t(255 - i), 7, uint8_t(i)});
    WriteParticleProfile(folder, "Ramp", {}, ramp);
    // Four columns for a whole life: the last one stands for everything past it.
    WriteParticleProfile(folder, "Narrow", {},
                         {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 51}}, 4);
    LoadParticleData();
    const TParticleProfilePtr wide = FindParticleProfile("Ramp"), narrow = FindParticleProfile("Narrow");
    ASSERT_TRUE(wide && narrow);

    struct TCase {
        const TParticleProfile* profile;
        float t;
        int red, green;
        float alpha;
    };
    // On the four-column Narrow gradient, t = 0.005 gives 1.275, which is column 2 with red 30. t
    // = 0.5 gives column 128, past the end, so column 3 is used with red 40 and alpha 51/255 =
    // 0.2.
    const TCase cases[] = {
        {wide.get(), 0.0f, 0, 255, 0.0f},         {wide.get(), 0.5f, 128, 127, 128 / 255.0f},
        {wide.get(), 0.2f, 51, 204, 51 / 255.0f}, // 0.2f * 255 rounds to exactly 51 in float
        {wide.get(), 0.001f, 1, 254, 1 / 255.0f}, {wide.get(), 1.0f, 255, 0, 1.0f},
        {narrow.get(), 0.0f, 10, 0, 1.0f},        {narrow.get(), 0.005f, 30, 0, 1.0f},
        {narrow.get(), 0.5f, 40, 0, 0.2f},        {narrow.get(), 1.0f, 40, 0, 0.2f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profile->name << " t=" << c.t);
        // ApplyColour sets the current draw colour and alpha, which GetColor and GetAlpha then
        // read back.
        c.profile->ApplyColour(c.t);
        int r, g, b;
        GetColor(r, g, b);
        EXPECT_EQ(r, c.red);
        EXPECT_EQ(g, c.green);
        EXPECT_FLOAT_EQ(GetAlpha(), c.alpha);
    }
}

using ParticleLifeTest = TParticleTest;

// Shrink runs from the default start scale down to an end scale of 0 over a 1000 ms life. Its draw
// scale is multiplied by the global ScaleX and ScaleY, so a quarter of the way through it gives
// 0.75, which is 1.5 by 1.125.
TEST_F(ParticleLifeTest, ScaleRunsFromStartToEndOverTheLife) {
    WriteParticleProfile(folder, "Shrink", {.endScale = "0:0"});
    LoadParticleData();
    ScaleX = 2;
    ScaleY = 1.5f;
    // The particle is copied out and the list is emptied, so only this copy ages, and only through
    // the Update calls made by hand.
    TParticle particle = *FindParticleProfile("Shrink")->Spawn(100, 100, 0, 0);
    ParticleList.Clear();

    struct TCase {
        int frameMs;
        bool expired;
        float scale;
    };
    // Ages of 250, 500 and 1000 ms give scales 0.75, 0.5 and 0. At 1000 ms the particle is still
    // alive, and one more millisecond expires it, so Update returns true only once the age passes
    // the life.
    const TCase cases[] = {{250, false, 0.75f}, {250, false, 0.5f}, {500, false, 0.0f}, {1, true, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(GameTime + c.frameMs);
        HeadlessAdvanceClock(c.frameMs);
        UpdateGameClock();
        // SetScale(-1, -1) overwrites the previous value, so the scale read back is the one this
        // Update set.
        SetScale(-1, -1);
        EXPECT_EQ(particle.Update(), c.expired);
        if (c.expired) continue;
        float sx, sy;
        GetScale(sx, sy);
        EXPECT_FLOAT_EQ(sx, c.scale * 2);
        EXPECT_FLOAT_EQ(sy, c.scale * 1.5f);
    }
}

// Mover flies at 100 units per game second and spins 0.1 degrees per game ms. At speed 0.5, one
// 100 ms frame moves it 5 units and turns it 5 degrees, and its 1000 ms life lasts 20 frames.
TEST_F(ParticleLifeTest, GameSpeedScalesMovementAndAgeing) {
    WriteParticleProfile(folder, "Mover", {.speed = "100:100", .spin = "0.1:0.1"});
    LoadParticleData();

    struct TCase {
        float speed;
        int framesAlive; // 100 ms frames through which a 1000 ms life lasts
    };
    for (const TCase& c : {TCase{1.0f, 10}, TCase{0.5f, 20}, TCase{2.0f, 5}}) {
        SCOPED_TRACE(c.speed);
        ParticleList.Clear();
        ResetGameClock();
        GameSpeed = c.speed;
        // Direction 90 moves only along +x, which is why y stays at 300.
        FindParticleProfile("Mover")->Spawn(100, 300, 90, 0);
        const float startRotation = ParticleList.First().rotation;

        Frame(100); // 0.1 s
        const TParticle moved = ParticleList.First();
        EXPECT_NEAR(moved.x, 100 + 10 * c.speed, 1e-3);
        EXPECT_NEAR(moved.y, 300, 1e-3);
        EXPECT_NEAR(moved.rotation, std::fmod(startRotation + 10 * c.speed, 360.0f), 1e-3);

        // After framesAlive frames the game age is exactly 1000 ms and the particle is still
        // listed. The next frame ends it.
        for (int frame = 1; frame < c.framesAlive; ++frame) Frame(100);
        EXPECT_EQ(ParticleList.Count(), 1u) << "alive at t = 1";
        Frame(100);
        EXPECT_TRUE(ParticleList.Empty());
    }
}

// While GamePaused is set, frames leave GameTime unchanged. Particles then neither move, turn nor
// expire, and the emitter adds nothing, yet the draw pass still shows them.
TEST_F(ParticleLifeTest, PausedParticlesStandStillAndAreStillDrawn) {
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 0));
    WriteParticleProfile(folder, "Ember",
                         {.speed = "100:100", .turn = "0.05:0.05", .spin = "0.5:0.5", .life = "300:300"},
                         {{255, 0, 0, 255}});
    WriteEmitterProfile(folder, "Embers", {.emissions = "EmissionPP=Ember"});
    LoadParticleData();
    FindParticleProfile("Ember")->Spawn(500, 400, 180, 0);
    FindEmitterProfile("Embers")->Spawn(50, 50, 0, 0, 0, true);
    Frame(16);
    const std::vector<TParticle> before = Particles();
    const int64_t gameTime = GameTime;

    GamePaused = true;
    for (int i = 0; i < 20; ++i) Frame(100); // far longer than the particle's life
    EXPECT_EQ(GameTime, gameTime);
    const std::vector<TParticle> after = Particles();
    ASSERT_EQ(after.size(), before.size()) << "nothing is emitted or expires while paused";
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
        EXPECT_EQ(after[i].rotation, before[i].rotation);
        EXPECT_EQ(after[i].direction, before[i].direction);
    }

    ClearScreen();
    Frame(100);
    TPixels screen;
    ASSERT_TRUE(ReadBackBuffer(screen));
    // New particles go to the front of the list, so the ember spawned by hand before the emitter
    // ran is the last one.
    const TParticle& ember = after.back(); // the one spawned by hand, oldest in the list
    // Byte offset of the ember's rounded position in a 1024-pixel-wide RGBA read-back, at 4 bytes
    // per pixel.
    const std::size_t at = (std::size_t(std::lround(ember.y)) * 1024 + std::size_t(std::lround(ember.x))) * 4;
    EXPECT_EQ(screen.rgba[at], 255);
    EXPECT_EQ(screen.rgba[at + 1], 0);
}

// Red and Green share a point, and Red, the older one, ends up on top, so the list is drawn from
// its newest particle to its oldest.
TEST_F(ParticleLifeTest, NewerParticlesAreDrawnUnderOlderOnesAndExpiredOnesNotAtAll) {
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 0));
    WriteParticleProfile(folder, "Red", {}, {{255, 0, 0, 255}});
    WriteParticleProfile(folder, "Green", {}, {{0, 255, 0, 255}});
    WriteParticleProfile(folder, "Blue", {.life = "100:100"}, {{0, 0, 255, 255}});
    LoadParticleData();
    FindParticleProfile("Red")->Spawn(200, 200, 0, 0);
    FindParticleProfile("Green")->Spawn(200, 200, 0, 0);
    FindParticleProfile("Blue")->Spawn(400, 200, 0, 0);
    // First is Blue, the newest particle. With its birth set to -50 it is 150 ms old after the 100
    // ms frame, beyond its life of 100 ms, so it is removed instead of drawn and its pixel stays
    // black.
    ParticleList.First().birth = -50; // 150 ms old after the frame

    Frame(100);
    TPixels screen;
    ASSERT_TRUE(ReadBackBuffer(screen));
    auto pixel = [&screen](int x, int y) {
        const uint8_t* p = &screen.rgba[(std::size_t(y) * 1024 + x) * 4];
        return TRgba{p[0], p[1], p[2], 255};
    };
    EXPECT_EQ(pixel(200, 200), (TRgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(400, 200), (TRgba{0, 0, 0, 255}));
    EXPECT_EQ(ParticleList.Count(), 2u);

    // The particle pass leaves its drawing settings behind for nobody.
    int r, g, b;
    GetColor(r, g, b);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(GetAlpha(), 1.0f);
    EXPECT_EQ(GetBlend(), BLEND_ALPHA);
    EXPECT_EQ(GetRotation(), 0.0f);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
}

// A life of 0 expires on the first update with no time passed. A longer life, by contrast,
// survives while the age only equals it.
TEST_F(ParticleLifeTest, LifeOfZeroExpiresAtOnce) {
    WriteParticleProfile(folder, "Flash", {.life = "0:0"});
    LoadParticleData();
    FindParticleProfile("Flash")->Spawn(10, 10, 0, 0);
    UpdateParticles(); // not even a millisecond passed
    EXPECT_TRUE(ParticleList.Empty());
}

using EmitterTest = TParticleTest;

// Emitted particles turn by 1 degree per ms, so each one's direction tells the offset
// Advance was given: direction = 100 - offset.
TEST_F(EmitterTest, EmissionsFollowWholeIntervalsOfGameTime) {
    // Turner turns 1 degree per ms and lives far longer than the test runs. Hose emits every 10 ms
    // and starts facing 100, so the first 35 ms frame hands out offsets 0, 10 and 20, giving
    // directions 100, 90 and 80.
    WriteParticleProfile(folder, "Turner", {.turn = "1:1", .life = "100000:100000"});
    WriteEmitterProfile(folder, "Hose", {.rate = "100:100", .emissions = "EmissionPP=Turner"}); // every 10 ms
    LoadParticleData();
    FindEmitterProfile("Hose")->Spawn(300, 300, 100, 0, 0, true);

    Frame(35);
    std::vector<float> directions;
    for (const TParticle& p : Particles()) directions.push_back(p.direction);
    EXPECT_EQ(directions, (std::vector<float>{100, 90, 80}));

    struct TCase {
        int frameMs;
        std::size_t total;
    };
    // The 5 ms left over from each 35 ms frame are dropped, and a long frame is a burst of
    // at most 10.
    const TCase cases[] = {{35, 6}, {5, 6}, {10, 7}, {500, 17}, {1000, 27}};
    // Counts: 35 ms adds 3 (6 in all), 5 ms adds none because the earlier leftover was not kept,
    // and 10 ms adds 1 (7). 500 ms and 1000 ms each add only 10 (17, then 27) instead of 50 and
    // 100.
    for (const TCase& c : cases) {
        Frame(c.frameMs);
        EXPECT_EQ(ParticleList.Count(), c.total) << "after a frame of " << c.frameMs;
    }
}

// A spread or spin of "nan" or "inf" leaves the emitter's angle NaN; what it emits then
// starts unturned (and only the finite angle is handed on).
TEST_F(EmitterTest, AnAngleWithoutValueEmitsUnturnedParticles) {
    // Each case rewrites Odd and reloads after emptying both lists. Two 25 ms frames then let the
    // emitter put out particles to check.
    WriteParticleProfile(folder, "Spark", {.life = "100000:100000"});
    const TEmitterIni cases[] = {
        {.angleSpread = "nan", .emissions = "EmissionPP=Spark"},
        {.angleSpread = "inf", .emissions = "EmissionPP=Spark"},
        {.spin = "inf:inf", .emissions = "EmissionPP=Spark"},
    };
    for (const TEmitterIni& ini : cases) {
        SCOPED_TRACE(ini.Text());
        ParticleList.Clear();
        EmitterList.Clear();
        WriteEmitterProfile(folder, "Odd", ini);
        LoadParticleData();
        FindEmitterProfile("Odd")->Spawn(100, 100, 0, 30, 0, true);
        Frame(25);
        Frame(25);
        ASSERT_FALSE(ParticleList.Empty());
        for (const TParticle& particle : Particles()) EXPECT_EQ(particle.rotation, 0.0f);
    }
}

// Spark lives 30 ms, less than one 50 ms frame, so a non-empty particle list shows the emitter
// still emitted in that frame. A life of 100 keeps it listed after 2 frames and gone after the
// third, and a life of 1 ends it in the first frame. Lives of -5 and 0 never end it, so only their
// 200 frames are checked.
TEST_F(EmitterTest, LifeDecidesWhenAnEmitterStops) {
    WriteParticleProfile(folder, "Spark", {.life = "30:30"});
    struct TCase {
        const char* life;
        int framesListed; // 50 ms frames after which the emitter is still in the list
    };
    const TCase cases[] = {{"100:100", 2}, {"1:1", 0}, {"-5:-5", 200}, {"0:0", 200}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.life);
        WriteEmitterProfile(folder, "E", {.life = c.life, .emissions = "EmissionPP=Spark"});
        LoadParticleData();
        ResetGameClock();
        // The TEmitterPtr is kept so that finished can still be read after the emitter leaves the
        // list.
        const TEmitterPtr e = FindEmitterProfile("E")->Spawn(0, 0, 0, 0, 0, true);
        for (int frame = 0; frame < c.framesListed; ++frame) {
            Frame(50);
            ASSERT_EQ(EmitterList.Count(), 1u) << "frame " << frame;
            ASSERT_FALSE(ParticleList.Empty()) << "still emitting in frame " << frame;
        }
        Frame(50);
        if (c.framesListed < 200) {
            EXPECT_TRUE(EmitterList.Empty());
            EXPECT_TRUE(e->finished);
        }
    }
    // An endless emitter stops once its list is emptied; its particles run out by themselves.
    EmitterList.Clear();
    Frame(50);
    EXPECT_TRUE(ParticleList.Empty());
}

// Parent spawned with false is not registered, so the test adds it at the back itself. At rate
// 100, a 20 ms frame makes 2 Child emitters, which go to the front at the engine's point. In the
// next frame they fly 20 units toward smaller y at 1000 per second while 2 new ones start at 60,
// giving heights 60, 60, 40, 40, 60.
TEST_F(EmitterTest, ChildEmittersGoToTheFrontAndRunFromTheNextFrame) {
    WriteEmitterProfile(folder, "Child", {.speed = "1000:1000", .rate = "0:0", .emissions = ""});
    WriteEmitterProfile(folder, "Parent", {.rate = "100:100", .emissions = "EmissionEP=Child"});
    LoadParticleData();
    const TEmitterPtr engine = FindEmitterProfile("Parent")->Spawn(0, 0, 0, 0, 0, false);
    EXPECT_TRUE(EmitterList.Empty());
    EmitterList.AddLast(engine); // a ship keeps its exhaust and places it itself
    engine->SetPosition(40, 60);

    Frame(20);
    ASSERT_EQ(EmitterList.Count(), 3u);
    EXPECT_EQ(EmitterList.Last(), engine);
    EXPECT_EQ(EmitterList.First()->profile, FindEmitterProfile("Child"));
    for (const TEmitterPtr& e : EmitterList) {
        EXPECT_EQ(e->x, 40);
        EXPECT_EQ(e->y, 60) << "not moved in the frame that made it";
    }

    Frame(20); // the two children fly 20 units up, two new ones start at the engine
    std::vector<float> heights;
    for (const TEmitterPtr& e : EmitterList) heights.push_back(e->y);
    EXPECT_EQ(heights, (std::vector<float>{60, 60, 40, 40, 60}));
}

// Particles only point at their profiles; the two ways the game lets profiles go empty the
// particle list first, so no particle is left pointing at a profile that is gone.
TEST_F(EmitterTest, ProfilesGoOnlyAfterTheirParticles) {
    // Each round reloads, spawns a Dot by hand and a registered Puff, and after one frame lets the
    // profiles go, either through FreeParticleData or by loading again. Both lists must then be
    // empty and the weak_ptr expired.
    WriteParticleProfile(folder, "Dot", {});
    WriteEmitterProfile(folder, "Puff", {.emissions = "EmissionPP=Dot"});
    for (const auto& letGo :
         {std::function<void()>(FreeParticleData), std::function<void()>(LoadParticleData)}) {
        LoadParticleData();
        std::weak_ptr<TParticleProfile> watch = FindParticleProfile("Dot");
        FindParticleProfile("Dot")->Spawn(1, 1, 0, 0);
        FindEmitterProfile("Puff")->Spawn(1, 1, 0, 0, 0, true);
        Frame(50);
        ASSERT_FALSE(ParticleList.Empty());
        letGo();
        EXPECT_TRUE(ParticleList.Empty());
        EXPECT_TRUE(EmitterList.Empty());
        EXPECT_TRUE(watch.expired()) << "the old profile is gone";
    }
}

// Two profiles that keep starting each other (an endless emitter whose emissions are
// endless emitters of particles) stop at the ceilings of the live lists instead of
// growing without end; what lives plays on, and the frame stays cheap.
TEST_F(EmitterTest, RunawayProfilesStopAtTheCeilings) {
    // Chain starts an ABurst every ms, and each ABurst emits a 600 s Dot every ms, so after 60
    // frames of 16 ms the particle list is full. In the next frame Chain still adds 10 emitters,
    // the per-frame burst limit applied to its 16 due emissions.
    WriteParticleProfile(folder, "Dot", {.life = "600000:600000"});
    WriteEmitterProfile(folder, "ABurst", {.rate = "1000:1000", .emissions = "EmissionPP=Dot"});
    WriteEmitterProfile(folder, "Chain", {.rate = "1000:1000", .emissions = "EmissionEP=ABurst"});
    LoadParticleData();
    ASSERT_NE(FindEmitterProfile("Chain")->emitterProfile, nullptr);
    FindEmitterProfile("Chain")->Spawn(100, 100, 0, 0, 0, true);
    for (int frame = 0; frame < 60; ++frame) Frame(16);
    EXPECT_EQ(ParticleList.Count(), MAX_LIVE_PARTICLES);
    EXPECT_EQ(ParticleList.First().profile, FindParticleProfile("Dot").get());
    const std::size_t emitters = EmitterList.Count();
    Frame(16);
    EXPECT_EQ(ParticleList.Count(), MAX_LIVE_PARTICLES);
    EXPECT_EQ(EmitterList.Count(), emitters + 10) << "emitters still start below their own ceiling";

    // Registered emitters stop at theirs; one kept by its caller is always made.
    EmitterList.Clear();
    // EmitterList.Clear leaves the particle list full, so the later particle spawn returns null.
    // Registered spawns return null once MAX_LIVE_EMITTERS are listed, while one spawned with
    // false is still made.
    const TEmitterProfilePtr burst = FindEmitterProfile("ABurst");
    for (std::size_t i = 0; i < MAX_LIVE_EMITTERS; ++i) ASSERT_NE(burst->Spawn(1, 1, 0, 0, 0, true), nullptr);
    EXPECT_EQ(burst->Spawn(1, 1, 0, 0, 0, true), nullptr);
    EXPECT_EQ(EmitterList.Count(), MAX_LIVE_EMITTERS);
    EXPECT_NE(burst->Spawn(1, 1, 0, 0, 0, false), nullptr);
    EXPECT_EQ(FindParticleProfile("Dot")->Spawn(1, 1, 0, 0), nullptr) << "the particle list is full";
    // After one more frame, both lists stay exactly at their ceilings.
    Frame(16);
    EXPECT_EQ(EmitterList.Count(), MAX_LIVE_EMITTERS);
    EXPECT_EQ(ParticleList.Count(), MAX_LIVE_PARTICLES);
}

} // namespace
