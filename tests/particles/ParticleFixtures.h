// Profile folders written by the particle tests, and a fixture with a clean engine and a
// controlled game clock.
#pragma once

#include "TestSupport.h"
#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "particles/ParticleEngine.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/ImageFiles.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace particletest {

using TRgba = std::array<uint8_t, 4>;

inline void WritePicture(const std::string& path, int width, int height, const std::vector<TRgba>& columns) {
    TPixels pixels;
    pixels.width = width;
    pixels.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TRgba& c = columns[std::size_t(x) % columns.size()];
            pixels.rgba.insert(pixels.rgba.end(), c.begin(), c.end());
        }
    ASSERT_TRUE(WritePngFile(path, pixels)) << path;
}

// Seven Key=Value lines; the keys are deliberately not the ones of the data set, since
// the loader takes the lines by position.
struct TParticleIni {
    std::string speed = "0:0", turn = "0:0", spin = "0:0", life = "1000:1000";
    std::string startScale = "1:1", endScale = "1:1", blend = "2";
    std::string Text() const {
        return "A=" + speed + "\r\nB=" + turn + "\r\nC=" + spin + "\r\nD=" + life + "\r\nE=" + startScale +
               "\r\nF=" + endScale + "\r\nG=" + blend + "\r\n";
    }
};

// An 8 x 8 opaque white picture and a gradient of the given columns (one colour: the same
// all through the particle's life).
inline void WriteParticleProfile(const TTempFolder& folder, const std::string& name, const TParticleIni& ini,
                                 const std::vector<TRgba>& gradient = {{255, 255, 255, 255}},
                                 int gradientWidth = 256) {
    const std::string dir = "Data/NexoParticle/ParticleProfile." + name + "/";
    folder.Write(dir + "Ini.txt", ini.Text());
    WritePicture(dir + "Main.png", 8, 8, {{255, 255, 255, 255}});
    WritePicture(dir + "Gradient.png", gradientWidth, 2, gradient);
}

struct TEmitterIni {
    std::string radius = "0", speed = "0:0", directionSpread = "0", turn = "0:0", angleSpread = "0";
    std::string spin = "0:0", life = "0:0", rate = "100:100";
    std::string emissions; // the lines after the eighth
    std::string Text() const {
        return "Radius=" + radius + "\r\nSpeed=" + speed + "\r\nDirSpread=" + directionSpread +
               "\r\nTurn=" + turn + "\r\nAngleSpread=" + angleSpread + "\r\nSpin=" + spin +
               "\r\nLife=" + life + "\r\nRate=" + rate + "\r\n" + emissions;
    }
};

inline void WriteEmitterProfile(const TTempFolder& folder, const std::string& name, const TEmitterIni& ini) {
    folder.Write("Data/NexoParticle/EmitterProfile." + name + "/Ini.txt", ini.Text());
}

// A clean engine, the game clock at 0 running at speed 1, the virtual screen at 1:1 and the
// debug log collected.
class TParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedScaleX = ScaleX;
        savedScaleY = ScaleY;
        ScaleX = ScaleY = 1;
        GameSpeed = 1;
        GamePaused = false;
        ResetGameClock();
        SeedRnd(4711);
        FreeParticleData();
        SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        FreeParticleData();
        SetDebugLogSink({});
        ScaleX = savedScaleX;
        ScaleY = savedScaleY;
        GameSpeed = 1;
        GamePaused = false;
        if (GraphicsOpen()) CloseGraphics();
    }
    // One frame of `ms` real milliseconds: the clock, then the engine.
    void Frame(int ms) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
        UpdateParticles();
    }
    std::vector<TParticle> Particles() {
        std::vector<TParticle> all;
        ParticleList.ForEach([&all](TParticle& p) { all.push_back(p); });
        return all;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TTempFolder folder;
    std::vector<std::string> log;
    float savedScaleX = 1, savedScaleY = 1;
};

} // namespace particletest
