#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace qv::accounts {

/// Slows the guessing of passwords: after a few failures each further try must wait twice as long as the last.
/// It counts by account and caller, so that nobody can lock another player out. Any thread may call it.
class LoginThrottle {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    /// An account's id and a caller's address.
    using Key = std::pair<std::int64_t, std::string>;

    /// Whether a try may be made now. It counts as a failure from the start, so tries side by side gain nothing.
    bool admit(const Key& key, TimePoint now);
    void forgive(const Key& key);

private:
    struct Failures {
        int count = 0;
        TimePoint nextTry;
    };

    std::mutex mutex_;
    std::map<Key, Failures> failures_;
};

}  // namespace qv::accounts
