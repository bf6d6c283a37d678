#pragma once

#include "engine/util/error.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A regular expression in the runtime's style, over PCRE2 in UTF mode. Flags: "i" ignore case,
// "g" global (replace and split act on every match), "m" multi-line anchors, "s" dot matches
// line breaks. A bad pattern or flag raises engine::Error. Positions count code points.
class Regex {
public:
    Regex(std::string_view pattern, std::string_view flags = "");
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    // Searches `text`; the groups of the match are kept for the accessors below.
    bool match(std::string_view text);
    // Group n of the last match (0 = the whole match); an unmatched group gives "". No match yet
    // or n beyond the pattern's groups raises engine::Error.
    std::string matched(int n) const;
    struct Span {
        int32_t pos = 0;
        int32_t len = 0;
    };
    Span matchedPos() const;
    std::string matchedLeft() const;
    std::string matchedRight() const;

    // Replaces the first match, or every match with "g"; in `by`, $0..$99 insert a group and "$$"
    // a dollar sign.
    std::string replace(std::string_view text, std::string_view by) const;
    // Splits at the first match, or at every match with "g".
    std::vector<std::string> split(std::string_view text) const;

private:
    struct Match;
    // Finds the next match at or after byte `start`; false when there is none.
    bool search(std::string_view text, size_t start, Match& out) const;

    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
    bool global_ = false;
    std::string subject_;
    std::vector<std::ptrdiff_t> groups_; // byte offsets, start and end per group; -1 unmatched
};

} // namespace engine
