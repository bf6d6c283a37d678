/*
 * Encodes a stereo track to an in-memory OGG Vorbis file. Samples pass through the Vorbis analysis
 * state into blocks, then packets, then Ogg pages, and append copies each finished page into the
 * result. The three header packets must go in before audio, and a zero-length write marks the end
 * of the input.
 */
#include "audio/vorbis_writer.hpp"

#include "core/rng.hpp"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace content {

namespace {

void append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<unsigned char> encodeOgg(const Track& track, const std::string& name, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The info struct is the only thing set up so far, so it is cleared by hand before the throw.
    if (vorbis_encode_init_vbr(&vi, 2, Track::kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder setup failed for " + name);
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", name.c_str());
    vorbis_comment_add_tag(&vc, "ENCODER", "zestrel_content");

    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask keeps the low 31 bits of the hash, so the serial is never negative.
    ogg_stream_init(&os, static_cast<int>(hashName(name) & 0x7fffffff));

    std::vector<unsigned char> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flushing here ends the header pages, because Vorbis requires audio to begin on a fresh page.
    while (ogg_stream_flush(&os, &page) != 0) {
        append(out, page);
    }

    const std::size_t total = track.frames();
    std::size_t pos = 0;
    bool eos = false;
    while (!eos) {
        constexpr std::size_t kBlock = 4096;
        // pos never passes total, so the subtraction cannot wrap. A track of 10000 frames goes in
        // as 4096, 4096, 1808 and then 0, which signals the end.
        std::size_t n = std::min(kBlock, total - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = track.left()[pos + i];
                buffer[1][i] = track.right()[pos + i];
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page)) {
                        eos = true;
                    }
                }
            }
        }
        if (n == 0 && !eos) {
            // All blocks are out; flush what is left.
            while (ogg_stream_flush(&os, &page) != 0) {
                append(out, page);
            }
            eos = true;
        }
    }

    // The block and the analysis state refer to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace content
