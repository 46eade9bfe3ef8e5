/*
 * Checks where boxes land on screens of several shapes, which control the pointer finds and
 * clicks, and when controls report a changed value. The layout and pointer tests build a canvas
 * from a text description and then step the engine, so that components are running before anything
 * is measured. Positions are read after a fresh arrangement, in pixels with y growing downwards,
 * while the descriptions give units with y growing upwards. Pointer input goes through the
 * engine's event queue and takes effect in the step that follows.
 */
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

// In the cases below the scale is the smaller of width / 1280 and height / 720: 1400 by 630 gives
// min(1.09, 0.875) = 0.875, and so 1600 by 720 units.
struct Shape {
    PixelSize screen;
    /// Pixels to one unit, and the canvas's size in units.
    float scale;
    Vec2 units;
};

class UiLayoutTest : public EngineTest, public testing::WithParamInterface<Shape> {};

// Arranges first, since the rectangle read afterwards would otherwise be that of an earlier
// layout.
Rect rectOf(SceneObject& object) {
    ui::arrangeAll();
    return ui::Placement::of(object).screenRect();
}

void expectRect(SceneObject& object, Rect expected) {
    const Rect rect = rectOf(object);
    EXPECT_NEAR(rect.x, expected.x, 0.01f) << object.name();
    EXPECT_NEAR(rect.y, expected.y, 0.01f) << object.name();
    EXPECT_NEAR(rect.width, expected.width, 0.01f) << object.name();
    EXPECT_NEAR(rect.height, expected.height, 0.01f) << object.name();
}

TEST_P(UiLayoutTest, BoxesHangOnTheirAnchorsAtTheCanvasesScale) {
    const auto& [screen, s, units] = GetParam();
    Screen::setResolution(screen, false);
    SceneObject& canvas = build(R"({name: Canvas, components: [Canvas], children: [
        {name: Corner, position: [-10, -10], components: [Box: {anchor: TopRight, size: [100, 50]}]},
        {name: Framed, components: [Box: {anchor: Fill, margin: [20, 30, 40, 50]}], children: [
            {name: Middle, position: [5, 0], components: [Box: {size: [200, 100]}]},
            {name: Band, components: [Box: {anchor: FillBottom, size: [-10, 40], pivot: [0.5, 0]}]}]}]})");
    step();

    // The box ends 10 units short of the right edge and is 100 wide, hence 110. On the 1400 by 630
    // screen its left is (1600 - 110) * 0.875 = 1303.75 pixels.
    expectRect(canvas.child("Corner"), {(units.x - 110) * s, 10 * s, 100 * s, 50 * s});
    const Vec2 framed = units - Vec2(60, 80);
    expectRect(canvas.child("Framed"), {20 * s, 30 * s, framed.x * s, framed.y * s});
    // Centred in the frame and moved 5 to the right, so half its width of 200 less 5 leaves 95. At
    // 1280 by 720 the frame is 1220 by 640 and the left is 20 + 610 - 95 = 535.
    expectRect(canvas.child("Framed").child("Middle"),
               {(20 + framed.x / 2 - 95) * s, (30 + framed.y / 2 - 50) * s, 200 * s, 100 * s});
    // A negative size along a filled direction shrinks the box by that much, 5 units at either
    // end, so the left is 20 + 5.
    expectRect(canvas.child("Framed").child("Band"), {25 * s, (30 + framed.y - 40) * s, (framed.x - 10) * s, 40 * s});
}

INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutTest,
                         testing::Values(Shape{{1280, 720}, 1, {1280, 720}}, Shape{{1400, 630}, 0.875f, {1600, 720}},
                                         Shape{{960, 720}, 0.75f, {1280, 960}}, Shape{{2560, 1440}, 2, {1280, 720}}));

class UiPointerTest : public EngineTest {
protected:
    UiPointerTest() {
        canvas = &build(R"({name: Canvas, components: [Canvas], children: [
            {name: Back, position: [100, -100], components: [Box: {anchor: TopLeft, size: [300, 200]}, Button]},
            {name: Front, position: [300, -200], components: [Box: {anchor: TopLeft, size: [300, 200]}, Button]},
            {name: Glass, components: [Group: {takesPointer: false}, Button]},
            {name: Window, position: [700, -100], components: [Box: {anchor: TopLeft, size: [200, 200]},
                                                               Group: {clips: true}], children: [
                {name: Wide, position: [0, 0], components: [Box: {anchor: TopLeft, size: [400, 100]}, Button]}]}]})");
        for (const char* name : {"Back", "Front"}) {
            canvas->child(name).get<ui::Button>()->clicked.connect(*canvas, [this, name] { clicks.push_back(name); });
        }
        step();
    }

    // Null when no control takes the pointer at that pixel.
    SceneObject* at(Vec2 pixel) {
        ui::arrangeAll();
        return ui::objectAt(pixel);
    }

    // The move is posted before the button, so the press or release happens at the new place. The
    // test is whether `down` holds a value, not which one: false is a release, and nothing at all
    // is a move alone.
    void mouse(Vec2 pixel, std::optional<bool> down = std::nullopt) {
        Input::post(PointerEvent{pixel});
        if (down) Input::post(KeyEvent{Key::MouseLeft, *down});
        step();
    }

    SceneObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiPointerTest, ThePointerStopsAtTheTopmostControlThatItCanReach) {
    const std::pair<Vec2, const char*> cases[] = {
        {{150, 150}, "Back"},   {{350, 250}, "Front"},  // where they overlap the later one is over the other
        {{650, 50}, nullptr},   {{750, 150}, "Wide"},   // a group that takes no pointer lets it through
        {{1000, 150}, nullptr},                         // outside the clipping group that the control reaches beyond
    };
    for (const auto& [pixel, expected] : cases) {
        SceneObject* found = at(pixel);
        EXPECT_EQ(found ? found->name() : "nothing", expected ? expected : "nothing") << pixel.x << ", " << pixel.y;
    }
    canvas->child("Front").setActive(false);
    EXPECT_EQ(at({350, 250}), &canvas->child("Back")) << "an inactive control lets the pointer through";
}

TEST_F(UiPointerTest, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
    mouse({350, 250}, true);
    mouse({350, 250}, false);
    mouse({150, 150}, true);
    mouse({350, 250}, false);
    // Neither the mismatched pair before this nor the empty spot visited next may add a click, so
    // these three calls yield the one "Back".
    mouse({150, 150}, true);
    mouse({1100, 600});
    mouse({160, 160}, false);
    EXPECT_THAT(clicks, testing::ElementsAre("Front", "Back")) << "going away and coming back still clicks";
}

TEST_F(EngineTest, AControlsHandlerRunsWhenItsValueChangesAlsoByCodeAndOnlyThen) {
    SceneObject& canvas = build(R"({name: Canvas, components: [Canvas], children: [
        {name: Toggle, components: [Toggle]}, {name: Slider, components: [Slider: {min: 0, max: 10}]},
        {name: DropDown, components: [DropDown]}]})");
    // The handlers hold this list by reference and append to it in the order of the changes.
    std::vector<std::string> heard;
    auto& toggle = *canvas.child("Toggle").get<ui::Toggle>();
    auto& slider = *canvas.child("Slider").get<ui::Slider>();
    auto& dropDown = *canvas.child("DropDown").get<ui::DropDown>();
    // Options come before the handlers are connected, so that nothing this sets off is heard, and
    // index 1 exists by the time it is chosen.
    dropDown.setOptions({"one", "two"});
    toggle.changed.connect(canvas, [&](bool on) { heard.push_back(fmt::format("toggle {}", on)); });
    slider.changed.connect(canvas, [&](float value) { heard.push_back(fmt::format("slider {}", value)); });
    dropDown.changed.connect(canvas, [&](int index) { heard.push_back(fmt::format("drop-down {}", index)); });

    toggle.setOn(true);
    toggle.setOn(true);
    slider.setValue(4);
    slider.setValue(4);
    // Beyond the maximum, so it is held to 10 and reported as 10; setting 10 afterwards then
    // changes nothing and stays silent.
    slider.setValue(12);
    slider.setValue(10);
    dropDown.setValue(1);
    dropDown.setValue(1);
    toggle.setOn(false);
    EXPECT_THAT(heard, testing::ElementsAre("toggle true", "slider 4", "slider 10", "drop-down 1", "toggle false"));
}

}  // namespace
}  // namespace qv
