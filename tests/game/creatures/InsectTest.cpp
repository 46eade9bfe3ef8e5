#include "game/creatures/Insect.h"
#include "game/creatures/MovableComp.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A street, and a house with a flat roof that stands 4.4 above it.
class InsectTest : public EngineTest {
protected:
    InsectTest() {
        build("{layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: {size: [60, 1, 60], static: true}]}");
        build(
            "{layer: Building, position: [0, 2.2, 0], components: [BoxCollider: {size: [12, 4.4, 12], static: true}]}");
    }
};

/// One of every kind that flies or hops, put on the roof, sets off from there as the others do in the street, and
/// never sinks into the roof on the way.
TEST_F(InsectTest, OneThatStandsOnARoofSetsOffFromThere) {
    for (const MoveType kind : {MoveType::Fly, MoveType::Jump, MoveType::Dragonfly}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const Vec3 start{0, 4.4f, 0};
        Insect& insect = build("{position: [0, 4.4, 0], components: [Insect]}").require<Insect>();
        insect.moveType = kind;
        insect.walkSpeed = 0.9f;
        step();

        float farthest = 0;
        for (int frame = 0; frame < 600; ++frame) {
            step();
            const Vec3 at = insect.object().position();
            farthest = std::max(farthest, glm::length(flattened(at - start)));
            const bool overRoof = std::abs(at.x) < 6 && std::abs(at.z) < 6;
            ASSERT_TRUE(!overRoof || at.y > 4.3f) << at.y;
        }
        EXPECT_GT(farthest, 1);
        insect.object().destroyNow();
    }
}

}  // namespace
}  // namespace qv
