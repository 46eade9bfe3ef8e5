/*
 * Sets sizes and orientations on an offscreen window and checks what Screen then reports. With
 * phoneScreen on, turning swaps the window's width and height; without it the window keeps its
 * shape. A table of cases covers the rule for when a turn is needed.
 */
#include "engine/device/Screen.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using enum Orientation;

// The first allowed orientation is also the one asked for, so the list must not be empty.
struct Turn {
    PixelSize window;
    std::vector<Orientation> allowed;
    PixelSize expectedWindow;
    Orientation expected;
};

class ScreenTest : public EngineTest, public testing::WithParamInterface<Turn> {
protected:
    ScreenTest() : EngineTest({.window = {.offscreen = true, .phoneScreen = true}}) {}
};

TEST_P(ScreenTest, AWindowTurnsOnlyWhenItsShapeFitsNoAllowedOrientation) {
    const Turn& turn = GetParam();
    Screen::setResolution(turn.window, false);
    Screen::setOrientation(turn.allowed.front());
    Screen::allowOrientations(turn.allowed);
    step();
    EXPECT_EQ(Screen::size(), turn.expectedWindow);
    EXPECT_EQ(Screen::orientation(), turn.expected);
}

// In the first case an upright window fits neither landscape and is turned. In the last it already
// fits PortraitUpsideDown, so allowing LandscapeLeft as well changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Orientations, ScreenTest,
    testing::Values(Turn{{630, 1400}, {LandscapeRight, LandscapeLeft}, {1400, 630}, LandscapeRight},
                    Turn{{1400, 630}, {LandscapeRight}, {1400, 630}, LandscapeRight},
                    Turn{{1400, 630}, {Portrait}, {630, 1400}, Portrait},
                    Turn{{630, 1400}, {PortraitUpsideDown, LandscapeLeft}, {630, 1400}, PortraitUpsideDown}));

TEST_F(ScreenTest, AllowingMoreLeavesATurnedWindowAsItIs) {
    Screen::setResolution({720, 1280}, false);
    Screen::setOrientation(LandscapeRight);
    Screen::allowOrientations({LandscapeLeft, LandscapeRight, Portrait});
    // Checked without a step: the turn happens inside setOrientation, and allowing Portrait
    // afterwards does not turn it back.
    EXPECT_EQ(Screen::size(), (PixelSize{1280, 720}));
    EXPECT_EQ(Screen::orientation(), LandscapeRight);
}

TEST_F(EngineTest, ADesktopWindowKeepsItsShapeWhateverTheOrientation) {
    Screen::setResolution({450, 1000}, false);
    Screen::setOrientation(LandscapeRight);
    EXPECT_EQ(Screen::size(), (PixelSize{450, 1000}));
    // The orientation follows the shape, 450 wide and 1000 high, not the request.
    EXPECT_EQ(Screen::orientation(), Portrait);
}

class PhoneScreenTest : public EngineTest {
protected:
    PhoneScreenTest() : EngineTest({.window = {.size = {450, 1000}, .offscreen = true, .phoneScreen = true}}) {}
};

TEST_F(PhoneScreenTest, APhonesScreenStaysTurnedAndFullScreenOnlySetsThePicturesSize) {
    Screen::setOrientation(LandscapeRight);
    Screen::setResolution({800, 360}, true);
    step();
    // The 450 by 1000 screen stays turned; 800 by 360 becomes the size of the rendered picture
    // alone.
    EXPECT_EQ(Screen::size(), (PixelSize{1000, 450}));
    EXPECT_EQ(Screen::renderSize(), (PixelSize{800, 360}));
    EXPECT_TRUE(Screen::fullScreen());
}

}  // namespace
}  // namespace qv
