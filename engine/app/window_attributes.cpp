/*
 * Fills window attributes from text such as command-line arguments. applyArguments splits an
 * argument into field name and value, set finds the name in a table of setters, and the setter
 * parses the text and writes the field only on success. A rejected value therefore leaves the
 * earlier one in place, and the last valid argument for a field wins.
 */
#include "engine/app/window_attributes.hpp"

#include "engine/util/log.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace engine {
namespace {

// Accepts exactly these four spellings; "True" and "yes" give nullopt.
std::optional<bool> parseBool(const std::string& v) {
    if (v == "true" || v == "1") {
        return true;
    }
    if (v == "false" || v == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<double> parseNumber(const std::string& v) {
    if (v.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(v.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" leaves end on the "p" and is
    // refused, as is text without a number. Overflow shows up as ERANGE, and isfinite refuses
    // "inf" and "nan", which strtod accepts.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

std::optional<int> parseInt(const std::string& v) {
    // Digits after the prefix are read in base 16, so "0xFF8000" gives 16744448. A bare "0x" is
    // too short for this branch and fails in parseNumber, which stops at the "x".
    if (v.size() > 2 && (v.rfind("0x", 0) == 0 || v.rfind("0X", 0) == 0)) {
        char* end = nullptr;
        long n = std::strtol(v.c_str() + 2, &end, 16);
        if (*end == '\0' && n >= 0 && n <= 0x7FFFFFFF) {
            return int(n);
        }
        return std::nullopt;
    }
    auto d = parseNumber(v);
    // The range is checked before the cast, because converting a double that does not fit into int
    // is undefined behaviour.
    if (!d || *d < -2147483648.0 || *d > 2147483647.0) {
        return std::nullopt;
    }
    // The cast drops the fraction: "1280.9" gives 1280 and "-1.5" gives -1.
    return int(*d);
}

} // namespace

bool WindowAttributes::set(const std::string& field, const std::string& value) {
    using Setter = std::function<bool(const std::string&)>;
    // Builds a setter that holds a reference to one field. The table of setters is local to this
    // call, so the reference cannot outlive the object.
    auto boolean = [](std::optional<bool>& slot) -> Setter {
        return [&slot](const std::string& v) {
            auto b = parseBool(v);
            if (b) {
                slot = *b;
            }
            return b.has_value();
        };
    };
    auto integer = [](std::optional<int>& slot) -> Setter {
        return [&slot](const std::string& v) {
            auto n = parseInt(v);
            if (n) {
                slot = *n;
            }
            return n.has_value();
        };
    };
    // Takes any text, the empty string included, so title and type are never rejected.
    auto text = [](std::optional<std::string>& slot) -> Setter {
        return [&slot](const std::string& v) {
            slot = v;
            return true;
        };
    };
    // Window and context fields share one set of names, so a new entry needs a key used by
    // neither. A field without an entry, such as parameters, counts as unknown.
    const std::map<std::string, Setter> setters{
        {"allowHighDPI", boolean(allowHighDPI)},
        {"alwaysOnTop", boolean(alwaysOnTop)},
        {"borderless", boolean(borderless)},
        {"frameRate",
         [this](const std::string& v) {
             auto d = parseNumber(v);
             if (d) {
                 frameRate = *d;
             }
             return d.has_value();
         }},
        {"fullscreen", boolean(fullscreen)},
        {"height", integer(height)},
        {"hidden", boolean(hidden)},
        {"maximized", boolean(maximized)},
        {"minimized", boolean(minimized)},
        {"resizable", boolean(resizable)},
        {"title", text(title)},
        {"width", integer(width)},
        {"x", integer(x)},
        {"y", integer(y)},
        {"antialiasing", integer(context.antialiasing)},
        {"background", integer(context.background)},
        {"colorDepth", integer(context.colorDepth)},
        {"depth", boolean(context.depth)},
        {"hardware", boolean(context.hardware)},
        {"stencil", boolean(context.stencil)},
        {"type", text(context.type)},
        {"vsync", boolean(context.vsync)},
    };
    auto it = setters.find(field);
    if (it == setters.end()) {
        logWarn("unknown window option \"" + field + "\" ignored");
        return false;
    }
    if (!it->second(value)) {
        logWarn("window option " + field + ": \"" + value + "\" is not a valid value; ignored");
        return false;
    }
    return true;
}

void WindowAttributes::applyArguments(const std::vector<std::string>& arguments) {
    const std::string prefix = "--window-";
    for (const auto& arg : arguments) {
        if (arg.rfind(prefix, 0) != 0) {
            continue;
        }
        // The first "=" is the separator, so a value may hold more of them: "--window-title=a=b"
        // sets the title to "a=b". An argument without one is skipped with no warning.
        size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        set(arg.substr(prefix.size(), eq - prefix.size()), arg.substr(eq + 1));
    }
}

} // namespace engine
