#pragma once

#include "engine/util/error.hpp"
#include "engine/util/value.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// A syntax error; `position()` is the byte offset in the text where it was found.
class ParseError : public Error {
public:
    ParseError(const std::string& message, size_t position);
    size_t position() const { return position_; }
    // The message without the position.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
    size_t position_;
};

// How numbers are written and read.
enum class Numbers {
    // The runtime's form: an integral number within the Int range reads as Int ("2.0" is Int 2);
    // a Float is written with at most 15 significant digits (2.0 as 2), non-finite as null.
    Plain,
    // Keeps Int and Float apart across a round trip: a Float is written with a point or an
    // exponent (1.0 as 1.0) at full precision, non-finite as {"$float": "nan"|"inf"|"-inf"};
    // reading makes a number with a point or exponent a Float and decodes that object form.
    Typed,
};

// Parses one JSON value; white space may surround it, anything else after it is an error. A
// leading UTF-8 byte-order mark is skipped.
// Nesting deeper than 512 levels is an error. Raises ParseError.
Value parse(std::string_view text, Numbers numbers = Numbers::Plain);

// Without `space` the text is compact. With it every member stands on its own line, indented by
// `space` repeated once per level ("" gives lines without indentation), written `"key": value`.
std::string stringify(const Value& value, std::optional<std::string_view> space = std::nullopt,
                      Numbers numbers = Numbers::Plain);

// Appends `text` as a quoted JSON string.
void appendQuoted(std::string& out, std::string_view text);

} // namespace engine::json
