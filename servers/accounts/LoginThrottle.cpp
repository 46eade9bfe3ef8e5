/*
 * Keeps a count of failures and a next permitted time for each key; admit raises both before the
 * password is checked, and forgive drops them once it proved right.
 */
#include "servers/accounts/LoginThrottle.h"

#include <algorithm>

namespace qv::accounts {
namespace {

constexpr int kFreeTries = 5;
constexpr int kMostDoublings = 6;
constexpr std::chrono::minutes kMemory{15};

}  // namespace

bool LoginThrottle::admit(const Key& key, TimePoint now) {
    const std::lock_guard lock(mutex_);
    std::erase_if(failures_, [&](const auto& entry) { return entry.second.nextTry + kMemory < now; });

    Failures& failures = failures_[key];
    if (failures.count >= kFreeTries && now < failures.nextTry) return false;
    // The fifth try sets a wait of 1 second, the sixth 2, and the eleventh and later ones 64. A
    // refused try changes neither count nor time.
    const int doublings = std::clamp(++failures.count - kFreeTries, 0, kMostDoublings);
    failures.nextTry = now + std::chrono::seconds(1 << doublings);
    return true;
}

void LoginThrottle::forgive(const Key& key) {
    const std::lock_guard lock(mutex_);
    failures_.erase(key);
}

}  // namespace qv::accounts
