/*
 * Checks how a presence request becomes the record that is shown: changePresence stamps the
 * request with the clock and passes it to the backend, and presenceRecord turns it into
 * whole-second times and fixed image fields. The conversion is tested alone with hand-made
 * updates, then through DiscordClient with a backend that merely records. The order of calls
 * matters in the second test, since requests made before initialize are remembered but not
 * delivered.
 */
#include "engine/util/clock.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/services/PresenceRecord.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

TEST(PresenceRecordTest, TimeStampsInWholeSeconds) {
    struct Case {
        bool useStartTime;
        double endTimestamp;
        int64_t start, end;
    };
    constexpr double now = 1'700'000'000'123.0;
    // Milliseconds are cut to whole seconds, so the 123 ms of now vanish. A positive end counts
    // from the start if there is one: 90'500 gives 90 s after it, while 5000 without a start gives
    // plain 5. A negative end is not added to the start, and -1.5 s is cut towards zero to -1. NaN
    // and infinity become 0, because converting them to an integer is undefined.
    const Case cases[] = {
        {true, 90'500, 1'700'000'000, 1'700'000'090},
        {false, 5000, 0, 5},
        {true, 0, 1'700'000'000, 0},
        {false, 0, 0, 0},
        {true, -1500, 1'700'000'000, -1},
        {false, 999, 0, 0},
        {true, std::numeric_limits<double>::quiet_NaN(), 1'700'000'000, 0},
        {false, std::numeric_limits<double>::infinity(), 0, 0},
    };
    for (const Case& c : cases) {
        PresenceUpdate update;
        update.details = "d";
        update.useStartTime = c.useStartTime;
        update.endTimestamp = c.endTimestamp;
        update.requestedAtMs = now;
        const DiscordPresence record = presenceRecord(update);
        EXPECT_EQ(record.startTimestamp, c.start) << c.useStartTime << " " << c.endTimestamp;
        EXPECT_EQ(record.endTimestamp, c.end) << c.useStartTime << " " << c.endTimestamp;
    }
}

// Stores a copy of each update at the moment of the call, with no thread or socket, so the test
// can read the list without waiting.
struct RecordingBackend : DiscordBackend {
    void start() override {}
    void stop() override {}
    void changePresence(const PresenceUpdate& update) override { updates.push_back(update); }
    std::vector<PresenceUpdate> updates;
};

TEST(PresenceRecordTest, ChangePresenceStampsTheCallAndFixesTheLargeImage) {
    // A clock set by hand makes the start time exact.
    engine::clock::ManualClock clock(1'700'000'000'123.0);
    auto backend = std::make_shared<RecordingBackend>();
    DiscordClient::setBackend(backend);

    DiscordClient::changePresence("Before start");
    // Before initialize the request stays away from the backend, yet lastPresence already shows
    // it.
    EXPECT_TRUE(backend->updates.empty());
    EXPECT_EQ(DiscordClient::lastPresence()->details, "Before start");

    DiscordClient::initialize();
    DiscordClient::changePresence("Story Mode: Week 1 Warmup (Hard) A", std::string("\nAcc: 90%"),
                                  std::string("rival"), true, 90'500);
    DiscordClient::changePresence("In the Menus");
    DiscordClient::shutdown();
    // The test still holds its own pointer to the first recorder, so its updates can be read after
    // the exchange.
    DiscordClient::setBackend(std::make_shared<RecordingBackend>());

    // Two, not three: initialize does not deliver the earlier request afterwards.
    ASSERT_EQ(backend->updates.size(), 2u);
    const DiscordPresence song = presenceRecord(backend->updates[0]);
    EXPECT_EQ(song.state, "\nAcc: 90%");
    EXPECT_EQ(song.smallImageKey, "rival");
    EXPECT_EQ(song.largeImageKey, "icon");
    EXPECT_EQ(song.largeImageText, "zestrel");
    EXPECT_EQ(song.startTimestamp, 1'700'000'000);
    EXPECT_EQ(song.endTimestamp, 1'700'000'090);

    // The last record is replaced as a whole, so nothing of the song, such as its small image or
    // start time, is left in the menu's record.
    const auto last = DiscordClient::lastPresence();
    EXPECT_EQ(last->details, "In the Menus");
    EXPECT_EQ(last->state, "");
    EXPECT_EQ(last->smallImageKey, "");
    EXPECT_EQ(last->startTimestamp, 0);
}

} // namespace
