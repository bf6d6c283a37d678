/*
 * Turns the two text forms of a sprite atlas, Sparrow XML and line-based packer text, into a
 * FrameCollection built around an image. Both parsers refuse a null image first, then add frames
 * in the order they appear in the input. Every number in either form goes through parseNumber, so
 * both accept the same spellings. The first bad entry ends the parse: the message goes to the
 * optional error string, the partly filled collection is dropped and null is returned.
 */
#include "engine/anim/atlas_frames.hpp"
#include "engine/scene/graphic.hpp"
#include "engine/util/str.hpp"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Accepts text that is a finite number from end to end, apart from surrounding space. " 12.5 "
// gives 12.5, while "12px" fails because parsing stops before the end. Infinities and NaN, which
// from_chars can read, fail the isfinite test.
std::optional<double> parseNumber(std::string_view text) {
    // The trimmed copy must stay alive through the parse, since begin and end point into it.
    std::string trimmed = str::trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars does not take a leading plus sign, so it is stepped over: "+8" is read as 8.
    if (*begin == '+') {
        ++begin;
    }
    double value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Reads the attributes of one element and words the errors. It holds the node by reference and so
// must not outlive it; the error pointer may be null, in which case failures are reported by
// return value alone.
struct SubTextureReader {
    const pugi::xml_node& node;
    int index;
    std::string* error;

    std::string where() const {
        std::string name = node.attribute("name").value();
        return "SubTexture " + std::to_string(index) + (name.empty() ? "" : " \"" + name + "\"");
    }
    // Returns false in all cases, so a reader can report and give up in one return statement.
    bool fail(const std::string& what) const {
        if (error) {
            *error = where() + ": " + what;
        }
        return false;
    }
    // A required number.
    bool number(const char* attribute, double& out) const {
        pugi::xml_attribute a = node.attribute(attribute);
        if (!a) {
            return fail(std::string("no \"") + attribute + "\" attribute");
        }
        std::optional<double> v = parseNumber(a.value());
        if (!v) {
            return fail(std::string("\"") + attribute + "\" is not a number: \"" + a.value() +
                        "\"");
        }
        out = *v;
        return true;
    }
    // An optional number; left unchanged when absent.
    bool optionalNumber(const char* attribute, double& out, bool& present) const {
        // Absent and malformed are kept apart: a missing attribute succeeds and keeps the caller's
        // default in out, while one that is present but unreadable fails the whole parse.
        present = bool(node.attribute(attribute));
        return !present || number(attribute, out);
    }
};

} // namespace

std::shared_ptr<FrameCollection> AtlasFrames::parseSparrow(std::shared_ptr<Graphic> graphic,
                                                           std::string_view xml,
                                                           std::string* error) {
    auto failed = [error](std::string what) -> std::shared_ptr<FrameCollection> {
        if (error) {
            *error = std::move(what);
        }
        return nullptr;
    };
    if (!graphic) {
        return failed("no image");
    }
    pugi::xml_document doc;
    // The length is passed along because a string_view need not end in a null character. The
    // document owns the nodes, so doc has to live until the loop below is done.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return failed(std::string("not valid XML (") + parsed.description() + " at byte " +
                      std::to_string(parsed.offset) + ")");
    }
    pugi::xml_node atlas = doc.child("TextureAtlas");
    if (!atlas) {
        return failed("no TextureAtlas element");
    }
    auto frames = std::make_shared<FrameCollection>(graphic);
    int index = 0;
    for (pugi::xml_node node : atlas.children("SubTexture")) {
        // The index counts from 0 and serves the error messages, which can then point at an
        // element that has no name.
        SubTextureReader read{node, index++, error};
        // Tests for the attribute and not its text, so name="" is accepted.
        if (!node.attribute("name")) {
            read.fail("no \"name\" attribute");
            return nullptr;
        }
        Frame f;
        f.name = node.attribute("name").value();
        double x = 0, y = 0, w = 0, h = 0;
        if (!read.number("x", x) || !read.number("y", y) || !read.number("width", w) ||
            !read.number("height", h)) {
            return nullptr;
        }
        // Zero sizes pass, and x and y may be negative.
        if (w < 0 || h < 0) {
            read.fail("negative size");
            return nullptr;
        }
        // Just the exact text "true" turns this on; an absent attribute reads as an empty string
        // and gives false.
        f.rotated = std::string_view(node.attribute("rotated").value()) == "true";
        f.region = {x, y, w, h};
        // The untrimmed size defaults to the frame's drawn size, so rotated and region have to be
        // set before this line.
        double fx = 0, fy = 0, fw = f.drawnWidth(), fh = f.drawnHeight();
        bool hasX = false, hasY = false, hasW = false, hasH = false;
        if (!read.optionalNumber("frameX", fx, hasX) || !read.optionalNumber("frameY", fy, hasY) ||
            !read.optionalNumber("frameWidth", fw, hasW) ||
            !read.optionalNumber("frameHeight", fh, hasH)) {
            return nullptr;
        }
        // The sign flips between file and frame: frameX="-3" frameY="-7" becomes the offset {3,
        // 7}.
        f.offset = {-fx, -fy};
        f.sourceSize = {fw, fh};
        frames->add(std::move(f));
    }
    return frames;
}

// Reads one "name = x y width height" entry per line and skips blank lines. Text with no entries
// gives an empty collection, not an error.
std::shared_ptr<FrameCollection> AtlasFrames::parsePacker(std::shared_ptr<Graphic> graphic,
                                                          std::string_view text,
                                                          std::string* error) {
    auto failed = [error](std::string what) -> std::shared_ptr<FrameCollection> {
        if (error) {
            *error = std::move(what);
        }
        return nullptr;
    };
    if (!graphic) {
        return failed("no image");
    }
    auto frames = std::make_shared<FrameCollection>(graphic);
    int lineNumber = 0;
    size_t start = 0;
    // The last line needs no newline. For "a\nb", of size 3, the second pass finds no newline,
    // takes end as 3 and sets start to 4, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line = str::trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        auto bad = [&](const std::string& what) {
            return failed("line " + std::to_string(lineNumber) + " \"" + line + "\": " + what);
        };
        // Splitting at the last "=" lets a name contain that sign: "a=b = 0 0 16 16" is named
        // "a=b".
        size_t eq = line.rfind('=');
        if (eq == std::string::npos) {
            return bad("expected \"name = x y width height\"");
        }
        std::string name = str::trim(std::string_view(line).substr(0, eq));
        std::string numbers = str::trim(std::string_view(line).substr(eq + 1));
        double values[4];
        int count = 0;
        size_t pos = 0;
        while (pos < numbers.size()) {
            while (pos < numbers.size() && str::isSpace(numbers[pos])) {
                ++pos;
            }
            size_t tokenEnd = pos;
            while (tokenEnd < numbers.size() && !str::isSpace(numbers[tokenEnd])) {
                ++tokenEnd;
            }
            if (tokenEnd == pos) {
                break;
            }
            std::optional<double> v =
                parseNumber(std::string_view(numbers).substr(pos, tokenEnd - pos));
            // The count is tested before the store below, which keeps a fifth number from being
            // written past the end of values.
            if (!v || count == 4) {
                return bad(v ? "more than four numbers" : "not a number");
            }
            values[count++] = *v;
            pos = tokenEnd;
        }
        // Past this check all four values are set; until then some may be uninitialised.
        if (count != 4) {
            return bad("expected four numbers");
        }
        if (values[2] < 0 || values[3] < 0) {
            return bad("negative size");
        }
        Rect region{values[0], values[1], values[2], values[3]};
        // This form has no trimming or rotation, so "run = 0 0 32 48" gets a zero offset and a
        // source size of 32 by 48, the same as its region.
        frames->add(Frame{name, region, {0, 0}, {region.width, region.height}, false});
    }
    return frames;
}

} // namespace engine
