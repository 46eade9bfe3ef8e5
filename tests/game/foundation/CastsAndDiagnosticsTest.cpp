/*
 * Checks ray casts against a small built scene, then the frame-rate meter and the debug log. The
 * cast fixture places static boxes and runs one step before the test body, so the expected hits
 * follow from the boxes' faces. The frame-rate test drives the engine with frames of a chosen
 * length and reads back both the verdict and the displayed text. The log test switches the shared
 * debug flag and leaves it false.
 */
#include "engine/app/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Text.h"
#include "game/foundation/Fps.h"
#include "game/foundation/Main.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/foundation/util/MapUtil.h"
#include "game/foundation/util/PhysicsUtil.h"
#include "kit/events/qx_Layer.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// Ground whose top is at 0, a wall 2 high across the x axis at x = 5, a crate on the default layer at z = 5, and a
/// canopy on the layer that casts pass through, 3 above the origin.
class PhysicsCasts : public EngineTest {
protected:
    PhysicsCasts() {
        build("{layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40], static: true}]}");
        // Spans y 0 to 2 and x 4.75 to 5.25: a sight line along x at height 1 hits it, one at
        // height 3 passes over.
        build("{layer: Building, position: [5, 1, 0], components: [BoxCollider: {size: [0.5, 2, 4], static: true}]}");
        build(
            "{name: Crate, tag: Finish, position: [0, 0.5, 5], components: [BoxCollider: {size: [1, 1, 1], "
            "static: true}]}");
        build(
            "{layer: IgnoreRaycast, position: [0, 3, 0], components: [BoxCollider: {size: [2, 0.2, 2], "
            "static: true}]}");
        step();
    }
};

TEST_F(PhysicsCasts, OnlyTheFixedObstaclesBlockASightLineAndEachCastKeepsToItsLayers) {
    EXPECT_TRUE(PhysicsUtil::checkColliderByRayToPoint({0, 0, 0}, {10, 0, 0}, 1)) << "the wall stands between";
    EXPECT_FALSE(PhysicsUtil::checkColliderByRayToPoint({0, 0, 0}, {10, 0, 0}, 3)) << "raised above the wall";
    EXPECT_FALSE(PhysicsUtil::checkColliderByRayToPoint({0, 0, 0}, {0, 0, 10}, 0.5f)) << "a crate blocks no sight";

    // The ground is 1 below the start, well within 5, so the layer alone makes this cast fail.
    EXPECT_FALSE(PhysicsUtil::rastToGround({2, 1, 2}, 5)) << "the ground is not on the default layer";
    EXPECT_TRUE(PhysicsUtil::rastToGround({0, 2, 5}, 5));
    // The crate's top at 1 lies 8 below the start, more than the limit of 5.
    EXPECT_FALSE(PhysicsUtil::rastToGround({0, 9, 5}, 5)) << "beyond the distance";

    const LayerMask ground = LayerMask::of(qx_Layer::Ground);
    // The direction has length 3, yet the hit is the true point 5 below the start.
    const Vec3 hit = PhysicsUtil::getPointByRayToGround({2, 5, 2}, {0, -3, 0}, 10, ground);
    EXPECT_NEAR(hit.x, 2, 1e-4f);
    EXPECT_NEAR(hit.y, 0, 1e-4f);
    EXPECT_NEAR(hit.z, 2, 1e-4f);
    EXPECT_EQ(PhysicsUtil::getPointByRayToGround({2, 5, 2}, {0, 1, 0}, 10, ground), kZero) << "nothing above";

    // The source is raised, the target is not: the segment runs down into the crate's top.
    const SceneObject* first = PhysicsUtil::getColliderObjByRayToPoint({0, 0, 0}, {0, 0.5f, 5}, 2, "");
    // Asserted because the name is read through the pointer next. At the crate's near face, z =
    // 4.5, the segment has come down to 2 - 1.5 * 0.9 = 0.65, below the crate's top at 1.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Crate");
    EXPECT_FALSE(PhysicsUtil::getColliderObjByRayToPoint({0, 0, 0}, {0, 0.5f, 5}, 2, "Finish")) << "its tag is ignored";

    EXPECT_NEAR(MapUtil::SampleHeight({0, 0, 0}), 0, 1e-4f) << "casts pass through the canopy";
    EXPECT_NEAR(MapUtil::SampleHeight({0, 0, 5}), 1, 1e-4f);
    // The ground ends 20 from the origin. The answer for no ground is -1, because 0 is a real
    // height here.
    EXPECT_EQ(MapUtil::SampleHeight({100, 0, 100}), -1) << "off the map";
}

using FrameRate = EngineTest;

TEST_F(FrameRate, TheStandardIsTheMeanOfTheLastEightSamplesAndTheReportShowsTheLast) {
    SceneObject& info = build("{name: FPSInfo, components: [Text, Fps]}");
    const Fps& fps = info.require<Fps>();
    const auto run = [&](double framesPerSecond, int samples) {
        // Gives a sample half a second of frames plus one more: at 32 frames a second that is 17
        // frames, or 0.53 seconds.
        for (int frame = 0; frame < samples * (framesPerSecond / 2 + 1); ++frame) engine.frame(1 / framesPerSecond);
    };

    run(60, 2);
    // Two samples of 60 and six zeros average 15.
    EXPECT_FALSE(fps.IsStandFPS()) << "samples not yet taken count as 0";
    run(32, 8);
    EXPECT_TRUE(fps.IsStandFPS());
    EXPECT_THAT(info.require<ui::Text>().text,
                testing::MatchesRegex(fmt::format("FPS:3[12]\\.[0-9]{{2}}\n总内存：[0-9]+\\.[0-9]{{2}}M\n"
                                                  "堆内存：[0-9]+\\.[0-9]{{2}}M\n w:{} h:{}",
                                                  Screen::width(), Screen::height())));
    // Four samples near 32 remain beside four of 16, so the mean falls to about 24.
    run(16, 4);
    EXPECT_FALSE(fps.IsStandFPS()) << "slow samples for half of the ring bring the mean below the standard";
    EXPECT_THAT(info.require<ui::Text>().text, testing::StartsWith("FPS:16.00"));
}

TEST(DebugLog, OnlyADebugBuildWritesAndOnlyAtTheThreeLevels) {
    for (const bool debug : {false, true}) {
        Main::debug = debug;
        for (const int level : {-1, 0, 1, 2, 3}) {
            testing::internal::CaptureStderr();
            DebugUtil::log("probe", level);
            const std::string written = testing::internal::GetCapturedStderr();
            // Both end levels count as written; with debug off, no level does.
            const bool expected = debug && level >= DebugUtil::ERROR && level <= DebugUtil::INFO;
            EXPECT_EQ(written.find("probe") != std::string::npos, expected) << debug << " " << level;
        }
    }
    Main::debug = false;
}

}  // namespace
}  // namespace qv
