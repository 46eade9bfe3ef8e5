#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::net {

/// An IPv4 address and a UDP port.
struct Address {
    /// In network byte order; 0 stands for every interface.
    std::uint32_t host = 0;
    std::uint16_t port = 0;

    /// Looks up "HOST:PORT", which can block for as long as the name service takes.
    static std::optional<Address> resolve(std::string_view text);

    std::string text() const;
};

}  // namespace qv::net
