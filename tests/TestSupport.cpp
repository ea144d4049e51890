#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string Normalised(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}
} // namespace

TTempFolder::TTempFolder() {
    previous = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "orvanta3-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    fs::current_path(path);
}

TTempFolder::~TTempFolder() {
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
