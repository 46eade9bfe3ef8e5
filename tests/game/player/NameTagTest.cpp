/*
 * Checks when a character's name tag is visible, how it fades, and where and in which order it is
 * drawn. The tests move the character or put a wall before it, step the world, and then read the
 * tag's opacity or the list of drawings of the last frame. In that list a later entry lies over an
 * earlier one, which is what the tests of the shadow and the crosshair rely on.
 */
#include "engine/ui/Gui.h"
#include "game/battle/BattleMgr.h"
#include "game/player/qx_NameTag.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A character with a name tag, and the main camera that looks at it along the z axis.
class NameTagTest : public EngineTest {
protected:
    // The camera and the tag are both 1.8 up, so the line between them runs level along z.
    NameTagTest() {
        build("{tag: MainCamera, position: [0, 1.8, 0], components: [Camera]}");
        character = &build(
            "{name: Bot, components: [MeshRenderer: {mesh: Cube, materials: [{}]}],"
            " children: [{name: Head, position: [0, 1.8, 0], components: [qx_NameTag: {Text: Alex}]}]}");
        tag = &character->child("Head").require<qx_NameTag>();
    }

    // The step lets the tag see the new distance before anything is read.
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
    // The goal changes at once while the opacity moves towards it, so a quarter of a second later
    // the tag is about half faded.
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
    // Halfway to the tag and from 0 to 4 in height, so it cuts the line of sight at 1.8.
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
    // This setting is shared with other tests, so it is switched on again.
    BattleMgr::getInstance().isShowName = true;
}

TEST_F(NameTagTest, ItsShadowLiesUnderTheNameOfTheSamePassFromTheFirstOn) {
    // Gathers where the name was drawn, in drawing order.
    const auto copies = [] {
        std::vector<Rect> rects;
        for (const ui::Gui::Drawing& drawing : ui::Gui::drawings()) {
            if (drawing.text == "Alex") rects.push_back(drawing.rect);
        }
        return rects;
    };
    standAt(10);
    // The character moves between the two passes, so a shadow placed from the previous frame's
    // position would no longer fit the name.
    for (const float x : {0.f, 1.5f}) {
        character->setPosition({x, 0, 10});
        step();
        const std::vector<Rect> drawn = copies();
        ASSERT_EQ(drawn.size(), 3u) << "two shadow copies and the name";
        const Rect name = drawn[2];
        EXPECT_GT(name.x, 0) << "placed over the character";
        // The two copies lie one pixel right and down, and one pixel straight down; the name comes
        // last and covers them.
        EXPECT_EQ(drawn[0].x, name.x + 1);
        EXPECT_EQ(drawn[0].y, name.y + 1);
        EXPECT_EQ(drawn[1].x, name.x);
        EXPECT_EQ(drawn[1].y, name.y + 1);
    }
}

/// A bot that comes back into the battle brings a new tag, long after the player's crosshair began to draw.
TEST_F(NameTagTest, LiesUnderTheCrosshairHoweverLateItsCharacterCame) {
    build(R"(
components:
  - qx_PlayerEventHandler
  - qx_SimpleCrosshair:
      crosshairFirstModeHorizontal: Image/Crosshair/Horizontal
      crosshairFirstModeVertical: Image/Crosshair/Vertical
)");
    // Lets the crosshair draw before the tagged character exists.
    step();
    build(
        "{name: Reborn, position: [0, 0, 10], children: [{position: [0, 1.8, 0], components: ["
        "MeshRenderer: {mesh: Cube, materials: [{}]}, qx_NameTag: {Text: Bea}]}]}");
    stepSeconds(1);

    // Empty means not drawn, which an index of 0 could not tell apart from drawn first. Taking the
    // last name and the first picture makes one comparison cover every copy of the name.
    std::optional<std::size_t> lastName;
    std::optional<std::size_t> firstPicture;
    const std::vector<ui::Gui::Drawing>& drawn = ui::Gui::drawings();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn[i].text == "Bea") lastName = i;
        if (drawn[i].picture && !firstPicture) firstPicture = i;
    }
    ASSERT_TRUE(lastName && firstPicture) << "both the name and the crosshair are drawn";
    EXPECT_LT(*lastName, *firstPicture) << "the crosshair lies over the name";
}

}  // namespace
}  // namespace qv
