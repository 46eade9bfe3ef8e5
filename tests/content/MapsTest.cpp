#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "game/foundation/config/SceneMgr.h"
#include "kit/spawning/qx_SpawnPoint.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.8f;
/// How near, along the ground, a point that starts the first monsters may come to one that a player starts on.
constexpr float kOpeningDistance = 15;

/// A map of the table with only its model and its spawn points, so that it is judged without the battle around it.
class MapsTest : public EngineTest {
protected:
    void loadGround(const std::string& scene) {
        const Data source = Data::load(content::require("Scenes/" + scene, ".yaml"));
        std::string objects;
        for (const Data& object : source.at("objects").items())
            if (object["model"] || object["name"].valueOr<std::string>("") == "SpawnPoints")
                objects += (objects.empty() ? "" : ", ") + object.toJson();
        writeContent("Scenes/Ground" + scene + ".yaml", "objects: [" + objects + "]");
        Scenes::load("Ground" + scene);
        step(2);
    }
};

TEST_F(MapsTest, OnEveryMapEachSpawnPointStandsFreeOnTheWalkableGroundAndReachesEveryOther) {
    SceneMgr::getInstance().loadScenesData();
    ASSERT_GT(SceneMgr::getInstance().getSceneNum(), 0);
    for (const ScenePo* map : SceneMgr::getInstance().getSceneList()) {
        SCOPED_TRACE(map->scene);
        loadGround(map->scene);
        std::vector<SceneObject*> spawns;
        for (const char* team : {"Blue", "Red", "Green"}) EXPECT_GE(World::findTagged(team).size(), 8u) << team;
        for (const qx_SpawnPoint* point : World::findComponents<qx_SpawnPoint>()) spawns.push_back(&point->object());
        ASSERT_FALSE(spawns.empty());
        for (SceneObject* spawn : spawns) {
            const Vec3 feet = spawn->position();
            const std::string where = fmt::format("{} at {:.1f}, {:.1f}, {:.1f}", spawn->tag(), feet.x, feet.y, feet.z);
            const auto ground = navigation::nearestPoint(feet, 0.5f);
            ASSERT_TRUE(ground) << where << " is off the walkable ground";
            EXPECT_LT(glm::length(*ground - feet), 0.4f) << where << " is beside the walkable ground";
            for (float up = kRadius + 0.1f; up <= kHeight - kRadius; up += kRadius)
                EXPECT_TRUE(physics::overlapSphere(feet + Vec3{0, up, 0}, kRadius).empty())
                    << where << " stands in something";
            std::vector<std::string> unreached;
            for (SceneObject* other : spawns) {
                const auto path = navigation::findPath(feet, other->position());
                if (other != spawn && !(path && path->complete))
                    unreached.push_back(
                        fmt::format("{} at {:.1f}, {:.1f}", other->tag(), other->position().x, other->position().z));
            }
            EXPECT_TRUE(unreached.empty()) << where << " reaches no " << fmt::format("{}", fmt::join(unreached, "; "));
        }
    }
}

/// A player who starts, respawns or is revived on a point looks along it, and so does a bot set down there: no wall,
/// crate or sandbag stands right before the eyes, nor a corner just beside the line of sight.
TEST_F(MapsTest, OnEveryMapEachSpawnPointLooksIntoTheOpen) {
    struct Sight {
        float degrees;
        float clear;
    };
    // Straight ahead the view reaches well into the play area; a little to either side it may pass close by cover.
    constexpr Sight kSights[] = {{0, 6}, {-15, 3}, {15, 3}};
    // From the knees, which a crate or a sandbag wall hides, to the eyes.
    constexpr float kHeights[] = {0.5f, 1.0f, 1.6f};
    SceneMgr::getInstance().loadScenesData();
    for (const ScenePo* map : SceneMgr::getInstance().getSceneList()) {
        SCOPED_TRACE(map->scene);
        loadGround(map->scene);
        for (const qx_SpawnPoint* point : World::findComponents<qx_SpawnPoint>()) {
            const SceneObject& spawn = point->object();
            const float yaw = std::atan2(spawn.forward().x, spawn.forward().z);
            for (const Sight& sight : kSights) {
                const float bearing = yaw + glm::radians(sight.degrees);
                const Vec3 along{std::sin(bearing), 0, std::cos(bearing)};
                for (const float height : kHeights) {
                    const auto hit = physics::castRay({spawn.position() + Vec3{0, height, 0}, along}, sight.clear);
                    EXPECT_FALSE(hit) << spawn.tag() << " at " << spawn.position().x << ", " << spawn.position().z
                                      << " facing " << glm::degrees(yaw) << " meets a solid "
                                      << (hit ? hit->distance : 0) << " away, " << sight.degrees << " degrees aside, "
                                      << height << " up";
                }
            }
        }
    }
}

/// A zombie game starts its monsters on the "Green" and "Red" points and its player on a "Blue" one: none of the first
/// may stand where the player can all but touch it.
TEST_F(MapsTest, OnEveryMapTheFirstMonstersStartWellAwayFromThePlayersPoints) {
    SceneMgr::getInstance().loadScenesData();
    for (const ScenePo* map : SceneMgr::getInstance().getSceneList()) {
        SCOPED_TRACE(map->scene);
        loadGround(map->scene);
        const std::vector<SceneObject*> players = World::findTagged("Blue");
        ASSERT_FALSE(players.empty());
        for (const char* opening : {"Green", "Red"}) {
            for (const SceneObject* monster : World::findTagged(opening)) {
                for (const SceneObject* player : players) {
                    const Vec3 apart = monster->position() - player->position();
                    EXPECT_GE(glm::length(glm::vec2{apart.x, apart.z}), kOpeningDistance)
                        << opening << " at " << monster->position().x << ", " << monster->position().z << " by Blue at "
                        << player->position().x << ", " << player->position().z;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qv
