/*
 * Scores a hit by its timing error: full points, then an erf curve down to 0, then a straight line
 * to -5.5.
 */
#include "game/shell/EtternaFunctions.hpp"

#include <cmath>

const double EtternaFunctions::a1 = 0.254829592;
const double EtternaFunctions::a2 = -0.284496736;
const double EtternaFunctions::a3 = 1.421413741;
const double EtternaFunctions::a4 = -1.453152027;
const double EtternaFunctions::a5 = 1.061405429;
const double EtternaFunctions::p = 0.3275911;

double EtternaFunctions::wife3(double maxms, double ts) {
    constexpr double maxPoints = 1.0;
    constexpr double missWeight = -5.5;
    // With ts 1 the bounds are 5, 65 and 166 ms: 40 ms off gives erf(25 / 22.7), about 0.88, and
    // 115.5 ms gives -2.75.
    const double ridic = 5 * ts;
    const double maxBooWeight = 166 * ts;
    const double tsPow = std::pow(ts, 0.75);
    const double zero = 65 * tsPow;
    const double dev = 22.7 * tsPow;

    // Callers pass strum time minus song position; a late hit is as far off as an early one.
    const double m = std::abs(maxms);
    if (m <= ridic) {
        return maxPoints;
    }
    if (m <= zero) {
        return maxPoints * erf((zero - m) / dev);
    }
    if (m <= maxBooWeight) {
        return (m - zero) * missWeight / (maxBooWeight - zero);
    }
    return missWeight;
}

// The polynomial fits only x from 0 up, so it runs on the absolute value and the sign is put back.
double EtternaFunctions::erf(double x) {
    const double sign = x < 0 ? -1 : 1;
    const double a = std::abs(x);
    const double t = 1 / (a * p + 1);
    const double poly = ((((t * a5 + a4) * t + a3) * t + a2) * t + a1) * t;
    return (1 - std::exp(-a * a) * poly) * sign;
}
