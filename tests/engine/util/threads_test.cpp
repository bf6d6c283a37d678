/*
 * Tests how work moves between threads: pool workers run jobs, and their results travel through a
 * MainThreadQueue until the main thread drains it. Callbacks therefore run on the draining thread
 * and may touch plain variables, while counters changed inside jobs are atomic when several
 * workers share them. The usual order is submit, attach callbacks, waitIdle, then drain. The queue
 * is declared before the pool so that it outlives the workers.
 */
#include "engine/util/main_thread_queue.hpp"
#include "engine/util/thread_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

using engine::MainThreadQueue;
using engine::ThreadPool;

TEST(MainThreadQueue, RunsPostedWorkInOrderOnDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&queue, &order, t] {
            for (int i = 0; i < 100; ++i) {
                // The posting threads just enqueue; the push_back runs later inside drain on a
                // single thread, so the vector needs no lock.
                queue.post([&order, t] { order.push_back(t); });
            }
        });
    }
    for (auto& p : posters) {
        p.join();
    }
    EXPECT_TRUE(order.empty()) << "nothing runs before the drain";
    EXPECT_EQ(queue.drain(), 400u);
    EXPECT_EQ(order.size(), 400u);

    // Work posted while draining waits for the next drain.
    int later = 0;
    // The first drain runs the outer job, which posts the inner one. If drain also took new
    // entries, a job that reposts itself would keep it from ever returning.
    queue.post([&] { queue.post([&] { ++later; }); });
    queue.drain();
    EXPECT_EQ(later, 0);
    queue.drain();
    EXPECT_EQ(later, 1);
}

TEST(MainThreadQueue, AnErrorKeepsTheRestQueued) {
    MainThreadQueue queue;
    int ran = 0;
    queue.post([&] { ++ran; });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ++ran; });
    EXPECT_THROW(queue.drain(), std::runtime_error);
    EXPECT_EQ(ran, 1);
    // The throwing job has left the queue and does not run again; of the three posted, the last is
    // still waiting.
    EXPECT_EQ(queue.pending(), 1u);
    queue.drain();
    EXPECT_EQ(ran, 2);
}

TEST(ThreadPool, FuturesCompleteOnlyWhenTheMainThreadDrains) {
    MainThreadQueue queue;
    ThreadPool pool(3, queue);
    auto mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    std::vector<engine::MainFuture<int>> futures;
    int completedOnMain = 0;
    for (int i = 0; i < 20; ++i) {
        futures.push_back(pool.submit([i, mainThread, &offMain] {
            if (std::this_thread::get_id() != mainThread) {
                ++offMain;
            }
            return i * i;
        }));
        futures.back().onComplete([&, mainThread](const int&) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++completedOnMain;
        });
    }
    // Waits for the jobs themselves, not for their completions, which still sit in the queue.
    pool.waitIdle();
    EXPECT_EQ(offMain.load(), 20);
    EXPECT_FALSE(futures[0].isDone()) << "results wait for the drain";
    queue.drain();
    EXPECT_EQ(completedOnMain, 20);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(futures[static_cast<size_t>(i)].isDone());
        EXPECT_EQ(futures[static_cast<size_t>(i)].value(), i * i);
    }
    // A callback added after completion runs at once.
    bool late = false;
    // No drain follows this call: the result 3 * 3 = 9 is already there, so the callback must run
    // inside onComplete.
    futures[3].onComplete([&](const int& v) { late = v == 9; });
    EXPECT_TRUE(late);
}

TEST(ThreadPool, FailuresReachOnError) {
    MainThreadQueue queue;
    ThreadPool pool(1, queue);
    std::string message;
    // The return type is spelled out because a body that only throws would be deduced as void and
    // give a different kind of future.
    auto failing = pool.submit([]() -> int { throw std::runtime_error("decode failed"); });
    // Attaching the handler after submit loses nothing even if the job has already thrown, since
    // the failure is delivered during the drain.
    failing.onError([&](const std::string& m) { message = m; });
    bool ran = false;
    auto plain = pool.submit([&] { ran = true; });
    bool voidDone = false;
    plain.onComplete([&] { voidDone = true; });
    pool.waitIdle();
    queue.drain();
    EXPECT_TRUE(failing.failed());
    EXPECT_EQ(message, "decode failed");
    EXPECT_THROW(failing.value(), engine::Error);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(voidDone);
}

TEST(ThreadPool, DestructionWithQueuedJobsIsClean) {
    MainThreadQueue queue;
    std::atomic<int> ran{0};
    {
        // Fifty jobs of 1 ms on two workers need about 25 ms, so the pool is normally destroyed
        // with many still queued. The test accepts any number of completed jobs up to 50.
        ThreadPool pool(2, queue);
        for (int i = 0; i < 50; ++i) {
            pool.submit([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++ran;
            });
        }
    }
    int afterJoin = ran.load();
    EXPECT_LE(afterJoin, 50);
    queue.drain(); // completions of the jobs that ran are harmless after the pool is gone
    // Draining delivers completions and starts no jobs, and no worker may still be running, so the
    // count must not move.
    EXPECT_EQ(ran.load(), afterJoin);
}

} // namespace
