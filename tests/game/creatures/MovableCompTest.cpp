#include "game/creatures/MovableComp.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

constexpr int kFramesPerSecond = 60;

/// An insect's mover, on its own, with nothing to turn but the object.
class MovableCompTest : public EngineTest {
protected:
    MovableComp& mover(Vec3 at) {
        SceneObject& insect =
            build(fmt::format("{{position: [{}, {}, {}], components: [MovableComp]}}", at.x, at.y, at.z));
        return insect.require<MovableComp>();
    }

    /// Steps until the move is over, and gives the highest point passed and the seconds it took.
    std::pair<float, float> follow(MovableComp& movable) {
        float highest = movable.object().position().y;
        int frames = 0;
        while (movable.isMove() && frames < 10 * kFramesPerSecond) {
            step();
            ++frames;
            highest = std::max(highest, movable.object().position().y);
        }
        return {highest, static_cast<float>(frames) / kFramesPerSecond};
    }
};

TEST_F(MovableCompTest, AHopRisesOneAndAHalfAboveTheHigherEndAndSettlesOnItsGoal) {
    struct Case {
        float from, to, highest, seconds;
    };
    // A turn of 0.1 s comes first; a hop down settles onto its goal in 0.2 s more.
    for (const auto [from, to, highest, seconds] :
         {Case{0, 0, 1.5f, 1.1f}, Case{0, 2, 3.5f, 1.1f}, Case{2, 0, 3.5f, 1.3f}}) {
        SCOPED_TRACE(fmt::format("{} to {}", from, to));
        MovableComp& movable = mover({0, from, 0});
        int landings = 0;
        movable.jump(
            {2, to, 0}, 1, [&] { ++landings; }, 0.1f, nullptr);
        const auto [top, took] = follow(movable);
        EXPECT_NEAR(top, highest, 0.05f);
        EXPECT_NEAR(took, seconds, 0.05f);
        EXPECT_EQ(landings, 1);
        EXPECT_NEAR(glm::distance(movable.object().position(), Vec3(2, to, 0)), 0, 1e-3f);
    }
}

TEST_F(MovableCompTest, AStraightMoveKeepsItsSpeedAndAStoppedOneCallsNothing) {
    MovableComp& movable = mover(kZero);
    int arrivals = 0;
    movable.moveTo(
        {3, 0, 0}, 1.5f, [&] { ++arrivals; }, true, 0.3f);
    const float took = follow(movable).second;
    EXPECT_NEAR(took, 2, 0.05f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(movable.object().position().x, 3, 1e-3f);

    movable.moveToByTime(
        {6, 0, 0}, 1, [&] { ++arrivals; }, 0.1f, nullptr);
    stepSeconds(0.5f);
    movable.stop();
    stepSeconds(1);
    EXPECT_FALSE(movable.isMove());
    EXPECT_EQ(arrivals, 1) << "a stopped move never arrives";
    EXPECT_LT(movable.object().position().x, 6);
}

}  // namespace
}  // namespace qv
