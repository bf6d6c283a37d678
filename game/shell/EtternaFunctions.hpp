#pragma once

// The accuracy curve: the points a hit earns from its timing error.
class EtternaFunctions {
public:
    EtternaFunctions() = delete;

    // Coefficients of the error-function approximation.
    static const double a1;
    static const double a2;
    static const double a3;
    static const double a4;
    static const double a5;
    static const double p;

    // From 1 (within 5 ms at the default time scale) down to -5.5. Early and late hits of the
    // same size score the same.
    static double wife3(double maxms, double ts);
    static double erf(double x);
};
