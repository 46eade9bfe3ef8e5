/*
 * Exercises ray, sphere and overlap queries, rigid bodies, triggers and ragdolls on small scenes
 * of blocks and balls. Casts are asked for directly, without a simulation step; the other cases
 * simulate some time and then look at positions or at what a Witness wrote down. Distances follow
 * from the sizes of the shapes, so changing a size or a place means working out the expected
 * numbers again.
 */
#include <gmock/gmock.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Listeners.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/Solids.h"

namespace qv::test {
namespace {

using testing::ElementsAre;

// Sits on an object and writes down, in order, what its colliders are told, so that a case can
// compare the whole sequence and notice a missing or doubled call.
struct Witness : Component, TriggerListener, CollisionListener {
    void onTriggerEnter(Collider& other) override { heard.push_back("enter " + other.object().name()); }
    void onTriggerExit(Collider& other) override { heard.push_back("exit " + other.object().name()); }
    void onCollision(const Collision& collision) override { impacts.push_back(collision.relativeVelocity); }

    std::vector<std::string> heard;
    std::vector<Vec3> impacts;
};

using Casts = WorldTest;
using Bodies = WorldTest;
using Triggers = WorldTest;
using Ragdolls = WorldTest;

SceneObject& addBall(Vec3 position, float radius, SceneObject* parent = nullptr) {
    SceneObject& ball = SceneObject::create("Ball", parent);
    ball.setPosition(position);
    ball.add<SphereCollider>([&](SphereCollider& sphere) { sphere.radius = radius; });
    return ball;
}

TEST_F(Casts, FindTheNearSurfaceOfEveryShape) {
    // The four shapes differ in size and centre but have their near surface at z = 10: 20 - 10 for
    // the blocks, 10.5 - 0.5 for the ball and the pillar.
    addBlock({0, 0, 20}, {8, 200, 20});
    addMeshBlock({10, 0, 20}, {8, 200, 20});
    addBall({20, 0, 10.5f}, 0.5f);
    SceneObject& pillar = SceneObject::create("Pillar");
    pillar.setPosition({30, 0.4f, 10.5f});
    pillar.add<CapsuleCollider>();

    for (const float x : {0.f, 10.f, 20.f, 30.f}) {
        SCOPED_TRACE(x);
        const Ray ray{{x, 0, -300}, kForward};
        const auto hit = physics::castRay(ray, kInfinity);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.z, 10, 0.01);
        EXPECT_NEAR(hit->normal.z, -1, 0.01);
        // The surface is 300 + 10 = 310 away, so a ray of 309.9 must stop short of it.
        EXPECT_FALSE(physics::castRay(ray, 309.9f));

        const auto swept = physics::castSphere({{x, 0, 5}, kForward}, 0.4f, 10);
        ASSERT_TRUE(swept);
        // The sphere's centre stops one radius before the surface: 10 - 5 - 0.4 = 4.6.
        EXPECT_NEAR(swept->distance, 4.6, 0.02);
        // From z = 9, a radius of 1.05 just reaches the surface at 10, and 0.95 just does not.
        EXPECT_THAT(physics::overlapSphere({x, 0, 9}, 1.05f), ElementsAre(hit->collider));
        EXPECT_THAT(physics::overlapSphere({x, 0, 9}, 0.95f), ElementsAre());
    }
}

TEST_F(Casts, SkipWhatTheFilterLeavesOutAndWhatTheyStartIn) {
    addBall(kZero, 1);
    addBall({0, 0, 4}, 1).get<Collider>()->trigger = true;
    addBall({0, 0, 8}, 1).setLayer(5);
    SceneObject& third = addBall({0, 0, 12}, 1);
    addBall({0, 0, 16}, 1).get<Collider>()->setEnabled(false);
    const auto distance = [](const QueryFilter& filter) {
        // A miss yields a default RayHit, whose distance counts as 0 here.
        return std::lround(physics::castRay({}, 100, filter).value_or(RayHit{}).distance);
    };

    // The balls have a radius of 1, so they are met at their centre less 1. The one at 0 holds the
    // start of the ray and is skipped; then come the trigger at 3, layer 5 at 7 and the third at
    // 11. With that left out too, the disabled one at 15 must not be found.
    EXPECT_EQ(distance(QueryFilter().withTriggers()), 3);
    EXPECT_EQ(distance({}), 7);
    EXPECT_EQ(distance(LayerMask::of(0)), 11);
    EXPECT_EQ(distance(QueryFilter(LayerMask::of(0)).without(&third)), 0);
}

TEST_F(Casts, SeeAMoveAtOnceAlsoInsideAGroup) {
    SceneObject& figure = SceneObject::create("Figure");
    figure.add<ColliderGroup>();
    SceneObject& head = addBall({0, 1.6f, 0}, 0.15f, &figure);
    SceneObject& loose = addBall({0, 5, 0}, 0.15f);
    const auto seenAt = [](float x, float y) { return physics::castRay({{x, y, -10}, kForward}, 20).has_value(); };

    figure.setPosition({50, 0, 0});
    head.setLocalPosition({0.5f, 1, 0});
    loose.setPosition({60, 5, 0});

    // No step is simulated between the moves and these casts, so the queries themselves have to
    // see the new places. The head is now at 50 + 0.5 and at height 1, and neither its first place
    // nor the one it passed through may still answer.
    EXPECT_FALSE(seenAt(0, 1.6f) || seenAt(50, 1.6f) || seenAt(0, 5));
    EXPECT_TRUE(seenAt(50.5f, 1) && seenAt(60, 5));
    figure.destroyNow();
    EXPECT_FALSE(seenAt(50.5f, 1));
}

TEST_F(Bodies, AFastSmallOneBouncesOffAThinWallAndReportsItOnce) {
    addMeshBlock({0, 0, 10}, {20, 20, 0.05f});
    SceneObject& grenade = addBall(kZero, 0.06f);
    const Witness& witness = grenade.add<Witness>();
    RigidBody& body = grenade.add<RigidBody>([](RigidBody& made) {
        made.gravity = false;
        made.bounce = 0.4f;
    });

    // At this speed the ball crosses the wall's thickness of 0.05 in about 0.0014 seconds, so
    // testing for overlap at the end of each step could miss it.
    body.push({0, 0, 35});
    simulate(1);

    EXPECT_LT(grenade.position().z, 9);
    ASSERT_EQ(witness.impacts.size(), 1u);
    // Negative although the ball flies towards positive z: the velocity is the other's as seen
    // from the witness.
    EXPECT_NEAR(witness.impacts[0].z, -35, 0.1);
}

TEST_F(Bodies, RestOnWhatTheyCollideWithAndFallThroughTheRest) {
    Collider& floor = addBlock({0, -0.5f, 0}, {20, 1, 20});
    const auto drop = [](float x) -> SceneObject& { return addBall({x, 1, 0}, 0.25f).add<RigidBody>().object(); };
    SceneObject& plain = drop(0);
    SceneObject& ignored = drop(2);
    SceneObject& effect = drop(4);
    SceneObject& held = drop(6);
    // This concerns one pair of colliders; the floor goes on holding up the plain ball.
    floor.ignore(*ignored.get<Collider>());
    effect.setLayer(readLayer(Data::scalar("Effect")));
    held.get<RigidBody>()->setKinematic(true);

    simulate(2);

    EXPECT_NEAR(plain.position().y, 0.25, 0.02);
    EXPECT_LT(ignored.position().y, -5);
    EXPECT_LT(effect.position().y, -5);
    // Compared exactly, since a kinematic body is not moved by gravity at all.
    EXPECT_EQ(held.position().y, 1);
}

TEST_F(Triggers, TellBothSidesOfARealOverlapOnly) {
    addBlock({0, -1, 0}, {20, 1, 20});
    SceneObject& zone = addBall(kZero, 2);
    zone.setName("Zone");
    zone.get<Collider>()->trigger = true;
    zone.get<Collider>()->reshape();
    const Witness& host = zone.add<Witness>();
    // The centres are 2.69 apart and the radii add up to 2.2, so the balls do not touch although
    // the boxes around them do.
    SceneObject& visitor = addBall({1.9f, 1.9f, 0}, 0.2f);
    const Witness& guest = visitor.add<Witness>();

    simulate(0.1f);
    // The zone also reaches into the floor, whose top is at -0.5, and hears nothing of it.
    EXPECT_THAT(host.heard, ElementsAre());
    visitor.setPosition({1, 0, 0});
    simulate(0.1f);
    visitor.setPosition({5, 0, 0});
    simulate(0.1f);
    EXPECT_THAT(guest.heard, ElementsAre("enter Zone", "exit Zone"));

    visitor.setPosition(kZero);
    simulate(0.1f);
    visitor.destroy();
    simulate(0.1f);
    // A visitor that is destroyed inside the zone brings no exit, so a listener that counts
    // visitors cannot rely on one.
    EXPECT_THAT(host.heard, ElementsAre("enter Ball", "exit Ball", "enter Ball"));
}

TEST_F(Ragdolls, FallAndBendOnlyAsTheirJointsAllow) {
    addBlock({0, -0.5f, 0}, {20, 1, 20});
    SceneObject& thigh = SceneObject::create("Thigh");
    SceneObject& shin = SceneObject::create("Shin", &thigh);
    thigh.setPosition({0, 1.2f, 0});
    shin.setLocalPosition({0, -0.45f, 0});
    Ragdoll& ragdoll = thigh.add<Ragdoll>();
    ragdoll.limbs = {{thigh, -0.45f, 0.08f, 8}, {shin, -0.45f, 0.06f, 4, kZero, {120, 0, 0}}};
    float least = 0;
    float most = 0;

    ragdoll.goLimp(kZero);
    ragdoll.push({0, 0, 4}, thigh.position());
    simulate(3, [&] {
        // For a turn about x, a quaternion's x and w are the sine and cosine of half the angle, so
        // 0.5 and 0.866 give 60 degrees. Dividing them also gives the same bend for a quaternion
        // and its negative.
        const float bend = glm::degrees(2 * std::atan(shin.localRotation().x / shin.localRotation().w));
        least = std::min(least, bend);
        most = std::max(most, bend);
    });

    EXPECT_NEAR(thigh.position().y, 0.1, 0.1);
    // The shin's limits run from 0 to 120 degrees. Some give is allowed below 0, and a bend above
    // 20 shows that the joint is not simply stiff.
    EXPECT_GT(least, -20);
    EXPECT_GT(most, 20);
}

}  // namespace
}  // namespace qv::test
