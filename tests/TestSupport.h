// Helpers shared by the unit tests.
#pragma once

#include <string>
#include <vector>

// Creates an empty temporary folder and makes it the working directory for the lifetime
// of the object; the previous working directory is restored and the folder removed after.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::string& Path() const { return path; }
    // Writes a file (creating its folders) relative to the temporary folder; "/" or "\".
    void Write(const std::string& relativePath, const std::string& bytes) const;
    std::string Read(const std::string& relativePath) const;

private:
    std::string path;
    std::string previous;
};

// A short Ogg Vorbis music file made by the asset generator's encoder: a quiet stereo
// tone of 'seconds' at 22050 Hz, its whole length marked as the loop.
std::string TestMusic(float seconds = 0.5f);
// Writes TestMusic files under each game path (as the game writes them, "\" separated).
void WriteTestMusic(const TTempFolder& folder, const std::vector<std::string>& gamePaths);
