/*
 * Runs queued tasks and one shared job on the same threads, all state being guarded by `mutex_`.
 * `run` sleeps on `wake_` and prefers an unseen job to a task; `wait` sleeps on `idle_` until no
 * thread is inside a job.
 */
#include "engine/core/ThreadPool.h"

namespace qv {

ThreadPool::ThreadPool(unsigned threads) {
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

ThreadPool::~ThreadPool() {
    {
        const std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void ThreadPool::post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

std::uint64_t ThreadPool::share(std::function<void()> job) {
    const std::lock_guard lock(mutex_);
    job_ = std::move(job);
    wake_.notify_all();
    return ++round_;
}

// Must not be called from within a shared job on a pool thread, which would wait for itself.
void ThreadPool::wait(std::uint64_t round) {
    std::unique_lock lock(mutex_);
    if (round == round_) job_ = nullptr;
    idle_.wait(lock, [&] { return busy_ == 0; });
}

void ThreadPool::run() {
    // The last round this thread took. If two jobs are shared while it runs a task, it sees only
    // the later.
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return quitting_ || (job_ && round_ != seen) || !tasks_.empty(); });
        if (quitting_) return;
        if (job_ && round_ != seen) {
            seen = round_;
            // A copy, since the job may be replaced while it runs.
            std::function<void()> job = job_;
            ++busy_;
            lock.unlock();
            job();
            // Frees what the copy holds before `busy_` falls, so it is gone when `wait` returns.
            job = nullptr;
            lock.lock();
            if (--busy_ == 0) idle_.notify_all();
        } else {
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            // What the task holds goes before the lock is taken again.
            task = nullptr;
            lock.lock();
        }
    }
}

}  // namespace qv
