/*
 * Wraps encoded frames in a WebM or an MP4 file, built entirely in memory. Both formats nest
 * length-prefixed pieces, so the code works from the inside out: a payload is finished first, then
 * element() or box() puts its header in front. webmFile() stores each frame with its own
 * timestamp, while mp4File() describes the frames in tables ahead of one block of data. Frame
 * order gives the timing in both, so the list must hold one entry per frame period.
 */
#include "video/containers.hpp"

#include <cstdint>
#include <cstring>
#include <string>

namespace content {

namespace {

using Bytes = std::vector<unsigned char>;

// Big-endian, `bytes` wide; widths past 8 are zero-padded on the left (reserved fields).
void put(Bytes& b, std::uint64_t v, int bytes) {
    // Shifting a 64-bit value by 64 or more is undefined, so the extra width is written as zeros
    // before the loop below. In the other direction, a width too small for the value drops its
    // high bytes.
    for (; bytes > 8; --bytes) {
        b.push_back(0);
    }
    for (int i = bytes - 1; i >= 0; --i) {
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}
void put(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}
void put(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
}

// --- Matroska / WebM -------------------------------------------------------------------------

// An element: its id bytes, an 8-byte size, the payload.
Bytes element(std::uint32_t id, const Bytes& payload) {
    Bytes b;
    // Matroska ids already contain their length marker, so they are written as they stand in the
    // fewest bytes: 0xAE takes one, 0x4286 two, 0x2AD7B1 three and 0x1A45DFA3 four.
    int idBytes = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
    put(b, id, idBytes);
    // The leading 0x01 marks an eight-byte size whose other seven bytes hold the number. A payload
    // of 5 bytes gives 01 00 00 00 00 00 00 05.
    b.push_back(0x01);
    put(b, payload.size(), 7);
    put(b, payload);
    return b;
}
Bytes uintElement(std::uint32_t id, std::uint64_t v) {
    Bytes p;
    put(p, v, 8);
    return element(id, p);
}
Bytes stringElement(std::uint32_t id, const std::string& s) {
    return element(id, Bytes(s.begin(), s.end()));
}
Bytes floatElement(std::uint32_t id, double v) {
    std::uint64_t bits;
    // Takes the bit pattern of the double unchanged; uintElement() then writes it big-endian in
    // eight bytes, the form of a Matroska 64-bit float.
    std::memcpy(&bits, &v, sizeof bits);
    return uintElement(id, bits);
}

// --- ISO base media (MP4) --------------------------------------------------------------------

Bytes box(const char* type, const Bytes& payload) {
    Bytes b;
    // The size counts the eight header bytes too, so a payload of 4 gives 12. The field is 32 bits
    // wide, which limits a box to less than 4 GiB. The type must have at least four characters,
    // because exactly four are read.
    put(b, payload.size() + 8, 4);
    put(b, std::string(type, 4));
    put(b, payload);
    return b;
}
Bytes fullBox(const char* type, int version, std::uint32_t flags, const Bytes& payload) {
    Bytes p;
    p.push_back(static_cast<unsigned char>(version));
    put(p, flags, 3);
    put(p, payload);
    return box(type, p);
}
// The identity transform: 0x00010000 is 1.0 in 16.16 fixed point, and 0x40000000 is 1.0 in the
// 2.30 format of the last column.
void putMatrix(Bytes& b) {
    for (std::uint32_t v : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) {
        put(b, v, 4);
    }
}

// Builds the boxes from the leaves up to moov. dataOffset fills one fixed-width field, so it never
// changes the size of the result; mp4File() depends on that. fps must not be zero.
Bytes movieBox(const std::vector<EncodedFrame>& frames, int w, int h, int fps,
               std::uint32_t dataOffset) {
    const std::uint32_t count = static_cast<std::uint32_t>(frames.size());
    // Movie and track headers count in milliseconds: 72 frames at 24 fps give 3000.
    const std::uint32_t durationMs = count * 1000u / static_cast<std::uint32_t>(fps);
    Bytes mvhd;
    put(mvhd, 0, 4), put(mvhd, 0, 4), put(mvhd, 1000, 4), put(mvhd, durationMs, 4);
    put(mvhd, 0x00010000, 4), put(mvhd, 0x0100, 2), put(mvhd, 0, 2), put(mvhd, 0, 8);
    putMatrix(mvhd);
    put(mvhd, 0, 24), put(mvhd, 2, 4);

    Bytes tkhd;
    put(tkhd, 0, 4), put(tkhd, 0, 4), put(tkhd, 1, 4), put(tkhd, 0, 4), put(tkhd, durationMs, 4);
    put(tkhd, 0, 8), put(tkhd, 0, 2), put(tkhd, 0, 2), put(tkhd, 0, 2), put(tkhd, 0, 2);
    putMatrix(tkhd);
    // Track sizes are 16.16 fixed point, so a width of 320 is stored as 0x01400000.
    put(tkhd, static_cast<std::uint32_t>(w) << 16, 4),
        put(tkhd, static_cast<std::uint32_t>(h) << 16, 4);

    Bytes mdhd;
    // The media clock ticks fps times a second, so a frame lasts exactly one tick and no rounding
    // builds up. The stts table below then needs a single run: count frames of 1 tick.
    put(mdhd, 0, 4), put(mdhd, 0, 4), put(mdhd, static_cast<std::uint32_t>(fps), 4),
        put(mdhd, count, 4);
    put(mdhd, 0x55C4, 2), put(mdhd, 0, 2); // language "und"
    Bytes hdlr;
    put(hdlr, 0, 4), put(hdlr, std::string("vide")), put(hdlr, 0, 12),
        put(hdlr, std::string("VideoHandler")), hdlr.push_back(0);

    Bytes vpcc; // VP9 codec configuration: profile 0, level 1, 8 bit 4:2:0, BT.601-ish primaries
    // The third byte is 0x82: bit depth 8 in the upper four bits, 1 for 4:2:0 chroma in the next
    // three, and 0 in the lowest for limited range, which matches the output of toI420().
    vpcc.push_back(0), vpcc.push_back(10), vpcc.push_back((8 << 4) | (1 << 1)), vpcc.push_back(1),
        vpcc.push_back(1);
    vpcc.push_back(1), put(vpcc, 0, 2);
    Bytes entry;
    put(entry, 0, 6), put(entry, 1, 2), put(entry, 0, 16),
        put(entry, static_cast<std::uint32_t>(w), 2);
    put(entry, static_cast<std::uint32_t>(h), 2), put(entry, 0x00480000, 4),
        put(entry, 0x00480000, 4), put(entry, 0, 4);
    put(entry, 1, 2), put(entry, 0, 32), put(entry, 0x0018, 2), put(entry, 0xFFFF, 2);
    put(entry, fullBox("vpcC", 1, 0, vpcc));
    Bytes stsd;
    put(stsd, 1, 4), put(stsd, box("vp09", entry));
    Bytes stts;
    put(stts, 1, 4), put(stts, count, 4), put(stts, 1, 4);
    Bytes stss, syncs;
    std::uint32_t keys = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (frames[i].key) {
            // Sample numbers start at 1, so key frames at indexes 0 and 24 are listed as 1 and 25.
            put(syncs, i + 1, 4);
            ++keys;
        }
    }
    put(stss, keys, 4), put(stss, syncs);
    Bytes stsc;
    // All frames form one chunk, so stco needs just the offset where the first frame starts;
    // players find the rest by adding up the sizes in stsz.
    put(stsc, 1, 4), put(stsc, 1, 4), put(stsc, count, 4), put(stsc, 1, 4);
    Bytes stsz;
    // A common size of 0 means that a size for each sample follows.
    put(stsz, 0, 4), put(stsz, count, 4);
    for (const auto& f : frames) {
        put(stsz, f.bytes.size(), 4);
    }
    Bytes stco;
    put(stco, 1, 4), put(stco, dataOffset, 4);
    // stbl holds the child boxes one after another and gets its own header only when it goes into
    // minf. minf, mdia, trak and moov grow the same way.
    Bytes stbl = fullBox("stsd", 0, 0, stsd);
    put(stbl, fullBox("stts", 0, 0, stts)), put(stbl, fullBox("stss", 0, 0, stss)),
        put(stbl, fullBox("stsc", 0, 0, stsc));
    put(stbl, fullBox("stsz", 0, 0, stsz)), put(stbl, fullBox("stco", 0, 0, stco));

    Bytes vmhd;
    put(vmhd, 0, 8);
    Bytes dref;
    // Flag 1 says the media data is in this same file, so the entry carries no location.
    put(dref, 1, 4), put(dref, fullBox("url ", 0, 1, {}));
    Bytes minf = fullBox("vmhd", 0, 1, vmhd);
    put(minf, box("dinf", fullBox("dref", 0, 0, dref))), put(minf, box("stbl", stbl));
    Bytes mdia = fullBox("mdhd", 0, 0, mdhd);
    put(mdia, fullBox("hdlr", 0, 0, hdlr)), put(mdia, box("minf", minf));
    Bytes trak = fullBox("tkhd", 0, 3, tkhd);
    put(trak, box("mdia", mdia));
    Bytes moov = fullBox("mvhd", 0, 0, mvhd);
    put(moov, box("trak", trak));
    return box("moov", moov);
}

} // namespace

std::vector<unsigned char> webmFile(const std::vector<EncodedFrame>& frames, int w, int h,
                                    int fps) {
    Bytes ebml;
    put(ebml, uintElement(0x4286, 1)), put(ebml, uintElement(0x42F7, 1)),
        put(ebml, uintElement(0x42F2, 4));
    put(ebml, uintElement(0x42F3, 8)), put(ebml, stringElement(0x4282, "webm")),
        put(ebml, uintElement(0x4287, 2));
    put(ebml, uintElement(0x4285, 2));

    Bytes info;
    put(info, uintElement(0x2AD7B1, 1000000)); // timestamps in milliseconds
    put(info, floatElement(0x4489, frames.size() * 1000.0 / fps));
    put(info, stringElement(0x4D80, "zestrel_content")),
        put(info, stringElement(0x5741, "zestrel_content"));

    Bytes video;
    put(video, uintElement(0xB0, static_cast<std::uint64_t>(w))),
        put(video, uintElement(0xBA, static_cast<std::uint64_t>(h)));
    Bytes track;
    put(track, uintElement(0xD7, 1)), put(track, uintElement(0x73C5, 1)),
        put(track, uintElement(0x83, 1));
    put(track, stringElement(0x86, "V_VP8")), put(track, element(0xE0, video));

    // One cluster at time 0 holds all the frames, so block times count from the start of the clip.
    // They are signed 16-bit milliseconds, which limits a clip to about 32.7 seconds.
    Bytes cluster = uintElement(0xE7, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Bytes block;
        block.push_back(0x81); // track 1
        // Whole milliseconds, rounded down: at 24 fps frame 1 is at 41 and frame 71 at 2958.
        put(block, static_cast<std::uint64_t>(i * 1000 / static_cast<std::size_t>(fps)), 2);
        block.push_back(frames[i].key ? 0x80 : 0x00);
        put(block, frames[i].bytes);
        put(cluster, element(0xA3, block));
    }

    Bytes segment = element(0x1549A966, info);
    put(segment, element(0x1654AE6B, element(0xAE, track)));
    put(segment, element(0x1F43B675, cluster));
    Bytes file = element(0x1A45DFA3, ebml);
    put(file, element(0x18538067, segment));
    return file;
}

std::vector<unsigned char> mp4File(const std::vector<EncodedFrame>& frames, int w, int h, int fps) {
    Bytes ftypPayload;
    put(ftypPayload, std::string("isom")), put(ftypPayload, 0x200, 4);
    for (const char* brand : {"isom", "iso6", "mp41"}) {
        put(ftypPayload, std::string(brand));
    }
    Bytes file = box("ftyp", ftypPayload);
    // The sample offsets depend on the movie box's size, which does not depend on them.
    const std::size_t moovSize = movieBox(frames, w, h, fps, 0).size();
    // The first frame lies behind ftyp, moov and the eight-byte header of mdat. ftyp is 28 bytes
    // here, so a moov of 1000 bytes would give 28 + 1000 + 8 = 1036.
    const auto dataOffset = static_cast<std::uint32_t>(file.size() + moovSize + 8);
    put(file, movieBox(frames, w, h, fps, dataOffset));
    Bytes data;
    for (const auto& f : frames) {
        put(data, f.bytes);
    }
    put(file, box("mdat", data));
    return file;
}

} // namespace content
