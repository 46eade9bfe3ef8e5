#pragma once

#include <optional>

#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "kit/damage/qx_DamageInfo.h"

namespace qv {

/// A shot that strikes at once whatever lies ahead of it, late in the frame in which it was made, and then goes.
class HitscanBullet : public Component {
public:
    enum class Scan { Raycast, Linecast, Sector };

    void SetSource(SceneObject* source) { source_ = source; }
    bool TryHit();

    void onWake() override;
    void onLateUpdate() override;

    float Range = 100;
    /// Of the sphere that a `Sector` scan sweeps.
    float Radius = 0.4f;
    Scan ScanType = Scan::Raycast;
    qv::DamageMode DamageMode = qv::DamageMode::DamageHandler;
    /// The impulse on a loose body.
    float force = 4;
    bool marksSurfaces = true;
    /// False for what leaves no chips, sparks or sound where it strikes, such as a flame.
    bool showsImpacts = true;
    /// A streak that flies from `tracerStart` to the hit.
    const Template* tracer = nullptr;
    std::optional<Vec3> tracerStart;

protected:
    virtual void DoHit(const RayHit& hit) = 0;
    void showImpact(const RayHit& hit) const;
    void pushTarget(const RayHit& hit) const;
    SceneObject* source() const { return source_.get(); }
    bool firedByLocalPlayer() const;

private:
    std::optional<RayHit> scan() const;
    void showTracer(Vec3 end) const;

    Handle<SceneObject> source_;
};

std::vector<std::pair<std::string_view, HitscanBullet::Scan>> fieldNames(HitscanBullet::Scan);

}  // namespace qv
