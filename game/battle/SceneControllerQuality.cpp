/*
 * Adapts a scene, its lights and the hero's cameras to the platform and the chosen quality.
 * fitSceneToQuality works on the scene's objects alone, whereas the halo flare and the camera
 * effects need a hero. The haloFlare handle links the steps: on a phone at low quality
 * fitSceneToQuality fills it with the hidden flare, and showHaloFlare leaves a filled handle
 * alone, so the fitting has to come first.
 */
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/ScreenEffects.h"
#include "game/battle/CameraLayerCull.h"
#include "game/battle/SceneController.h"
#include "game/battle/ShadowProjector.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/player/qx_FPController.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

constexpr Vec3 kHaloOffset{-40, 38, -40};
/// Sunlit sand would glow at the usual threshold.
constexpr float kIslandBloomThreshold = 0.95f;
constexpr float kWeakPhoneFarClip = 80;
constexpr float kProjectorHeight = 4;
constexpr Vec3 kProjectorAngles{60, 45, 0};

QualityLevel quality() {
    return PlayerDataMgr::settings().graphicsQuality;
}

// False on any platform that is not mobile, whatever its quality, so the cuts that depend on it
// spare the desktop.
bool isPhoneUpTo(QualityLevel level) {
    return Main::isMobile() && quality() <= level;
}

// A PC qualifies from Low on, anything else only from High, so a phone at Medium goes without.
bool affordsEffects() {
    return quality() >= (Main::isPC() ? QualityLevel::Low : QualityLevel::High);
}

// "Hangar" matches the records "Hangar" and "MP_Hangar". Without a record no scene matches, and
// the scene's own adjustments are left out.
bool isScene(const std::string& name) {
    const ScenePo* record = SceneController::currScenePo;
    return record && (record->scene == name || record->scene == "MP_" + name);
}

void replaceSimpleWater() {
    SceneObject* simple = World::find("Water_Simple");
    if (!simple) return;
    // The mirror lies in the level plane through the water's object, so the new water takes the old one's place.
    const Vec3 place = simple->position();
    // The place has been read by now, as the old object must not be used after this.
    simple->destroy();
    SceneObject& water = instantiate("Prefab/Common/Water", place, kNoRotation, World::find("TropicalIsland"));
    water.setName("Water");
    for (PlanarReflection* reflection : water.getAllInChildren<PlanarReflection>()) reflection->setEnabled(true);
}

}  // namespace

void SceneController::fitSceneToQuality() {
    if (isScene("TropicalIsland") && affordsEffects()) {
        showSceneObject("WindZone", true);
        replaceSimpleWater();
        if (Main::isMobile()) SceneObjectUtil::setSceneObjectChildVisibel(World::find("Seagull"), true);
    }
    if ((isScene("Hangar") || isScene("IndustrialPlant")) && isPhoneUpTo(QualityLevel::Medium)) {
        showSceneObject("Reflection Probes", false);
        showSceneObject("Particle", false);
    }
    if (isPhoneUpTo(QualityLevel::Low)) {
        showSceneObject("Lights", false);
        // The flare is a sibling of the controller's object. Keeping the handle, though hidden, is
        // what stops showHaloFlare from switching it on.
        haloFlare = object().find("../HaloFlare");
        if (haloFlare) haloFlare->setActive(false);
        changeLowShader();
    }
}

void SceneController::changeLowShader() {
    // Inactive renderers are included, so that objects shown later in the battle have the cheap
    // shader too.
    for (MeshRenderer* renderer : World::findComponents<MeshRenderer>(Inactive::Include)) {
        if (!LayerMask::of(qx_Layer::Ground, qx_Layer::Building).has(renderer->object().layer())) continue;
        for (const MaterialPtr& material : renderer->materials()) {
            // Other shaders are kept. A material shared by several renderers is changed at the
            // first one and no longer matches at the next.
            if (material->shader() == Shader::Standard) material->setShader("Mobile/Diffuse");
        }
    }
}

void SceneController::showHaloFlare() {
    if (haloFlare) return;
    haloFlare = object().find("../HaloFlare");
    if (haloFlare) haloFlare->setActive(true);
    keepHaloFlareByHero();
}

// The offset runs along the world's axes, whichever way the hero faces: a hero at (10, 0, 5) has
// the flare at (-30, 38, -35). A hidden or missing flare is skipped before the hero is touched.
void SceneController::keepHaloFlareByHero() const {
    if (haloFlare && haloFlare->active()) haloFlare->setPosition(hero->object().position() + kHaloOffset);
}

void SceneController::setUpCameraEffects() const {
    const SceneObject* weaponCamera = hero->object().find("FPSCamera/WeaponCamera");
    if (!weaponCamera) return;

    if (auto* screenEffect = weaponCamera->get<ScreenEffects>(); screenEffect && affordsEffects()) {
        screenEffect->setEnabled(true);
        if (isScene("TropicalIsland")) screenEffect->bloomThreshold = kIslandBloomThreshold;
    } else if (screenEffect) {
        // Where the effects are too costly the component is removed altogether, so it cannot be
        // enabled again later.
        screenEffect->destroy();
    }
    auto* blur = weaponCamera->get<MotionBlur>();
    if (blur && Main::isPC() && PlayerDataMgr::settings().motionBlur == 1) blur->setEnabled(true);

    if (Camera* camera = Camera::main(); camera && Main::isMobile()) {
        camera->object().add<CameraLayerCull>();
        // Nothing farther than 80 from the camera is drawn.
        if (isPhoneUpTo(QualityLevel::Low)) camera->farClip = kWeakPhoneFarClip;
    }
}

void SceneController::addShadowProjector() {
    if (!hero || !Main::isMobile() || quality() != QualityLevel::High) return;
    if (!currScenePo || currScenePo->showShadow != 1) return;

    // An existing projector is kept and only pointed at the present hero, so the method may be
    // called again for a new one.
    if (!shadowProjector) {
        Vec3 angles = kProjectorAngles;
        // Only the sun's compass direction is taken over; the tilt stays at 60. A sun at (50, 120,
        // 0) gives a projector at (60, 120, 0).
        if (const SceneObject* sun = World::find("Directional light")) angles.y = sun->eulerAngles().y;
        const Vec3 position = hero->object().position() + kUp * kProjectorHeight;
        SceneObject& projector = instantiate("Prefab/Common/ShadowProjector", position, fromEuler(angles));
        projector.setName("ShadowProjector");
        shadowProjector = projector.require<ShadowProjector>();
    }
    shadowProjector->setTarget(heroObject());
}

}  // namespace qv
