/*
 * Answers what Device is asked about the network and the machine's name, from getifaddrs and
 * gethostname. The interface list has an entry for each address, so one adapter can turn up
 * several times: reachability() looks at its IP entries, networkAdapters() at its link-layer ones.
 * Two process-wide flags, set through setOffline() and noteServer(), are consulted before the list
 * is read.
 */
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <system_error>

#include "engine/device/Device.h"

namespace qv {
namespace {

bool forcedOffline = false;
// Stays set once a loopback server has been named; later servers elsewhere do not clear it.
bool hasLocalServer = false;

using InterfaceList = std::unique_ptr<ifaddrs, void (*)(ifaddrs*)>;

/// Null when the system will not tell.
InterfaceList listInterfaces() {
    ifaddrs* first = nullptr;
    // On failure the owner holds null, and unique_ptr does not call its deleter for null.
    return {getifaddrs(&first) == 0 ? first : nullptr, freeifaddrs};
}

// An interface can be listed without an address; ifa_addr is null then and must not be followed.
int familyOf(const ifaddrs& entry) {
    return entry.ifa_addr ? entry.ifa_addr->sa_family : AF_UNSPEC;
}

bool leadsOutside(const ifaddrs& entry) {
    const bool hasAddress = familyOf(entry) == AF_INET || familyOf(entry) == AF_INET6;
    return hasAddress && (entry.ifa_flags & IFF_RUNNING) && !(entry.ifa_flags & IFF_LOOPBACK);
}

bool isModem(std::string_view name) {
    return name.starts_with("ww") || name.starts_with("rmnet");
}

bool isLoopback(std::string_view address) {
    if (const auto scheme = address.find("://"); scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
    const std::string_view host = address.substr(0, address.find_first_of(":/"));
    return host == "localhost" || host.starts_with("127.") || address.starts_with("[::1]");
}

}  // namespace

Reachability Device::reachability() {
    // Forced offline comes first, so it wins even over a server on this machine.
    if (forcedOffline) return Reachability::None;
    if (hasLocalServer) return Reachability::LocalNetwork;
    Reachability best = Reachability::None;
    const InterfaceList interfaces = listInterfaces();
    // A list that could not be read is null, so the loop does not run and the answer is None.
    for (const ifaddrs* entry = interfaces.get(); entry; entry = entry->ifa_next) {
        if (!leadsOutside(*entry)) continue;
        // Relies on the order of the enumerators: None, CarrierData, LocalNetwork. With a modem
        // and a cable both running, the cable wins.
        best = std::max(best, isModem(entry->ifa_name) ? Reachability::CarrierData : Reachability::LocalNetwork);
    }
    return best;
}

void Device::setOffline(bool offline) {
    forcedOffline = offline;
}

void Device::noteServer(std::string_view address) {
    hasLocalServer = hasLocalServer || isLoopback(address);
}

std::vector<NetworkAdapter> Device::networkAdapters() {
    const InterfaceList interfaces = listInterfaces();
    if (!interfaces) throw std::system_error(errno, std::generic_category(), "cannot list the network adapters");
    std::vector<NetworkAdapter> adapters;
    for (const ifaddrs* entry = interfaces.get(); entry; entry = entry->ifa_next) {
        if (familyOf(*entry) != AF_PACKET) continue;
        const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // The length is the system's, while sll_addr has room for eight bytes; a longer hardware
        // address is cut there.
        const std::span address(link.sll_addr, std::min<std::size_t>(link.sll_halen, sizeof link.sll_addr));
        const bool isEthernetOrWireless = link.sll_hatype == ARPHRD_ETHER || link.sll_hatype == ARPHRD_IEEE80211;
        adapters.push_back({isEthernetOrWireless, fmt::format("{:02X}", fmt::join(address, ""))});
    }
    return adapters;
}

std::string Device::machineName() {
    char name[256] = {};
    // The last byte is held back and stays zero, so the name is terminated even if it fills the
    // rest.
    if (gethostname(name, sizeof name - 1) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot read the machine's name");
    }
    return name;
}

}  // namespace qv
