#include "game/player/GrenadeFuse.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Layer.h"
#include "kit/weapons/Blast.h"

namespace qv {

namespace {

/// How far ahead of itself a round strikes, and the least move that shows which way it flies.
constexpr float kReachAhead = 0.3f;
constexpr float kStill = 1e-3f;
/// The share of its speed into a body that a grenade keeps when it glances off one.
constexpr float kBodyBounce = 0.3f;

}  // namespace

QV_COMPONENT(GrenadeFuse, Component) {
    fields.add("blast", &GrenadeFuse::blast)
        .add("seconds", &GrenadeFuse::seconds)
        .add("onImpact", &GrenadeFuse::onImpact);
}

void GrenadeFuse::onWake() {
    ObjectEvents::SetSource.listen(this, [this](SceneObject* thrower) { thrower_ = thrower; });
}

void GrenadeFuse::onStart() {
    lastPosition_ = object().position();
    after(seconds, this, [this] { Detonate(); });
}

/// What the flight passed through since the last step, and what lies just ahead: a body that has stopped it is
/// struck too. The thrower is never in the way: the round strikes nothing of the one who fired it, and the local
/// player's own rounds pass through the layers of his body and his hands, as his shots do. Another player's round
/// strikes the local player as it strikes anyone.
void GrenadeFuse::onPhysicsStep() {
    const Vec3 position = object().position();
    const Vec3 from = std::exchange(lastPosition_, position);
    if (!onImpact) {
        glanceOffBodies(from, position);
        return;
    }
    if (glm::distance(from, position) > kStill) heading_ = normalized(position - from);
    if (heading_ == kZero) return;
    const bool own = thrower_ && thrower_->layer() == qx_Layer::LocalPlayer;
    const QueryFilter filter =
        QueryFilter(own ? qx_Layer::BulletBlockers : qx_Layer::IgnoreWalkThru).without(&object());
    const auto hit = physics::castLine(from, position + heading_ * kReachAhead, filter);
    if (hit && !(thrower_ && hit->object().isWithin(*thrower_))) Detonate(hit->point);
}

/// A thrown grenade passes through bodies but for their hit boxes: a head that stands above its body's capsule
/// stops it as the capsule does.
void GrenadeFuse::glanceOffBodies(Vec3 from, Vec3 to) {
    auto* body = object().get<RigidBody>();
    const auto* ball = object().get<SphereCollider>();
    const float travel = glm::distance(from, to);
    if (!body || !ball || travel <= kStill) return;
    const Ray path{from, (to - from) / travel};
    const auto hit =
        physics::castSphere(path, ball->radius, travel, QueryFilter(LayerMask::of(qx_Layer::CPU)).without(&object()));
    if (!hit) return;
    const Vec3 velocity = body->velocity();
    const float into = glm::dot(velocity, hit->normal);
    if (into >= 0) return;
    object().setPosition(path.at(hit->distance));
    body->setVelocity(velocity - (1 + kBodyBounce) * into * hit->normal);
    lastPosition_ = object().position();
}

void GrenadeFuse::Detonate() {
    Detonate(object().position());
}

void GrenadeFuse::Detonate(Vec3 position) {
    if (std::exchange(spent_, true)) return;
    if (blast) {
        SceneObject& made = instantiate(*blast, position, kNoRotation);
        if (auto* charge = made.get<Blast>()) charge->setOriginalSource(thrower_.get());
    }
    object().destroy();
}

}  // namespace qv
