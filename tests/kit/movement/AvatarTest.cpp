/*
 * Checks what a remote player's avatar knows when it has an event hub and a controller but lacks
 * the rest of the local rig. The test moves the avatar by setting its position, as the network
 * would, and steps so that the controller can look for ground again.
 */
#include "kit/movement/qx_Controller.h"

#include "tests/kit/RigTest.h"

namespace qv::test {
namespace {

/// Another player's avatar: a hub and a body that the network moves, without the local player's parts.
class AvatarTest : public RigTest {
protected:
    AvatarTest()
        : avatar(build("{name: Avatar, layer: RemotePlayer, position: [5, 0, 0], "
                       "components: [qx_PlayerEventHandler, qx_Controller]}")),
          avatarHub(*avatar.get<qx_PlayerEventHandler>()) {
        avatarHub.FallImpact.bind(avatar.get<qx_Controller>(), [this](float) { ++impacts; });
        step();
    }

    // The avatar must be declared before its hub: members are initialised in order of declaration,
    // and the hub is fetched from the avatar.
    SceneObject& avatar;
    qx_PlayerEventHandler& avatarHub;
    int impacts = 0;
};

TEST_F(AvatarTest, KnowsItsGroundWithoutFallingAndReadsDefaultsForWhatOnlyTheLocalRigHas) {
    EXPECT_TRUE(avatarHub.Grounded.get());
    avatar.setPosition({5, 6, 0});
    step();
    EXPECT_FALSE(avatarHub.Grounded.get());
    avatar.setPosition({5, 0, 0});
    step();
    EXPECT_TRUE(avatarHub.Grounded.get());
    EXPECT_EQ(impacts, 0) << "only the master of an online match judges another player's fall";

    EXPECT_FALSE(avatarHub.IsLocalPlayer);
    EXPECT_FALSE(avatarHub.IsFirstPerson.get());
    // With no part to receive them these writes are lost, and reads give zeros.
    avatarHub.MotorThrottle.set({1, 2, 3});
    avatarHub.Rotation.set({10, 20});
    EXPECT_EQ(avatarHub.MotorThrottle.get(), kZero);
    EXPECT_EQ(avatarHub.Rotation.get(), Vec2(0, 0));
    EXPECT_EQ(avatarHub.Position.get(), Vec3(5, 0, 0));
    EXPECT_NE(hub.Rotation.get(), Vec2(10, 20)) << "the local rig is not reached through another's hub";
}

}  // namespace
}  // namespace qv::test
