#include "engine/assets/Workers.h"

#include <algorithm>
#include <thread>

#include "engine/core/ThreadPool.h"

namespace qv::assets {
namespace {

/// Loading leaves the renderer's threads idle, and the main thread keeps a core of its own.
constexpr unsigned kMostThreads = 6;

unsigned threadCount() {
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
    return std::clamp(cores - 1, 1u, kMostThreads);
}

}  // namespace

void runInBackground(std::function<void()> task) {
    static ThreadPool workers(threadCount());
    workers.post(std::move(task));
}

}  // namespace qv::assets
