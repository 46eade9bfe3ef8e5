/*
 * Converts between "HOST:PORT" text and a numeric address with ENet; text that cannot be parsed or
 * looked up gives no address.
 */
#include "net/wire/Address.h"

#include <enet/enet.h>
#include <fmt/core.h>

#include <array>
#include <charconv>

namespace qv::net {

std::optional<Address> Address::resolve(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;

    ENetAddress address{};
    const char* end = text.data() + text.size();
    const std::from_chars_result port = std::from_chars(text.data() + colon + 1, end, address.port);
    // The port must fill the whole rest of the text and fit 16 bits: both "50x" and "70000" are
    // refused, before any look-up.
    if (port.ec != std::errc() || port.ptr != end) return std::nullopt;
    if (enet_address_set_host(&address, std::string(text.substr(0, colon)).c_str()) != 0) return std::nullopt;
    return Address{address.host, address.port};
}

std::string Address::text() const {
    const ENetAddress address{host, port};
    std::array<char, 16> dotted{};
    enet_address_get_host_ip(&address, dotted.data(), dotted.size());
    return fmt::format("{}:{}", dotted.data(), port);
}

}  // namespace qv::net
