#pragma once

#include <string>

namespace qv {

/// What kind of game is being played, as far as the kit needs to know.
struct qx_Gameplay {
    /// True in an online match, bot rooms included.
    static inline bool IsMultiplayer = false;
    static inline std::string playerName = "Player";
    static constexpr const char* kVersion = "1.0";

    /// Whether this client decides damage, kills, drops and respawns. Offline it always does.
    static bool IsMaster() { return !IsMultiplayer || master_; }
    static void setMaster(bool master) { master_ = master; }

private:
    static inline bool master_ = true;
};

}  // namespace qv
