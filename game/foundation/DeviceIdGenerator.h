#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv {

struct NetworkAdapter;

/// Names this device to the account server.
class DeviceIdGenerator {
public:
    using Adapters = std::function<std::vector<NetworkAdapter>()>;
    using MachineName = std::function<std::string()>;

    /// The first cable or wireless adapter's address; failing that the machine's name; failing that a random GUID.
    static std::string GenerateDeviceId();
    /// The same rule over other sources; one that throws leads to the GUID.
    static std::string GenerateDeviceId(const Adapters& adapters, const MachineName& machineName);
};

}  // namespace qv
