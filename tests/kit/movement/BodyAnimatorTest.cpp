/*
 * Drives the rig with stick and buttons and reads the outcome from the integer parameters of a
 * small animation graph. The figure hangs under the rig, and its animator takes crouching and
 * movement from there.
 */
#include "kit/movement/qx_BodyAnimator.h"

#include "engine/animation/Animator.h"
#include "tests/kit/RigTest.h"

namespace qv::test {
namespace {

class BodyAnimatorTest : public RigTest {
protected:
    BodyAnimatorTest() {
        // The graph declares just a few parameters, so the test also covers an animator that finds
        // some missing.
        writeContent("Animation/Figure.yaml", R"(
parameters: {Forward: {}, MoveX: {}, MoveZ: {}, Crouch: {}, Grip: {}, Jump: {trigger: true}}
layers: [{states: {Stand: {}}}]
)");
        SceneObject& figure = build(
            "{name: Figure, components: [Animator: {graph: Animation/Figure, clips: Model/Arms/M4}, "
            "qx_BodyAnimator]}",
            &rig);
        animator = figure.get<Animator>();
        placeAt(kZero);
    }

    Animator* animator = nullptr;
};

TEST_F(BodyAnimatorTest, ActsOutTheRigForTheParametersThatItsGraphHas) {
    hold(Button::Crouch, true);
    walk({0, 1}, 1);
    EXPECT_EQ(animator->integer("Crouch"), 1);
    EXPECT_GE(animator->integer("MoveZ"), 1) << "metres a second ahead, as the soldiers' graph reads them";
    EXPECT_EQ(animator->integer("MoveX"), 0);
    EXPECT_EQ(animator->integer("Grip"), 0);
    hold(Button::Crouch, false);
    // The rig needs time to stand up before the parameter is read again.
    stepSeconds(1);
    EXPECT_EQ(animator->integer("Crouch"), 0);
    // Leaving out "Strafe", "Run" and the rest logs no error, which the fixture would count.
}

}  // namespace
}  // namespace qv::test
