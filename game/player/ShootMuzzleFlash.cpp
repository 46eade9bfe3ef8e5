/*
 * A shot raises one strength value, m_Color.a, and onUpdate fades it to zero, scaling the light by
 * it on the way. ShootInternal also shows the smoke and plays the particles, which the fade does
 * not touch. m_Light stays empty when there is no light or lights are turned off, and the later
 * steps then skip it.
 */
#include "game/player/ShootMuzzleFlash.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/player/qx_MuzzleFlash.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

QV_COMPONENT(ShootMuzzleFlash, Component) {
    fields.add("m_FadeSpeed", &ShootMuzzleFlash::m_FadeSpeed);
}

namespace {

/// Below this strength the light is put out.
constexpr float kDark = 0.01f;
constexpr float kFramesASecond = 60;

}  // namespace

void ShootMuzzleFlash::onWake() {
    ObjectEvents::Shoot.listen(this, [this] { Shoot(); });
    shootSmoke = object().find("ShootSmoke");
    if (shootSmoke) shootSmoke->setActive(false);
    Light* light = object().getInChildren<Light>(Inactive::Include);
    if (!light) return;
    if (qx_MuzzleFlash::lightsUp()) {
        m_Light = light;
        // The set intensity has to be remembered before it is zeroed, since every flash is scaled
        // from it.
        m_LightIntensity = light->intensity;
        light->intensity = 0;
    } else {
        light->setEnabled(false);
    }
}

/// Drawn by the weapon camera with the weapon in the player's own hands; another player's flash stays in the world,
/// where walls hide it.
void ShootMuzzleFlash::onStart() {
    const auto* owner = object().getInParents<qx_PlayerEventHandler>();
    if (World::find("WeaponCamera") && (!owner || owner->IsLocal()))
        SceneObjectUtil::setSceneObjectChildLayer(&object(), qx_Layer::Weapon);
}

void ShootMuzzleFlash::onDisable() {
    if (shootSmoke) shootSmoke->setActive(false);
}

void ShootMuzzleFlash::ShootInternal(bool) {
    if (shootSmoke) shootSmoke->setActive(true);
    // The strength is set, not added to, so rapid shots restart the fade without building up
    // brightness.
    m_Color.a = kShotStrength;
    ParticleSystem::playAll(object());
    if (m_Light) {
        m_Light->setEnabled(true);
        m_Light->intensity = m_LightIntensity;
    }
}

void ShootMuzzleFlash::onUpdate() {
    if (m_Color.a <= 0) return;
    // m_FadeSpeed is the loss per frame at 60 frames a second: at 0.05, a 1/60 s frame takes off
    // 0.05 and a 1/30 s frame 0.1.
    m_Color.a = std::max(0.f, m_Color.a - m_FadeSpeed * Time::delta() * kFramesASecond);
    if (!m_Light) return;
    m_Light->intensity = m_LightIntensity * m_Color.a * 2;
    // The clamped final value of 0 also passes this test, so the light is switched off before the
    // early return above ends the updates.
    if (m_Color.a < kDark) m_Light->setEnabled(false);
}

}  // namespace qv
