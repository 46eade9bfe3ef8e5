#pragma once

#include <string>

#include "engine/core/Math.h"

namespace qv {

struct qx_MPPlayerType;

/// One side of a match. Its name is also the tag of its spawn points.
struct qx_MPTeam {
    qx_MPTeam(std::string name = "Unnamed", qv::Color color = {0, 0, 1, 1},
              const qx_MPPlayerType* playerType = nullptr);
    qx_MPTeam(const qx_MPTeam&) = default;
    qx_MPTeam& operator=(const qx_MPTeam&) = default;
    virtual ~qx_MPTeam() = default;

    /// Online its position in the team manager's list, otherwise `BotNumber`.
    int Number() const;

    std::string Name;
    qv::Color Color;
    /// The spawner's default unless another was given.
    const qx_MPPlayerType* PlayerType = nullptr;
    int BotNumber = 0;
};

/// A team whose score is the sum of its members' frags, as of the last `RefreshTeams`.
struct qx_DMTeam : qx_MPTeam {
    explicit qx_DMTeam(const qx_MPTeam& team) : qx_MPTeam(team) {}

    int Score = 0;
};

}  // namespace qv
