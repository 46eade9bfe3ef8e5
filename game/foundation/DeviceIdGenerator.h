#pragma once

#include <string>

namespace qv {

/// Names this device to the account server.
class DeviceIdGenerator {
public:
    /// The first cable or wireless adapter's address; failing that the machine's name; failing that a random GUID.
    static std::string GenerateDeviceId();
};

}  // namespace qv
