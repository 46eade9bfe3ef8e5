#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

/// A few threads, started with the pool and joined when it goes. They take tasks from a queue, one thread a task, in
/// the order given; or all of them run one job that is shared, which the caller usually runs too and then waits for.
class ThreadPool {
public:
    explicit ThreadPool(unsigned threads);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    /// Lets the tasks under way finish and drops those not yet started.
    ~ThreadPool();

    unsigned size() const { return static_cast<unsigned>(threads_.size()); }

    void post(std::function<void()> task);

    /// Has each thread run `job` once, taking the place of the job shared before. A job should return as soon as
    /// there is nothing left for it to do. The number it returns is what `wait` asks for.
    std::uint64_t share(std::function<void()> job);
    /// Once it returns, no thread runs a shared job; the job of `round` is started by none any more, unless another
    /// has taken its place since, which is left to run.
    void wait(std::uint64_t round);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    std::function<void()> job_;
    std::uint64_t round_ = 0;
    int busy_ = 0;
    bool quitting_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace qv
