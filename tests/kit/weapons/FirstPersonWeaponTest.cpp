/*
 * Raises a first-person rifle from a small template and checks its view model, its aiming state
 * and its muzzle flash. The fixture writes the templates, each test instantiates the rig, steps
 * once and raises the rifle through the player's events. Poses are approached over time, so
 * position checks come after settle().
 */
#include "kit/weapons/FirstPersonWeapon.h"

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

class FirstPersonWeaponTest : public EngineTest {
protected:
    FirstPersonWeaponTest() {
        writeContent("Prefab/Hands.yaml", "{name: Hands, children: [{name: Muzzle, position: [0, 0, 0.6]}]}");
        writeContent("Prefab/Rig.yaml", R"(
layer: 30
components: [qx_PlayerEventHandler, qx_PlayerInventory, WeaponSelector: {lowerSeconds: 0.1, raiseSeconds: 0.1}]
children:
  - name: Rifle
    active: false
    components:
      - FirstPersonWeapon:
          viewLook: Prefab/Hands
          PositionOffset: [0.2, -0.2, 0.4]
          states: {Zoom: {PositionOffset: [0, -0.1, 0.3], looseness: 0.1}}
          attachments: [Prefab/Effect/MuzzleFlash]
      - Shooter: {ProjectileFiringRate: 0.5}
)");
    }

    // Asks for weapon 1 and returns the component at once, while the raise is still to be played
    // out by later steps.
    static FirstPersonWeapon& raiseRifle(SceneObject& rig) {
        rig.require<qx_PlayerEventHandler>().SetWeapon.TryStart(1);
        return rig.require<FirstPersonWeapon>("Rifle");
    }

    // Leaves ample time for the 0.1 seconds each of lowering and raising and for the model to come
    // to rest.
    void settle() { stepSeconds(1.5f); }
};

TEST_F(FirstPersonWeaponTest, RaisedItSettlesAtItsPoseAndMovesToTheAimingPoseWhileZooming) {
    SceneObject& rig = instantiate("Prefab/Rig");
    step();
    FirstPersonWeapon& rifle = raiseRifle(rig);
    ASSERT_NE(rifle.model(), nullptr);
    // The rig is on layer 30, yet the model has to be on 31.
    EXPECT_EQ(rifle.model()->layer(), 31);
    settle();
    EXPECT_TRUE(rifle.wielded());
    EXPECT_LT(glm::distance(rifle.model()->localPosition(), Vec3(0.2f, -0.2f, 0.4f)), 0.01f);

    ASSERT_TRUE(rig.require<qx_PlayerEventHandler>().Zoom.TryStart());
    settle();
    EXPECT_FLOAT_EQ(rifle.looseness, 0.1f);
    EXPECT_LT(glm::distance(rifle.model()->localPosition(), Vec3(0, -0.1f, 0.3f)), 0.01f);

    ASSERT_TRUE(rig.require<qx_PlayerEventHandler>().Zoom.TryStop());
    settle();
    // Ending the state must restore the values from before it, including the looseness of 1 that
    // the template does not mention outside Zoom.
    EXPECT_EQ(rifle.PositionOffset, Vec3(0.2f, -0.2f, 0.4f));
    EXPECT_FLOAT_EQ(rifle.looseness, 1);
}

TEST_F(FirstPersonWeaponTest, AnAimingOffsetAddedToOneRifleStaysWithThatRifle) {
    SceneObject& first = instantiate("Prefab/Rig");
    step();
    FirstPersonWeapon& rifle = raiseRifle(first);
    *rifle.states.value<Vec3>("Zoom", "PositionOffset") += Vec3(0, 0.05f, 0);

    // The next battle's rig, made from the same template, starts from the template's offset.
    SceneObject& second = instantiate("Prefab/Rig");
    step();
    FirstPersonWeapon& next = raiseRifle(second);
    ASSERT_NE(next.states.value<Vec3>("Zoom", "PositionOffset"), nullptr);
    EXPECT_EQ(*next.states.value<Vec3>("Zoom", "PositionOffset"), Vec3(0, -0.1f, 0.3f));
    // Only the first rifle moved, from -0.1 + 0.05 to -0.05; the second still reads -0.1, so the
    // two do not share their state values.
    EXPECT_EQ(*rifle.states.value<Vec3>("Zoom", "PositionOffset"), Vec3(0, -0.05f, 0.3f));
}

TEST_F(FirstPersonWeaponTest, TheMuzzleFlashLightsUpForAShotAndIsDarkAtRest) {
    SceneObject& rig = instantiate("Prefab/Rig");
    step();
    FirstPersonWeapon& rifle = raiseRifle(rig);
    settle();
    Light* light = rifle.node("Muzzle")->getInChildren<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->intensity, 0);
    EXPECT_EQ(light->object().layer(), 31) << "drawn with the weapon";

    ASSERT_TRUE(rig.require<qx_PlayerEventHandler>().Fire.attempt());
    // No step lies between the shot and this check, so the flash has to light within the attempt
    // itself.
    EXPECT_GT(light->intensity, 2.9f);
    EXPECT_TRUE(rifle.node("Muzzle")->getInChildren<ParticleSystem>()->emitting());
    stepSeconds(0.2f);
    EXPECT_EQ(light->intensity, 0);
}

}  // namespace
}  // namespace qv
