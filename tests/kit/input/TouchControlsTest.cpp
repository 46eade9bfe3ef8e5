/*
 * Puts simulated fingers on an on-screen stick, look pad and buttons and checks what reaches
 * Controls, where the game reads its input. The fixture builds a touch layout, and the tests ask
 * that layout for the middle of a control and for its scale, so no pixel position is fixed. Each
 * finger event is followed by a frame. Look and presses are gathered by a component during its
 * update, while the move vector and held buttons are read from Controls between frames.
 */
#include "engine/input/Input.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Ui.h"
#include "kit/input/Controls.h"
#include "kit/input/TouchButton.h"
#include "kit/input/TouchLookPad.h"
#include "kit/input/TouchStick.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// Refuses new fingers while `refusing` is set, as for a player who is dead.
class RefusingButton : public TouchButton {
public:
    // Being static, it outlasts the test that sets it, so that test has to put it back to false.
    static inline bool refusing = false;

protected:
    bool accepting() const override { return !refusing; }
};

QV_COMPONENT(RefusingButton, TouchButton) {}

/// Notes the raw deflection that the game's stick rules read.
class RawStick : public TouchStick {
public:
    Vec2 raw{0, 0};

protected:
    void moved(Vec2 deflection) override { raw = deflection; }
};

QV_COMPONENT(RawStick, TouchStick) {}

/// Adds up the look as the input reads it, within the frame.
class LookReader : public Component {
public:
    void onUpdate() override {
        turned += Controls::look();
        // Adding the bool counts the frames in which the press is seen, so a press that lasted two
        // frames would show as 2.
        crouchPresses += Controls::pressed(Button::Crouch);
    }

    Vec2 turned{0, 0};
    int crouchPresses = 0;
};

class TouchControlsTest : public EngineTest {
protected:
    TouchControlsTest() {
        // The game sets the pad's speed from its settings; these cases drag at the pad's own.
        TouchLookPad::speed = 1;
        // At a level pitch the auto-pitch has nothing to pull, so the look read in these tests
        // comes from the fingers.
        TouchLookPad::viewPitch = 0;
        Controls::setTouchScreen(true);
        // Controls are shared by all tests, so a button left held by an earlier one is let go
        // here.
        Controls::releaseAll();
        hud = &build(R"({name: Touch, components: [Canvas, TouchPanel], children: [
            {name: Look, components: [Box: {anchor: [0.5, 0, 1, 1]}, TouchLookPad]},
            {name: Stick, position: [60, 60], components: [Box: {anchor: BottomLeft, size: [400, 360]},
                                                         RawStick: {kind: Fixed, reach: 100}]},
            {name: Fire, position: [-60, 60], components: [Box: {anchor: BottomRight, size: [160, 160]},
                                                         RefusingButton: {button: Attack}]},
            {name: Crouch, position: [-260, 60], components: [Box: {anchor: BottomRight, size: [120, 120]},
                                                            TouchButton: {button: Crouch, toggle: true}]}]})");
        reader = &SceneObject::create("Reader").add<LookReader>();
        step();
    }

    ~TouchControlsTest() override { Controls::setTouchScreen(false); }

    Vec2 middleOf(std::string_view control) const {
        // The layout is brought up to date first; otherwise the rectangle could be that of an
        // earlier arrangement.
        ui::arrangeAll();
        return ui::Placement::of(hud->child(control)).screenRect().center();
    }

    // Sizes in the layout are in its own units, while fingers are in screen pixels. The stick's
    // reach of 100 is therefore 100 times this many pixels.
    float pixelsPerUnit() const { return ui::Placement::of(hud->child("Stick")).pixelsPerUnit(); }

    // The id ties the events of one finger together, and the frame after each event lets the
    // controls act on it before the next.
    void finger(int id, TouchPhase phase, Vec2 position) {
        Input::post(TouchEvent{id, phase, position});
        step();
    }

    SceneObject* hud = nullptr;
    LookReader* reader = nullptr;
};

TEST_F(TouchControlsTest, EachFingerKeepsItsControlUntilItLifts) {
    const Vec2 stick = middleOf("Stick");
    const Vec2 look = middleOf("Look");
    const Vec2 fire = middleOf("Fire");
    const float unit = pixelsPerUnit();

    finger(1, TouchPhase::Began, stick);
    // Screen y grows downward, so a negative offset pushes forward; 50 of the reach of 100 gives
    // 0.5.
    finger(1, TouchPhase::Moved, stick + Vec2(0, -50) * unit);
    EXPECT_NEAR(Controls::move().y, 0.5f, 0.01f);
    finger(1, TouchPhase::Moved, stick + Vec2(60, -100) * unit);
    // Each axis is measured by itself, so the raw value is about 1.17 long, while the move that
    // the game reads is held to a length of 1.
    EXPECT_EQ(hud->child("Stick").get<RawStick>()->raw, Vec2(0.6f, 1)) << "forward all along the edge";
    EXPECT_NEAR(glm::length(Controls::move()), 1, 1e-4f);
    finger(1, TouchPhase::Moved, stick + Vec2(0, -50) * unit);
    EXPECT_NEAR(Controls::move().y, 0.5f, 0.01f);

    finger(2, TouchPhase::Began, look);
    finger(3, TouchPhase::Began, fire);
    EXPECT_TRUE(Controls::held(Button::Attack));
    finger(2, TouchPhase::Moved, look + Vec2(30, 0));
    EXPECT_GT(reader->turned.x, 0);
    EXPECT_NEAR(Controls::move().y, 0.5f, 0.01f) << "turning leaves the stick alone";

    // The stick's finger wanders over the fire button and the look pad: it still steers, and fires nothing more.
    const Vec2 beforeWander = reader->turned;
    finger(1, TouchPhase::Moved, fire + Vec2(0, -400) * unit);
    finger(3, TouchPhase::Ended, fire);
    EXPECT_FALSE(Controls::held(Button::Attack));
    EXPECT_NEAR(glm::length(Controls::move()), 1, 0.01f);
    // The second finger has not moved since, so a change in the look could only come from the
    // stick's finger.
    EXPECT_EQ(reader->turned, beforeWander);
    const Vec2 turned = reader->turned;

    // The look pad's finger crosses the stick's area and still only turns.
    const Vec2 steering = Controls::move();
    finger(2, TouchPhase::Moved, stick);
    // This finger goes from the right half of the screen to the stick on the left, so the summed
    // turn must fall.
    EXPECT_LT(reader->turned.x, turned.x);
    EXPECT_EQ(Controls::move(), steering);

    finger(1, TouchPhase::Ended, stick);
    EXPECT_EQ(Controls::move(), Vec2(0, 0));
    finger(2, TouchPhase::Ended, stick);
}

TEST_F(TouchControlsTest, FixedFloatingAndDynamicSticksEachCentreTheirOwnWay) {
    // The press lands 80 units right of the middle, with a reach of 100. A fixed stick reads 0.8
    // at once, while the others centre on the finger and read 0. At 250 past the press all three
    // read 1. Back at 150, Fixed is 230 from its centre and Floating 150, so both still read 1;
    // the Dynamic base was dragged along to 250 - 100 = 150 and reads 0.
    struct Case {
        const char* kind;
        float atPress;
        float afterComingBack;
        bool baseAtFinger;
    };
    for (const Case& stick :
         {Case{"Fixed", 0.8f, 1, false}, Case{"Floating", 0, 1, true}, Case{"Dynamic", 0, 0, true}}) {
        SCOPED_TRACE(stick.kind);
        // The text passes through fmt, so a literal brace is written twice; the single pair takes
        // the kind.
        SceneObject& control = build(fmt::format(
            R"({{name: Pad, components: [Canvas], children: [{{name: Stick, position: [600, 60],
                 components: [Box: {{anchor: BottomLeft, size: [400, 360]}}, TouchStick: {{kind: {}, reach: 100, base: Base, knob: Knob}}],
                 children: [{{name: Base, components: [Box: {{anchor: Center, size: [200, 200]}}]}},
                            {{name: Knob, components: [Box: {{anchor: Center, size: [80, 80]}}]}}]}}]}})",
            stick.kind));
        step();
        SceneObject& base = control.child("Stick/Base");
        const auto centreOf = [](const SceneObject& object) {
            ui::arrangeAll();
            return ui::Placement::of(object).screenRect().center();
        };
        const Vec2 middle = centreOf(control.child("Stick"));
        const float unit = ui::Placement::of(control.child("Stick")).pixelsPerUnit();
        const Vec2 press = middle + Vec2(80, 0) * unit;
        // Before a touch, a fixed stick shows its base and the other kinds hide theirs until a
        // finger places it.
        EXPECT_EQ(base.active(), !stick.baseAtFinger);

        finger(1, TouchPhase::Began, press);
        EXPECT_NEAR(Controls::move().x, stick.atPress, 0.01f);
        EXPECT_TRUE(base.active());
        // One pixel of slack allows for rounding in the layout.
        EXPECT_LT(glm::distance(centreOf(base), stick.baseAtFinger ? press : middle), 1);
        finger(1, TouchPhase::Moved, press + Vec2(250, 0) * unit);
        EXPECT_NEAR(Controls::move().x, 1, 0.01f);
        finger(1, TouchPhase::Moved, press + Vec2(150, 0) * unit);
        EXPECT_NEAR(Controls::move().x, stick.afterComingBack, 0.01f);
        finger(1, TouchPhase::Ended, press);
        EXPECT_EQ(Controls::move(), Vec2(0, 0));
        EXPECT_EQ(base.active(), !stick.baseAtFinger);
        // The pad is removed before the next kind is built in the same place, where both would
        // otherwise compete for the finger.
        control.destroy();
        step();
    }
}

/// A kind chosen in the middle of a battle shows at once: a fixed stick without waiting for a finger, a floating one
/// no longer once let go.
TEST_F(TouchControlsTest, AStickTurnedFixedShowsAtOnceAndTurnedFloatingHides) {
    SceneObject& control = build(R"({name: Pad, components: [Canvas], children: [{name: Stick,
        components: [Box: {anchor: BottomLeft, size: [400, 360]}, TouchStick: {kind: Floating, base: Base, knob: Knob}],
        children: [{name: Base, components: [Box: {size: [200, 200]}]}, {name: Knob, components: [Box: {size: [80, 80]}]}]}]})");
    step();
    TouchStick& stick = control.child("Stick").require<TouchStick>();
    for (const auto& [kind, shown] :
         {std::pair{TouchStick::Kind::Fixed, true}, std::pair{TouchStick::Kind::Floating, false},
          std::pair{TouchStick::Kind::Dynamic, false}, std::pair{TouchStick::Kind::Fixed, true}}) {
        // No frame runs between the change and the checks, so setKind itself has to update the
        // base and the knob. The list returns to Fixed at the end to show that hidden parts come
        // back.
        stick.setKind(kind);
        EXPECT_EQ(control.child("Stick/Base").active(), shown) << static_cast<int>(kind);
        EXPECT_EQ(control.child("Stick/Knob").active(), shown) << static_cast<int>(kind);
    }
}

TEST_F(TouchControlsTest, AToggleHoldsFromOneTapToTheNextAndARefusedTouchTakesNothing) {
    const Vec2 crouch = middleOf("Crouch");
    finger(4, TouchPhase::Began, crouch);
    finger(4, TouchPhase::Ended, crouch);
    // The finger has lifted already, so the hold now belongs to the toggle and lasts until the
    // second tap.
    EXPECT_TRUE(Controls::held(Button::Crouch));
    EXPECT_EQ(reader->crouchPresses, 1) << "the input sees the tap as a press in exactly one frame";
    finger(4, TouchPhase::Began, crouch);
    finger(4, TouchPhase::Ended, crouch);
    EXPECT_FALSE(Controls::held(Button::Crouch));

    RefusingButton::refusing = true;
    // Refusal concerns new fingers, so it is switched on before the finger comes down.
    step();
    finger(5, TouchPhase::Began, middleOf("Fire"));
    EXPECT_FALSE(Controls::held(Button::Attack));
    finger(5, TouchPhase::Ended, middleOf("Fire"));
    RefusingButton::refusing = false;
}

TEST_F(TouchControlsTest, OffATouchScreenTheControlsTakeNoClicksNorFingers) {
    Controls::setTouchScreen(false);
    step();
    const Vec2 fire = middleOf("Fire");
    // The pointer is put over the button before the click; a click elsewhere would prove nothing.
    Input::post(PointerEvent{fire});
    Input::post(KeyEvent{Key::MouseLeft, true});
    step();
    EXPECT_FALSE(Controls::held(Button::Attack));
    Input::post(KeyEvent{Key::MouseLeft, false});
    finger(6, TouchPhase::Began, fire);
    EXPECT_FALSE(Controls::held(Button::Attack));
    finger(6, TouchPhase::Ended, fire);

    // The same finger on the same spot now fires, so the earlier silence came from the touch
    // screen being off.
    Controls::setTouchScreen(true);
    step();
    finger(6, TouchPhase::Began, fire);
    EXPECT_TRUE(Controls::held(Button::Attack));
    finger(6, TouchPhase::Ended, fire);
}

TEST(TouchLookPadTest, AutoPitchEasesTheViewTowardLevelNeverPastItAndNotWhileOffOrPaused) {
    // The pull is pitch times speed times seconds, against the sign of the pitch: 20 * 2.75 * 0.1
    // = 5.5 upward. Over a full second that would be 55, so it is cut to 20, which lands on level.
    // Plain TEST is enough, since the function needs no scene.
    const struct {
        float pitch, speed, seconds, pull;
    } cases[] = {
        {20, 2.75f, 0.1f, -5.5f},  // looking down, pulled up
        {-20, 2.75f, 0.1f, 5.5f},  // looking up, pulled down
        {20, 2.75f, 1, -20},       // a long frame stops at level
        {20, 0, 0.1f, 0},          // off
        {20, 2.75f, 0, 0},         // paused
        {0, 2.75f, 0.1f, 0},       // already level
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TouchLookPad::levelPull(c.pitch, c.speed, c.seconds), c.pull) << c.pitch << " " << c.speed;
    }
}

}  // namespace
}  // namespace qv
