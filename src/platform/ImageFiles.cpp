// PNG and JPG through libpng and libjpeg. Both libraries report errors by longjmp, so each
// codec keeps all of its state in a struct owned by the caller (freed by its destructor
// whatever happens) and runs the library in a function that has no local objects with
// destructors: the jump then skips nothing and leaks nothing.
#include "platform/ImageFiles.h"

#include "platform/Diagnostics.h"
#include "platform/Files.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace {

// Takes 64-bit values so the codecs' unsigned dimensions compare without narrowing.
bool ValidSize(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE;
}

bool ValidPixels(const TPixels& pixels) {
    // Negative sides are clamped to 0 so they fail instead of wrapping. A 2 x 3 image needs
    // exactly 24 bytes.
    return ValidSize(static_cast<uint64_t>(std::max(pixels.width, 0)),
                     static_cast<uint64_t>(std::max(pixels.height, 0))) &&
           pixels.rgba.size() == static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4;
}

// --- PNG ----------------------------------------------------------------------------------

void PngFail(png_structp png, png_const_charp message) {
    // Must not return: png_longjmp goes back to the setjmp in RunPngDecoder or RunPngEncoder,
    // which then returns false.
    DebugLog(std::string("PNG: ") + message);
    png_longjmp(png, 1);
}

// Warnings are dropped; only errors end a decode.
void PngWarn(png_structp, png_const_charp) {}

// data, size and pos form the input cursor that PngRead advances. rows holds one pointer per line
// into pixels.rgba.
struct TPngDecoder {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    TPixels pixels;
    std::vector<png_bytep> rows;

    TPngDecoder() = default;
    TPngDecoder(const TPngDecoder&) = delete;
    TPngDecoder& operator=(const TPngDecoder&) = delete;
    ~TPngDecoder() {
        // Frees whatever the run created; info may still be null if only the read struct was made.
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void PngRead(png_structp png, png_bytep out, size_t count) {
    auto* decoder = static_cast<TPngDecoder*>(png_get_io_ptr(png));
    // pos never exceeds size, so size - pos cannot underflow. A short read raises a library error,
    // which ends in PngFail's jump.
    if (count > decoder->size - decoder->pos) png_error(png, "the file ends too early");
    std::memcpy(out, decoder->data + decoder->pos, count);
    decoder->pos += count;
}

bool RunPngDecoder(TPngDecoder& d) {
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!d.png) return false;
    d.info = png_create_info_struct(d.png);
    if (!d.info) return false;
    // Placed after both structs exist, so any later library error returns false here. The caller's
    // destructor then frees the structs.
    if (setjmp(png_jmpbuf(d.png))) return false;

    // libpng then refuses larger headers itself, before any pixel memory is sized.
    png_set_user_limits(d.png, MAX_IMAGE_SIDE, MAX_IMAGE_SIDE);
    png_set_read_fn(d.png, &d, PngRead);
    png_read_info(d.png, d.info);
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    if (!ValidSize(width, height)) return false;

    // Every colour type and depth ends up as 8-bit RGBA: palettes and grey expanded,
    // tRNS made alpha, 16 bits scaled down, opaque alpha added where there is none.
    png_set_expand(d.png);
    png_set_scale_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    // Confirms the transforms produce 4 bytes per pixel; for example, width 100 must give 400 row
    // bytes.
    if (png_get_rowbytes(d.png, d.info) != static_cast<size_t>(width) * 4) return false;

    d.pixels.width = static_cast<int>(width);
    d.pixels.height = static_cast<int>(height);
    d.pixels.rgba.resize(static_cast<size_t>(width) * height * 4);
    // Row y points at byte y * width * 4 of the pixel buffer, so libpng decodes straight into it.
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        d.rows[y] = d.pixels.rgba.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(d.png, d.rows.data());
    // Reading on to IEND makes a file that was cut short fail instead of passing as whole.
    png_read_end(d.png, nullptr);
    return true;
}

// bytes receives the whole encoded file through PngWrite; rows points into the caller's pixels.
struct TPngEncoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string bytes;
    std::vector<png_bytep> rows;

    TPngEncoder() = default;
    TPngEncoder(const TPngEncoder&) = delete;
    TPngEncoder& operator=(const TPngEncoder&) = delete;
    ~TPngEncoder() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

void PngWrite(png_structp png, png_bytep data, size_t count) {
    static_cast<TPngEncoder*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), count);
}

// Output goes to memory, so there is nothing to flush.
void PngFlush(png_structp) {}

// Only IHDR, IDAT and IEND are written (no time or text chunks), so equal pixels give
// equal files.
bool RunPngEncoder(TPngEncoder& e, const TPixels& pixels) {
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!e.png) return false;
    e.info = png_create_info_struct(e.png);
    if (!e.info) return false;
    // Failures after this point come back here through PngFail.
    if (setjmp(png_jmpbuf(e.png))) return false;

    png_set_write_fn(e.png, &e, PngWrite, PngFlush);
    png_set_IHDR(e.png, e.info, static_cast<png_uint_32>(pixels.width),
                 static_cast<png_uint_32>(pixels.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(e.png, e.info);
    e.rows.resize(static_cast<size_t>(pixels.height));
    for (size_t y = 0; y < e.rows.size(); ++y)
        e.rows[y] = const_cast<png_bytep>(pixels.rgba.data() + y * static_cast<size_t>(pixels.width) * 4);
    png_write_image(e.png, e.rows.data());
    png_write_end(e.png, nullptr);
    return true;
}

// --- JPG ----------------------------------------------------------------------------------

struct TJpegError {
    jpeg_error_mgr manager; // first, so the library's pointer to it leads back here
    jmp_buf jump;
};

// Formats and logs the library message, then jumps to the setjmp in the running decoder or
// encoder. The cast works because manager is the first member.
void JpegFail(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    DebugLog(std::string("JPG: ") + message);
    std::longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1);
}

// Warnings are about damaged data (most often a file that ends early, which the library
// would fill up with grey); such a picture is refused like any other broken file.
void JpegMessage(j_common_ptr info, int level) {
    // Negative levels are warnings; levels 0 and up are trace messages and are ignored.
    if (level < 0) JpegFail(info);
}

// The Run functions call this before jpeg_create_*, so errors raised while creating already use
// JpegFail.
void InstallJpegErrors(j_common_ptr info, TJpegError& error) {
    info->err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegMessage;
}

// info and error are value-initialised before the library touches them; pixels and row are the
// output and a one-line scratch buffer.
struct TJpegDecoder {
    jpeg_decompress_struct info{};
    TJpegError error{};
    TPixels pixels;
    std::vector<uint8_t> row;

    TJpegDecoder() = default;
    TJpegDecoder(const TJpegDecoder&) = delete;
    TJpegDecoder& operator=(const TJpegDecoder&) = delete;
    ~TJpegDecoder() { jpeg_destroy_decompress(&info); }
};

void JpegRowToRgba(const jpeg_decompress_struct& info, const uint8_t* in, uint8_t* out) {
    for (JDIMENSION x = 0; x < info.output_width; ++x, out += 4) {
        // The output colour space set in RunJpegDecoder leaves 1 (grey), 3 (RGB) or 4 (CMYK)
        // components per pixel.
        if (info.output_components == 1) {
            out[0] = out[1] = out[2] = in[x];
        } else if (info.output_components == 3) {
            std::memcpy(out, in + x * 3, 3);
        } else {
            // Adobe's encoders store CMYK inverted, and they mark their files.
            const uint8_t* cmyk = in + x * 4;
            const int black = info.saw_Adobe_marker ? cmyk[3] : 255 - cmyk[3];
            for (int c = 0; c < 3; ++c) {
                const int ink = info.saw_Adobe_marker ? cmyk[c] : 255 - cmyk[c];
                // With the Adobe marker the stored values are used as they are: c = 200 and k =
                // 128 give 200 * 128 / 255 = 100. Without it, zero ink gives 255 * 255 / 255 = 255
                // (white).
                out[c] = static_cast<uint8_t>(ink * black / 255);
            }
        }
        out[3] = 255;
    }
}

bool RunJpegDecoder(TJpegDecoder& d, const uint8_t* data, size_t size) {
    InstallJpegErrors(reinterpret_cast<j_common_ptr>(&d.info), d.error);
    // Set before jpeg_create_decompress, so any library error from here on returns false.
    if (setjmp(d.error.jump)) return false;

    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
    // With TRUE the library insists on an image; a missing one is an error and jumps to the setjmp
    // above.
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
    if (!ValidSize(d.info.image_width, d.info.image_height)) return false;
    // YCCK is asked for as CMYK and everything else other than grey as RGB, matching the three
    // branches of JpegRowToRgba.
    switch (d.info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        d.info.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        d.info.out_color_space = JCS_CMYK;
        break;
    default:
        d.info.out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(&d.info);
    const size_t width = d.info.output_width;
    // The output size is checked as well, because it is what sizes the buffers below.
    if (!ValidSize(width, d.info.output_height)) return false;
    d.pixels.width = static_cast<int>(width);
    d.pixels.height = static_cast<int>(d.info.output_height);
    d.pixels.rgba.resize(width * d.info.output_height * 4);
    d.row.resize(width * static_cast<size_t>(d.info.output_components));
    while (d.info.output_scanline < d.info.output_height) {
        // output_scanline is the index of the next row to be read, so out is taken before the read
        // advances it.
        uint8_t* out = d.pixels.rgba.data() + static_cast<size_t>(d.info.output_scanline) * width * 4;
        JSAMPROW in = d.row.data();
        if (jpeg_read_scanlines(&d.info, &in, 1) != 1) return false;
        JpegRowToRgba(d.info, d.row.data(), out);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

// destination hands libjpeg the chunk buffer; bytes collects the finished file; row is one RGB
// line.
struct TJpegEncoder {
    jpeg_compress_struct info{};
    TJpegError error{};
    jpeg_destination_mgr destination{};
    std::vector<JOCTET> chunk;
    std::string bytes;
    std::vector<uint8_t> row;

    TJpegEncoder() = default;
    TJpegEncoder(const TJpegEncoder&) = delete;
    TJpegEncoder& operator=(const TJpegEncoder&) = delete;
    ~TJpegEncoder() { jpeg_destroy_compress(&info); }
};

// The destination collects the file in memory in chunks.
TJpegEncoder& EncoderOf(j_compress_ptr info) {
    return *static_cast<TJpegEncoder*>(info->client_data);
}

void JpegStartOutput(j_compress_ptr info) {
    TJpegEncoder& e = EncoderOf(info);
    // Each chunk holds 16384 bytes; the whole buffer is offered to libjpeg again.
    e.chunk.resize(16384);
    e.destination.next_output_byte = e.chunk.data();
    e.destination.free_in_buffer = e.chunk.size();
}

boolean JpegChunkFull(j_compress_ptr info) {
    TJpegEncoder& e = EncoderOf(info);
    // Called only when the chunk is full, so all of it is appended. Returning TRUE tells libjpeg
    // to continue without suspending.
    e.bytes.append(reinterpret_cast<const char*>(e.chunk.data()), e.chunk.size());
    JpegStartOutput(info);
    return TRUE;
}

void JpegEndOutput(j_compress_ptr info) {
    TJpegEncoder& e = EncoderOf(info);
    // Appends only the filled part: with 384 bytes free, 16000 are appended.
    e.bytes.append(reinterpret_cast<const char*>(e.chunk.data()),
                   e.chunk.size() - e.destination.free_in_buffer);
}

bool RunJpegEncoder(TJpegEncoder& e, const TPixels& pixels, int quality) {
    InstallJpegErrors(reinterpret_cast<j_common_ptr>(&e.info), e.error);
    if (setjmp(e.error.jump)) return false;

    jpeg_create_compress(&e.info);
    // client_data lets the destination callbacks find this encoder through EncoderOf.
    e.info.client_data = &e;
    e.destination.init_destination = JpegStartOutput;
    e.destination.empty_output_buffer = JpegChunkFull;
    e.destination.term_destination = JpegEndOutput;
    e.info.dest = &e.destination;
    e.info.image_width = static_cast<JDIMENSION>(pixels.width);
    e.info.image_height = static_cast<JDIMENSION>(pixels.height);
    // Three components: the alpha byte of each pixel is dropped when rows are copied below.
    e.info.input_components = 3;
    e.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e.info);
    // Quality is clamped to 1..100, so 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&e.info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&e.info, TRUE);
    const size_t width = static_cast<size_t>(pixels.width);
    e.row.resize(width * 3);
    while (e.info.next_scanline < e.info.image_height) {
        // Row next_scanline of the RGBA input is repacked into row as RGB before being written.
        const uint8_t* in = pixels.rgba.data() + static_cast<size_t>(e.info.next_scanline) * width * 4;
        for (size_t x = 0; x < width; ++x) std::memcpy(&e.row[x * 3], in + x * 4, 3);
        JSAMPROW out = e.row.data();
        jpeg_write_scanlines(&e.info, &out, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

} // namespace

bool DecodeImageBytes(const uint8_t* data, size_t size, TPixels& out) {
    // out is reset first, so any failure leaves it empty.
    out = TPixels{};
    static const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first bytes pick the codec: the 8-byte PNG signature, or the JPEG start marker FF D8 FF.
    // Anything else returns false without logging.
    if (data && size >= 8 && std::memcmp(data, PNG_SIGNATURE, 8) == 0) {
        TPngDecoder decoder;
        decoder.data = data;
        decoder.size = size;
        if (!RunPngDecoder(decoder)) return false;
        out = std::move(decoder.pixels);
        return true;
    }
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        TJpegDecoder decoder;
        if (!RunJpegDecoder(decoder, data, size)) return false;
        out = std::move(decoder.pixels);
        return true;
    }
    return false;
}

bool DecodeImageFile(const std::string& path, TPixels& out) {
    out = TPixels{};
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    if (DecodeImageBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out)) return true;
    DebugLog("Not a readable PNG or JPG picture: " + path);
    return false;
}

bool WritePngFile(const std::string& path, const TPixels& pixels) {
    if (!ValidPixels(pixels)) return false;
    TPngEncoder encoder;
    // Encoding finishes in memory first, so a failed encode writes no file.
    return RunPngEncoder(encoder, pixels) && WriteFileAtomically(path, encoder.bytes);
}

bool WriteJpgFile(const std::string& path, const TPixels& pixels, int quality) {
    if (!ValidPixels(pixels)) return false;
    TJpegEncoder encoder;
    // Same as the PNG path: ValidPixels is checked first, and the file is written only after a
    // complete encode.
    return RunJpegEncoder(encoder, pixels, quality) && WriteFileAtomically(path, encoder.bytes);
}
