/*
 * Computes easing curves as stateless functions of t, so they can be called in any order. Inputs
 * are not clamped. Most in-out forms join two half-size curves at t = 0.5, and bounceIn and
 * bounceInOut are derived from bounceOut.
 */
#include "engine/fx/ease.hpp"

#include <cmath>
#include <numbers>

namespace engine::Ease {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kElasticPeriod = 0.4;
// The first, second and fourth values are where bounceOut changes arc; the others are the centres
// of its later arcs.
constexpr double kBounce1 = 1 / 2.75, kBounce2 = 2 / 2.75, kBounce3 = 1.5 / 2.75;
constexpr double kBounce4 = 2.5 / 2.75, kBounce5 = 2.25 / 2.75, kBounce6 = 2.625 / 2.75;
} // namespace

double linear(double t) {
    return t;
}

double quadIn(double t) {
    return t * t;
}
double quadOut(double t) {
    return -t * (t - 2);
}
// Both halves meet at 0.5; t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
double quadInOut(double t) {
    return t <= .5 ? t * t * 2 : 1 - (t - 1) * (t - 1) * 2;
}

double cubeIn(double t) {
    return t * t * t;
}
double cubeOut(double t) {
    return 1 + (t - 1) * (t - 1) * (t - 1);
}
double cubeInOut(double t) {
    return t <= .5 ? t * t * t * 4 : 1 + (t - 1) * (t - 1) * (t - 1) * 4;
}

double quartIn(double t) {
    return t * t * t * t;
}
double quartOut(double t) {
    double u = t - 1;
    return 1 - u * u * u * u;
}
double quartInOut(double t) {
    if (t <= .5) {
        return t * t * t * t * 8;
    }
    double u = t * 2 - 2;
    return 1 - u * u * u * u / 2;
}

double quintIn(double t) {
    return t * t * t * t * t;
}
double quintOut(double t) {
    double u = t - 1;
    return u * u * u * u * u + 1;
}
double quintInOut(double t) {
    double u = t * 2;
    if (u < 1) {
        return u * u * u * u * u / 2;
    }
    // Shifts the second half to run from -1 to 0: t = 0.75 gives u = -0.5 and a result of
    // 0.984375.
    u -= 2;
    return (u * u * u * u * u + 2) / 2;
}

double sineIn(double t) {
    return -std::cos(kPi / 2 * t) + 1;
}
double sineOut(double t) {
    return std::sin(kPi / 2 * t);
}
double sineInOut(double t) {
    return -std::cos(kPi * t) / 2 + .5;
}

// Starts at 2^-10, about 0.001, rather than 0; expoOut ends short of 1 by the same amount.
double expoIn(double t) {
    return std::pow(2, 10 * (t - 1));
}
double expoOut(double t) {
    return -std::pow(2, -10 * t) + 1;
}
double expoInOut(double t) {
    return t < .5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}

// Needs t within -1..1, or the square root is of a negative number and yields NaN. For t = 0.6 the
// result is 0.2.
double circIn(double t) {
    return -(std::sqrt(1 - t * t) - 1);
}
double circOut(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double circInOut(double t) {
    return t <= .5 ? (std::sqrt(1 - t * t * 4) - 1) / -2
                   : (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}

// Goes below 0 before rising: t = 0.5 gives about -0.088, so callers must accept values outside
// 0..1.
double backIn(double t) {
    return t * t * ((kBack + 1) * t - kBack);
}
double backOut(double t) {
    double u = t - 1;
    // The literals are kBack + 1 and kBack, so they must change together with it.
    return 1 + 2.70158 * u * u * u + 1.70158 * u * u;
}
double backInOut(double t) {
    constexpr double s = kBack * 1.525;
    double u = t * 2;
    if (u < 1) {
        return u * u * ((s + 1) * u - s) / 2;
    }
    u -= 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

double elasticIn(double t) {
    double u = t - 1;
    return -(std::pow(2, 10 * u) * std::sin((u - kElasticPeriod / 4) * (2 * kPi) / kElasticPeriod));
}
double elasticOut(double t) {
    return std::pow(2, -10 * t) * std::sin((t - kElasticPeriod / 4) * (2 * kPi) / kElasticPeriod) +
           1;
}
double elasticInOut(double t) {
    // At t = 0.5 the wave is -1, which makes both branches give 0.5 and leaves no jump.
    double wave = std::sin((t - .6) * (2 * kPi) / kElasticPeriod);
    if (t < .5) {
        return -0.5 * std::pow(2, 10 * (t - .5)) * wave;
    }
    return 0.5 * std::pow(2, -10 * (t - .5)) * wave + 1;
}

// 7.5625 is 2.75 squared, so the first arc reaches exactly 1 at t = 1 / 2.75. Each later arc also
// touches 1 at both ends, with low points of 0.75, 0.9375 and 0.984375. Changing one constant
// alone breaks the joins.
double bounceOut(double t) {
    if (t < kBounce1) {
        return 7.5625 * t * t;
    }
    if (t < kBounce2) {
        double u = t - kBounce3;
        return 7.5625 * u * u + .75;
    }
    if (t < kBounce4) {
        double u = t - kBounce5;
        return 7.5625 * u * u + .9375;
    }
    double u = t - kBounce6;
    return 7.5625 * u * u + .984375;
}
double bounceIn(double t) {
    // Mirrors bounceOut in both time and value, so t = 0 gives 1 - bounceOut(1) = 0.
    return 1 - bounceOut(1 - t);
}
double bounceInOut(double t) {
    return t < .5 ? bounceIn(t * 2) / 2 : bounceOut(t * 2 - 1) / 2 + .5;
}

} // namespace engine::Ease
