#include "engine/core/ThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>

namespace qv {
namespace {

using namespace std::chrono_literals;

/// Waits, for as long as a stuck pool could reasonably be given, until `done` holds.
template <typename Done>
bool eventually(std::mutex& mutex, std::condition_variable& changed, Done done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 30s, done);
}

TEST(ThreadPool, PostedTasksRunOnceEachAndOneThreadKeepsTheirOrder) {
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        constexpr int kTasks = 2000;
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<int> order;
        std::vector<int> runs(kTasks, 0);
        {
            ThreadPool pool(threads);
            EXPECT_EQ(pool.size(), threads);
            for (int i = 0; i < kTasks; ++i) {
                pool.post([&, i] {
                    const std::lock_guard lock(mutex);
                    ++runs[i];
                    order.push_back(i);
                    changed.notify_all();
                });
            }
            ASSERT_TRUE(eventually(mutex, changed, [&] { return order.size() == kTasks; }));
        }
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), kTasks);
        if (threads == 1) {
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        }
    }
}

/// A job shared the way figures are posed: the caller and the threads take items until none is left.
struct SharedItems {
    static constexpr int kItems = 5000;
    std::atomic<int> next = 0;
    std::atomic<int> inside = 0;
    std::array<std::atomic<int>, kItems> done{};

    void take() {
        ++inside;
        for (int i = next++; i < kItems; i = next++) {
            std::this_thread::yield();
            ++done[i];
        }
        --inside;
    }
};

TEST(ThreadPool, WaitReturnsOnlyOnceNoThreadIsInTheSharedJob) {
    ThreadPool pool(3);
    for (int round = 0; round < 20; ++round) {
        SharedItems items;
        const std::uint64_t ticket = pool.share([&] { items.take(); });
        items.take();
        pool.wait(ticket);
        EXPECT_EQ(items.inside.load(), 0) << round;
        for (const std::atomic<int>& item : items.done) ASSERT_EQ(item.load(), 1) << round;
    }
}

TEST(ThreadPool, EveryThreadRunsEachSharedJobOnceAndAnOlderWaitLeavesANewerJob) {
    ThreadPool pool(3);
    std::mutex mutex;
    std::condition_variable changed;
    int entered = 0;
    // Each holds its thread until all three are in, so none can run it twice in a round.
    const auto job = [&] {
        std::unique_lock lock(mutex);
        ++entered;
        changed.notify_all();
        changed.wait(lock, [&] { return entered % 3 == 0; });
    };
    for (int round = 1; round <= 3; ++round) {
        const std::uint64_t ticket = pool.share(job);
        ASSERT_TRUE(eventually(mutex, changed, [&] { return entered == 3 * round; }));
        pool.wait(ticket);
    }

    // Waiting on a round that has been replaced must not take the newer job from the threads.
    int older = 0;
    const std::uint64_t first = pool.share([&] {
        const std::lock_guard lock(mutex);
        ++older;
    });
    const std::uint64_t second = pool.share(job);
    pool.wait(first);
    EXPECT_TRUE(eventually(mutex, changed, [&] { return entered == 12; }));
    pool.wait(second);
    EXPECT_LE(older, 3);
}

TEST(ThreadPool, DestroyedWithTasksPendingItFinishesTheOneUnderWayAndDropsTheRest) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool release = false;
    bool finished = false;
    std::atomic<int> ran = 0;
    const auto held = std::make_shared<int>(0);
    {
        ThreadPool pool(1);
        pool.post([&] {
            std::unique_lock lock(mutex);
            started = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            finished = true;
        });
        for (int i = 0; i < 100; ++i) pool.post([&ran, held] { ++ran; });
        ASSERT_TRUE(eventually(mutex, changed, [&] { return started; }));
        {
            const std::lock_guard lock(mutex);
            release = true;
        }
        changed.notify_all();
    }
    EXPECT_TRUE(finished);
    const int after = ran.load();
    EXPECT_LE(after, 100);
    // Whatever was dropped has let go of what it held, and nothing runs once the pool is gone.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(ran.load(), after);
}

}  // namespace
}  // namespace qv
