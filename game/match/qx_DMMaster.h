#pragma once

#include "game/match/qx_MPMaster.h"

namespace qv {

/// The master of every deathmatch mode. At the end of a round each client works out and reports its own result; a
/// client that is the master at its third round start or later leaves the match.
class qx_DMMaster : public qx_MPMaster {
protected:
    void ReceiveFreeze() override;
    void ReceiveUnFreeze() override;
};

}  // namespace qv
