/*
 * Derives colours and poses from names and draws simple marks and frames. directionOf and
 * isMissPose split a prefix into lower-case words and compare these whole with fixed ones, so the
 * separators in a prefix matter. The label switch is one process-wide flag that drawDebugLabel
 * does not check itself: callers test debugLabels first.
 */
#include "art/painter.hpp"

#include "art/text.hpp"
#include "core/rng.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <sstream>

namespace content {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Anything but a letter ends a word: "Note LEFT0" gives note and left, while "singLEFT" stays one
// word and names no direction.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : lower(s)) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cur += c;
        } else if (!cur.empty()) {
            out.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) {
        out.push_back(cur);
    }
    return out;
}

// Width 200 gives 18, width 60 is raised to 7 and width 400 is cut to 22.
int labelSize(int w) {
    return std::clamp(w / 11, 7, 22);
}

} // namespace

// The hash is reduced to whole degrees, so different names may share a hue.
Rgba colourOf(const std::string& name, double saturation, double value) {
    double hue = static_cast<double>(hashName(name) % 360);
    return Rgba::fromHsv(hue, saturation, value);
}

int directionOf(const std::string& prefix) {
    for (const auto& w : words(prefix)) {
        if (w == "right") {
            return 0;
        }
        if (w == "down") {
            return 90;
        }
        if (w == "left") {
            return 180;
        }
        if (w == "up") {
            return 270;
        }
    }
    return -1;
}

bool isMissPose(const std::string& prefix) {
    for (const auto& w : words(prefix)) {
        if (w == "miss" || w == "oops") {
            return true;
        }
    }
    return false;
}

namespace {
// Atomic, so that drawing on other threads can read it while it is being set.
std::atomic<bool> gLabels{false};
} // namespace

void setDebugLabels(bool on) {
    gLabels = on;
}

bool debugLabels() {
    return gLabels;
}

void drawDebugLabel(Canvas& c, const std::string& label, int index, int count) {
    const int w = c.width(), h = c.height();
    if (std::min(w, h) < 12) {
        return;
    }
    TextStyle style;
    style.size = labelSize(w);
    style.outlineWidth = std::max(1, style.size / 9);
    drawWrapped(c, label, w / 2, 1, w - 4, 3, style);
    if (count > 1) {
        std::ostringstream counter;
        counter << index << "/" << count;
        drawTextCentred(c, counter.str(), w / 2, h - style.size - 3, w - 4, style);
    }
}

Canvas hollowFrame(int w, int h, int border, Rgba colour) {
    Canvas c(w, h);
    c.fillRect(0, 0, w, border, colour);
    c.fillRect(0, h - border, w, border, colour);
    // The side strips start below the top one and end above the bottom one, so the corners are
    // painted once; this needs h to be at least twice the border.
    c.fillRect(0, border, border, h - 2 * border, colour);
    c.fillRect(w - border, border, border, h - 2 * border, colour);
    return c;
}

} // namespace content
