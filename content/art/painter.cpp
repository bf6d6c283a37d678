#include "art/painter.hpp"

#include "art/text.hpp"
#include "core/rng.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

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

int labelSize(int w) {
    return std::clamp(w / 11, 7, 22);
}

} // namespace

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

Canvas figureFrame(int w, int h, Rgba colour, const std::string& prefix, int index, int count) {
    Canvas c(w, h);
    const bool miss = isMissPose(prefix);
    const int dir = directionOf(prefix);
    Rgba body = miss ? colour.scaled(0.45) : colour;
    double phase = count > 1 ? static_cast<double>(index) / count : 0.0;
    int bob = static_cast<int>(std::lround(std::sin(phase * 2 * kPi) * h * 0.025));
    int lean = dir == 0 ? w / 14 : dir == 180 ? -w / 14 : 0;
    int stretch = dir == 270 ? -h / 20 : dir == 90 ? h / 20 : 0;

    int bodyW = w * 52 / 100, bodyH = h * 44 / 100;
    int bodyX = (w - bodyW) / 2 + lean, bodyY = h * 40 / 100 + bob + stretch;
    int outline = std::max(1, w / 60);
    c.fillRoundRect(bodyX - outline, bodyY - outline, bodyW + 2 * outline, bodyH + 2 * outline,
                    w / 8 + outline, {20, 20, 20, 255});
    c.fillRoundRect(bodyX, bodyY, bodyW, bodyH, w / 8, body);
    double headR = w * 0.15;
    double headX = w / 2.0 + lean * 1.5, headY = bodyY - headR * 0.9;
    c.fillCircle(headX, headY, headR + outline, {20, 20, 20, 255});
    c.fillCircle(headX, headY, headR, body.scaled(1.25));
    // Feet, so the frame has a visible floor line.
    c.fillRect(bodyX + bodyW / 6, bodyY + bodyH, bodyW / 5, h / 24, {20, 20, 20, 255});
    c.fillRect(bodyX + bodyW * 19 / 30, bodyY + bodyH, bodyW / 5, h / 24, {20, 20, 20, 255});

    if (dir >= 0) {
        double size = std::min(bodyW, bodyH) * 0.8;
        c.arrow(bodyX + bodyW / 2.0, bodyY + bodyH / 2.0, size + outline * 3, dir,
                {20, 20, 20, 255});
        c.arrow(bodyX + bodyW / 2.0, bodyY + bodyH / 2.0, size, dir, {255, 255, 255, 255});
    }
    const std::string low = lower(prefix);
    const bool resting =
        low.find("idle") != std::string::npos || low.find("danc") != std::string::npos;
    if (dir < 0 && !resting) {
        // Other poses get an emblem of their own: a star whose points and colour follow the name.
        int points = 3 + static_cast<int>(hashName(prefix) % 5);
        Rgba tint = Rgba::fromHsv(static_cast<double>(hashName(prefix + "#") % 360), 0.9, 1.0);
        double cx = bodyX + bodyW / 2.0, cy = bodyY + bodyH / 2.0;
        double outer = std::min(bodyW, bodyH) * 0.42, inner = outer * 0.45;
        std::vector<std::pair<double, double>> star;
        for (int i = 0; i < points * 2; ++i) {
            double a = kPi * i / points - kPi / 2;
            double r = i % 2 ? inner : outer;
            star.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        c.fillPolygon(star, {20, 20, 20, 255});
        for (auto& p : star) {
            p.first = cx + (p.first - cx) * 0.8;
            p.second = cy + (p.second - cy) * 0.8;
        }
        c.fillPolygon(star, tint);
    }
    if (miss) {
        double s = std::min(bodyW, bodyH) * 0.45;
        double cx = bodyX + bodyW / 2.0, cy = bodyY + bodyH / 2.0;
        c.line(cx - s, cy - s, cx + s, cy + s, std::max(2, w / 25), {230, 30, 30, 255});
        c.line(cx - s, cy + s, cx + s, cy - s, std::max(2, w / 25), {230, 30, 30, 255});
    }

    TextStyle label;
    label.size = labelSize(w);
    label.outlineWidth = std::max(1, label.size / 9);
    drawWrapped(c, prefix, w / 2, 1, w - 4, 3, label);
    // Progress bar and counter: which frame of the animation this is.
    int barY = h - label.size - h / 14;
    c.fillRect(2, barY, w - 4, h / 28 + 1, {20, 20, 20, 200});
    c.fillRect(2, barY, (w - 4) * (index + 1) / std::max(1, count), h / 28 + 1,
               {255, 220, 60, 255});
    std::ostringstream counter;
    counter << index << "/" << count;
    drawTextCentred(c, counter.str(), w / 2, h - label.size - 3, w - 4, label);
    return c;
}

Canvas panelFrame(int w, int h, Rgba colour, const std::string& label, int index, int count) {
    Canvas c(w, h);
    int r = std::min(w, h) / 8;
    c.fillRoundRect(0, 0, w, h, r, {20, 20, 20, 255});
    int b = std::max(1, std::min(w, h) / 30);
    c.fillRoundRect(b, b, w - 2 * b, h - 2 * b, r, colour);
    const std::string low = lower(label);
    if (low.find("select") != std::string::npos || low.find("pressed") != std::string::npos ||
        low.find("push") != std::string::npos || low.find("yellow") != std::string::npos) {
        // The highlighted state of a menu piece: a white rim.
        c.strokeRect(b, b, w - 2 * b, h - 2 * b, std::max(2, std::min(w, h) / 14),
                     {255, 255, 255, 255});
    }
    if (int dir = directionOf(label); dir >= 0 && std::min(w, h) >= 24) {
        c.arrow(w / 2.0, h * 0.6, std::min(w, h) * 0.5, dir, {255, 255, 255, 230});
    }
    if (count > 1) {
        int mx = b + (w - 2 * b) * index / count;
        c.fillRect(mx, b, std::max(2, (w - 2 * b) / count), h - 2 * b,
                   colour.scaled(1.4).withAlpha(200));
    }
    if (std::min(w, h) >= 24) {
        TextStyle style;
        style.size = std::clamp(std::min(w / 10, h / 3), 7, 80);
        style.outlineWidth = std::max(1, style.size / 10);
        int lines = std::max(1, std::min(3, h / (style.size + 4) - (count > 1 ? 1 : 0)));
        drawWrapped(c, label, w / 2, b + 1, w - 2 * b - 2, lines, style);
        if (count > 1 && h >= 2 * style.size + 6) {
            std::ostringstream counter;
            counter << index << "/" << count;
            drawTextCentred(c, counter.str(), w / 2, h - style.size - 2 * b - 2, w - 4, style);
        }
    }
    return c;
}

Canvas pictureImage(int w, int h, Rgba colour, const std::string& label) {
    Canvas c(w, h);
    c.verticalGradient(colour.scaled(1.15), colour.scaled(0.55));
    // Bands make parallax and scaling visible without costing much PNG space.
    int bands = 6;
    for (int i = 0; i < bands; i += 2) {
        c.fillRect(0, h * i / bands, w, h / bands / 3 + 1, colour.scaled(0.8).withAlpha(120));
    }
    int border = std::max(1, std::min(w, h) / 60);
    c.strokeRect(0, 0, w, h, border, {20, 20, 20, 255});
    if (std::min(w, h) >= 12) {
        TextStyle style;
        style.size = std::clamp(std::min(w / 12, h / 4), 7, 72);
        style.outlineWidth = std::max(1, style.size / 10);
        drawWrapped(c, label, w / 2, std::max(border + 1, h / 2 - style.size), w - 2 * border - 4,
                    3, style);
    }
    return c;
}

Canvas hollowFrame(int w, int h, int border, Rgba colour, const std::string& label) {
    Canvas c(w, h);
    c.fillRect(0, 0, w, border, colour);
    c.fillRect(0, h - border, w, border, colour);
    c.fillRect(0, border, border, h - 2 * border, colour);
    c.fillRect(w - border, border, border, h - 2 * border, colour);
    if (border >= 12) {
        TextStyle style;
        style.size = std::min(border - 2, 28);
        drawTextCentred(c, label, w / 2, (border - style.size) / 2 - 1, w - 8, style);
    }
    return c;
}

} // namespace content
