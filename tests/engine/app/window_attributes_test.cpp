/*
 * Checks that window options on the command line replace values already in the record, fill in
 * unset ones and leave the rest without a value.
 */
#include "engine/app/window_attributes.hpp"
#include "engine/util/log.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WindowAttributes, CommandLineOptionsOverTheRecord) {
    engine::WindowAttributes a;
    a.width = 1280;
    a.title = "Game";
    std::vector<std::string> warnings;
    // The sink writes to the local warnings, so it is taken out again once the arguments are
    // applied.
    engine::setLogSink([&](engine::LogLevel, std::string_view t) { warnings.emplace_back(t); });
    a.applyArguments({"--window-width=800", "--window-title=Hello there", "--window-vsync=true",
                      "--window-fullscreen=false", "--window-x=-20", "--window-background=0x102030",
                      "--window-frameRate=144.5", "positional", "--window-height",
                      "--window-height=tall", "--window-nonsense=1", "--other=3"});
    engine::setLogSink(nullptr);
    EXPECT_EQ(a.width, 800);
    EXPECT_EQ(a.title, "Hello there");
    EXPECT_EQ(a.context.vsync, true);
    EXPECT_EQ(a.fullscreen, false);
    EXPECT_EQ(a.x, -20);
    EXPECT_EQ(a.context.background, 0x102030);
    EXPECT_EQ(a.frameRate, 144.5);
    EXPECT_FALSE(a.height.has_value()); // "tall" is refused
    EXPECT_FALSE(a.resizable.has_value());
    // The last five arguments set none of the checked fields, yet just two warnings come out, so
    // some arguments are passed over silently.
    EXPECT_EQ(warnings.size(), 2u);
}

} // namespace
