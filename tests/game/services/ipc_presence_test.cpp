/*
 * Runs DiscordClient with its socket backend against a fake Discord server in a test folder, and
 * checks the settings read from the environment. A connection goes through a fixed order: accept,
 * handshake, ready reply, presence frames, then a close frame and the end of the stream. The
 * backend works in a loop of its own, so the tests bound their waits and compare elapsed time to
 * show that callers are not held up. DiscordClient and the environment are shared by the whole
 * process, so a backend is chosen before initialize and the state is put back afterwards.
 */
#include "engine/util/json.hpp"
#include "fake_discord.hpp"
#include "game/services/DiscordClient.hpp"
#include "game/services/IpcPresence.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using namespace std::chrono_literals;
using discord_test::FakeDiscord;
using Clock = std::chrono::steady_clock;

class IpcPresenceTest : public discord_test::SocketFolderTest {
protected:
    // Runs even when an ASSERT has left the test early. The client is shut down before its backend
    // is replaced, and the base fixture cleans up last, when the loop no longer uses the socket
    // folder.
    void TearDown() override {
        DiscordClient::shutdown();
        DiscordClient::setBackend(nullptr);
        ::unsetenv("ZESTREL_DISCORD_APP_ID");
        SocketFolderTest::TearDown();
    }

    // Call this before DiscordClient::initialize. Both reconnect bounds are zero so that a missed
    // first attempt is retried without a growing pause; the interval is left to the test because
    // some depend on its length.
    static void usePresence(std::chrono::milliseconds interval) {
        IpcPresence::Timing timing;
        timing.interval = interval;
        timing.reconnectShortest = 0ms;
        timing.reconnectLongest = 0ms;
        DiscordClient::setBackend(std::make_shared<IpcPresence>(timing));
    }

    // A missing frame or another opcode becomes a marker text, so the comparison fails with a
    // readable message instead of reading an empty optional.
    static std::string details(const std::optional<IpcFrame>& frame) {
        if (!frame || frame->opcode != IpcOpcode::Frame) {
            return "(no presence)";
        }
        return engine::json::parse(frame->payload)
            .get("args")
            .get("activity")
            .get("details")
            .asString();
    }
};

TEST_F(IpcPresenceTest, ReadyShowsTheMenusThenScreensReplaceIt) {
    ::setenv("ZESTREL_DISCORD_APP_ID", "123456789012345678", 1);
    // The server is created before the client starts, so there is already something to connect to.
    FakeDiscord server(socketPath());
    usePresence(50ms);
    DiscordClient::initialize();

    ASSERT_TRUE(server.accept());
    const auto handshake = server.readFrame();
    ASSERT_TRUE(handshake);
    EXPECT_EQ(engine::json::parse(handshake->payload).get("client_id"),
              engine::Value("123456789012345678"));
    server.sendReady();
    // No presence has been requested yet: this first one is sent by the client itself once the
    // ready reply is in.
    EXPECT_EQ(details(server.readFrame()), "In the Menus");

    DiscordClient::changePresence("In the Freeplay Menu");
    EXPECT_EQ(details(server.readFrame()), "In the Freeplay Menu");
}

TEST_F(IpcPresenceTest, ShutdownStopsTheLoopAtOnceAndThenCloses) {
    FakeDiscord server(socketPath());
    // The real interval: shutdown must not wait it out.
    usePresence(2000ms);
    DiscordClient::initialize();
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.readFrame()); // the handshake
    server.sendReady();
    // A presence wakes the loop, so the ready reply is read and answered well within 2 s.
    DiscordClient::changePresence("In the Story Mode Menu");
    // The wait is shorter than the 2000 ms interval, so a frame can arrive in time only if
    // changePresence woke the loop.
    const auto first = server.readFrame(1500ms);
    ASSERT_TRUE(first);

    const auto began = Clock::now();
    DiscordClient::shutdown();
    const auto took = Clock::now() - began;
    // A quarter of the interval: a shutdown that slept through the rest of its turn would normally
    // go past it.
    EXPECT_LT(took, 500ms);
    EXPECT_FALSE(DiscordClient::running());

    // Whatever was still queued, the last frame is the goodbye and then the socket closes.
    std::optional<IpcFrame> last;
    // Presences may still be in the stream, so frames are read until 200 ms pass without one and
    // just the last is kept.
    while (auto frame = server.readFrame(200ms)) {
        last = frame;
    }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->opcode, IpcOpcode::Close);
    EXPECT_TRUE(server.sawEndOfStream());

    // The loop is over: no new connection and no presence after shutdown.
    server.listen();
    DiscordClient::changePresence("after shutdown");
    EXPECT_FALSE(server.accept(300ms));
}

TEST_F(IpcPresenceTest, NoClientAtAllLeavesTheGameUnhindered) {
    // The game's own backend, with nobody behind the socket folder.
    DiscordClient::setBackend(nullptr);
    const auto began = Clock::now();
    DiscordClient::initialize();
    // Start, a hundred presences and shutdown share 500 ms, so a call that waited on the missing
    // socket for even 5 ms would use up the time.
    for (int i = 0; i < 100; ++i) {
        DiscordClient::changePresence("In the Menus", std::string("state"), std::string("icon"),
                                      true, 1000);
    }
    // Running means started, not connected: it is true here with nobody at the other end.
    EXPECT_TRUE(DiscordClient::running());
    DiscordClient::shutdown();
    EXPECT_LT(Clock::now() - began, 500ms);
    EXPECT_FALSE(DiscordClient::running());
    // The last presence is recorded apart from the connection and outlives shutdown.
    EXPECT_EQ(DiscordClient::lastPresence()->details, "In the Menus");

    // Started again later, it finds a client that has come up meanwhile.
    FakeDiscord server(socketPath());
    // The backend is exchanged while the client is stopped, then initialize starts it a second
    // time in the same process.
    usePresence(20ms);
    DiscordClient::initialize();
    EXPECT_TRUE(server.accept());
}

TEST(DiscordSettingsTest, ApplicationIdentifierComesFromTheEnvironmentWhenValid) {
    EXPECT_EQ(std::string(DiscordClient::builtInClientID).size(), 18u);
    struct Case {
        const char* value; // null: unset
        std::string expected;
    };
    const std::string builtIn = DiscordClient::builtInClientID;
    // An identifier is accepted when it is made of digits alone and is at most 20 long: 20 digits
    // pass, 21 do not. Empty text, letters, quotes and a leading space all fall back to the
    // built-in one.
    const Case cases[] = {
        {nullptr, builtIn},
        {"", builtIn},
        {"123456789012345678", "123456789012345678"},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901", builtIn},
        {"12ab", builtIn},
        {"1\"}, \"x\": {", builtIn},
        {" 123", builtIn},
    };
    for (const Case& c : cases) {
        // setenv needs a real string, so the unset case has to go through unsetenv.
        if (c.value) {
            ::setenv("ZESTREL_DISCORD_APP_ID", c.value, 1);
        } else {
            ::unsetenv("ZESTREL_DISCORD_APP_ID");
        }
        // The variable is read anew on each call, which is why the cases can follow one another
        // without restarting the client.
        EXPECT_EQ(DiscordClient::clientID(), c.expected) << (c.value ? c.value : "(unset)");
    }
    ::unsetenv("ZESTREL_DISCORD_APP_ID");
}

TEST(DiscordSettingsTest, SocketFolderFallsBackFromRuntimeToTemporaryFolders) {
    struct Case {
        const char* runtime;
        const char* temporary;
        std::string expected;
    };
    // XDG_RUNTIME_DIR comes first, then TMPDIR, then /tmp. An empty value counts as unset, and a
    // relative path is passed over.
    const Case cases[] = {
        {"/run/user/1000", "/var/tmp", "/run/user/1000"},
        {nullptr, "/var/tmp", "/var/tmp"},
        {"", "/var/tmp", "/var/tmp"},
        {"relative", nullptr, "/tmp"},
        {nullptr, nullptr, "/tmp"},
    };
    const auto set = [](const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const char* savedTemporary = std::getenv("TMPDIR");
    // The values are copied before the loop because setenv may invalidate what getenv returned.
    // Afterwards the old pointers are just tested for null, to tell an unset variable from an
    // empty one.
    const std::string runtime = savedRuntime ? savedRuntime : "";
    const std::string temporary = savedTemporary ? savedTemporary : "";
    for (const Case& c : cases) {
        set("XDG_RUNTIME_DIR", c.runtime);
        set("TMPDIR", c.temporary);
        EXPECT_EQ(discordSocketFolder(), c.expected);
    }
    set("XDG_RUNTIME_DIR", savedRuntime ? runtime.c_str() : nullptr);
    set("TMPDIR", savedTemporary ? temporary.c_str() : nullptr);
}

} // namespace
