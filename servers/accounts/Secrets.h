#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>

namespace qv::accounts {

/// Hashes passwords with argon2id. Any thread may call it; only a few hash at once, which bounds the memory.
class PasswordHasher {
public:
    /// The memory that one hash takes, and with it the time. A stored hash keeps the cost that it was made with.
    explicit PasswordHasher(int megabytes);

    std::string hash(const std::string& password);
    bool matches(const std::string& hash, const std::string& password);

private:
    std::mutex& nextLane() { return lanes_[callCount_++ % lanes_.size()]; }

    std::size_t bytes_;
    std::array<std::mutex, 4> lanes_;
    std::atomic<std::size_t> callCount_ = 0;
};

/// 256 random bits, in hexadecimal.
std::string newSessionCookie();
std::string digestOf(const std::string& cookie);

}  // namespace qv::accounts
