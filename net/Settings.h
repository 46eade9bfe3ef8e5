#pragma once

#include <string>

#include "net/wire/Region.h"

namespace qv::net {

enum class Hosting { FixedRegion, BestRegion };

/// Where the next `Client::connect` goes.
struct Settings {
    /// Rooms of different applications never meet.
    std::string applicationId;
    /// HOST:PORT
    std::string nameServer;
    Region preferredRegion = Region::eu;
    /// `BestRegion` takes the server with the lowest ping, and the preferred region if that server has it.
    Hosting hosting = Hosting::BestRegion;
};

}  // namespace qv::net
