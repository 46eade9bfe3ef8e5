#pragma once

#include "engine/navigation/CrowdMember.h"

namespace qv {

/// A round thing, moving or not, that agents go around and cannot shove. Paths do not know of it.
class NavObstacle : public CrowdMember {
private:
    void beforeCrowdStep(Crowd& crowd, dtCrowdAgent& native) override;
};

}  // namespace qv
