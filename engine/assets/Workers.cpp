#include "engine/assets/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::assets {
namespace {

/// Loading leaves the renderer's threads idle, and the main thread keeps a core of its own.
constexpr unsigned kMostThreads = 6;

class Workers {
public:
    Workers() {
        const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
        const unsigned count = std::clamp(cores - 1, 1u, kMostThreads);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
    }

    ~Workers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        woken_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void add(std::function<void()> task) {
        {
            const std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        woken_.notify_one();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                woken_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
                if (stopping_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void runInBackground(std::function<void()> task) {
    static Workers workers;
    workers.add(std::move(task));
}

}  // namespace qv::assets
