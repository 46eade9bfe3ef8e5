#pragma once

#include <string>

namespace qv {

/// One row of the account server's ranking list.
struct RankingVo {
    std::string name;
    int exp = 0;
    int banknote = 0;
    int gold = 0;
    std::string language;
    int kills = 0;
    int deaths = 0;
    int wins = 0;
    int matches = 0;
    /// In percent.
    float winRate = 0;
    float kdRate = 0;
};

}  // namespace qv
