/*
 * Converts between JSON text and Value trees. Parser is a recursive-descent reader over one text
 * and one position: value() looks at the next character and hands over to a method that consumes
 * that construct, and errors throw ParseError with the current position. Writer walks a Value the
 * same way and appends to one string. Both take a Numbers mode: Plain folds whole floats into
 * integers when reading and writes non-finite ones as null, while Typed keeps integers and floats
 * apart through a round trip, using a "$float" map for NaN and the infinities.
 */
#include "engine/util/json.hpp"

#include "engine/util/str.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::json {
namespace {

// Objects and arrays recurse, so this bounds the stack that a deeply nested text can use. Depth
// 512 is still accepted; 513 fails.
constexpr int maxDepth = 512;
// Key of the one-entry map that carries a non-finite float in Typed mode. writeFloat and
// decodeTaggedFloat must agree on it and on the three tag texts.
constexpr std::string_view floatTag = "$float";

// Holds a view, so the text must outlive the parser. Between calls pos_ stays at or below the
// text's size, which the substr calls rely on, as substr throws beyond that.
class Parser {
public:
    Parser(std::string_view text, Numbers numbers, size_t start = 0)
        : text_(text), numbers_(numbers), pos_(start) {}

    Value document() {
        skipSpace();
        Value result = value(0);
        skipSpace();
        if (pos_ < text_.size()) {
            fail("Unexpected text after the value");
        }
        return result;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const { throw ParseError(reason, pos_); }

    // Reports the character at pos_, so callers must not move past the offending one first. Bytes
    // outside printable ASCII are given as numbers: a stray UTF-8 "é" shows as 195, its first
    // byte.
    [[noreturn]] void unexpected() const {
        if (pos_ >= text_.size()) {
            fail("Unexpected end of text");
        }
        char c = text_[pos_];
        auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F) {
            fail(std::string("Unexpected character '") + c + "'");
        }
        fail("Unexpected character " + str::toString(static_cast<int32_t>(code)));
    }

    void skipSpace() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                break;
            }
            ++pos_;
        }
    }

    bool consume(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!consume(c)) {
            unexpected();
        }
    }

    // On a mismatch pos_ has not moved, so "nul" is reported at its "n". What follows the word is
    // left to the caller: "truex" fails in document() as text after the value.
    void literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            unexpected();
        }
        pos_ += word.size();
    }

    Value value(int depth) {
        if (pos_ >= text_.size()) {
            unexpected();
        }
        switch (text_[pos_]) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return Value(string());
        case 't':
            literal("true");
            return Value(true);
        case 'f':
            literal("false");
            return Value(false);
        case 'n':
            literal("null");
            return Value();
        // Anything that starts no other value ends up here, and number() rejects it if it is not a
        // minus sign or a digit. This is also how "[1,]" fails, at its closing bracket.
        default:
            return number();
        }
    }

    void checkDepth(int depth) const {
        if (depth > maxDepth) {
            fail("Nesting deeper than " + str::toString(static_cast<int32_t>(maxDepth)) +
                 " levels");
        }
    }

    // Expects pos_ on the opening brace. After a comma the loop demands another quoted key, so a
    // trailing comma is an error, and an empty object is accepted just before the loop.
    Value object(int depth) {
        checkDepth(depth);
        ++pos_;
        Value result = Value::map();
        skipSpace();
        if (consume('}')) {
            return result;
        }
        while (true) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                unexpected();
            }
            std::string key = string();
            skipSpace();
            expect(':');
            skipSpace();
            // The nested value gets this object's depth, and value() adds one if it opens another
            // container.
            result.set(key, value(depth));
            skipSpace();
            if (consume('}')) {
                break;
            }
            expect(',');
        }
        if (numbers_ == Numbers::Typed) {
            // Runs once the closing brace is consumed, so inner objects have been decoded before
            // the outer one.
            return decodeTaggedFloat(std::move(result));
        }
        return result;
    }

    // Turns {"$float":"nan"} and its two infinity forms back into floats. A map with a second key
    // or another tag text is returned as it is.
    static Value decodeTaggedFloat(Value object) {
        if (object.size() != 1 || !object.has(floatTag)) {
            return object;
        }
        const std::string& tag = object[floatTag].asString();
        if (tag == "nan") {
            return Value(std::numeric_limits<double>::quiet_NaN());
        }
        if (tag == "inf") {
            return Value(std::numeric_limits<double>::infinity());
        }
        if (tag == "-inf") {
            return Value(-std::numeric_limits<double>::infinity());
        }
        return object;
    }

    Value array(int depth) {
        checkDepth(depth);
        ++pos_;
        Value result = Value::list();
        skipSpace();
        if (consume(']')) {
            return result;
        }
        while (true) {
            skipSpace();
            result.push(value(depth));
            skipSpace();
            if (consume(']')) {
                return result;
            }
            expect(',');
        }
    }

    uint32_t hex4() {
        if (pos_ + 4 > text_.size()) {
            // Moving to the end first makes unexpected() report the end of the text rather than a
            // valid digit.
            pos_ = text_.size();
            unexpected();
        }
        uint32_t code = 0;
        for (int i = 0; i < 4; ++i, ++pos_) {
            char c = text_[pos_];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) {
                fail("Invalid \\u escape");
            }
            code = code * 16 + static_cast<uint32_t>(digit);
        }
        return code;
    }

    // After the "\u" of an escape: one code point, joining a surrogate pair. A lone surrogate
    // becomes U+FFFD.
    uint32_t unicodeEscape() {
        uint32_t code = hex4();
        if (code >= 0xD800 && code <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            size_t mark = pos_;
            pos_ += 2;
            uint32_t low = hex4();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                return 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            // The second escape was no low surrogate, so step back and let string() read it again
            // as a character of its own.
            pos_ = mark;
        }
        return code;
    }

    // Raw control characters are accepted inside strings: hand-written files contain tabs.
    std::string string() {
        ++pos_;
        std::string out;
        while (true) {
            // Stretches without quotes or backslashes are copied in one append, not byte by byte.
            // Stopping at these two bytes cannot split a UTF-8 character, as its later bytes are
            // all 0x80 or above.
            size_t run = pos_;
            while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\') {
                ++pos_;
            }
            out.append(text_.substr(run, pos_ - run));
            if (pos_ >= text_.size()) {
                fail("Unterminated string");
            }
            if (text_[pos_++] == '"') {
                return out;
            }
            if (pos_ >= text_.size()) {
                fail("Unterminated string");
            }
            char escape = text_[pos_++];
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out += escape;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                str::appendUtf8(out, unicodeEscape());
                break;
            default:
                // Step back so the error position is that of the bad escape character.
                --pos_;
                fail(std::string("Invalid escape '\\") + escape + "'");
            }
        }
    }

    bool digitAt(size_t i) const { return i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; }

    // Scans by the JSON grammar first and converts afterwards, so forms such as "+1", ".5" or "1."
    // are refused before a conversion routine sees them.
    Value number() {
        size_t start = pos_;
        consume('-');
        if (!digitAt(pos_)) {
            unexpected();
        }
        // A leading zero must stand alone: "0.5" and "-0" pass, "012" fails.
        if (text_[pos_] == '0') {
            ++pos_;
            if (digitAt(pos_)) {
                fail("Leading zero in a number");
            }
        }
        while (digitAt(pos_)) {
            ++pos_;
        }
        bool fractional = false;
        if (consume('.')) {
            fractional = true;
            if (!digitAt(pos_)) {
                unexpected();
            }
            while (digitAt(pos_)) {
                ++pos_;
            }
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            fractional = true;
            ++pos_;
            if (!consume('+')) {
                consume('-');
            }
            if (!digitAt(pos_)) {
                unexpected();
            }
            while (digitAt(pos_)) {
                ++pos_;
            }
        }
        std::string_view digits = text_.substr(start, pos_ - start);
        // The text is now an optional minus and digits, so from_chars can fail just on range.
        // 3000000000 does not fit 32 bits and goes on to become a float.
        if (!fractional) {
            int32_t i = 0;
            auto r = std::from_chars(digits.data(), digits.data() + digits.size(), i);
            if (r.ec == std::errc()) {
                return Value(i);
            }
        }
        double d = str::parseFloat(digits);
        // In Plain mode "1.0" and "2e3" become the integers 1 and 2000, while Typed keeps them as
        // floats. The range test must come before the cast, because converting an out-of-range
        // double to int32_t is undefined.
        if (numbers_ == Numbers::Plain && d == std::trunc(d) && d >= -2147483648.0 &&
            d <= 2147483647.0) {
            return Value(static_cast<int32_t>(d));
        }
        return Value(d);
    }

    std::string_view text_;
    Numbers numbers_;
    size_t pos_ = 0;
};

// Appends to out_ while walking the tree, with depth counting the open containers for indentation.
// Without `space_` the output is one compact line.
class Writer {
public:
    Writer(std::optional<std::string_view> space, Numbers numbers)
        : space_(space), numbers_(numbers) {}

    void write(const Value& v, int depth) {
        switch (v.type()) {
        case ValueType::Null:
            out_ += "null";
            break;
        case ValueType::Bool:
            out_ += v.toBool() ? "true" : "false";
            break;
        case ValueType::Int:
            out_ += str::toString(v.toInt());
            break;
        case ValueType::Float:
            writeFloat(v.toFloat(), depth);
            break;
        case ValueType::String:
            appendQuoted(out_, v.asString());
            break;
        case ValueType::List:
            writeList(v, depth);
            break;
        case ValueType::Map:
            writeMap(v, depth);
            break;
        }
    }

    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(out_); }

private:
    void writeFloat(double d, int depth) {
        if (numbers_ == Numbers::Plain) {
            out_ += std::isfinite(d) ? str::toString(d) : "null";
            return;
        }
        if (!std::isfinite(d)) {
            const char* tag = std::isnan(d) ? "nan" : d > 0 ? "inf" : "-inf";
            // Going through writeMap gives the tag map the same quoting and indentation as
            // ordinary maps.
            writeMap(Value::map({{std::string(floatTag), tag}}), depth);
            return;
        }
        char buffer[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, which fits well within 64 characters.
        auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
        std::string_view text(buffer, static_cast<size_t>(r.ptr - buffer));
        out_ += text;
        // A whole float such as 3 comes out as "3", which would be read back as an integer, so it
        // becomes "3.0". "1e+22" already reads as a float because of its exponent.
        if (text.find_first_of(".e") == std::string_view::npos) {
            out_ += ".0";
        }
    }

    void newline(int depth) {
        if (!space_) {
            return;
        }
        out_ += '\n';
        for (int i = 0; i < depth; ++i) {
            out_ += *space_;
        }
    }

    void writeList(const Value& v, int depth) {
        const auto& items = v.items();
        if (items.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) {
                out_ += ',';
            }
            // Items sit one level deeper than the brackets: the break before an item uses depth +
            // 1, the one before the closing bracket uses depth.
            newline(depth + 1);
            write(items[i], depth + 1);
        }
        newline(depth);
        out_ += ']';
    }

    void writeMap(const Value& v, int depth) {
        const auto& entries = v.entries();
        if (entries.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i > 0) {
                out_ += ',';
            }
            newline(depth + 1);
            appendQuoted(out_, entries[i].first);
            out_ += space_ ? ": " : ":";
            write(entries[i].second, depth + 1);
        }
        newline(depth);
        out_ += '}';
    }

    std::optional<std::string_view> space_;
    Numbers numbers_;
    std::string out_;
};

} // namespace

ParseError::ParseError(const std::string& message, size_t position)
    : Error(message + " at position " + str::toString(static_cast<uint64_t>(position))),
      reason_(message), position_(position) {}

Value parse(std::string_view text, Numbers numbers) {
    // Editors on some systems start UTF-8 files with a byte-order mark; it carries no data.
    // Positions in errors still count from the start of the original text.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) {
        // The parser gets the whole text and a start of 3 rather than a shortened view, which
        // keeps error positions right.
        return Parser(text, numbers, bom.size()).document();
    }
    return Parser(text, numbers).document();
}

std::string stringify(const Value& value, std::optional<std::string_view> space, Numbers numbers) {
    Writer writer(space, numbers);
    writer.write(value, 0);
    return writer.take();
}

// Adds to `out` without clearing it, so a quoted string can be placed in the middle of other
// output.
void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace engine::json
