/*
 * Gives byte strings a code point view and converts between text and numbers. codePointSize()
 * alone decides where a code point ends, so length(), chars() and the Positions table agree on
 * every index, even in malformed text. The index-based functions build a Positions, clamp or check
 * the caller's index against count(), and then work on byte offsets. The parsers move a byte
 * cursor over the longest numeric prefix and ignore what follows it. Case mapping and white space
 * tests look at ASCII only.
 */
#include "engine/util/str.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine::str {
namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte length of the code point that starts at `i`; malformed sequences count one byte each so
// that every byte belongs to exactly one code point.
size_t codePointSize(std::string_view s, size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    size_t size = 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would go past U+10FFFF,
    // so these keep size 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
    }
    // A sequence cut off by the end of the text counts byte by byte; this test also keeps the loop
    // below inside the view.
    if (size == 1 || i + size > s.size()) {
        return 1;
    }
    for (size_t k = 1; k < size; ++k) {
        if (!isContinuation(static_cast<unsigned char>(s[i + k]))) {
            return 1;
        }
    }
    return size;
}

// `size` must be what codePointSize() gives for `i`. A malformed byte comes back as its raw value.
uint32_t decodeAt(std::string_view s, size_t i, size_t size) {
    auto lead = static_cast<unsigned char>(s[i]);
    if (size == 1) {
        return lead;
    }
    // The shift leaves just the payload bits of the lead: mask 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. "é" (C3 A9) gives 3 << 6 | 0x29 = 233.
    uint32_t cp = lead & (0xFF >> (size + 1));
    for (size_t k = 1; k < size; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    return cp;
}

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Byte offsets of every code point, plus the total size as the last entry.
std::vector<size_t> offsets(std::string_view s) {
    std::vector<size_t> result;
    result.reserve(s.size() + 1);
    for (size_t i = 0; i < s.size(); i += codePointSize(s, i)) {
        result.push_back(i);
    }
    // With this closing entry byteOf(count()) is the end of the text, so slicing through the last
    // code point needs no special case.
    result.push_back(s.size());
    return result;
}

// Converts between code point positions and byte offsets, with a fast path for ASCII text.
class Positions {
public:
    // ASCII text needs no table, since index and byte offset are the same number.
    explicit Positions(std::string_view s) : ascii_(isAscii(s)), size_(s.size()) {
        if (!ascii_) {
            offsets_ = offsets(s);
        }
    }
    int32_t count() const { return static_cast<int32_t>(ascii_ ? size_ : offsets_.size() - 1); }
    // `index` must lie in [0, count()]; callers clamp or check it first.
    size_t byteOf(int32_t index) const {
        return ascii_ ? static_cast<size_t>(index) : offsets_[static_cast<size_t>(index)];
    }
    int32_t indexOfByte(size_t byte) const {
        if (ascii_) {
            return static_cast<int32_t>(byte);
        }
        // The offsets are sorted, so a binary search works. In "aéb" they are 0, 1, 3, 4, and byte
        // 3 gives index 2. A byte inside a code point would give the index of the next one.
        auto it = std::lower_bound(offsets_.begin(), offsets_.end(), byte);
        return static_cast<int32_t>(it - offsets_.begin());
    }

private:
    bool ascii_;
    size_t size_;
    std::vector<size_t> offsets_;
};

// Needs begin <= end, because the length is an unsigned subtraction. The view points into `s` and
// must not outlive it.
std::string_view slice(std::string_view s, const Positions& pos, int32_t begin, int32_t end) {
    size_t from = pos.byteOf(begin);
    return s.substr(from, pos.byteOf(end) - from);
}

std::string formatInteger(auto value) {
    // A 64-bit integer takes at most 20 characters, so to_chars cannot run out of room and its
    // error code is not read.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

size_t skipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    return i;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Rough power of ten of a well-formed decimal number, enough to tell overflow from underflow.
int64_t decimalMagnitude(std::string_view number) {
    size_t e = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, e);
    int64_t exponent = 0;
    if (e != std::string_view::npos) {
        // from_chars accepts a leading '-' but not a '+', so a plus sign is stepped over.
        std::from_chars(number.data() + e + 1 + (number[e + 1] == '+'),
                        number.data() + number.size(), exponent);
    }
    // Without a point, the end of the mantissa stands in for it.
    size_t point = std::min(mantissa.find('.'), mantissa.size());
    size_t firstNonZero = mantissa.find_first_of("123456789");
    // A mantissa of zeros reports a negative magnitude, which parseFloat() turns into 0.
    if (firstNonZero == std::string_view::npos) {
        return -1;
    }
    // Digits before the point count up and leading zeros after it count down: "12.5e400" gives 2 +
    // 400 = 402, while "0.05e-400" gives -2 - 400 = -402.
    int64_t position =
        firstNonZero < point ? int64_t(point - firstNonZero) : -int64_t(firstNonZero - point);
    return position + exponent;
}

} // namespace

std::string toString(double value) {
    // Handled before to_chars, which would write "nan" and "inf".
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as "0.3". The general
    // format drops trailing zeros (2.0 gives "2") and switches to an exponent for large values,
    // such as "1e+15".
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string toString(int32_t value) {
    return formatInteger(value);
}
std::string toString(int64_t value) {
    return formatInteger(value);
}
std::string toString(uint64_t value) {
    return formatInteger(value);
}
std::string toString(uint32_t value) {
    return formatInteger(value);
}
std::string toString(bool value) {
    return value ? "true" : "false";
}

// Text after the number is ignored, so "12px" gives 12; without a leading digit the result is
// nullopt.
std::optional<int32_t> parseInt(std::string_view text) {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // The prefix counts only when a hex digit follows; otherwise "0x" is read as decimal 0 and the
    // rest ignored.
    bool hex = i + 2 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X') && hexValue(text[i + 2]) >= 0;
    if (hex) {
        uint32_t bits = 0;
        for (i += 2; i < text.size() && hexValue(text[i]) >= 0; ++i) {
            // Digits beyond eight push the high bits out, so the last 32 bits win. "0xFFFFFFFF"
            // gives -1.
            bits = (bits << 4) | static_cast<uint32_t>(hexValue(text[i]));
        }
        if (negative) {
            // Two's complement negation on the unsigned value, where wrapping is well defined.
            bits = ~bits + 1;
        }
        return static_cast<int32_t>(bits);
    }
    if (i >= text.size() || !isDigit(text[i])) {
        return std::nullopt;
    }
    int64_t magnitude = 0;
    // One more than the int32_t maximum, so that "-2147483648" keeps its exact magnitude. Capping
    // at each digit also keeps magnitude * 10 from overflowing on long input.
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    }
    int64_t value = negative ? -magnitude : magnitude;
    // Out-of-range decimals saturate: "99999999999" gives 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

double parseFloat(std::string_view text) {
    size_t start = skipSpace(text);
    size_t i = start;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    size_t numberStart = i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        size_t afterPoint = i + 1;
        size_t fraction = 0;
        while (afterPoint + fraction < text.size() && isDigit(text[afterPoint + fraction])) {
            ++fraction;
        }
        // A point needs a digit on at least one side: "5." and ".5" are numbers, a lone "." is
        // not.
        if (digits > 0 || fraction > 0) {
            i = afterPoint + fraction;
            digits += fraction;
        }
    }
    if (digits == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
            ++j;
        }
        // An exponent without digits is left out of the number, so "2em" still gives 2.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    double value = 0;
    // The range begins after the sign because from_chars rejects '+'; the sign is applied at the
    // end, so "-0" gives negative zero.
    auto result = std::from_chars(text.data() + numberStart, text.data() + i, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it is out of range: decide by magnitude.
        value = decimalMagnitude(text.substr(numberStart, i - numberStart)) < 0
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

// Space, or tab through carriage return. Bytes of multi-byte sequences do not match, so trimming
// cannot cut a character in half.
bool isSpace(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

std::string ltrim(std::string_view s) {
    return std::string(s.substr(skipSpace(s)));
}

std::string rtrim(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && isSpace(s[end - 1])) {
        --end;
    }
    return std::string(s.substr(0, end));
}

std::string trim(std::string_view s) {
    return rtrim(s.substr(skipSpace(s)));
}

std::vector<std::string> split(std::string_view s, std::string_view separator) {
    // An empty separator would be found at every `start` without moving it, so the loop below
    // would not end. This path gives an empty list for empty text, where a real separator gives
    // one empty string.
    if (separator.empty()) {
        return chars(s);
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t found; (found = s.find(separator, start)) != std::string_view::npos;) {
        parts.emplace_back(s.substr(start, found - start));
        // Continuing after the separator means matches do not overlap: "aaa" split by "aa" gives
        // "" and "a".
        start = found + separator.size();
    }
    parts.emplace_back(s.substr(start));
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        out += parts[i];
    }
    return out;
}

// An empty `from` splits into code points, so `to` lands between them: "ab" with "-" becomes
// "a-b".
std::string replace(std::string_view s, std::string_view from, std::string_view to) {
    return join(split(s, from), to);
}

std::string toLowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // Bytes from 0x80 up are left alone, which keeps UTF-8 sequences intact and the length
        // unchanged.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string toUpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.ends_with(suffix);
}
bool contains(std::string_view s, std::string_view sub) {
    return s.find(sub) != std::string_view::npos;
}

int32_t indexOf(std::string_view s, std::string_view sub, int32_t from) {
    Positions pos(s);
    // A start past the end becomes count(), so searching for an empty `sub` there returns count()
    // rather than -1.
    int32_t start = std::clamp(from, 0, pos.count());
    size_t found = s.find(sub, pos.byteOf(start));
    return found == std::string_view::npos ? -1 : pos.indexOfByte(found);
}

int32_t lastIndexOf(std::string_view s, std::string_view sub, std::optional<int32_t> from) {
    Positions pos(s);
    int32_t start = std::clamp(from.value_or(pos.count()), 0, pos.count());
    // `from` limits where a match may start, not where it ends; without it the search covers the
    // whole text.
    size_t found = s.rfind(sub, pos.byteOf(start));
    return found == std::string_view::npos ? -1 : pos.indexOfByte(found);
}

std::string substr(std::string_view s, int32_t position, std::optional<int32_t> len) {
    Positions pos(s);
    int32_t count = pos.count();
    // A negative position counts from the end and stops at 0: for "hello", -3 begins at 2 and
    // gives "llo", while -9 begins at 0.
    int64_t begin = position < 0 ? std::max<int64_t>(0, int64_t(count) + position) : position;
    if (begin >= count || (len && *len < 0)) {
        return "";
    }
    // Added in 64 bits, since a large `len` plus `begin` could overflow int32_t.
    int64_t end = len ? std::min<int64_t>(count, begin + *len) : count;
    return std::string(slice(s, pos, int32_t(begin), int32_t(end)));
}

std::string substring(std::string_view s, int32_t start, std::optional<int32_t> end) {
    Positions pos(s);
    int32_t count = pos.count();
    int32_t a = std::clamp(start, 0, count);
    int32_t b = std::clamp(end.value_or(count), 0, count);
    // Reversed bounds are swapped after clamping, so substring("hello", 4, 1) gives "ell".
    if (a > b) {
        std::swap(a, b);
    }
    return std::string(slice(s, pos, a, b));
}

std::string charAt(std::string_view s, int32_t index) {
    // Building this scans the whole text on each call; to visit every character, chars() needs one
    // pass.
    Positions pos(s);
    if (index < 0 || index >= pos.count()) {
        return "";
    }
    return std::string(slice(s, pos, index, index + 1));
}

std::optional<int32_t> charCodeAt(std::string_view s, int32_t index) {
    Positions pos(s);
    if (index < 0 || index >= pos.count()) {
        return std::nullopt;
    }
    size_t byte = pos.byteOf(index);
    // Returns the whole code point, so characters above U+FFFF give one value rather than a
    // surrogate pair.
    return static_cast<int32_t>(decodeAt(s, byte, pos.byteOf(index + 1) - byte));
}

std::vector<std::string> chars(std::string_view s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t size = codePointSize(s, i);
        out.emplace_back(s.substr(i, size));
        i += size;
    }
    return out;
}

int32_t length(std::string_view s) {
    int32_t count = 0;
    for (size_t i = 0; i < s.size(); i += codePointSize(s, i)) {
        ++count;
    }
    return count;
}

void appendUtf8(std::string& out, uint32_t cp) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form and become the replacement
    // character.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The lead byte takes the top bits and each following byte six more: U+20AC becomes E2 82
        // AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace engine::str
