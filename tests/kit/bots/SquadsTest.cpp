#include "kit/bots/Squads.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "kit/bots/Combatant.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A player at the origin looking along +z, and the spawn points of its team all facing the same way: one right before
/// its eyes, one behind it, two beside it and one far ahead.
class SquadsTest : public EngineTest {
protected:
    SquadsTest() {
        build("{position: [0, 0, 0], components: [Combatant: {myTeamID: 1}]}");
        for (const Vec3 point : {kBefore, kBehind, kLeft, kRight, kFarAhead})
            build(fmt::format("{{tag: Blue, position: [{}, 0, {}], components: [qx_SpawnPoint]}}", point.x, point.z));
    }

    static constexpr Vec3 kBefore{0, 0, 3};
    static constexpr Vec3 kBehind{0, 0, -3};
    static constexpr Vec3 kLeft{-3, 0, 0};
    static constexpr Vec3 kRight{3, 0, 0};
    static constexpr Vec3 kFarAhead{0, 0, 9};
};

TEST_F(SquadsTest, BotsStartOutOfTheMiddleOfThePlayersViewCloseUpWhileThereIsRoom) {
    std::string bots;
    for (int bot = 0; bot < 5; ++bot) bots += "{active: false, components: [Combatant: {myTeamID: 1}]}, ";
    SceneObject& agents = build("{components: [Squads: {spawnTags: [Blue, Red]}], children: [" + bots + "]}");
    step(2);

    std::vector<Vec3> stands;
    for (const SceneObject* bot : agents.children()) stands.push_back(bot->position());
    ASSERT_EQ(stands.size(), 5u);
    const auto near = [](Vec3 place) { return [place](Vec3 stand) { return glm::distance(stand, place) < 0.1f; }; };
    // The first four take the places out of the player's face, one each.
    for (const Vec3 open : {kBehind, kLeft, kRight, kFarAhead})
        EXPECT_EQ(std::ranges::count_if(stands.begin(), stands.begin() + 4, near(open)), 1) << open.x << ", " << open.z;
    // The last has only that one left, and still keeps its elbow room.
    EXPECT_TRUE(near(kBefore)(stands[4])) << stands[4].x << ", " << stands[4].z;
}

}  // namespace
}  // namespace qv
