// Encoding and decoding of picture files, independent of any window. The game loads
// pictures through LoadImage (Graphics.h); this is for tools and screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
};

// Largest side of a picture we accept; headers claiming more are refused.
constexpr int MAX_IMAGE_SIDE = 16384;

// PNG or JPG by content. Returns false (and leaves out empty) on any problem.
bool DecodeImageFile(const std::string& path, TPixels& out);
bool DecodeImageBytes(const uint8_t* data, size_t size, TPixels& out);
// Deterministic encoders: the same pixels give the same bytes.
bool WritePngFile(const std::string& path, const TPixels& pixels);
bool WriteJpgFile(const std::string& path, const TPixels& pixels, int quality = 92);
