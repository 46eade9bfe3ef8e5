#include "game/foundation/DeviceIdGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <random>

#include "engine/device/Device.h"

namespace qv {
namespace {

/// Not from the game's generator: two devices must differ even when started with the same seed.
std::string randomGuid() {
    std::random_device entropy;
    std::string guid = "xxxxxxxx-xxxx-4xxx-axxx-xxxxxxxxxxxx";
    for (char& digit : guid) {
        if (digit == 'x') digit = "0123456789abcdef"[entropy() % 16];
    }
    return guid;
}

}  // namespace

std::string DeviceIdGenerator::GenerateDeviceId() {
    return GenerateDeviceId(&Device::networkAdapters, &Device::machineName);
}

std::string DeviceIdGenerator::GenerateDeviceId(const Adapters& adapters, const MachineName& machineName) {
    try {
        const std::vector<NetworkAdapter> listed = adapters();
        // The walk ends at the first such adapter, even when it has no address.
        const auto first = std::ranges::find_if(listed, &NetworkAdapter::isEthernetOrWireless);
        const bool hasAddress = first != listed.end() && !first->hardwareAddress.empty();
        return hasAddress ? first->hardwareAddress : machineName();
    } catch (const std::exception&) {
        return randomGuid();
    }
}

}  // namespace qv
