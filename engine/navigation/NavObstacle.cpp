#include "engine/navigation/NavObstacle.h"

#include "engine/core/Fields.h"
#include "engine/navigation/Crowd.h"

namespace qv {

QV_COMPONENT(NavObstacle, CrowdMember) {}

void NavObstacle::beforeCrowdStep(Crowd&, dtCrowdAgent& native) {
    // Detour moves no agent in this state, yet the others still count it as a neighbour.
    native.state = DT_CROWDAGENT_STATE_INVALID;
    store(object().position(), native.npos);
}

}  // namespace qv
