/*
 * Measures shadows by the brightness of points on a rendered floor, each compared with a spot that
 * no shadow should reach. The projector tests set a target, render, and look where a shadow must
 * fall and where the sun's must be missing. The last two tests cover the light camera's fit around
 * the view and the shading of receivers through a depth map.
 */
#include "engine/render/Frustum.h"
#include "game/battle/ShadowMap.h"
#include "game/battle/ShadowProjector.h"
#include "game/battle/ShadowUtils.h"
#include "tests/support/PictureTest.h"

namespace qv {
namespace {

using ShadowsTest = PictureTest;

TEST_F(ShadowsTest, TheProjectorKeepsAheadOfItsTargetAndShadesTheGroundInPlaceOfTheSun) {
    addSunlitFloor();
    addShape("Cube", "{}", "position: [0, 2, 0], layer: Monster");
    SceneObject& hero = build("{position: [0, 0, -4]}");
    SceneObject& projector = instantiate("Prefab/Common/ShadowProjector", kZero, fromEuler({60, -90, 0}));
    projector.require<ShadowProjector>().setTarget(&hero);
    shoot();

    const int lit = brightnessAt({0, 0, -3});
    // The projector looks down at 60 degrees towards -x, so a cube 2 up throws its shadow 2 / tan
    // 60 = 1.15 to that side.
    EXPECT_LT(brightnessAt({-1.15f, 0, 0}), lit - 60);
    EXPECT_NEAR(brightnessAt({2, 0, 0}), lit, 3);

    hero.setEulerAngles({0, 90, 0});
    step();
    // The projector hangs 4 ahead of its target and 4 above it. Facing +z from z = -4 the hero
    // puts it over the cube at the origin; turned to +x he takes it to x = 4.
    EXPECT_LT(glm::distance(projector.position(), Vec3(4, 4, -4)), 1e-3f);
}

/// Bots, monsters and other players wear the figures, whose bodies are drawn on the default layer.
TEST_F(ShadowsTest, AFiguresBodyCastsTheProjectorsShadowInPlaceOfTheSuns) {
    addSunlitFloor();
    SceneObject& hero = build("{position: [0, 0, -4]}");
    instantiate("Prefab/Model/Figure/Swat", kZero, kNoRotation);
    instantiate("Prefab/Common/ShadowProjector", kZero, fromEuler({60, -90, 0}))
        .require<ShadowProjector>()
        .setTarget(&hero);
    shoot();
    shoot();

    const int lit = brightnessAt({0, 0, -3});
    // By the same slope, x = -0.6 is shaded by what stands about 1.04 up, the middle of the
    // figure's body.
    EXPECT_LT(brightnessAt({-0.6f, 0, 0}), lit - 60) << "the projector's shadow";
    EXPECT_NEAR(brightnessAt({1, 0, 0}), lit, 3) << "no sun shadow beside it";
}

/// A doorway is part of the building, which the sun shades: the figures' shadow leaves the ground below it alone.
TEST_F(ShadowsTest, ADoorwayCastsNoShadowOfTheProjectors) {
    addSunlitFloor();
    SceneObject& hero = build("{position: [0, 0, -4]}");
    instantiate("Prefab/Level/Door", kZero, fromEuler({0, 90, 0}));
    // At 60 degrees the lintel's shadow would fall 2.55 / tan 60 = 1.47 from the door. The floor
    // there is compared with a point of the same x but well clear of the doorway.
    instantiate("Prefab/Common/ShadowProjector", kZero, fromEuler({60, -90, 0}))
        .require<ShadowProjector>()
        .setTarget(&hero);
    shoot();
    shoot();

    // Where the lintel, 2.55 m up, would throw its shadow.
    EXPECT_NEAR(brightnessAt({-1.47f, 0, 0.5f}), brightnessAt({-1.47f, 0, -3}), 3);
}

TEST_F(ShadowsTest, TheLightCameraHoldsTheWholeViewFromAnyDirection) {
    camera.farClip = 30;
    Camera& light = SceneObject::create("Light").add<Camera>();
    const Mat4 clipToWorld = glm::inverse(camera.deviceProjectionMatrix() * camera.viewMatrix());
    for (Vec3 angles : {Vec3(0), Vec3(10, 20, 0), Vec3(60, 45, 0), Vec3(30, 200, 0)}) {
        // The rotation comes first, because SetLightCamera fits the light's volume to the
        // direction it finds.
        light.object().setEulerAngles(angles);
        ShadowUtils::SetLightCamera(camera, light);
        const Frustum held(light.deviceProjectionMatrix() * light.viewMatrix());
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the number choose the sides of the clip cube: 5 is binary 101 and
            // gives (1, -1, 1). Dividing by w then brings the corner back into the world.
            const Vec4 clip = clipToWorld * Vec4(Vec3(corner & 1, corner >> 1 & 1, corner >> 2) * 2.f - 1.f, 1);
            const Vec3 point = clip / clip.w;
            // A corner may lie right on a plane of the light's volume, so a box of 0.01 each way
            // absorbs the rounding.
            EXPECT_TRUE(held.touches({point - 0.01f, point + 0.01f})) << angles.y << " " << corner;
        }
    }
}

TEST_F(ShadowsTest, ADepthMapShadesItsReceivers) {
    camera.farClip = 14;
    SceneObject& floor = addSunlitFloor("{shader: DepthShadowed}");
    build("{tag: LightCamera, rotation: [45, 90, 0], components: [Camera, CreateDepthMap]}");
    floor.add<ShadowMap>();
    addShape("Cube", "{}", "position: [0, 2, 0], scale: 1.5");
    shoot();

    // Light falling at 45 degrees towards +x moves the shadow of a cube 2 up by 2, while the
    // mirrored point at -2 stays lit.
    EXPECT_LT(brightnessAt({2, 0, 0}), brightnessAt({-2, 0, 0}) - 30);
}

}  // namespace
}  // namespace qv
