/*
 * Test fixtures: a temporary working folder that tests write game files into and read back, and a
 * generated Ogg music file. The folder's constructor switches the working directory into it, and
 * the destructor switches back before deleting it. Relative game paths therefore resolve inside
 * the folder only while the object lives.
 */
#include "TestSupport.h"

#include "Ogg.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Game paths use backslashes, and turning them into slashes lets std::filesystem split them into
// folders on POSIX systems.
std::string Normalised(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}
} // namespace

TTempFolder::TTempFolder() {
    previous = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "orvanta3-test-XXXXXX").string();
    // mkdtemp creates the folder and replaces the trailing XXXXXX in the buffer with a unique
    // name, so the buffer then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    fs::current_path(path);
}

TTempFolder::~TTempFolder() {
    // Errors are swallowed so the destructor cannot throw, and the working directory is left
    // before the folder is removed.
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(path, ignored);
}

void TTempFolder::Write(const std::string& relativePath, const std::string& bytes) const {
    const fs::path file = fs::path(path) / Normalised(relativePath);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string TTempFolder::Read(const std::string& relativePath) const {
    std::ifstream in(fs::path(path) / Normalised(relativePath), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TestMusic(float seconds) {
    constexpr int RATE = 22050;
    // With 0.5 seconds this gives 11025 frames. Each frame writes the same sample to its left and
    // right slots, interleaved.
    const auto frames = static_cast<size_t>(seconds * RATE);
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i)
        samples[2 * i] = samples[2 * i + 1] =
            0.25f * static_cast<float>(std::sin(2 * 3.14159265 * 441.0 * i / RATE));
    return assetgen::EncodeOgg(samples, 2, RATE, 0.1f, 0, static_cast<int64_t>(frames));
}

void WriteTestMusic(const TTempFolder& folder, const std::vector<std::string>& gamePaths) {
    const std::string bytes = TestMusic();
    for (const std::string& path : gamePaths) folder.Write(path, bytes);
}
