// The one chromatic-aberration filter and its offsets.
#include "game/actors/Lehandeler.hpp"

#include <gtest/gtest.h>

namespace {

// Looks the filter up again on each call and returns a reference, so a check reads the parameters
// as the latest setChrome left them.
engine::ShaderData& chromeData() {
    return Lehandeler::coolcromaeffect()->shader()->data();
}

TEST(Lehandeler, OneFilterForTheWholeProgram) {
    auto* first = Lehandeler::coolcromaeffect().get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->shader(), nullptr);
    EXPECT_EQ(Lehandeler::coolcromaeffect().get(), first);
    for (const char* name : {"rOffset", "gOffset", "bOffset"}) {
        EXPECT_TRUE(chromeData().floats().count(name)) << name;
    }
}

TEST(Lehandeler, SetChromeShiftsRedAndBlueApartAndLeavesGreen) {
    const std::vector<double> offsets = {0.0, 0.01, -0.03};
    for (double d : offsets) {
        Lehandeler::setChrome(d);
        EXPECT_EQ(chromeData().param("rOffset").value, std::vector<double>{d});
        EXPECT_EQ(chromeData().param("gOffset").value, std::vector<double>{0.0});
        // Exact equality suits a plain sign flip: -0.03 expects blue at 0.03, and for 0.0 the
        // expected -0.0 still compares equal to 0.0.
        EXPECT_EQ(chromeData().param("bOffset").value, std::vector<double>{-d});
    }
    // Later calls win; nothing accumulates.
    Lehandeler::setChrome(0.02);
    // Summed offsets would end at 0 here, not -0.02.
    Lehandeler::setChrome(-0.02);
    EXPECT_EQ(chromeData().param("rOffset").value, std::vector<double>{-0.02});
    EXPECT_EQ(chromeData().param("bOffset").value, std::vector<double>{0.02});
    // The filter outlives this test, so zero offsets keep the shift from reaching later ones.
    Lehandeler::setChrome(0);
}

} // namespace
