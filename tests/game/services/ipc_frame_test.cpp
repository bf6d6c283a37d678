/*
 * Checks the wire format and the message texts used to talk to a local Discord client. Bytes made
 * by encodeIpcFrame are compared directly or fed back through an IpcFrameReader, which gathers
 * chunks with append and hands out whole frames from next. The payload builders are checked by
 * parsing their JSON, so key order and spacing do not matter. No socket is opened here: readers,
 * records and payloads are built inside the tests and share no state.
 */
#include "engine/util/json.hpp"
#include "game/services/IpcFrame.hpp"
#include "game/services/IpcPayloads.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(IpcFrameTest, HeaderIsLittleEndianOpcodeThenLength) {
    // The s suffix matters: it builds the string with its full length, while a plain literal would
    // end at the first zero byte of the header.
    EXPECT_EQ(encodeIpcFrame(IpcOpcode::Ping, "{}"), "\x03\0\0\0\x02\0\0\0{}"s);
    // 0x0102 is 258, whose two low bytes differ. Little-endian order gives 02 01, so a swapped
    // length would show, which the one-byte length above cannot prove.
    const std::string big(0x0102, 'x');
    EXPECT_EQ(encodeIpcFrame(IpcOpcode::Frame, big).substr(0, 8), "\x01\0\0\0\x02\x01\0\0"s);
}

TEST(IpcFrameTest, ReaderWaitsForWholeFramesAcrossChunks) {
    // The first frame is 8 header bytes plus 7 of payload. The second has an empty payload, so it
    // is complete as soon as its eighth header byte arrives.
    const std::string bytes =
        encodeIpcFrame(IpcOpcode::Frame, R"({"a":1})") + encodeIpcFrame(IpcOpcode::Pong, "");
    IpcFrameReader reader;
    IpcFrame frame;
    // One byte at a time: nothing comes out before its last byte is in.
    size_t frames = 0;
    for (char c : bytes) {
        reader.append(&c, 1);
        // One append can complete a frame, so the reader is drained until it reports something
        // other than Frame.
        while (reader.next(frame) == IpcFrameReader::Status::Frame) {
            ++frames;
            if (frames == 1) {
                EXPECT_EQ(frame.opcode, IpcOpcode::Frame);
                EXPECT_EQ(frame.payload, R"({"a":1})");
            } else {
                EXPECT_EQ(frame.opcode, IpcOpcode::Pong);
                EXPECT_EQ(frame.payload, "");
            }
        }
    }
    EXPECT_EQ(frames, 2u);
    // Frames handed out must also leave the buffer, or a long connection would keep growing it.
    EXPECT_EQ(reader.buffered(), 0u);
}

TEST(IpcFrameTest, ReaderRefusesOversizedAndUnknownFramesFromTheHeaderAlone) {
    struct Case {
        std::string header;
        IpcFrameReader::Status expected;
    };
    // Lengths are little-endian: f8 ff is 65528, which with the 8-byte header makes exactly 65536
    // bytes, and f9 ff is 65529. At the limit the reader still waits for the payload. The two bad
    // opcodes carry length zero, so without the opcode check they would already count as whole
    // frames.
    const Case cases[] = {
        {"\x01\0\0\0\xff\xff\xff\x7f"s, IpcFrameReader::Status::TooLarge},
        {"\x01\0\0\0\xf9\xff\0\0"s, IpcFrameReader::Status::TooLarge}, // one past the limit
        {"\x01\0\0\0\xf8\xff\0\0"s, IpcFrameReader::Status::NeedMore}, // at the limit
        {"\x05\0\0\0\x00\0\0\0"s, IpcFrameReader::Status::BadOpcode},
        {"\xff\xff\xff\xff\x00\0\0\0"s, IpcFrameReader::Status::BadOpcode},
    };
    for (const Case& c : cases) {
        // A new reader for each case keeps the header of the previous one out of the buffer.
        IpcFrameReader reader;
        reader.append(c.header.data(), c.header.size());
        IpcFrame frame;
        EXPECT_EQ(reader.next(frame), c.expected);
    }
}

TEST(IpcPayloadTest, HandshakeNamesTheApplication) {
    const auto handshake = engine::json::parse(handshakePayload("813947260518274903"));
    EXPECT_EQ(handshake.get("v"), engine::Value(1));
    // The identifier has to stay a JSON string: at 18 digits it lies beyond 2^53, where a double
    // no longer holds every integer.
    EXPECT_EQ(handshake.get("client_id"), engine::Value("813947260518274903"));
}

TEST(IpcPayloadTest, ActivityCarriesTheRecordAndLeavesUnsetFieldsOut) {
    DiscordPresence full;
    full.details = "Freeplay Warmup (Hard) A";
    full.state = "\nAcc: 97.5% | Score: 1200 | Misses: 2";
    full.smallImageKey = "rival";
    full.startTimestamp = 1'700'000'000;
    full.endTimestamp = 1'700'000'090;
    const auto message = engine::json::parse(setActivityPayload(full, 4321, "7"));
    EXPECT_EQ(message.get("cmd"), engine::Value("SET_ACTIVITY"));
    EXPECT_EQ(message.get("nonce"), engine::Value("7"));
    EXPECT_EQ(message.get("args").get("pid"), engine::Value(4321));
    const auto& activity = message.get("args").get("activity");
    EXPECT_EQ(activity.get("details"), engine::Value(full.details));
    // The leading line break has to survive JSON escaping and parsing unchanged.
    EXPECT_EQ(activity.get("state"), engine::Value(full.state));
    EXPECT_EQ(activity.get("timestamps").get("start"), engine::Value(1'700'000'000));
    EXPECT_EQ(activity.get("timestamps").get("end"), engine::Value(1'700'000'090));
    EXPECT_EQ(activity.get("assets").get("large_image"), engine::Value("icon"));
    EXPECT_EQ(activity.get("assets").get("large_text"), engine::Value("zestrel"));
    EXPECT_EQ(activity.get("assets").get("small_image"), engine::Value("rival"));

    DiscordPresence menus;
    menus.details = "In the Menus";
    menus.endTimestamp = -1; // a negative end is no time at all
    const auto bare = engine::json::parse(setActivityPayload(menus, 1, "8"));
    const auto& shown = bare.get("args").get("activity");
    // Unset fields are left out as keys rather than sent empty. With no start and a negative end,
    // the whole timestamps object goes, not just its members.
    EXPECT_FALSE(shown.has("state"));
    EXPECT_FALSE(shown.has("timestamps"));
    EXPECT_FALSE(shown.get("assets").has("small_image"));
    EXPECT_EQ(shown.get("assets").get("large_image"), engine::Value("icon"));
}

TEST(IpcPayloadTest, ShownTextsAreValidUtf8WithinTheClientsLimit) {
    struct Case {
        std::string in;
        size_t limit;
        std::string out;
    };
    // The limit counts UTF-16 units, not bytes: é takes two bytes but one unit. In the astral case
    // "ab" uses 2 of 3 units and the next character needs 2, so it is dropped whole instead of
    // being split. The literals around "byte" are divided because b is a hex digit and would
    // otherwise be read as part of the \xff escape.
    const Case cases[] = {
        {"plain", 128, "plain"},
        {"caf\xc3\xa9", 4, "caf\xc3\xa9"}, // é is one unit
        {"bad\xff"
         "byte",
         128,
         "bad\xef\xbf\xbd"
         "byte"},                                            // stray byte → U+FFFD
        {"cut\xe2\x82", 128, "cut\xef\xbf\xbd\xef\xbf\xbd"}, // truncated sequence
        {"\xc0\xaf", 128, "\xef\xbf\xbd\xef\xbf\xbd"},       // overlong form
        {"ab\xf0\x9f\x8e\xb5", 3, "ab"},                     // an astral character needs 2 units
        {std::string(200, 'x'), 128, std::string(128, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presenceText(c.in, c.limit), c.out) << c.in;
    }
    // setActivityPayload has to apply the limit itself: 300 characters come out as 128, and the
    // stray byte behind them falls to the cut.
    DiscordPresence record;
    record.details = std::string(300, 'd') + "\xff";
    const auto message = engine::json::parse(setActivityPayload(record, 1, "1"));
    EXPECT_EQ(message.get("args").get("activity").get("details").asString(), std::string(128, 'd'));
}

} // namespace
