#include "game/battle/Football.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/battle/SceneController.h"
#include "game/foundation/util/SoundUtil.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

constexpr float kRestSeconds = 1;
constexpr float kReach = 1;
/// In newtons, for one physics step.
constexpr float kKickForce = 1500;

}  // namespace

QV_COMPONENT(Football, Component) {}

void Football::onUpdate() {
    const SceneObject* hero = SceneController::heroObject();
    if (!hero || Time::now() - kickTime_ <= kRestSeconds ||
        glm::distance(hero->position(), object().position()) > kReach)
        return;
    const auto hit =
        physics::castLine(hero->position(), object().position(), QueryFilter(qx_Layer::IgnoreWalkThru).without(hero));
    auto* body = object().get<RigidBody>();
    if (!hit || &hit->object() != &object() || !body) return;
    kickTime_ = Time::now();
    body->push(hero->forward() * (kKickForce * Time::kPhysicsStep), hit->point);
    SoundUtil::playSound("Audio/Game/", "football_kick");
}

}  // namespace qv
