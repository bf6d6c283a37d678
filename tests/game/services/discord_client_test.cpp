/*
 * Checks that DiscordClient starts and stops its backend once per run, however often it is asked.
 * A backend that counts its calls is installed, and the test walks through shutdown before any
 * start, doubled calls and a change of backend while running.
 */
#include "game/services/DiscordClient.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct CountingBackend : DiscordBackend {
    int starts = 0, stops = 0;
    void start() override { ++starts; }
    void stop() override { ++stops; }
};

TEST(DiscordClientTest, StartsOnceAndStopsSafelyAgain) {
    auto backend = std::make_shared<CountingBackend>();
    DiscordClient::setBackend(backend);
    DiscordClient::shutdown();
    EXPECT_EQ(backend->stops, 0);

    DiscordClient::initialize();
    DiscordClient::initialize();
    EXPECT_TRUE(DiscordClient::running());
    EXPECT_EQ(backend->starts, 1);

    DiscordClient::shutdown();
    DiscordClient::shutdown();
    EXPECT_FALSE(DiscordClient::running());
    EXPECT_EQ(backend->stops, 1);

    // Replacing a running backend stops it first.
    DiscordClient::initialize();
    auto next = std::make_shared<CountingBackend>();
    DiscordClient::setBackend(next);
    // One stop from the shutdown above and one from being replaced; the new backend must be
    // started separately.
    EXPECT_EQ(backend->stops, 2);
    EXPECT_FALSE(DiscordClient::running());
    DiscordClient::initialize();
    DiscordClient::shutdown();
    EXPECT_EQ(backend->starts, 2);
    EXPECT_EQ(next->starts, 1);
    // The client's state is static and would otherwise keep the counting backend after this test.
    DiscordClient::setBackend(nullptr);
}

} // namespace
