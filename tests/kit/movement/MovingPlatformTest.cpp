#include "kit/movement/MovingPlatform.h"

#include "kit/interaction/PlatformSwitch.h"

#include "engine/input/Input.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/kit/RigTest.h"

namespace qv::test {
namespace {

class PlatformTest : public RigTest {
protected:
    /// A lift of 3 × 3 m from its place to 4 m up and 6 m on, and back.
    MovingPlatform& lift(Vec3 at, const char* mode, const char* extra = "") {
        SceneObject& object = build(fmt::format(
            R"({{name: Lift, layer: MovingPlatform, position: [{}, {}, {}],
                components: [BoxCollider: {{size: [3, 0.2, 3], center: [0, -0.1, 0]}}, RigidBody,
                             MovingPlatform: {{waypointGroup: Path, speed: 2, restSeconds: 1, startMode: {}{}}}],
                children: [{{name: Path, children: [{{name: Bottom}}, {{name: Top, position: [0, 4, 6]}}]}}]}})",
            at.x, at.y, at.z, mode, extra));
        return *object.get<MovingPlatform>();
    }
};

TEST_F(PlatformTest, CarriesARiderWhoStartedItToTheFarEndAndRestsThere) {
    MovingPlatform& platform = lift({0, 0.2f, 5}, "Rider");
    SceneObject& deck = platform.object();
    placeAt(kZero);
    stepSeconds(2);
    EXPECT_EQ(deck.position(), Vec3(0, 0.2f, 5)) << "nobody has stepped on it";

    walk({0, 1}, 1.1f);
    stepSeconds(0.5f);
    ASSERT_EQ(hub.Platform.get(), &deck);
    stepSeconds(5);
    EXPECT_NEAR(glm::distance(deck.position(), Vec3(0, 4.2f, 11)), 0, 1e-3f);
    EXPECT_NEAR(feet().y, 4.2f, 0.03f);
    EXPECT_LT(glm::distance(flattened(feet()), flattened(deck.position())), 1.5f);
    EXPECT_TRUE(hub.Grounded.get());

    stepSeconds(4);
    EXPECT_NEAR(deck.position().y, 4.2f, 1e-3f) << "a rider's platform makes one trip";
}

TEST_F(PlatformTest, TurnsTheViewOfWhoeverStandsOnATurningPlatform) {
    lift({0, 0.2f, 0}, "Switch", ", rotationMode: CustomRotate, rotationSpeed: [0, 90, 0]");
    placeAt({0, 0.3f, 0});
    const float yaw = hub.Rotation.get().y;
    stepSeconds(1);
    EXPECT_NEAR(angleDelta(yaw, hub.Rotation.get().y), 90, 2);
    EXPECT_NEAR(rig.eulerAngles().y, hub.Rotation.get().y < 0 ? hub.Rotation.get().y + 360 : hub.Rotation.get().y,
                0.5f);
}

TEST_F(PlatformTest, ASwitchThatThePlayerLooksAtAndUsesSendsThePlatformOnlyOnTheMaster) {
    MovingPlatform& platform = lift({10, 0.2f, 0}, "Switch");
    SceneObject& button = build(
        "{name: Switch, position: [0, 1.6, 1.2], components: [BoxCollider: {size: [0.4, 0.4, 0.2]}, "
        "PlatformSwitch: {platform: Lift, usedByApproach: false}]}");
    int requests = 0;
    ObjectEvents::ClientTryInteract.listen(button.get<PlatformSwitch>(), [&] { ++requests; });
    placeAt(kZero);

    for (const bool master : {false, true}) {
        SCOPED_TRACE(master);
        qx_Gameplay::IsMultiplayer = true;
        qx_Gameplay::setMaster(master);
        Input::post(KeyEvent{Key::F, true});
        step();
        Input::post(KeyEvent{Key::F, false});
        stepSeconds(1);
        EXPECT_EQ(platform.object().position().y > 0.5f, master);
        EXPECT_EQ(requests, 1);
    }
    qx_Gameplay::IsMultiplayer = false;
}

}  // namespace
}  // namespace qv::test
