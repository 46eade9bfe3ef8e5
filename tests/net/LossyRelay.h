#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace qv::test {

/// A bad line on loopback: clients talk to the relay, which passes their datagrams to a server and back.
class LossyRelay {
public:
    /// Each applies to each direction.
    struct Faults {
        float loss = 0;
        float duplication = 0;
        std::chrono::milliseconds delay{0};
        /// Up to this much more delay, drawn for each datagram, which reorders them.
        std::chrono::milliseconds jitter{0};
        std::uint64_t seed = 1;
    };

    LossyRelay(const std::string& server, Faults faults);

    /// HOST:PORT
    const std::string& address() const { return address_; }

private:
    std::string address_;
    std::jthread thread_;
};

}  // namespace qv::test
