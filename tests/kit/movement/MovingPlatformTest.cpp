/*
 * Tests what moving platforms do with the player who rides them, stands below them or works their
 * switches, and how walking into a loose crate moves it. A platform follows the children of its
 * waypoint group, here named Path, and its start mode decides what sets it off. Online, the master
 * alone moves platforms, while others send a request. The multiplayer flag is static, so the tests
 * that set it clear it again at the end.
 */
#include "kit/movement/MovingPlatform.h"

#include "engine/physics/RigidBody.h"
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
        // Doubled braces come out as single ones after formatting. The extra text goes in right
        // behind the start mode, so it has to begin with a comma. The collider is lowered by half
        // its thickness, which puts the deck's surface at the object's own height.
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
    // The way is the root of 4² + 6², about 7.2 m, and takes some 3.6 s at 2 m/s, so five seconds
    // bring the platform to its end.
    stepSeconds(5);
    EXPECT_NEAR(glm::distance(deck.position(), Vec3(0, 4.2f, 11)), 0, 1e-3f);
    EXPECT_NEAR(feet().y, 4.2f, 0.03f);
    EXPECT_LT(glm::distance(flattened(feet()), flattened(deck.position())), 1.5f);
    EXPECT_TRUE(hub.Grounded.get());

    // This is well past the rest of one second, so a platform that turned back would have left the
    // top by now.
    stepSeconds(4);
    EXPECT_NEAR(deck.position().y, 4.2f, 1e-3f) << "a rider's platform makes one trip";
}

TEST_F(PlatformTest, TurnsTheViewOfWhoeverStandsOnATurningPlatform) {
    lift({0, 0.2f, 0}, "Switch", ", rotationMode: CustomRotate, rotationSpeed: [0, 90, 0]");
    placeAt({0, 0.3f, 0});
    const float yaw = hub.Rotation.get().y;
    stepSeconds(1);
    EXPECT_NEAR(angleDelta(yaw, hub.Rotation.get().y), 90, 2);
    // The rig's angle is compared on a scale from 0 to 360 while the hub's yaw may be negative:
    // -90 becomes 270.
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
        // The count runs on over both rounds. The client's press makes the one request, and the
        // master's press moves the platform without adding another.
        EXPECT_EQ(requests, 1);
    }
    qx_Gameplay::IsMultiplayer = false;
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(PlatformTest, WaitsRatherThanPressAPlayerIntoTheFloor) {
    // Here the collider is raised by half its thickness, so the object's height is that of the
    // underside. That is why it comes to a halt at the player's standing height.
    SceneObject& deck = build(R"({name: Press, layer: MovingPlatform, position: [0, 3.2, 0],
        components: [BoxCollider: {size: [3, 0.2, 3], center: [0, 0.1, 0]}, RigidBody,
                     MovingPlatform: {waypointGroup: Path, speed: 2, restSeconds: 0}],
        children: [{name: Path, children: [{name: High}, {name: Low, position: [0, -3.2, 0]}]}]})");
    placeAt(kZero);
    stepSeconds(3);
    EXPECT_NEAR(deck.position().y, controller.standingHeight, 0.1f);
    EXPECT_NEAR(feet().y, 0, 0.01f);

    Controls::setStick({0, 1});
    // With no rest at its ends the platform may be on its way up again when the loop stops, so the
    // lowest point is kept rather than the last.
    float lowest = deck.position().y;
    for (int frame = 0; frame < 180; ++frame) {
        step();
        lowest = std::min(lowest, deck.position().y);
    }
    Controls::setStick({0, 0});
    EXPECT_LT(lowest, 0.01f) << "it goes on once the way is clear";
}

TEST_F(PlatformTest, ASwitchUsedByApproachGoesOffOnceAsThePlayerWalksIntoIt) {
    MovingPlatform& platform = lift({10, 0.2f, 0}, "Switch");
    build(
        "{name: Plate, position: [0, 0.5, 3], components: [BoxCollider: {size: [1, 1, 1], trigger: true}, "
        "PlatformSwitch: {platform: Lift}]}");
    placeAt(kZero);
    walk({0, 1}, 1);
    stepSeconds(0.5f);
    ASSERT_GT(platform.object().position().y, 0.3f);
    // Travel takes about 3.6 s and the rest one more, so a second start would have carried the
    // platform away from the top within this time.
    stepSeconds(8);
    EXPECT_NEAR(platform.object().position().y, 4.2f, 1e-3f) << "standing there does not send it back";
}

class PushTest : public RigTest {};

TEST_F(PushTest, WalkingIntoALooseCrateShovesItOrAsksItsOwnerOnline) {
    struct Case {
        bool online;
        /// As a client that is not the crate's owner holds its copy online, and as a crate that nothing moves offline.
        bool kinematic;
        bool shoved;
        bool asked;
    };
    // Online the crate's owner is asked whether or not this copy is kinematic, and the crate
    // stays. Offline nobody is asked, and it moves unless it is kinematic.
    for (const Case& push : {Case{false, false, true, false}, Case{true, false, false, true},
                             Case{true, true, false, true}, Case{false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "online " << push.online << ", kinematic " << push.kinematic);
        qx_Gameplay::IsMultiplayer = push.online;
        SceneObject& crate = build(R"({name: Crate, position: [0, 0.5, 2],
            components: [BoxCollider: {size: [1, 1, 1]}, RigidBody: {mass: 1}]})");
        crate.get<RigidBody>()->setKinematic(push.kinematic);
        int asked = 0;
        ObjectEvents::Push.listen(crate.get<RigidBody>(), [&](Vec3 direction, Vec3) {
            ++asked;
            EXPECT_GT(direction.z, 0.9f);
        });
        placeAt(kZero);
        walk({0, 1}, 1.5f);
        // The crate starts at z = 2, so it counts as shoved once it has gone more than a metre.
        EXPECT_EQ(crate.position().z > 3, push.shoved);
        EXPECT_EQ(asked > 0, push.asked);
        // The next case puts its crate in the same place, so this one has to be gone first.
        crate.destroy();
        step();
    }
    qx_Gameplay::IsMultiplayer = false;
}

}  // namespace
}  // namespace qv::test
