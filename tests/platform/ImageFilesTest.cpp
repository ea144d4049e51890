/*
 * Checks the picture codec. PNG and JPG files from WritePngFile and WriteJpgFile must decode to
 * the same size and pixels, exactly for PNG and closely for JPG, and every PNG colour type tried
 * must come out as 8-bit RGBA. Be32, Crc32, Chunk, Stored and MakePng build PNG files by hand for
 * cases the encoder never writes. Oversized, empty, truncated and corrupt input must fail and
 * leave the output empty.
 */
#include "platform/ImageFiles.h"
#include "TestSupport.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// --- hand-made PNG files, for colour types our encoder never writes ----------------------

std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// Bitwise CRC-32 as PNG chunks use it: reflected polynomial 0xEDB88320, with the register starting
// at all ones and inverted at the end. The mask 0u - (crc & 1u) is all ones exactly when the low
// bit is set, which selects the polynomial without a branch.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// A zlib stream of stored (uncompressed) blocks.
std::string Stored(const std::string& raw) {
    // A zlib header comes first, then stored blocks. Each block starts with a byte whose low bit
    // marks the last block, then its length in little-endian order and that length's one's
    // complement.
    std::string z = "\x78\x01";
    size_t pos = 0;
    do {
        // A stored block holds at most 65535 bytes, so 70000 raw bytes give blocks of 65535 and
        // 4465. The do-while still emits one empty last block for empty input.
        const size_t n = std::min<size_t>(raw.size() - pos, 65535);
        const bool last = pos + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(pos, n);
        pos += n;
    } while (pos < raw.size());
    // The Adler-32 of the raw bytes ends the stream, with b in the high half.
    uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return z + Be32((b << 16) | a);
}

// raw: the scanlines with their filter bytes, in the order of the file (passes when
// interlaced).
std::string MakePng(uint32_t width, uint32_t height, int depth, int colourType, const std::string& raw,
                    const std::string& extraChunks = "", bool interlaced = false) {
    std::string header = Be32(width) + Be32(height);
    header += static_cast<char>(depth);
    header += static_cast<char>(colourType);
    header += std::string("\0\0", 2) + static_cast<char>(interlaced ? 1 : 0);
    // Signature, IHDR, any extra chunks such as PLTE and tRNS, one IDAT and an empty IEND.
    return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", header) + extraChunks + Chunk("IDAT", Stored(raw)) +
           Chunk("IEND", "");
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values) bytes += static_cast<char>(v);
    return bytes;
}

bool Decode(const std::string& bytes, TPixels& out) {
    return DecodeImageBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

TPixels Pattern(int width, int height) {
    TPixels pixels;
    pixels.width = width;
    pixels.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (const int v :
                 {x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height), (x * 37 + y) % 256})
                pixels.rgba.push_back(static_cast<uint8_t>(v));
    return pixels;
}

// --- tests --------------------------------------------------------------------------------

TEST(ImageFilesTest, PngRoundTripIsExactAndDeterministic) {
    TTempFolder folder;
    const TPixels pixels = Pattern(37, 23);
    ASSERT_TRUE(WritePngFile("a.png", pixels));
    ASSERT_TRUE(WritePngFile("b.png", pixels));
    EXPECT_EQ(folder.Read("a.png"), folder.Read("b.png"));

    TPixels fromFile;
    // The upper-case name still finds a.png, so the lookup ignores case.
    ASSERT_TRUE(DecodeImageFile("A.PNG", fromFile));
    EXPECT_EQ(fromFile.width, 37);
    EXPECT_EQ(fromFile.height, 23);
    EXPECT_EQ(fromFile.rgba, pixels.rgba);
    TPixels fromMemory;
    ASSERT_TRUE(Decode(folder.Read("a.png"), fromMemory));
    EXPECT_EQ(fromMemory.rgba, pixels.rgba);
}

TEST(ImageFilesTest, JpgRoundTripIsCloseOpaqueAndDeterministic) {
    TTempFolder folder;
    const TPixels pixels = Pattern(40, 30);
    ASSERT_TRUE(WriteJpgFile("a.jpg", pixels, 95));
    ASSERT_TRUE(WriteJpgFile("b.jpg", pixels, 95));
    EXPECT_EQ(folder.Read("a.jpg"), folder.Read("b.jpg"));
    ASSERT_TRUE(WriteJpgFile("low.jpg", pixels, 10));
    EXPECT_LT(folder.Read("low.jpg").size(), folder.Read("a.jpg").size());

    TPixels decoded;
    ASSERT_TRUE(DecodeImageFile("a.jpg", decoded));
    ASSERT_EQ(decoded.width, 40);
    ASSERT_EQ(decoded.height, 30);
    ASSERT_EQ(decoded.rgba.size(), pixels.rgba.size());
    long totalError = 0;
    for (size_t i = 0; i < pixels.rgba.size(); ++i) {
        if (i % 4 == 3) {
            ASSERT_EQ(decoded.rgba[i], 255) << "JPG pixels are opaque";
            continue;
        }
        const int error = std::abs(decoded.rgba[i] - pixels.rgba[i]);
        EXPECT_LE(error, 24) << i;
        totalError += error;
    }
    // The mean error per colour sample must stay below 3. size()/4*3 counts the colour samples,
    // here 40 × 30 × 3 = 3600.
    EXPECT_LT(totalError / static_cast<long>(pixels.rgba.size() / 4 * 3), 3);
}

TEST(ImageFilesTest, PngColourTypesAndInterlacingBecomeRgba) {
    const std::string palette = Chunk("PLTE", Bytes({255, 0, 0, 0, 255, 0}));
    const std::string transparentFirst = Chunk("tRNS", Bytes({128}));
    // Worked rows: after filter byte 0, 0xA0 holds bits 1, 0, 1, giving white, black, white. The
    // palette row's first index takes alpha 128 from the single tRNS entry, and the second stays
    // opaque. 16-bit samples keep their high byte, so 0x1234 becomes 18 and an alpha of 0x8000
    // becomes 128.
    const struct {
        const char* name;
        std::string file;
        std::vector<uint8_t> rgba;
    } cases[] = {
        {"grey 1 bit",
         MakePng(3, 1, 1, 0, Bytes({0, 0xA0})),
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"palette with tRNS",
         MakePng(2, 1, 8, 3, Bytes({0, 0, 1}), palette + transparentFirst),
         {255, 0, 0, 128, 0, 255, 0, 255}},
        {"grey and alpha 16 bit",
         MakePng(1, 1, 16, 4, Bytes({0, 0xFF, 0xFF, 0x80, 0x00})),
         {255, 255, 255, 128}},
        {"rgb 16 bit", MakePng(1, 1, 16, 2, Bytes({0, 0x12, 0x34, 0xFF, 0xFF, 0, 0})), {18, 255, 0, 255}},
        {"interlaced grey",
         MakePng(2, 2, 8, 0, Bytes({0, 10, 0, 20, 0, 30, 40}), "", true),
         {10, 10, 10, 255, 20, 20, 20, 255, 30, 30, 30, 255, 40, 40, 40, 255}},
    };
    // The interlaced 2 × 2 picture holds only Adam7 passes 1, 6 and 7, as rows (10), (20) and (30,
    // 40). These must land at (0,0), (1,0) and the whole second row.
    for (const auto& c : cases) {
        TPixels out;
        ASSERT_TRUE(Decode(c.file, out)) << c.name;
        EXPECT_EQ(out.rgba, c.rgba) << c.name;
    }
}

TEST(ImageFilesTest, OversizedAndEmptyPicturesAreRefused) {
    const struct {
        uint32_t width, height;
        bool accepted;
    } sizes[] = {{MAX_IMAGE_SIDE, 1, true}, {MAX_IMAGE_SIDE + 1, 1, false}, {1, MAX_IMAGE_SIDE + 1, false}};
    for (const auto& s : sizes) {
        // One filter byte plus one bit per pixel, rounded up to whole bytes, so width 9 needs 1 +
        // 2 bytes.
        const size_t rowBytes = 1 + (s.width + 7) / 8;
        const std::string file = MakePng(s.width, s.height, 1, 0, std::string(rowBytes * s.height, '\0'));
        TPixels out;
        EXPECT_EQ(Decode(file, out), s.accepted) << s.width << " x " << s.height;
        EXPECT_EQ(out.rgba.size(), s.accepted ? static_cast<size_t>(s.width) * s.height * 4 : 0u);
    }

    // Headers that claim 20000 x 20000 (or nothing) over a small picture's data.
    TTempFolder folder;
    ASSERT_TRUE(WritePngFile("p.png", Pattern(4, 4)));
    ASSERT_TRUE(WriteJpgFile("j.jpg", Pattern(4, 4)));
    std::string png = folder.Read("p.png");
    std::string jpg = folder.Read("j.jpg");
    for (const uint32_t side : {20000u, 0u}) {
        std::string claimed = png;
        // Bytes 16 to 23 are width and height, after the 8 signature bytes and IHDR's length and
        // type. The CRC at byte 29 is recomputed over the type and the 13 data bytes from byte 12,
        // so only the claimed size is wrong.
        claimed.replace(16, 8, Be32(side) + Be32(side));
        claimed.replace(29, 4, Be32(Crc32(claimed.substr(12, 17))));
        TPixels out;
        EXPECT_FALSE(Decode(claimed, out)) << "PNG " << side;
    }
    const size_t sof = jpg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // In the SOF0 segment the marker, two length bytes and the precision byte come first, so
    // height and width start five bytes on. 0x4E20 is 20000.
    jpg.replace(sof + 5, 4, Bytes({0x4E, 0x20, 0x4E, 0x20}));
    TPixels out;
    EXPECT_FALSE(Decode(jpg, out)) << "JPG 20000";

    // Encoders refuse pixels that do not match their size.
    TPixels wrong = Pattern(4, 4);
    // One byte short of 4 × 4 × 4, so both encoders refuse and no file is left behind.
    wrong.rgba.pop_back();
    EXPECT_FALSE(WritePngFile("w.png", wrong));
    EXPECT_FALSE(WriteJpgFile("w.jpg", wrong));
    EXPECT_EQ(FileType("w.png"), FILETYPE_NONE);
}

TEST(ImageFilesTest, TruncatedAndGarbageFilesFailCleanly) {
    TTempFolder folder;
    ASSERT_TRUE(WritePngFile("p.png", Pattern(16, 16)));
    ASSERT_TRUE(WriteJpgFile("j.jpg", Pattern(16, 16)));
    const std::string png = folder.Read("p.png");
    const std::string jpg = folder.Read("j.jpg");
    std::vector<std::pair<std::string, std::string>> broken = {
        {"empty", ""},
        {"garbage", "this is not a picture at all, only words"},
        {"png signature only", png.substr(0, 8)},
        {"jpg start only", jpg.substr(0, 3)},
        {"png with garbage", png.substr(0, 8) + std::string(200, '\x55')},
        {"jpg with garbage", jpg.substr(0, 3) + std::string(200, '\x55')},
    };
    // size - 13 removes the 12-byte IEND chunk and the last byte before it, and size - 1 drops
    // only the final CRC byte.
    for (const size_t cut : {png.size() / 3, png.size() / 2, png.size() - 13, png.size() - 1})
        broken.push_back({"png cut at " + std::to_string(cut), png.substr(0, cut)});
    for (const size_t cut : {jpg.size() / 3, jpg.size() / 2, jpg.size() - 2})
        broken.push_back({"jpg cut at " + std::to_string(cut), jpg.substr(0, cut)});
    std::string flipped = png;
    flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0xFF);
    broken.push_back({"png with a bad checksum", flipped});

    for (const auto& [name, bytes] : broken) {
        TPixels out;
        // A width set beforehand checks that a failed decode resets the output instead of leaving
        // it as it was.
        out.width = 7;
        EXPECT_FALSE(Decode(bytes, out)) << name;
        EXPECT_EQ(out.width, 0) << name;
        EXPECT_TRUE(out.rgba.empty()) << name;
        folder.Write("broken.png", bytes);
        EXPECT_FALSE(DecodeImageFile("broken.png", out)) << name;
    }
    TPixels out;
    EXPECT_FALSE(DecodeImageFile("missing.png", out));
    EXPECT_FALSE(DecodeImageBytes(nullptr, 0, out));
}

} // namespace
