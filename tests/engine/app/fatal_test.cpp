// Errors that end the program: each case runs in a child process.
#include "engine/app/app.hpp"
#include "engine/app/fatal.hpp"
#include "engine/app/message_box.hpp"
#include "engine/util/error.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

using ::testing::ExitedWithCode;

// The threadsafe style starts the test binary afresh for the child, so it doesn't inherit a
// half-copied set of threads. std::exit turns the value runGuarded returns into the exit status,
// and the last argument is a pattern matched against the child's stderr.
TEST(FatalDeathTest, ErrorDuringStartUpEndsWith255AndTheText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::exit(engine::runGuarded([] {
                engine::AppConfig config;
                config.window.hidden = true;
                config.window.width = 64;
                config.window.height = 64;
                config.baseDirectory = ".";
                // The throw happens inside the guarded lambda, so app.run() never gets to return a
                // code of its own.
                config.onStart = [](engine::Stage&) {
                    throw engine::Error("the first screen could not be built");
                };
                engine::App app(config);
                return app.run();
            }));
        },
        ExitedWithCode(255), "Error: the first screen could not be built");
}

TEST(FatalDeathTest, ExceptionEscapingEverythingTakesTheSamePath) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exception leaving a thread's function can be caught by nothing.
    EXPECT_EXIT(std::thread([] { throw std::runtime_error("escaped"); }).join(),
                ExitedWithCode(255), "Error: escaped");
}

// Covers the text taken from a thrown value: an exception's message or a thrown string comes back
// unchanged, while an empty message and a thrown int both give "null".
TEST(Fatal, TextOfExceptions) {
    auto text = [](auto thrown) {
        try {
            throw thrown;
        } catch (...) {
            return engine::describeException(std::current_exception());
        }
    };
    EXPECT_EQ(text(engine::Error("boom")), "boom");
    EXPECT_EQ(text(std::string("plain")), "plain");
    EXPECT_EQ(text(std::runtime_error("")), "null");
    EXPECT_EQ(text(42), "null");
}

TEST(Fatal, BoxIsCaptionedErrorAndRecordedByTheHook) {
    std::vector<std::pair<std::string, std::string>> boxes;
    // The hook refers to the local boxes, so it has to be removed before this test returns.
    engine::setMessageBoxHook(
        [&](engine::MessageBoxKind kind, const std::string& caption, const std::string& text) {
            EXPECT_EQ(kind, engine::MessageBoxKind::Error);
            boxes.emplace_back(caption, text);
        });
    // The return type is spelled out because a lambda that just throws would otherwise be deduced
    // as void.
    int code = engine::runGuarded([]() -> int { throw engine::Error("bad chart"); });
    engine::setMessageBoxHook(nullptr);
    EXPECT_EQ(code, 255);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (std::pair<std::string, std::string>{"Error", "bad chart"}));
    // Without an exception the callable's own result is passed through.
    EXPECT_EQ(engine::runGuarded([] { return 4; }), 4);
}

} // namespace
