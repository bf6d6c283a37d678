#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text and number helpers with the semantics of the scripting runtime the game logic was written
// for. Positions and lengths count Unicode code points of UTF-8 text; a byte that is not part of
// valid UTF-8 counts as one code point of its own.
namespace engine::str {

// Numbers as text: at most 15 significant digits, no trailing zeros, no bare point
// (100, 97.5, -166, 0.333333333333333); -0 gives "-0", NaN "NaN", infinities "Infinity" and
// "-Infinity". Independent of the C locale.
std::string toString(double value);
std::string toString(int32_t value);
std::string toString(int64_t value);
std::string toString(uint64_t value);
std::string toString(uint32_t value);
std::string toString(bool value);
inline std::string toString(float value) {
    return toString(static_cast<double>(value));
}

// Leading white space, an optional sign, then decimal digits or hex digits after "0x"/"0X";
// stops at the first other character. No digit gives nullopt. Hex keeps the low 32 bits (so
// "0xFFFF0000" is the colour's bit pattern); decimal clamps to the Int range.
std::optional<int32_t> parseInt(std::string_view text);

// Leading white space, then the longest numeric prefix (sign, digits, point, exponent); the rest
// is ignored. No number gives NaN.
double parseFloat(std::string_view text);

// White space here is the codes 9 to 13 and 32.
bool isSpace(char c);
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);

// An empty separator splits into code points ("" then gives an empty list); any other separator
// on "" gives [""].
std::vector<std::string> split(std::string_view s, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
// Replaces every occurrence; an empty `from` inserts `to` between code points, as split/join do.
std::string replace(std::string_view s, std::string_view from, std::string_view to);

// ASCII only; other bytes are kept.
std::string toLowerCase(std::string_view s);
std::string toUpperCase(std::string_view s);

bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);
bool contains(std::string_view s, std::string_view sub);

// Code point positions; -1 when not found.
int32_t indexOf(std::string_view s, std::string_view sub, int32_t from = 0);
// Searches backwards from `from` (the end when left out).
int32_t lastIndexOf(std::string_view s, std::string_view sub,
                    std::optional<int32_t> from = std::nullopt);

// `len` code points from `pos`; a negative pos counts from the end; past the end gives "";
// `len` left out takes the rest, a negative len gives "".
std::string substr(std::string_view s, int32_t pos, std::optional<int32_t> len = std::nullopt);
// From `start` up to but excluding `end` (the end when left out); negatives count as 0 and the
// two are swapped when start > end.
std::string substring(std::string_view s, int32_t start, std::optional<int32_t> end = std::nullopt);
// The code point at `index` as text; out of range gives "".
std::string charAt(std::string_view s, int32_t index);
// The code point value at `index`; nullopt when out of range.
std::optional<int32_t> charCodeAt(std::string_view s, int32_t index);
// Every code point as a text of its own.
std::vector<std::string> chars(std::string_view s);
// Number of code points.
int32_t length(std::string_view s);

// Appends the UTF-8 form of a code point; values outside Unicode or surrogates give U+FFFD.
void appendUtf8(std::string& out, uint32_t codePoint);

} // namespace engine::str
