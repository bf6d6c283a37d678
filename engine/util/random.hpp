#pragma once

#include "engine/util/error.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Seedable pseudo-random numbers (Park–Miller "minimal standard" generator), so a seeded run
// repeats exactly. Main thread only.
class Random {
public:
    static constexpr int64_t modulus = 2147483647;
    static constexpr int64_t multiplier = 48271;

    // Seeded from the system's entropy source.
    Random();
    explicit Random(int64_t seed);

    // Any seed is accepted and mapped into the generator's range [1, modulus - 1].
    void setSeed(int64_t seed);
    // The seed given last (after mapping); resetting to it replays the same sequence.
    int64_t initialSeed() const { return initialSeed_; }
    // The generator's current state; a Random built from it continues the sequence.
    int64_t currentSeed() const { return state_; }
    void reset() { state_ = initialSeed_; }

    // An integer in [min, max], both included; the bounds are swapped when min > max.
    int32_t integer(int32_t min = 0, int32_t max = 2147483647);
    // A number in [min, max).
    double real(double min = 0.0, double max = 1.0);
    // True with `percent` percent probability: real(0, 100) < percent.
    bool chance(double percent = 50.0);

    template <class T> const T& getObject(const std::vector<T>& items) {
        if (items.empty()) {
            throw Error("Random::getObject on an empty list");
        }
        return items[static_cast<size_t>(integer(0, static_cast<int32_t>(items.size()) - 1))];
    }

    // Fisher–Yates, in place.
    template <class T> void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            auto j = static_cast<size_t>(integer(0, static_cast<int32_t>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

    // The runtime's Math.random(): [0, 1) from its own stream, separate from G::random().
    static double uniform();
    // That stream, for seeding or replacing it in tests.
    static Random& uniformStream();

private:
    // The next value in [0, 1).
    double next();

    int64_t initialSeed_ = 1;
    int64_t state_ = 1;
};

namespace G {
// Gameplay rolls.
Random& random();
// Cosmetic randomness (camera shake, particles, typing sounds), so that gameplay rolls do not
// depend on how many particles were drawn.
Random& fxRandom();
} // namespace G

} // namespace engine
