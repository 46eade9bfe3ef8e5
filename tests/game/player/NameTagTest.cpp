#include "game/battle/BattleMgr.h"
#include "game/player/qx_NameTag.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A character with a name tag, and the main camera that looks at it along the z axis.
class NameTagTest : public EngineTest {
protected:
    NameTagTest() {
        build("{tag: MainCamera, position: [0, 1.8, 0], components: [Camera]}");
        character = &build(
            "{name: Bot, components: [MeshRenderer: {mesh: Cube, materials: [{}]}],"
            " children: [{name: Head, position: [0, 1.8, 0], components: [qx_NameTag: {Text: Alex}]}]}");
        tag = &character->child("Head").require<qx_NameTag>();
    }

    void standAt(float distance) {
        character->setPosition({0, 0, distance});
        step();
    }

    SceneObject* character = nullptr;
    qx_NameTag* tag = nullptr;
};

TEST_F(NameTagTest, FadesInWithinItsReachAndOutBeyondIt) {
    standAt(25);
    stepSeconds(2);
    EXPECT_FLOAT_EQ(tag->Alpha, 1);

    standAt(26);
    EXPECT_FLOAT_EQ(tag->TargetAlpha, 0);
    stepSeconds(0.25f);
    EXPECT_GT(tag->Alpha, 0.3f);
    EXPECT_LT(tag->Alpha, 0.7f);
    stepSeconds(2);
    EXPECT_FLOAT_EQ(tag->Alpha, 0);
}

TEST_F(NameTagTest, AWallHidesItUnlessItShowsThroughAndSwitchingNamesOffFreezesIt) {
    standAt(10);
    stepSeconds(1);
    build("{position: [0, 2, 5], components: [BoxCollider: {size: [4, 4, 0.3], static: true}]}");
    stepSeconds(2);
    EXPECT_FLOAT_EQ(tag->Alpha, 0);

    tag->VisibleThroughObstacles = true;
    stepSeconds(2);
    EXPECT_FLOAT_EQ(tag->Alpha, 1);

    BattleMgr::getInstance().isShowName = false;
    tag->Visible = false;
    stepSeconds(1);
    EXPECT_FLOAT_EQ(tag->Alpha, 1) << "a hidden tag keeps its opacity";
    BattleMgr::getInstance().isShowName = true;
}

}  // namespace
}  // namespace qv
