/*
 * Judges by store, device and graphics setting whether effects are cut back, and if so strips a
 * creature's colliders of their surface.
 */
#include "game/creatures/EffectRules.h"

#include "engine/physics/Collider.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"

namespace qv::effectRules {

bool isMildStore() {
    return Main::store == StoreType::Android || Main::store == StoreType::Android_Tarsk;
}

bool isWeakPhone() {
    return Main::isMobile() && PlayerDataMgr::settings().graphicsQuality < QualityLevel::Medium;
}

void spareSurfaceEffects(SceneObject& creature) {
    // Tested at the time of the call; raising the quality later does not bring the surfaces back.
    if (!isMildStore() && !isWeakPhone()) return;
    for (Collider* collider : creature.getAllInChildren<Collider>(Inactive::Include)) collider->surface = Surface::None;
}

}  // namespace qv::effectRules
