/*
 * Compiles a pattern once into a PCRE2 code object and runs it over UTF-8 bytes. match(),
 * replace() and split() all go through search(), which copies PCRE2's offsets into start and end
 * pairs. Only match() stores those pairs, together with its own copy of the subject, and the
 * matched accessors read from that state. Offsets stay in bytes until matchedPos() converts them
 * to code point counts.
 */
#include "engine/util/regex.hpp"

#include "engine/util/str.hpp"

// Must come before the PCRE2 header: it maps generic names such as pcre2_match to the 8-bit
// functions, which take the bytes of a char string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace engine {

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    // Freeing null does nothing, so this also works when the constructor throws before a code
    // object exists.
    ~Compiled() { pcre2_code_free(code); }
};

struct Regex::Match {
    std::vector<std::ptrdiff_t> groups;
    size_t start() const { return static_cast<size_t>(groups[0]); }
    size_t end() const { return static_cast<size_t>(groups[1]); }
};

namespace {

// Bytes to step over after an empty match. Four bytes are enough to hold the longest UTF-8
// sequence. At the end of text the answer is 1, which pushes the next start past the end and so
// stops the loop in replace().
size_t codePointBytes(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return 1;
    }
    return str::chars(text.substr(at, 4)).front().size();
}

// Appends nothing when group n does not exist or took no part in the match (start -1), so callers
// need no check of their own.
void appendGroup(std::string& out, std::string_view text, const std::vector<std::ptrdiff_t>& g,
                 size_t n) {
    if (2 * n + 1 < g.size() && g[2 * n] >= 0) {
        out.append(text.substr(static_cast<size_t>(g[2 * n]),
                               static_cast<size_t>(g[2 * n + 1] - g[2 * n])));
    }
}

} // namespace

Regex::Regex(std::string_view pattern, std::string_view flags)
    : compiled_(std::make_unique<Compiled>()) {
    // With PCRE2_MATCH_INVALID_UTF, malformed bytes in a subject fail to match instead of making
    // the whole call return an error.
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    for (char flag : flags) {
        switch (flag) {
        case 'i':
            options |= PCRE2_CASELESS;
            break;
        case 'g':
            global_ = true;
            break;
        case 'm':
            options |= PCRE2_MULTILINE;
            break;
        case 's':
            options |= PCRE2_DOTALL;
            break;
        default:
            throw Error("Invalid regular expression flag '" + std::string(1, flag) + "'");
        }
    }
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    compiled_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                    options, &errorCode, &errorOffset, nullptr);
    if (!compiled_->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        throw Error("Invalid regular expression \"" + std::string(pattern) +
                    "\": " + reinterpret_cast<const char*>(message) + " at offset " +
                    str::toString(static_cast<uint64_t>(errorOffset)));
    }
}

// Defaulted here rather than in the header because unique_ptr needs the complete Compiled type to
// delete it.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::search(std::string_view text, size_t start, Match& out) const {
    if (start > text.size()) {
        return false;
    }
    // Sized from the pattern, so there is a pair for every group.
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
    int rc = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                         start, 0, data, nullptr);
    // Negative codes cover both "no match" and matching errors; callers see false for either.
    bool found = rc > 0;
    if (found) {
        uint32_t pairs = pcre2_get_ovector_count(data);
        PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
        out.groups.assign(2 * pairs, -1);
        for (uint32_t i = 0; i < 2 * pairs; ++i) {
            if (vector[i] != PCRE2_UNSET) {
                out.groups[i] = static_cast<std::ptrdiff_t>(vector[i]);
            }
        }
    }
    pcre2_match_data_free(data);
    return found;
}

bool Regex::match(std::string_view text) {
    // groups_ holds offsets into this copy, so the accessors keep working after the caller's text
    // is gone.
    subject_ = std::string(text);
    Match m;
    if (!search(subject_, 0, m)) {
        // Dropping the old groups makes the accessors throw after a failed match instead of mixing
        // old offsets with the new subject.
        groups_.clear();
        return false;
    }
    groups_ = std::move(m.groups);
    return true;
}

std::string Regex::matched(int n) const {
    if (groups_.empty()) {
        throw Error("No regular expression match to read");
    }
    // One capture group gives groups_ four entries: n = 1 checks 3 against 4 and passes, n = 2
    // checks 5 and throws.
    if (n < 0 || 2 * static_cast<size_t>(n) + 1 >= groups_.size()) {
        throw Error("Invalid group " + str::toString(static_cast<int32_t>(n)));
    }
    std::string out;
    appendGroup(out, subject_, groups_, static_cast<size_t>(n));
    return out;
}

Regex::Span Regex::matchedPos() const {
    if (groups_.empty()) {
        throw Error("No regular expression match to read");
    }
    std::string_view subject(subject_);
    auto start = static_cast<size_t>(groups_[0]);
    auto end = static_cast<size_t>(groups_[1]);
    // For "b" found in "éb" the bytes are 2 to 3, but the result is position 1, length 1.
    return {str::length(subject.substr(0, start)), str::length(subject.substr(start, end - start))};
}

std::string Regex::matchedLeft() const {
    if (groups_.empty()) {
        throw Error("No regular expression match to read");
    }
    return subject_.substr(0, static_cast<size_t>(groups_[0]));
}

std::string Regex::matchedRight() const {
    if (groups_.empty()) {
        throw Error("No regular expression match to read");
    }
    return subject_.substr(static_cast<size_t>(groups_[1]));
}

std::string Regex::replace(std::string_view text, std::string_view by) const {
    std::string out;
    // Everything before `copied` is already in `out`; `start` is where the next search begins.
    size_t copied = 0;
    size_t start = 0;
    Match m;
    while (search(text, start, m)) {
        out.append(text.substr(copied, m.start() - copied));
        for (size_t i = 0; i < by.size(); ++i) {
            // A '$' at the end of `by`, or before a character not handled here, is copied as it
            // stands.
            if (by[i] == '$' && i + 1 < by.size()) {
                char next = by[i + 1];
                if (next == '$') {
                    out += '$';
                    ++i;
                    continue;
                }
                if (next >= '0' && next <= '9') {
                    appendGroup(out, text, m.groups, static_cast<size_t>(next - '0'));
                    ++i;
                    continue;
                }
            }
            out += by[i];
        }
        copied = m.end();
        start = m.end();
        if (m.end() == m.start()) {
            // An empty match: step over one code point so the search moves on.
            size_t step = codePointBytes(text, start);
            out.append(text.substr(start, step));
            start += step;
            // At the end of text `start` runs one past the size to end the loop, but `copied` must
            // stay a valid offset. With "g", an empty pattern and "-" turn "ab" into "-a-b-".
            copied = std::min(start, text.size());
        }
        if (!global_) {
            break;
        }
    }
    if (copied < text.size()) {
        out.append(text.substr(copied));
    }
    return out;
}

std::vector<std::string> Regex::split(std::string_view text) const {
    std::vector<std::string> parts;
    size_t pieceStart = 0;
    size_t start = 0;
    Match m;
    while (search(text, start, m)) {
        if (m.end() == m.start()) {
            // An empty match at the start of a piece would make an empty piece; skip a code point.
            if (m.start() >= text.size()) {
                // Stopping here avoids an empty last piece.
                break;
            }
            if (m.start() == pieceStart) {
                // pieceStart stays put, so the skipped code point still belongs to the current
                // piece: an empty pattern with "g" splits "ab" into "a" and "b".
                start = m.start() + codePointBytes(text, m.start());
                continue;
            }
        }
        parts.emplace_back(text.substr(pieceStart, m.start() - pieceStart));
        pieceStart = m.end();
        start = m.end();
        if (!global_) {
            break;
        }
    }
    // The rest is always added, so text without a match comes back whole and empty text gives one
    // empty string.
    parts.emplace_back(text.substr(std::min(pieceStart, text.size())));
    return parts;
}

} // namespace engine
