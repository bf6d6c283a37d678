/*
 * Builds the JSON for the handshake and for a presence update. Shown texts and image keys pass
 * through one path that repairs broken UTF-8 and cuts them to length, so setActivityPayload can be
 * given text from any source. Parts that would be empty are left out of the activity.
 */
#include "game/services/IpcPayloads.hpp"

#include "engine/util/json.hpp"
#include "engine/util/str.hpp"
#include "engine/util/value.hpp"

#include <cstdint>

namespace {

// Counted in UTF-16 units, not bytes, so 128 characters of three bytes each still fit.
constexpr size_t maxShownText = 128;
constexpr uint32_t replacement = 0xFFFD;

// Length of the UTF-8 sequence starting at `at` and its code point; 0 when it is not valid.
size_t decodeUtf8(std::string_view text, size_t at, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        // The minimum catches overlong forms: C0 80 decodes to 0, which a single byte could hold,
        // and is rejected below.
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and this check also keeps the loop
    // from reading past it.
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

void setText(engine::Value& object, const char* key, const std::string& text) {
    if (!text.empty()) {
        object.set(key, presenceText(text, maxShownText));
    }
}

} // namespace

std::string presenceText(std::string_view text, size_t maxUnits) {
    std::string out;
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        uint32_t codePoint = replacement;
        size_t length = decodeUtf8(text, at, codePoint);
        if (length == 0) {
            codePoint = replacement;
            // Only one byte is skipped, so decoding picks up again at the next: E2 82 41 gives two
            // replacement characters and then "A".
            length = 1;
        }
        // Code points from 0x10000 up take a surrogate pair in UTF-16. With 127 of 128 units used,
        // such a character is left out whole and the text ends there.
        const size_t width = codePoint >= 0x10000 ? 2 : 1;
        if (units + width > maxUnits) {
            break;
        }
        units += width;
        // The source bytes may be the broken ones, so the replacement is written out afresh; a
        // genuine U+FFFD in the text comes out the same.
        if (codePoint == replacement) {
            engine::str::appendUtf8(out, replacement);
        } else {
            out.append(text, at, length);
        }
        at += length;
    }
    return out;
}

std::string handshakePayload(const std::string& clientID) {
    return engine::json::stringify(engine::Value::map({{"v", 1}, {"client_id", clientID}}));
}

std::string setActivityPayload(const DiscordPresence& record, int pid, const std::string& nonce) {
    engine::Value activity = engine::Value::map();
    setText(activity, "details", record.details);
    setText(activity, "state", record.state);

    engine::Value timestamps = engine::Value::map();
    if (record.startTimestamp > 0) {
        timestamps.set("start", record.startTimestamp);
    }
    if (record.endTimestamp > 0) {
        timestamps.set("end", record.endTimestamp);
    }
    if (!timestamps.empty()) {
        activity.set("timestamps", timestamps);
    }

    engine::Value assets = engine::Value::map();
    setText(assets, "large_image", record.largeImageKey);
    setText(assets, "large_text", record.largeImageText);
    setText(assets, "small_image", record.smallImageKey);
    if (!assets.empty()) {
        activity.set("assets", assets);
    }

    return engine::json::stringify(
        engine::Value::map({{"cmd", "SET_ACTIVITY"},
                            {"args", engine::Value::map({{"pid", pid}, {"activity", activity}})},
                            {"nonce", nonce}}));
}
