/*
 * Shares steps among the calling thread and workers, each of which must first be claimed from one
 * global count of idle threads. Nested calls draw on the same count.
 */
#include "tools/bake/Parallel.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::bake {
namespace {

// One less than the cores, as the calling thread works too.
std::atomic<int> idleThreads = static_cast<int>(std::thread::hardware_concurrency()) - 1;

bool claimThread() {
    if (idleThreads-- > 0) return true;
    ++idleThreads;
    return false;
}

}  // namespace

void parallelFor(size_t count, const std::function<void(size_t)>& step) {
    std::atomic<size_t> next = 0;
    std::exception_ptr failure;
    std::once_flag failed;
    const auto runNextStep = [&] {
        const size_t index = next++;
        if (index >= count) return false;
        try {
            step(index);
        } catch (...) {
            std::call_once(failed, [&] { failure = std::current_exception(); });
        }
        return true;
    };

    std::vector<std::jthread> workers;
    do {
        // Asked again after each step, so threads that fall idle later can still join. For 3 steps
        // at most 2 workers start.
        while (next + workers.size() + 1 < count && claimThread()) {
            workers.emplace_back([&] {
                while (runNextStep()) continue;
                ++idleThreads;
            });
        }
    } while (runNextStep());

    // Waiting uses no core, so the caller lends its own until clear() has joined the workers.
    ++idleThreads;
    workers.clear();
    --idleThreads;
    if (failure) std::rethrow_exception(failure);
}

void limitThreads(int count) {
    idleThreads = count - 1;
}

}  // namespace qv::bake
