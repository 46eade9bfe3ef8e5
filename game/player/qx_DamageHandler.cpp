#include "game/player/qx_DamageHandler.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/hud/GeneralOperationBar.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/spawning/Respawner.h"
#include "net/NetworkView.h"

namespace qv {

QV_COMPONENT(qx_DamageHandler, Damageable) {
    fields.add("friendColor", &qx_DamageHandler::friendColor)
        .add("enemyColor", &qx_DamageHandler::enemyColor)
        .add("ImpactDamageThreshold", &qx_DamageHandler::ImpactDamageThreshold)
        .add("ImpactDamageMultiplier", &qx_DamageHandler::ImpactDamageMultiplier);
}

namespace {

/// Protection is added to by this much, so that it outlasts the moment the player can act again.
constexpr float kProtectionMargin = 0.5f;
/// A protection that ends further ahead than this is taken for a clock gone wrong.
constexpr double kLongestProtection = 10;
constexpr float kLocalProtection = 2.5f;
constexpr float kRemoteProtection = 8;
/// What an avatar is painted when nothing was remembered of it.
constexpr Color kPlainBody{180.f / 255, 180.f / 255, 180.f / 255, 1};
constexpr float kImpactSpeedShare = 0.1f;
constexpr Tenths kLeastOnlineHit = 1;

}  // namespace

qx_DamageHandler* qx_DamageHandler::GetDamageHandlerOfCollider(const Collider& collider) {
    return dynamic_cast<qx_DamageHandler*>(Damageable::GetDamageHandlerOfCollider(collider));
}

qx_MPNetworkPlayer* qx_DamageHandler::MPNetworkPlayer() const {
    return object().get<qx_MPNetworkPlayer>();
}

void qx_DamageHandler::Die() {
    if (!qx_Gameplay::IsMultiplayer || !object().get<net::NetworkView>() || object().get<Respawner>() || !running()) {
        Damageable::Die();
        return;
    }
    // Told of its death by the master, it has lost all its health too, which it reports if it becomes the master.
    if (CurrentHealth() > Tenths{}) setCurrentHealth(Tenths{});
    leaveRemains();
    RemoveBulletHoles();
    object().setActive(false);
}

void qx_DamageHandler::onStart() {
    if (object().layer() == qx_Layer::LocalPlayer) {
        setInvincible(kLocalProtection);
    } else if (object().layer() == qx_Layer::RemotePlayer) {
        setInvincible(kRemoteProtection);
    }
}

void qx_DamageHandler::Damage(const qx_DamageInfo& hit) {
    if (CurrentHealth() <= 0) return;
    if (keepsSourcesOf(hit)) recordSources(hit);
    qx_MPNetworkPlayer* networkPlayer = MPNetworkPlayer();
    if (qx_Gameplay::IsMultiplayer && networkPlayer) networkPlayer->setMapItemVisibel(true);
    if (!qx_Gameplay::IsMaster() || isProtected()) return;

    qx_DamageInfo counted = hit;
    if (qx_Gameplay::IsMultiplayer && counted.SourceTeamNumber == qx_DamageInfo::kNoTeam) {
        if (const qx_MPNetworkPlayer* blamed = qx_MPNetworkPlayer::Get(&OriginalSource()))
            counted.SourceTeamNumber = blamed->TeamNumber;
    }
    if (isFriendlyFire(counted)) return;
    if (qx_Gameplay::IsMultiplayer && counted.Damage < kLeastOnlineHit) counted.Damage = kLeastOnlineHit;
    applyDamage(counted);
}

/// Online, a hit from a known side is remembered only by an enemy of that side.
bool qx_DamageHandler::keepsSourcesOf(const qx_DamageInfo& hit) const {
    const int team = hit.SourceTeamNumber;
    if (!qx_Gameplay::IsMultiplayer || team == qx_DamageInfo::kNoTeam || team == 0) return true;
    const qx_MPNetworkPlayer* networkPlayer = MPNetworkPlayer();
    return networkPlayer && networkPlayer->TeamNumber != team;
}

bool qx_DamageHandler::isProtected() const {
    const double left = currRespawnTime - Time::now();
    return left > 0 && left < kLongestProtection;
}

bool qx_DamageHandler::isFriendlyFire(const qx_DamageInfo& hit) const {
    if (!qx_Gameplay::IsMultiplayer) {
        return hit.Type == DamageType::Explosion && object().layer() == qx_Layer::LocalPlayer &&
               OriginalSource().layer() == qx_Layer::LocalPlayer;
    }
    if (hit.Type != DamageType::Bullet && hit.Type != DamageType::Explosion) return false;
    if (hit.SourceTeamNumber == 0) return false;
    const qx_MPNetworkPlayer* networkPlayer = MPNetworkPlayer();
    return networkPlayer && networkPlayer->TeamNumber == hit.SourceTeamNumber;
}

void qx_DamageHandler::Reset() {
    Damageable::Reset();
    setInvincible(kLocalProtection);
}

void qx_DamageHandler::setInvincible(float seconds) {
    if (!SceneController::instance) return;
    currRespawnTime = Time::now() + seconds + kProtectionMargin;
    if (object().layer() == qx_Layer::LocalPlayer) {
        showProtectionBar(seconds);
    } else {
        tintBody(seconds);
    }
}

void qx_DamageHandler::showProtectionBar(float seconds) const {
    if (BattleMgr::getInstance().isZombieMode() || !qx_MPMaster::isPlaying()) return;
    // The bar shows itself only a moment after it is made; it fills in what is left then, so that it goes exactly
    // when a hit counts again.
    GeneralOperationBox::Show(LocalizationText::GetText("Invincible"), OperationType::Open, {},
                              seconds + kProtectionMargin - GeneralOperationBar::kDelaySeconds);
}

/// An avatar under protection wears its side's colour: green for a friend, red for an enemy.
void qx_DamageHandler::tintBody(float seconds) {
    const qx_MPNetworkPlayer* networkPlayer = MPNetworkPlayer();
    if (!networkPlayer || object().getAllInChildren<SkinnedMeshRenderer>(Inactive::Include).empty()) return;
    const int localTeam = SceneController::instance ? SceneController::instance->teamNumber : 0;
    const bool friendly = networkPlayer->TeamNumber == 0 || networkPlayer->TeamNumber == localTeam;
    paintBody(friendly ? friendColor : enemyColor);
    tintTimer_.schedule(seconds + kProtectionMargin, this, [this] {
        if (MPNetworkPlayer()) paintBody(bodyColor_.value_or(kPlainBody));
    });
}

void qx_DamageHandler::paintBody(Color color) {
    for (SkinnedMeshRenderer* body : object().getAllInChildren<SkinnedMeshRenderer>(Inactive::Include)) {
        if (body->materials().empty()) continue;
        const Color worn = body->material().color();
        if (worn != friendColor && worn != enemyColor && !bodyColor_) bodyColor_ = worn;
        for (const MaterialPtr& material : body->materials()) material->setColor(color);
    }
}

void qx_DamageHandler::onCollision(const Collision& collision) {
    const float speed = glm::length(collision.relativeVelocity) * kImpactSpeedShare;
    const float amount = speed * ImpactDamageMultiplier;
    if (speed <= ImpactDamageThreshold || amount <= 0) return;
    Damage(qx_DamageInfo(amount, &collision.other.object(), DamageType::Impact));
}

}  // namespace qv
