/*
 * Plain value types for 2D positions and areas, with exact comparison of their fields.
 */
#pragma once

namespace engine {

struct Point {
    double x = 0;
    double y = 0;

    void set(double nx, double ny) {
        x = nx;
        y = ny;
    }
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Right and bottom edges are excluded, so a rectangle from 0 to 10 holds 0 but not 10.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
