#include "game/battle/Football.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/battle/SceneController.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

constexpr float kRestSeconds = 1;
constexpr float kReach = 1;
/// In newtons, for one physics step.
constexpr float kKickForce = 1500;

}  // namespace

QV_COMPONENT(Football, Component) {}

bool Football::reaches(const SceneObject& kicker, Vec3& contact) const {
    if (glm::distance(kicker.position(), object().position()) > kReach) return false;
    const auto hit = physics::castLine(kicker.position(), object().position(),
                                       QueryFilter(qx_Layer::IgnoreWalkThru).without(&kicker));
    if (!hit || &hit->object() != &object()) return false;
    contact = hit->point;
    return true;
}

void Football::onUpdate() {
    if (Time::now() - kickTime_ <= kRestSeconds) return;
    auto* body = object().get<RigidBody>();
    if (!body) return;
    // Online only the master's ball moves, and the other clients' copies follow it: there every player kicks it, and
    // elsewhere a player who walks up to it only hears his kick.
    const bool online = qx_Gameplay::IsMultiplayer;
    std::vector<SceneObject*> kickers;
    if (online && qx_Gameplay::IsMaster()) {
        for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) kickers.push_back(&player->object().root());
    } else if (SceneObject* hero = SceneController::heroObject()) {
        kickers.push_back(hero);
    }
    SceneObject* hero = SceneController::heroObject();
    for (SceneObject* kicker : kickers) {
        Vec3 contact;
        if (!reaches(*kicker, contact)) continue;
        kickTime_ = Time::now();
        if (!online || qx_Gameplay::IsMaster())
            body->push(kicker->forward() * (kKickForce * Time::kPhysicsStep), contact);
        if (hero && &kicker->root() == &hero->root()) {
            SoundUtil::playSound("Audio/Game/", "football_kick");
        }
        return;
    }
}

}  // namespace qv
