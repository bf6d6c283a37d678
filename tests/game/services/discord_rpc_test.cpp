/*
 * Drives a DiscordRpc against a fake Discord client over a real Unix socket, all on one thread.
 * The tests alternate the two sides: rpc.process() does a round of the game's work, then the fake
 * reads what arrived or sends something for the next round. Handlers write what they are told into
 * a list of strings, so both the content and the order of events can be compared. The cases follow
 * a connection from handshake and presence through errors, broken streams and reconnecting to
 * shutdown.
 */
#include "engine/util/json.hpp"
#include "fake_discord.hpp"
#include "game/services/DiscordRpc.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using discord_test::FakeDiscord;

class DiscordRpcTest : public discord_test::SocketFolderTest {
protected:
    void SetUp() override {
        // The base makes the temporary folder first, as socketPath() builds on it.
        SocketFolderTest::SetUp();
        server = std::make_unique<FakeDiscord>(socketPath(0));
    }
    void TearDown() override {
        // Shut down first, while the fake and the folder still exist. The server may already be
        // null here, since one test drops it.
        rpc.shutdown();
        server.reset();
        SocketFolderTest::TearDown();
    }

    // With the default of 0 a lost connection may be tried again at once, which keeps most tests
    // quick. 150ms gives a back-off between 150ms and 600ms.
    void start(std::chrono::milliseconds shortest = 0ms) {
        DiscordRpcOptions options;
        options.clientID = "813947260518274903";
        // The handlers hold a pointer to the fixture, so they must not run after it is gone.
        options.handlers.ready = [this] { events.push_back("ready"); };
        options.handlers.disconnected = [this](int code, const std::string& message) {
            events.push_back("disconnected " + std::to_string(code) + " " + message);
        };
        options.handlers.errored = [this](int code, const std::string& message) {
            events.push_back("errored " + std::to_string(code) + " " + message);
        };
        options.reconnectShortest = shortest;
        options.reconnectLongest = shortest * 4;
        rpc.start(std::move(options));
    }

    // Calls process() until the fake client has a connection.
    bool connect() {
        // Each round gives the fake 10ms to see a connection, so the wait gives up after about two
        // seconds.
        for (int i = 0; i < 200; ++i) {
            rpc.process();
            if (server->accept(10ms)) {
                return true;
            }
        }
        return false;
    }

    // Connects, checks the handshake and answers it.
    void becomeReady() {
        ASSERT_TRUE(connect());
        const auto handshake = server->readFrame();
        ASSERT_TRUE(handshake);
        EXPECT_EQ(handshake->opcode, IpcOpcode::Handshake);
        const auto body = engine::json::parse(handshake->payload);
        EXPECT_EQ(body.get("v"), engine::Value(1));
        EXPECT_EQ(body.get("client_id"), engine::Value("813947260518274903"));
        server->sendReady();
        // The ready message is only taken in by a round of process(); before it ready() would
        // still be false.
        rpc.process();
        ASSERT_TRUE(rpc.ready());
    }

    engine::Value nextActivity() {
        const auto frame = server->readFrame();
        if (!frame || frame->opcode != IpcOpcode::Frame) {
            // ASSERT cannot be used in a function that returns a value, so the failure is noted
            // and an empty value goes back to the caller.
            ADD_FAILURE() << "no presence frame";
            return {};
        }
        return engine::json::parse(frame->payload);
    }

    // Members are destroyed in reverse order, so events goes before rpc. The shutdown in TearDown
    // comes earlier than both, while the handlers still have a list to write to.
    DiscordRpc rpc;
    std::unique_ptr<FakeDiscord> server;
    std::vector<std::string> events;
};

TEST_F(DiscordRpcTest, HandshakeThenReadyThenPresenceWithItsFields) {
    start();
    DiscordPresence early;
    early.details = "In the Freeplay Menu";
    // Given before there is any connection: it has to be kept and sent once the client is ready.
    rpc.presence(early);

    ASSERT_TRUE(connect());
    const auto handshake = server->readFrame();
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->opcode, IpcOpcode::Handshake);
    // Nothing goes out before the client is ready.
    rpc.process();
    // Silence is the expected result, so the wait is kept to 50ms instead of the usual two
    // seconds.
    EXPECT_FALSE(server->readFrame(50ms));
    EXPECT_TRUE(events.empty());

    server->sendReady();
    // This one round both reads the ready message and sends the waiting presence, as the next read
    // finds it without another process().
    rpc.process();
    EXPECT_EQ(events, (std::vector<std::string>{"ready"}));
    const auto first = nextActivity();
    EXPECT_EQ(first.get("args").get("activity").get("details"),
              engine::Value("In the Freeplay Menu"));

    DiscordPresence song;
    song.details = "Freeplay Warmup (Hard) A";
    // The leading line break must arrive unchanged; the whole string is compared below.
    song.state = "\nAcc: 97.5% | Score: 1200 | Misses: 2";
    song.smallImageKey = "rival";
    song.startTimestamp = 1'700'000'000;
    song.endTimestamp = 1'700'000'090;
    rpc.presence(song);
    rpc.process();
    const auto second = nextActivity();
    EXPECT_EQ(second.get("cmd"), engine::Value("SET_ACTIVITY"));
    EXPECT_EQ(second.get("args").get("pid"), engine::Value(static_cast<int>(::getpid())));
    EXPECT_TRUE(second.get("nonce").isString());
    // Each command carries its own nonce, so two presences must not share one.
    EXPECT_NE(second.get("nonce"), first.get("nonce"));
    const auto& activity = second.get("args").get("activity");
    EXPECT_EQ(activity.get("details"), engine::Value("Freeplay Warmup (Hard) A"));
    EXPECT_EQ(activity.get("state"), engine::Value(song.state));
    // The test sets neither the large image nor its text; these are defaults.
    EXPECT_EQ(activity.get("assets").get("large_image"), engine::Value("icon"));
    EXPECT_EQ(activity.get("assets").get("large_text"), engine::Value("zestrel"));
    EXPECT_EQ(activity.get("assets").get("small_image"), engine::Value("rival"));
    EXPECT_EQ(activity.get("timestamps").get("start"), engine::Value(1'700'000'000));
    EXPECT_EQ(activity.get("timestamps").get("end"), engine::Value(1'700'000'090));

    // Only the newest of several queued between two rounds is sent.
    for (const char* details : {"one", "two", "three"}) {
        DiscordPresence record;
        record.details = details;
        rpc.presence(record);
    }
    // All three were queued before this round, so "three" replaces the other two and a single
    // frame goes out.
    rpc.process();
    EXPECT_EQ(nextActivity().get("args").get("activity").get("details"), engine::Value("three"));
    EXPECT_FALSE(server->readFrame(50ms));
}

TEST_F(DiscordRpcTest, PingIsAnsweredWithPongCarryingTheSamePayload) {
    start();
    becomeReady();
    // Both frames are waiting before the single process() below, which has to work through them in
    // one round.
    server->send(IpcOpcode::Ping, R"({"seq":42})");
    server->send(IpcOpcode::Pong, "{}"); // a stray pong is ignored
    rpc.process();
    const auto pong = server->readFrame();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->opcode, IpcOpcode::Pong);
    // The payload comes back character for character.
    EXPECT_EQ(pong->payload, R"({"seq":42})");
    EXPECT_TRUE(rpc.ready());
}

TEST_F(DiscordRpcTest, ClientGoingAwayAndComingBackReconnectsAfterBackOff) {
    start(150ms);
    becomeReady();

    server->dropClient();
    // The listening socket goes too, so the round that notices the loss has nothing to connect to.
    server->stopListening();
    rpc.process();
    EXPECT_FALSE(rpc.ready());
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "disconnected 1 Pipe closed"}));

    // Back again at once, but the client waits out its back-off before trying.
    const auto gone = std::chrono::steady_clock::now();
    server->listen();
    rpc.process();
    // A timeout of 0 only looks whether a connection is already waiting.
    EXPECT_FALSE(server->accept(0ms));
    ASSERT_TRUE(connect());
    EXPECT_GE(std::chrono::steady_clock::now() - gone, 140ms);

    const auto handshake = server->readFrame();
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->opcode, IpcOpcode::Handshake);
    server->sendReady();
    rpc.process();
    EXPECT_TRUE(rpc.ready());
    EXPECT_EQ(events.back(), "ready");

    // Presence keeps working on the new connection.
    DiscordPresence record;
    record.details = "In the Menus";
    rpc.presence(record);
    rpc.process();
    EXPECT_EQ(nextActivity().get("args").get("activity").get("details"),
              engine::Value("In the Menus"));
}

TEST_F(DiscordRpcTest, CloseFramesAndErrorsReachTheHandlers) {
    start();
    becomeReady();
    // An error reply inside an ordinary frame reaches the errored handler and leaves the
    // connection up, unlike the close frame further down, which ends it.
    server->send(IpcOpcode::Frame,
                 R"({"cmd":"SET_ACTIVITY","evt":"ERROR","data":{"code":4000,"message":"bad"},)"
                 R"("nonce":"1"})");
    rpc.process();
    EXPECT_TRUE(rpc.ready());
    server->send(IpcOpcode::Close, R"({"code":4000,"message":"Invalid Client ID"})");
    rpc.process();
    EXPECT_FALSE(rpc.ready());
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "errored 4000 bad",
                                                "disconnected 4000 Invalid Client ID"}));
    EXPECT_TRUE(server->sawEndOfStream());
}

TEST_F(DiscordRpcTest, BrokenStreamsDropTheConnectionAndAreTriedAgain) {
    struct Case {
        const char* name;
        // Held as std::string with the s suffix, because the bytes contain zeros and a plain
        // literal would be cut at the first one.
        std::string bytes;
        const char* disconnected;
    };
    const Case cases[] = {
        {"oversized", "\x01\0\0\0\0\0\0\x40"s, "disconnected 2 Frame too large"},
        {"unknown opcode", "\x09\0\0\0\x02\0\0\0{}"s, "disconnected 2 Bad ipc frame"},
        {"handshake from the client", encodeIpcFrame(IpcOpcode::Handshake, "{}"),
         "disconnected 2 Bad ipc frame"},
        {"close without a reason", encodeIpcFrame(IpcOpcode::Close, "garbage"),
         "disconnected 1 Closed by the client"},
    };
    // Started once for all rows. The next row's becomeReady() therefore also proves that the
    // client reconnects after the broken stream before it, with no back-off to wait for.
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row compares the full list, so it must begin empty.
        events.clear();
        becomeReady();
        server->sendRaw(c.bytes);
        rpc.process();
        EXPECT_FALSE(rpc.ready());
        EXPECT_EQ(events, (std::vector<std::string>{"ready", c.disconnected}));
        EXPECT_TRUE(server->sawEndOfStream());
    }
}

TEST_F(DiscordRpcTest, MessagesThatAreNotJsonObjectsAreIgnored) {
    start();
    becomeReady();
    // Broken text, an array, nothing at all, a bare string, and an object whose "evt" is a number:
    // none may raise an event or cost the connection.
    for (const char* payload : {"{not json", "[1,2]", "", "\"READY\"", R"({"evt":7})"}) {
        server->send(IpcOpcode::Frame, payload);
    }
    rpc.process();
    EXPECT_TRUE(rpc.ready());
    EXPECT_EQ(events, (std::vector<std::string>{"ready"}));
    DiscordPresence record;
    record.details = "still here";
    // A working presence shows that the stream is still in step after the ignored frames.
    rpc.presence(record);
    rpc.process();
    EXPECT_EQ(nextActivity().get("args").get("activity").get("details"),
              engine::Value("still here"));
}

TEST_F(DiscordRpcTest, ShutdownSaysGoodbyeClosesAndStaysQuiet) {
    start();
    becomeReady();
    rpc.shutdown();
    // What was written before the close can still be read from the socket, so the goodbye comes
    // first and the end of the stream after it.
    const auto goodbye = server->readFrame();
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(goodbye->opcode, IpcOpcode::Close);
    EXPECT_TRUE(server->sawEndOfStream());
    // No handler runs for our own close, and nothing connects again.
    rpc.process();
    EXPECT_FALSE(server->accept(50ms));
    EXPECT_EQ(events, (std::vector<std::string>{"ready"}));
}

TEST_F(DiscordRpcTest, LaterSocketNumbersAreTriedWhenTheFirstIsMissing) {
    // The new fake is built before the old one is destroyed. The old one then removes its own
    // socket file, number 0, and leaves number 3 as the only one to find.
    server = std::make_unique<FakeDiscord>(socketPath(3));
    start();
    becomeReady();
}

TEST_F(DiscordRpcTest, NoClientAtAllNeverWaitsNorReports) {
    // No socket file is left, so every attempt to connect fails.
    server.reset();
    start();
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        rpc.process();
        DiscordPresence record;
        record.details = "nobody listens";
        rpc.presence(record);
    }
    // Twenty rounds within 500ms leave no room for a process() that blocks on a missing client.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 500ms);
    EXPECT_FALSE(rpc.ready());
    // There was no connection to lose, so not even a disconnect is reported.
    EXPECT_TRUE(events.empty());
}

} // namespace
