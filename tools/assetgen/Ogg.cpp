/*
 * Encodes interleaved float samples as an Ogg Vorbis stream built in memory and returned as a
 * string. EncodeOgg sets up a VBR encoder and writes the optional loop tags and the caller's
 * comments. It flushes the three header packets before any audio, then feeds frames in chunks and
 * drains finished blocks into packets and pages through AppendPage.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace assetgen {

namespace {

// Writes a page's header and then its body; pages appended in order form the whole stream.
void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

} // namespace

std::string EncodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality,
                      int64_t loopStart, int64_t loopLength, const std::vector<std::string>& comments) {
    vorbis_info info;
    vorbis_info_init(&info);
    // On failure only info exists to clear, and the caller gets an empty string.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return "";
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    // Loop tags are written only for a positive length, so a length of 0 adds neither tag.
    if (loopLength > 0) {
        vorbis_comment_add_tag(&comment, "LOOPSTART", std::to_string(loopStart).c_str());
        vorbis_comment_add_tag(&comment, "LOOPLENGTH", std::to_string(loopLength).c_str());
    }
    for (const std::string& text : comments) vorbis_comment_add(&comment, text.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4F52564E); // fixed serial: the same bytes every build

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Any trailing samples that do not fill a whole frame are dropped.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    constexpr size_t CHUNK = 4096;
    bool ended = false;
    for (size_t at = 0; !ended;) {
        // With 10000 frames the chunks are 4096, 4096 and 1808, then 0, which tells the encoder
        // the stream has ended.
        const size_t count = std::min(CHUNK, frames - at);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0); // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        interleaved[(at + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Stops after the end-of-stream pass even if no page was marked last; the flush below
        // writes what is left.
        if (count == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Cleared in the reverse order of initialisation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace assetgen
