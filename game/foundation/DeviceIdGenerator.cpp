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
    try {
        const std::vector<NetworkAdapter> adapters = Device::networkAdapters();
        const auto first = std::ranges::find_if(adapters, &NetworkAdapter::isEthernetOrWireless);
        const bool hasAddress = first != adapters.end() && !first->hardwareAddress.empty();
        return hasAddress ? first->hardwareAddress : Device::machineName();
    } catch (const std::exception&) {
        return randomGuid();
    }
}

}  // namespace qv
