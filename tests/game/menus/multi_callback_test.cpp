/*
 * Exercises a countdown that hands out sub-callbacks and runs one final callback when the last
 * outstanding one is called. The tests take sub-callbacks from add(), call them in varied order
 * and compare the counter's public totals with its fired and unfired keys. The last test follows
 * ownership through a weak pointer instead.
 */
#include "game/menus/MultiCallback.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MultiCallbackTest, FinalCallbackRunsOnceWhenTheLastDistinctSubCallbackIsCalled) {
    int finals = 0;
    auto counter = MultiCallback::create([&] { ++finals; }, "test");
    EXPECT_EQ(counter->logId, "test");
    auto first = counter->add();
    auto second = counter->add();
    auto third = counter->add();
    EXPECT_EQ(counter->length, 3);
    EXPECT_EQ(counter->numRemaining, 3);

    third();
    first();
    first(); // a second call counts for nothing
    EXPECT_EQ(finals, 0);
    EXPECT_EQ(counter->numRemaining, 1);
    second();
    EXPECT_EQ(finals, 1);
    second();
    EXPECT_EQ(finals, 1);
    // Each key is the index given by add() plus a name, "untitled" by default. The list follows
    // call order, so third, first, second gives 2, 0, 1.
    EXPECT_EQ(counter->fired, (std::vector<std::string>{"2:untitled", "0:untitled", "1:untitled"}));
    EXPECT_TRUE(counter->unfired.empty());
    EXPECT_EQ(counter->length, counter->numRemaining + int(counter->fired.size()));
}

TEST(MultiCallbackTest, KeysCountUpAndTheCounterCanRunAgain) {
    int finals = 0;
    auto counter = MultiCallback::create([&] { ++finals; });
    auto a = counter->add("x");
    // The same name twice stays two entries, because the index in front makes the keys differ.
    auto b = counter->add(std::string("x"));
    EXPECT_TRUE(counter->unfired.count("0:x"));
    EXPECT_TRUE(counter->unfired.count("1:x"));
    a();
    b();
    EXPECT_EQ(finals, 1);
    // No end state: a later sub-callback makes it wait again.
    auto c = counter->add("late");
    EXPECT_EQ(counter->numRemaining, 1);
    EXPECT_TRUE(counter->unfired.count("2:late"));
    c();
    EXPECT_EQ(finals, 2);
}

TEST(MultiCallbackTest, WithoutSubCallbacksNothingRuns) {
    int finals = 0;
    auto counter = MultiCallback::create([&] { ++finals; });
    EXPECT_EQ(finals, 0);
    EXPECT_EQ(counter->numRemaining, 0);
}

TEST(MultiCallbackTest, SubCallbackKeepsItsCounterAliveAndAMissingFinalIsHarmless) {
    MultiCallback::Callback sub;
    std::weak_ptr<MultiCallback> weak;
    {
        auto counter = MultiCallback::create(nullptr);
        weak = counter;
        sub = counter->add();
    }
    ASSERT_FALSE(weak.expired());
    sub(); // no final callback: logged, not a crash
    sub = nullptr;
    // Handed-out sub-callbacks gone, the counter is freed although one entry never fired.
    auto counter = MultiCallback::create([] {});
    weak = counter;
    // The returned sub-callback is dropped at once, so reset() releases the last owner. A counter
    // that stored its own sub-callbacks would keep itself alive here.
    counter->add();
    counter.reset();
    EXPECT_TRUE(weak.expired());
}

} // namespace
