/*
 * Settles a shot in a single late update: it scans ahead, shows the tracer, hands a hit to the
 * subclass's DoHit and destroys its object. Waiting for the late update gives the maker time to
 * set the source, range and tracer start after creating it. The source decides both which layers
 * are scanned and which object the scan passes over.
 */
#include "kit/weapons/HitscanBullet.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "engine/physics/RigidBody.h"
#include "kit/effects/SurfaceEffects.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Layer.h"

namespace qv {

namespace {

constexpr float kTracerSeconds = 0.3f;

}  // namespace

EnumNames<HitscanBullet::Scan> fieldNames(HitscanBullet::Scan) {
    return {{"Raycast", HitscanBullet::Scan::Raycast},
            {"Linecast", HitscanBullet::Scan::Linecast},
            {"Sector", HitscanBullet::Scan::Sector}};
}

EnumNames<DamageMode> fieldNames(DamageMode) {
    return {{"None", DamageMode::None},
            {"DamageHandler", DamageMode::DamageHandler},
            {"OrrinMessage", DamageMode::OrrinMessage},
            {"Both", DamageMode::Both}};
}

QV_COMPONENT(HitscanBullet, Component) {
    fields.add("Range", &HitscanBullet::Range)
        .add("Radius", &HitscanBullet::Radius)
        .add("ScanType", &HitscanBullet::ScanType)
        .add("DamageMode", &HitscanBullet::DamageMode)
        .add("force", &HitscanBullet::force)
        .add("marksSurfaces", &HitscanBullet::marksSurfaces)
        .add("showsImpacts", &HitscanBullet::showsImpacts)
        .add("tracer", &HitscanBullet::tracer);
}

void HitscanBullet::onWake() {
    ObjectEvents::SetSource.listen(this, [this](SceneObject* source) { source_ = source; });
}

void HitscanBullet::onLateUpdate() {
    // Disabled first, so that no further late update fires the shot again, whenever the
    // destruction takes effect.
    setEnabled(false);
    TryHit();
    object().destroy();
}

bool HitscanBullet::firedByLocalPlayer() const {
    // A shot without a source counts as not fired by the local player, which selects the
    // IgnoreWalkThru mask in scan.
    return source_ && source_->layer() == qx_Layer::LocalPlayer;
}

std::optional<RayHit> HitscanBullet::scan() const {
    const LayerMask mask = firedByLocalPlayer() ? qx_Layer::BulletBlockers : qx_Layer::IgnoreWalkThru;
    const QueryFilter filter = QueryFilter(mask).without(source_.get());
    const Ray ray{object().position(), object().forward()};
    switch (ScanType) {
        case Scan::Linecast: return physics::castLine(ray.origin, ray.at(Range), filter);
        // Only this scan uses Radius; the other two test a thin line over the same Range.
        case Scan::Sector: return physics::castSphere(ray, Radius, Range, filter);
        case Scan::Raycast: break;
    }
    return physics::castRay(ray, Range, filter);
}

bool HitscanBullet::TryHit() {
    const std::optional<RayHit> hit = scan();
    // After a miss the tracer still runs the full Range, straight ahead.
    showTracer(hit ? hit->point : object().position() + object().forward() * Range);
    if (!hit) return false;
    DoHit(*hit);
    return true;
}

void HitscanBullet::showTracer(Vec3 end) const {
    if (!tracer) return;
    const Vec3 start = tracerStart.value_or(object().position());
    // A streak of no length would have no direction for lookRotation to face.
    if (glm::distance(start, end) <= 0) return;
    // The trail takes its start in this frame and runs to the end in the next.
    SceneObject& streak = instantiate(*tracer, start, lookRotation(end - start));
    after(0, streak, [&streak, end] { streak.setPosition(end); });
    streak.destroy(kTracerSeconds);
}

void HitscanBullet::showImpact(const RayHit& hit) const {
    if (showsImpacts) SurfaceEffects::impact(hit, marksSurfaces);
}

void HitscanBullet::pushTarget(const RayHit& hit) const {
    RigidBody* body = hit.collider->body();
    // The push follows the shot's own direction, not the surface, and is applied at the point of
    // the hit.
    if (body && !body->kinematic()) body->push(object().forward() * force, hit.point);
}

}  // namespace qv
