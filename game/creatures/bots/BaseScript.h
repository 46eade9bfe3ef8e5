#pragma once

#include "game/creatures/bots/HealthScript.h"
#include "game/creatures/bots/TargetScript.h"
#include "kit/bots/Brain.h"

namespace qv::Vireon {

/// A bot of this game. Its death pays the killer, feeds the kill feed and the scores, drops its weapon and asks the
/// battle for its rebirth.
class BaseScript : public Brain {
public:
    /// Gone from the moment of death.
    Handle<TargetScript> myTargetScript;
    Handle<HealthScript> myHealthScript;
    /// Where it first stood.
    Vec3 rebirthPoint = kZero;
    bool isHeadshot = false;

    void onWake() override;

protected:
    void onKilled(const qx_DamageInfo* hit) override;

private:
    void announceKill(const TargetScript& killer, const SceneObject& source);
    void dropGun();
    void updateScoreboard(const TargetScript& killer) const;
};

}  // namespace qv::Vireon
