#pragma once

#include <string>

namespace qv {

/// One line of the kill feed.
struct KillInfoVo {
    /// The displayed names of the killer and the victim.
    std::string srcPlayer;
    std::string deadPlayer;
    /// A weapon's icon name or its display name.
    std::string weapon;
    bool headshot = false;
    /// The killer is the local player or a team-mate.
    bool myteamKill = false;
};

}  // namespace qv
