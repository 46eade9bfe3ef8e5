/*
 * Checks how an offline start takes over a scene that was set up for online play, and when it
 * leaves that scene alone. The fixture puts the shared game state into its online form and gives
 * it back afterwards. Each test adds what it needs, a spawn point or a live connection, before
 * `start` runs the component for one step; the expectations then read the scene, the global flags
 * and the count of interface events.
 */
#include <chrono>
#include <thread>

#include "game/match/qx_DMMaster.h"
#include "game/match/qx_MPSinglePlayerTest.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/spawning/qx_SpawnPoint.h"
#include "net/Client.h"
#include "tests/net/LocalRoomServer.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// An online map tried on its own: a player that the scene holds, a match of another mode, a spawn point, and the
/// start that turns them into an offline game.
class OfflineTryTest : public EngineTest {
protected:
    OfflineTryTest() {
        writeContent("Prefab/Test/TryRig.yaml", "{name: TryRig, components: [qx_PlayerEventHandler]}");
        scenePlayer = &build("{name: ScenePlayer, position: [1, 0, 1], components: [qx_PlayerEventHandler]}");
        otherMatch = &build("{name: OtherMatch, components: [qx_DMMaster]}");
        GlobalEvents::DisableMultiplayerGUI.connect(build("{name: Listener}"), [this] { ++onlineInterfaceHidden; });
        // Online and not master is the opposite of what an offline start leaves behind, so the
        // first test's checks of both flags can't pass unless the start changed them.
        qx_Gameplay::IsMultiplayer = true;
        qx_Gameplay::setMaster(false);
    }

    // These settings are global and outlive the fixture, so a later test would otherwise begin
    // offline.
    ~OfflineTryTest() override {
        net::client().setOfflineMode(false);
        qx_Gameplay::IsMultiplayer = false;
        qx_Gameplay::setMaster(true);
    }

    // The fields are filled in after the component is added and before the step, so the spawn mode
    // and both players are in place when that frame runs.
    qx_MPSinglePlayerTest& start(qx_MPSinglePlayerTest::SpawnMode mode) {
        auto& test = build("{name: Try}").add<qx_MPSinglePlayerTest>();
        test.m_SpawnMode = mode;
        test.LocalPlayer = scenePlayer;
        test.LocalPlayerPrefab = Template::find("Prefab/Test/TryRig");
        step();
        return test;
    }

    SceneObject* scenePlayer = nullptr;
    SceneObject* otherMatch = nullptr;
    int onlineInterfaceHidden = 0;
};

TEST_F(OfflineTryTest, MakesOneOfflinePlayerAtASpawnPointAndSetsTheMatchAside) {
    build("{name: Spawn, position: [6, 0, 4], rotation: [0, 90, 0], components: [qx_SpawnPoint]}");
    start(qx_MPSinglePlayerTest::SpawnMode::Prefab);
    EXPECT_TRUE(net::client().offlineMode());
    EXPECT_FALSE(qx_Gameplay::IsMultiplayer);
    EXPECT_TRUE(qx_Gameplay::IsMaster());
    EXPECT_FALSE(scenePlayer->activeSelf()) << "the scene's own player stays in a game of templates";
    EXPECT_FALSE(otherMatch->activeSelf());
    EXPECT_EQ(onlineInterfaceHidden, 1);
    SceneObject* made = World::find("TryRig(Clone)");
    ASSERT_TRUE(made);
    EXPECT_NEAR(glm::distance(made->position(), Vec3(6, 0, 4)), 0, 1e-4f);
    EXPECT_NEAR(made->eulerAngles().y, 90, 1e-3f);
}

TEST_F(OfflineTryTest, TheScenesOwnPlayerGoesToTheSpawnPointAndLooksItsWay) {
    build("{name: Spawn, position: [6, 0, 4], rotation: [10, 90, 0], components: [qx_SpawnPoint]}");
    Vec2 view{0, 0};
    // Binding the hub's rotation to a local makes the turn visible: pitch 10 arrives in `view.x`
    // and yaw 90 in `view.y`, both from zero.
    auto& hub = *scenePlayer->get<qx_PlayerEventHandler>();
    hub.Rotation.bind(
        &hub, [&] { return view; }, [&](Vec2 turned) { view = turned; });
    start(qx_MPSinglePlayerTest::SpawnMode::Scene);
    EXPECT_TRUE(scenePlayer->activeSelf());
    EXPECT_NEAR(glm::distance(scenePlayer->position(), Vec3(6, 0, 4)), 0, 1e-4f);
    EXPECT_NEAR(view.x, 10, 1e-3f);
    EXPECT_NEAR(view.y, 90, 1e-3f);
}

TEST_F(OfflineTryTest, TheScenesOwnPlayerWithoutASpawnPointPlaysWhereItStands) {
    start(qx_MPSinglePlayerTest::SpawnMode::Scene);
    EXPECT_TRUE(scenePlayer->activeSelf());
    EXPECT_EQ(scenePlayer->position(), Vec3(1, 0, 1));
    EXPECT_FALSE(World::find("TryRig(Clone)"));
}

TEST_F(OfflineTryTest, StandsAsideInARealMatch) {
    test::LocalRoomServer server;
    net::client().settings = {.nameServer = server.address()};
    net::client().connect(qx_Gameplay::kVersion);
    // Gives up after 5000 frames of at least a millisecond each, so a failed connection ends at
    // the assertion below instead of hanging.
    for (int frame = 0; frame < 5000 && net::client().state() != net::ClientState::InLobby; ++frame) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(net::client().state(), net::ClientState::InLobby);
    // Same mode as the first test; here the client is already in a lobby, and nothing may change.
    const qx_MPSinglePlayerTest& test = start(qx_MPSinglePlayerTest::SpawnMode::Prefab);
    EXPECT_FALSE(test.enabled());
    EXPECT_TRUE(qx_Gameplay::IsMultiplayer);
    EXPECT_TRUE(scenePlayer->activeSelf());
    EXPECT_TRUE(otherMatch->activeSelf());
    EXPECT_EQ(onlineInterfaceHidden, 0);
    EXPECT_FALSE(World::find("TryRig(Clone)"));
    // Leaves while the local server still exists, as it is destroyed at the end of this scope.
    net::client().disconnect();
}

}  // namespace
}  // namespace qv
