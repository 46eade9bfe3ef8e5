#pragma once

#include <string>

namespace qv {

/// A general row. The comments give its meaning as a scoreboard row of a battle with bots.
struct IdNumberVo {
    std::string key;   ///< the bot's role name, or the player's name
    int int1 = 0;      ///< team
    int int2 = 0;      ///< kills
    int int3 = 0;      ///< deaths
    int int4 = 0;      ///< score
    int int5 = 0;      ///< level
    std::string str1;  ///< displayed name
    std::string str2;  ///< ping
};

}  // namespace qv
