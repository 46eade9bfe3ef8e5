#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace qv {

struct RoomsLoadOptions {
    int rooms = 100;
    int playersPerRoom = 10;
    /// Seconds of streaming before the figures are taken, and then measured.
    double warmUp = 3;
    double seconds = 20;
    /// The room server's program; by default the one beside this program.
    std::string server;
};

/// Starts a room server of its own and fills its rooms with players who each stream a moving view 15 times a second.
/// The figures: the server's share of a core and its peak memory, the delay from a player's send to the others'
/// receipt, and what each player receives, headers of the room protocol included.
nlohmann::json benchRooms(const RoomsLoadOptions& options);

}  // namespace qv
