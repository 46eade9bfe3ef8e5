#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"

#include "engine/assets/Model.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// "Slide" moves the bone from x 0 to x 1 in a second, passing "a" and "b" on the way; "Lift" raises it by 1 and back
/// in a looping second, with "top" half way.
const Model& figureModel() {
    static const Model model = [] {
        Model made;
        made.nodes.push_back({.name = "Bone"});
        made.roots = {0};
        AnimationClip slide{.name = "Slide", .length = 1};
        slide.tracks.push_back({.node = "Bone", .positions = {{0, 1}, {Vec3(0), Vec3(1, 0, 0)}}});
        slide.events = {{.time = 0.25f, .name = "a"}, {.time = 0.75f, .name = "b"}};
        AnimationClip lift{.name = "Lift", .length = 1, .loop = true};
        lift.tracks.push_back({.node = "Bone", .positions = {{0, 0.5f, 1}, {Vec3(0), Vec3(0, 1, 0), Vec3(0)}}});
        lift.events = {{.time = 0.5f, .name = "top"}};
        made.clips = {slide, lift};
        return made;
    }();
    return model;
}

class ClipPlayerTest : public EngineTest {
protected:
    ClipPlayerTest() {
        SceneObject& figure = SceneObject::create("Figure");
        bone = &SceneObject::create("Bone", &figure);
        player = &figure.add<ClipPlayer>();
        player->clips = &figureModel();
        player->addListener(figure, [this](const ClipEvent& event) { heard.push_back(event.name); });
    }

    float x() const { return bone->localPosition().x; }

    SceneObject* bone = nullptr;
    ClipPlayer* player = nullptr;
    std::vector<std::string> heard;
};

struct Speed {
    float speed;
    float halfWayX;
    std::vector<std::string> eventsHalfWay;
    std::vector<std::string> eventsToTheEnd;
    bool playsOn;
    float endX;
};

class ClipSpeedTest : public ClipPlayerTest, public testing::WithParamInterface<Speed> {};

TEST_P(ClipSpeedTest, AClipRunsAtItsSpeedAndPassesItsEventsInTheOrderItMeetsThem) {
    const Speed& c = GetParam();
    player->setSpeed("Slide", c.speed);
    player->restart("Slide");
    stepSeconds(0.5f);
    EXPECT_NEAR(x(), c.halfWayX, 0.02f);
    EXPECT_THAT(heard, ElementsAreArray(c.eventsHalfWay));

    stepSeconds(1);
    EXPECT_THAT(heard, ElementsAreArray(c.eventsToTheEnd)) << "each once";
    EXPECT_EQ(player->isPlaying("Slide"), c.playsOn);
    EXPECT_NEAR(x(), c.endX, 1e-4f) << "the last pose stays";
}

INSTANTIATE_TEST_SUITE_P(Speeds, ClipSpeedTest,
                         testing::Values(Speed{1, 0.5f, {"a"}, {"a", "b"}, false, 1},
                                         Speed{2, 1, {"a", "b"}, {"a", "b"}, false, 1}, Speed{0, 0, {}, {}, true, 0},
                                         Speed{-1, 0.5f, {"b"}, {"b", "a"}, false, 0}));

TEST_F(ClipPlayerTest, ACrossFadeEasesFromWhereTheOldClipWas) {
    player->play("Slide");
    stepSeconds(0.5f);
    player->crossFade("Lift", 0.4f);
    EXPECT_TRUE(player->isPlaying("Lift"));
    EXPECT_FALSE(player->isPlaying("Slide"));
    step();
    EXPECT_NEAR(x(), 0.5f, 0.02f) << "no jump";

    stepSeconds(0.2f);
    EXPECT_GT(x(), 0.05f);
    EXPECT_LT(x(), 0.45f);

    stepSeconds(0.3f);
    EXPECT_NEAR(x(), 0, 1e-4f);
    EXPECT_NEAR(bone->localPosition().y, 1 - 2 * std::abs(player->time() - 0.5f), 1e-3f) << "Lift alone";
    player->crossFade("Lift");
    EXPECT_NEAR(x(), 0, 1e-4f) << "fading to the clip that plays changes nothing";
}

TEST_F(ClipPlayerTest, ALoopingClipsEventsComeRoundAgainEitherWay) {
    player->setSpeed("Lift", 3);
    player->play("Lift");
    stepSeconds(2);
    EXPECT_THAT(heard, ElementsAre("top", "top", "top", "top", "top", "top"));
    heard.clear();
    player->setSpeed("Lift", -2);
    stepSeconds(2);
    EXPECT_THAT(heard, ElementsAre("top", "top", "top", "top"));
    EXPECT_TRUE(player->isPlaying("Lift"));
}

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        writeContent("Animation/Test.yaml", R"(
parameters: {MoveSubType: {initial: 0}, Jump: {trigger: true}}
layers:
  - states: {Rest: {clip: Slide, speed: 0}, Lift: {clip: Lift}, Slide: {clip: Slide}}
    transitions:
      - {to: Slide, when: {Jump: true}, fade: 0}
      - {from: [Rest], to: Lift, when: {MoveSubType: 1}, fade: 0.1}
      - {from: [Lift], to: Rest, when: {MoveSubType: 0}, fade: 0.1}
      - {from: [Slide], to: Rest, atEnd: true, fade: 0}
)");
        SceneObject& figure = SceneObject::create("Figure");
        bone = &SceneObject::create("Bone", &figure);
        figure.setActive(false);
        animator = &figure.add<Animator>();
        animator->graph = &StateGraph::load("Animation/Test");
        animator->clips = &figureModel();
        animator->addListener(figure, [this](const ClipEvent& event) { heard.push_back(event.name); });
        figure.setActive(true);
    }

    SceneObject* bone = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AnimatorTest, ParametersLeadFromStateToStateAndATriggerHoldsForOneStepOnly) {
    step();
    EXPECT_TRUE(animator->isInState("Rest"));
    animator->setInteger("MoveSubType", 1);
    stepSeconds(0.25f);
    EXPECT_TRUE(animator->isInState("Lift"));
    EXPECT_GT(bone->localPosition().y, 0.2f);

    animator->setTrigger("Jump");
    animator->setInteger("MoveSubType", 0);
    stepSeconds(0.5f);
    EXPECT_TRUE(animator->isInState("Slide")) << "no way leads from it by MoveSubType";
    EXPECT_NEAR(bone->localPosition().x, 0.5f, 0.05f) << "started once, not at every step";
    EXPECT_THAT(heard, ElementsAre("a"));

    stepSeconds(0.6f);
    EXPECT_TRUE(animator->isInState("Rest")) << "at the end of the jump";
    EXPECT_THAT(heard, ElementsAre("a", "b"));
    EXPECT_EQ(animator->integer("Jump"), 0);
    animator->setInteger("MoveSubType", 1);
    step();
    EXPECT_TRUE(animator->isInState("Lift"));
    EXPECT_THROW(animator->setFloat("Missing", 1), Error);
    EXPECT_THROW(animator->crossFade("Missing", 0), Error);
}

TEST_F(AnimatorTest, TheAnimatorsSpeedStopsOrReversesWhatPlays) {
    animator->crossFade("Slide", 0);
    stepSeconds(0.5f);
    animator->setSpeed(0);
    stepSeconds(1);
    EXPECT_NEAR(bone->localPosition().x, 0.5f, 0.02f);
    EXPECT_TRUE(animator->isInState("Slide"));
    animator->setSpeed(-1);
    stepSeconds(0.4f);
    EXPECT_NEAR(bone->localPosition().x, 0.1f, 0.03f);
    EXPECT_THAT(heard, ElementsAre("a", "a")) << "passed forward, then backward";
}

}  // namespace
}  // namespace qv
