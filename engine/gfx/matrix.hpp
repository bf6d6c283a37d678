#pragma once

#include "engine/util/geom.hpp"

#include <cmath>

namespace engine {

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. The chaining helpers apply the
// new step after the existing ones, so reading a chain top to bottom follows the point.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }

    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(const Point& p) const { return apply(p.x, p.y); }

    // this, then other.
    Matrix then(const Matrix& o) const {
        return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
                o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
    }
    Matrix& translate(double x, double y) {
        tx += x;
        ty += y;
        return *this;
    }
    Matrix& scale(double sx, double sy) {
        a *= sx;
        c *= sx;
        tx *= sx;
        b *= sy;
        d *= sy;
        ty *= sy;
        return *this;
    }
    // Degrees, clockwise on screen (y grows downwards).
    Matrix& rotate(double degrees) {
        if (degrees == 0) {
            return *this;
        }
        double r = degrees * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        *this = then(Matrix{cs, sn, -sn, cs, 0, 0});
        return *this;
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        if (det == 0) {
            return {};
        }
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace engine
