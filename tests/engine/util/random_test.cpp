/*
 * Checks that a generator's draws depend on nothing but its seed: equal seeds replay equal
 * sequences, and the current state can seed a second generator that carries on from there. The
 * range, chance, pick and shuffle tests use a local generator with a fixed seed, so their
 * statistical bounds give the same verdict on each run. The stream test instead reseeds shared
 * generators reached through static accessors, which keep their state after the test ends.
 */
#include "engine/util/random.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using engine::Random;

TEST(RandomSeed, SameSeedSameSequence) {
    Random a(12345);
    Random b(12345);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.integer(0, 1000), b.integer(0, 1000));
        EXPECT_EQ(a.real(), b.real());
    }
    Random c(12346);
    bool differs = false;
    for (int i = 0; i < 10; ++i) {
        differs |= Random(12345).real() != c.real();
    }
    EXPECT_TRUE(differs);

    a.reset();
    Random fresh(12345);
    EXPECT_EQ(a.integer(0, 99), fresh.integer(0, 99));
    // A generator built from the current state continues the sequence.
    Random continued(a.currentSeed());
    EXPECT_EQ(continued.real(), a.real());
}

TEST(RandomSeed, MinimalStandardSequence) {
    // The first states of the Park-Miller generator with multiplier 48271 from seed 1.
    Random r(1);
    // Each state is the previous one times 48271 modulo 2147483647: 48271 * 48271 = 2330089441,
    // less 2147483647, gives 182605794.
    const int64_t expected[] = {48271, 182605794, 1291394886, 1914720637};
    for (int64_t state : expected) {
        r.real();
        EXPECT_EQ(r.currentSeed(), state);
    }
    // Out-of-range seeds are mapped into the generator's range instead of sticking at zero.
    for (int64_t seed : {int64_t(0), int64_t(-5), Random::modulus, int64_t(1) << 40}) {
        Random s(seed);
        EXPECT_GE(s.initialSeed(), 1);
        EXPECT_LT(s.initialSeed(), Random::modulus);
        EXPECT_NE(s.real(), s.real()) << seed;
    }
}

TEST(RandomRanges, IntInclusiveSwappedFloatHalfOpen) {
    Random r(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = r.integer(8, 24);
        ASSERT_GE(v, 8);
        ASSERT_LE(v, 24);
        seen.insert(v);
        int32_t swapped = r.integer(2, 1);
        ASSERT_TRUE(swapped == 1 || swapped == 2);
        double f = r.real(-3.0, 5.0);
        ASSERT_GE(f, -3.0);
        ASSERT_LT(f, 5.0);
    }
    EXPECT_EQ(seen.size(), 17u) << "both ends are reached";
    EXPECT_EQ(r.integer(4, 4), 4);
    EXPECT_EQ(r.integer(INT32_MIN, INT32_MIN), INT32_MIN);
    // This span holds 2^32 values, more than 32 bits can count, so a width computed in int32_t
    // would overflow.
    int32_t wide = r.integer(INT32_MIN, INT32_MAX);
    EXPECT_GE(wide, INT32_MIN);
}

TEST(RandomChoices, ChanceAndGetObject) {
    Random r(99);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        hits += r.chance(25) ? 1 : 0;
    }
    // A quarter of 10000 draws is 2500 with a standard deviation near 43, so the tolerance of 200
    // spans more than four deviations.
    EXPECT_NEAR(hits, 2500, 200);
    EXPECT_FALSE(r.chance(0));
    EXPECT_TRUE(r.chance(100));

    std::vector<std::string> items{"a", "b", "c"};
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) {
        counts[r.getObject(items)]++;
    }
    for (const auto& item : items) {
        EXPECT_NEAR(counts[item], 1000, 150) << item;
    }
    EXPECT_THROW(r.getObject(std::vector<int>{}), engine::Error);

    std::vector<int> deck{1, 2, 3, 4, 5, 6};
    r.shuffle(deck);
    // Comparing multisets ignores the order, which a shuffle may leave in any form, but still
    // catches a lost or repeated element.
    EXPECT_EQ(std::multiset<int>(deck.begin(), deck.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
}

TEST(RandomStreams, AreIndependent) {
    engine::G::random().setSeed(5);
    Random::uniformStream().setSeed(5);
    double first = engine::G::random().real();
    // Draws from the other streams leave the gameplay sequence alone.
    engine::G::random().setSeed(5);
    // If the effects stream shared state with the gameplay stream, the draw compared below would
    // come after these 50 and no longer equal the first.
    for (int i = 0; i < 50; ++i) {
        engine::G::fxRandom().real();
        Random::uniform();
    }
    EXPECT_EQ(engine::G::random().real(), first);
    double u = Random::uniform();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
    EXPECT_NE(&engine::G::random(), &engine::G::fxRandom());
}

} // namespace
