/*
 * Advances one integer state with a multiplicative congruential step; integer(), real() and
 * chance() each take exactly one next(), so the order of calls decides what every caller gets.
 * Three function-local statics give independent streams, created on first use and seeded from
 * entropy.
 */
#include "engine/util/random.hpp"

#include <cmath>
#include <random>

namespace engine {
namespace {

int64_t entropySeed() {
    std::random_device device;
    return (int64_t(device()) << 16) ^ int64_t(device());
}

} // namespace

Random::Random() : Random(entropySeed()) {}

Random::Random(int64_t seed) {
    setSeed(seed);
}

void Random::setSeed(int64_t seed) {
    int64_t span = modulus - 1;
    int64_t mapped = seed % span;
    // State 0 would make next() return 0 forever, so remainders of 0 or below move up by span:
    // seed 0 becomes 2147483646 and -5 becomes 2147483641.
    initialSeed_ = mapped <= 0 ? mapped + span : mapped;
    state_ = initialSeed_;
}

double Random::next() {
    // The product stays below 2^47, so int64_t holds it.
    state_ = (state_ * multiplier) % modulus;
    return static_cast<double>(state_) / static_cast<double>(modulus);
}

int32_t Random::integer(int32_t min, int32_t max) {
    if (min > max) {
        std::swap(min, max);
    }
    // Computed in double because the full int32_t range would overflow an int32_t.
    double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<int32_t>(std::floor(static_cast<double>(min) + next() * span));
}

double Random::real(double min, double max) {
    return min + next() * (max - min);
}

bool Random::chance(double percent) {
    return real(0.0, 100.0) < percent;
}

Random& Random::uniformStream() {
    static Random stream;
    return stream;
}

double Random::uniform() {
    return uniformStream().real();
}

namespace G {

Random& random() {
    static Random gameplay;
    return gameplay;
}

Random& fxRandom() {
    static Random cosmetic;
    return cosmetic;
}

} // namespace G
} // namespace engine
