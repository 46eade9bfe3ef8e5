#pragma once

#include "engine/core/SceneObject.h"

struct dtCrowdAgent;

namespace qv {

class Crowd;

/// Whatever takes up room on the navigation mesh: an upright cylinder on its object's origin. It is part of the
/// scene's crowd while it is running and there is one.
class CrowdMember : public Component {
public:
    float radius = 0.4f;
    float height = 1.8f;

    void onEnable() override;
    void onDisable() override;

protected:
    /// Its record in the crowd, which it joins if need be; null when it is not running or there is no room.
    dtCrowdAgent* native();

private:
    friend class Crowd;

    virtual void beforeCrowdStep(Crowd& crowd, dtCrowdAgent& native) = 0;
    virtual void afterCrowdStep(Crowd&, dtCrowdAgent&) {}

    int slot_ = -1;
};

}  // namespace qv
