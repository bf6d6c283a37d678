/*
 * Encodes float samples to a complete Ogg Vorbis stream in a byte vector, and makes the tones to
 * feed it. Samples go into the encoder in chunks, come back as packets, are gathered into pages,
 * and the pages are appended to the result. The header pages must come first and the end of the
 * stream must be signalled, or the tail would be missing.
 */
#pragma once

// Makes OGG Vorbis files in memory for the audio tests and the mixer benchmark, so that they
// need no content files.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <stdexcept>
#include <vector>

namespace audio_test {

// `samples` interleaved with `channels` channels, values in -1..1.
inline std::vector<uint8_t> encodeOgg(std::span<const float> samples, int channels, int rate,
                                      float quality = 0.2f) {
    vorbis_info info;
    vorbis_info_init(&info);
    // At this point `info` is the sole state set up, so it is all there is to clear before
    // throwing.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder rejected the settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    // The page points into memory that libogg reuses, so its bytes are copied out before the next
    // call on the stream.
    auto writePage = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out even though they don't fill a page, so the audio starts on a
    // page of its own.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(page);
    }

    auto drain = [&] {
        // One write may complete several blocks or none, hence the loop.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                }
            }
        }
    };
    // An incomplete last frame is dropped by the division. 10000 frames are then written as 4096,
    // 4096 and 1808.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 4096;
    for (size_t first = 0; first < frames; first += chunk) {
        size_t n = std::min(chunk, frames - first);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Vorbis wants one array per channel: in stereo, frame 5 of channel 1 comes from
                // sample 11.
                buffer[c][i] = samples[(first + i) * static_cast<size_t>(channels) + c];
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // A count of zero marks the end of the stream, which lets the encoder release the blocks it
    // still holds.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    // The last page is rarely full, and `ogg_stream_pageout` would keep it back.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(page);
    }

    // `info` goes last because the block and the analysis state were built on it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// A chord of a few partials whose pitch drifts, so that every stretch of it differs.
inline std::vector<float> toneSamples(double seconds, int rate, int channels, double base = 220) {
    size_t frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<float> out(frames * static_cast<size_t>(channels));
    const double twoPi = 2 * std::numbers::pi;
    double phase1 = 0, phase2 = 0;
    for (size_t i = 0; i < frames; ++i) {
        double t = double(i) / rate;
        // Swings by a quarter either way over 20 seconds: a base of 220 Hz reaches 275 at 5 s.
        double f = base * (1.0 + 0.25 * std::sin(twoPi * 0.05 * t));
        // The phase is summed step by step because the frequency changes; computing it from `t`
        // alone would give the wrong pitch.
        phase1 += twoPi * f / rate;
        phase2 += twoPi * f * 1.5 / rate;
        float v = static_cast<float>(0.3 * std::sin(phase1) + 0.15 * std::sin(phase2));
        for (int c = 0; c < channels; ++c) {
            // Channels after the first are inverted, so swapped channels can be told apart.
            out[i * static_cast<size_t>(channels) + c] = c == 0 ? v : -v;
        }
    }
    return out;
}

inline std::vector<uint8_t> toneOgg(double seconds, int rate = 44100, int channels = 2,
                                    float quality = 0.2f) {
    auto samples = toneSamples(seconds, rate, channels);
    return encodeOgg(samples, channels, rate, quality);
}

} // namespace audio_test
