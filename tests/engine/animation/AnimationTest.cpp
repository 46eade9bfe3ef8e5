/*
 * Checks how clips move bones, by stepping a small scene through time and reading back bone
 * positions and the names of heard events. The first tests drive a ClipPlayer directly, the next
 * ones an Animator that chooses clips by a state graph written as YAML, and the last ones a reach
 * that bends a two-bone arm until its palm comes to a hold. The models are built in code and
 * shared, while each fixture makes its own scene objects. The expected numbers follow from key
 * times, speeds and bone lengths, so changing a model means working them out again.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"

#include <fmt/format.h>

#include "engine/assets/Model.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// "Slide" moves the bone from x 0 to x 1 in a second, passing "a" and "b" on the way; "Lift" raises it by 1 and back
/// in a looping second, with "top" half way.
const Model& figureModel() {
    // Built on the first call and kept until the program ends, because the components store its
    // address rather than a copy.
    static const Model model = [] {
        Model made;
        made.nodes.push_back({.name = "Bone"});
        made.roots = {0};
        AnimationClip slide{.name = "Slide", .length = 1};
        // A track lists its key times first and then one value for each time, so both lists must
        // stay equally long.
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

// One case of the speed test: what is expected 0.5 s after the start, and again after 1.5 s, when
// a clip that moves at these speeds has run out.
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
    // The speed has to be set before the restart, since it decides where the clip begins: a
    // negative one starts from the end.
    player->setSpeed("Slide", c.speed);
    player->restart("Slide");
    stepSeconds(0.5f);
    EXPECT_NEAR(x(), c.halfWayX, 0.02f);
    EXPECT_THAT(heard, ElementsAreArray(c.eventsHalfWay));

    stepSeconds(1);
    EXPECT_THAT(heard, ElementsAreArray(c.eventsToTheEnd)) << "each once";
    // A clip at speed 0 reaches neither end, so it still counts as playing after 1.5 s.
    EXPECT_EQ(player->isPlaying("Slide"), c.playsOn);
    EXPECT_NEAR(x(), c.endX, 1e-4f) << "the last pose stays";
}

// At speed -1 the clip starts at time 1 and stands at 0.5 after half a second, having passed only
// "b" at 0.75; it then meets "a" at 0.25 and stops at x 0. At speed 2 half a second covers the
// whole length, so both events are already heard.
INSTANTIATE_TEST_SUITE_P(Speeds, ClipSpeedTest,
                         testing::Values(Speed{1, 0.5f, {"a"}, {"a", "b"}, false, 1},
                                         Speed{2, 1, {"a", "b"}, {"a", "b"}, false, 1}, Speed{0, 0, {}, {}, true, 0},
                                         Speed{-1, 0.5f, {"b"}, {"b", "a"}, false, 0}));

TEST_F(ClipPlayerTest, ACrossFadeEasesFromWhereTheOldClipWas) {
    player->play("Slide");
    stepSeconds(0.5f);
    player->crossFade("Lift", 0.4f);
    EXPECT_TRUE(player->isPlaying("Lift"));
    // The new clip counts as the playing one from the call on, although the old pose still weighs
    // in until the fade is over.
    EXPECT_FALSE(player->isPlaying("Slide"));
    step();
    EXPECT_NEAR(x(), 0.5f, 0.02f) << "no jump";

    // About half of the 0.4 s fade is done, so x lies between the old 0.5 and Lift's 0. The wide
    // bounds leave the shape of the easing open.
    stepSeconds(0.2f);
    EXPECT_GT(x(), 0.05f);
    EXPECT_LT(x(), 0.45f);

    stepSeconds(0.3f);
    EXPECT_NEAR(x(), 0, 1e-4f);
    // Lift rises and falls in straight lines: time 0.25 gives 1 - 2 * 0.25 = 0.5 and time 0.5
    // gives 1. A remainder of Slide's pose would pull y below that.
    EXPECT_NEAR(bone->localPosition().y, 1 - 2 * std::abs(player->time() - 0.5f), 1e-3f) << "Lift alone";
    player->crossFade("Lift");
    EXPECT_NEAR(x(), 0, 1e-4f) << "fading to the clip that plays changes nothing";
}

// At speed 3, two seconds cover six lengths and pass "top" six times; at -2 they cover four. Both
// runs end near a loop's seam, half a length away from the event, so a small error in time cannot
// change the count.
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
    // The first transition names no state to come from and so applies in all of them, and it
    // stands before the others so that a jump wins when several conditions hold. Rest plays Slide
    // at speed 0, which keeps the bone at Slide's first pose, x 0.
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
        // The figure is off while the animator is added, so that graph, clips and listener are in
        // place by the time it is switched on.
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
    // Now both ways out of Lift are open, to Slide by the trigger and to Rest by the number, and
    // the earlier one in the list is taken. Lift is left at about 0.25 s, before its "top" at 0.5,
    // which is why only "a" is heard below.
    animator->setInteger("MoveSubType", 0);
    stepSeconds(0.5f);
    EXPECT_TRUE(animator->isInState("Slide")) << "no way leads from it by MoveSubType";
    // A trigger that stayed set would enter Slide anew at each step and hold x near 0.
    EXPECT_NEAR(bone->localPosition().x, 0.5f, 0.05f) << "started once, not at every step";
    EXPECT_THAT(heard, ElementsAre("a"));

    // Slide has now run for 1.1 s, past its length of 1, so the atEnd transition has fired.
    // MoveSubType is still 0, which keeps the animator in Rest.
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

/// An arm of two bones of 0.3 m with its elbow bent square, and a hand whose palm is 0.3 m from the elbow. "Aim" keeps
/// it at rest; "Away" swings it back from the shoulder.
const Model& armModel() {
    // At rest the upper arm and the line from elbow to palm form a right angle with sides of 0.3,
    // so the palm is about 0.424 from the shoulder; stretched out it would be 0.6.
    static const Model model = [] {
        Model made;
        made.nodes.push_back({.name = "Arm", .position = Vec3(0, 1.4f, 0), .children = {1}});
        made.nodes.push_back({.name = "Forearm",
                              .position = Vec3(0, -0.3f, 0),
                              .rotation = fromEuler(Vec3(-90, 0, 0)),
                              .children = {2}});
        made.nodes.push_back({.name = "Hand", .position = Vec3(0, -0.25f, 0), .children = {3}});
        made.nodes.push_back({.name = "Palm", .position = Vec3(0, -0.05f, 0)});
        made.roots = {0};
        AnimationClip aim{.name = "Aim", .length = 1, .loop = true};
        aim.tracks.push_back({.node = "Arm", .rotations = {{0}, {kNoRotation}}});
        // Repeats the node's own rotation, so the nodes must be filled in before the clips. A
        // single key at time 0 holds the pose for the whole clip.
        aim.tracks.push_back({.node = "Forearm", .rotations = {{0}, {made.nodes[1].rotation}}});
        AnimationClip away = aim;
        away.name = "Away";
        // Relies on the Arm track being the first. Turning the shoulder by 50 degrees carries the
        // palm 2 * 0.424 * sin(25°), about 0.36, away from its rest.
        away.tracks[0].rotations.values = {fromEuler(Vec3(50, 0, 0))};
        made.clips = {aim, away};
        return made;
    }();
    return model;
}

/// A figure whose palm reaches for the hold on what its mount carries.
class ReachTest : public EngineTest {
protected:
    ReachTest() {
        SceneObject& figure = SceneObject::create("Figure");
        SceneObject* parent = &figure;
        // Makes each node the child of the one before, which fits only because the model is a
        // single chain listed from the root down. After the loop `parent` is the palm.
        for (const Model::Node& node : armModel().nodes) {
            parent = &SceneObject::create(node.name, parent);
            parent->setLocalPose(node.position, node.rotation);
        }
        palm = parent;
        shoulder = figure.findDescendant("Arm");
        // The mount hangs from the figure and not from the arm, so bending the arm does not move
        // the hold it reaches for.
        mount = &SceneObject::create("Mount", &figure);
        mount->setLocalPose(Vec3(0.1f, 1, 0.1f), fromEuler(Vec3(0, 30, 0)));
        hold = &SceneObject::create("Hold", &SceneObject::create("Gun", mount));
        // Read before the animator exists, so these are the model's own positions. The place
        // written into the graph below is worked out from `rest` and the mount's pose, and both
        // must be set by then.
        rest = palm->position();
        socket = shoulder->position();
        // The text goes through fmt, hence the doubled braces for those that YAML is to see.
        writeContent("Animation/Arm.yaml", fmt::format(R"(
parameters: {{Away: {{initial: false}}}}
layers:
  - states: {{Aim: {{clip: Aim}}, Away: {{clip: Away}}}}
    transitions: [{{to: Away, when: {{Away: true}}, fade: 0}}, {{to: Aim, when: {{Away: false}}, fade: 0}}]
reaches:
  - {{palm: Palm, mount: Mount, hold: Hold, place: [{}, {}, {}], gap: 0.02, letGo: [0.02, 0.06], most: 0.3}}
)",
                                                       place().x, place().y, place().z));
        figure.setActive(false);
        animator = &figure.add<Animator>();
        animator->graph = &StateGraph::load("Animation/Arm");
        animator->clips = &armModel();
        figure.setActive(true);
    }

    /// Where the clips keep the palm, in the mount's space.
    Vec3 place() const { return mount->toLocalPoint(rest); }

    /// Where the palm is with the hold at `at` in the mount's space, and where it is without one.
    std::pair<Vec3, Vec3> palmWithAndWithout(Vec3 at) {
        hold->setLocalPosition(at);
        // Switched on each time because the previous call left the gun off. A step must follow
        // either change before the palm is read, as the animator poses the arm while stepping.
        hold->parent()->setActive(true);
        step();
        const Vec3 with = palm->position();
        hold->parent()->setActive(false);
        step();
        return {with, palm->position()};
    }

    SceneObject* palm = nullptr;
    SceneObject* shoulder = nullptr;
    SceneObject* mount = nullptr;
    SceneObject* hold = nullptr;
    Vec3 rest{};
    Vec3 socket{};
    Animator* animator = nullptr;
};

TEST_F(ReachTest, ThePalmComesToTheHoldWhileTheClipsKeepItInPlace) {
    // These offsets are 0.08 to 0.1 long, well below the reach's `most` of 0.3, and the palm is
    // expected to stop at the `gap` of 0.02 from the hold.
    const std::vector<Vec3> holds{Vec3(0.05f, 0.06f, 0.02f), Vec3(-0.08f, -0.03f, 0.04f), Vec3(0, 0, -0.1f)};
    for (size_t i = 0; i < holds.size(); ++i) {
        const auto [with, without] = palmWithAndWithout(place() + holds[i]);
        EXPECT_NEAR(glm::distance(with, hold->position()), 0.02f, 0.002f) << "hold " << i;
        EXPECT_NEAR(glm::distance(without, rest), 0, 1e-4f) << "the clips' pose once the gun is gone";
        EXPECT_NEAR(glm::distance(shoulder->position(), socket), 0, 1e-5f) << "the shoulder stays put";
    }
}

TEST_F(ReachTest, ThePalmFollowsTheClipsAwayFromTheGunAndLeavesAHoldNotMeantForIt) {
    struct Case {
        const char* what;
        Vec3 away;
        bool swungBack;
    };
    // The first hold is 0.31 from the palm's place, just over `most`. The second is one that the
    // palm does come to in the aiming pose, but here the clip moves the palm by 0.36, far past
    // both `letGo` distances.
    for (const Case& each : {Case{"a hold far from the palm's place", Vec3(0, 0.31f, 0), false},
                             Case{"the clip takes the palm away", Vec3(0.05f, 0.06f, 0.02f), true}}) {
        animator->setBool("Away", each.swungBack);
        const auto [with, without] = palmWithAndWithout(place() + each.away);
        EXPECT_NEAR(glm::distance(with, without), 0, 1e-4f) << each.what;
        // The -1 makes this hold in the case without a swing; in the other it proves that the Away
        // clip really played.
        EXPECT_GT(glm::distance(without, rest), each.swungBack ? 0.1f : -1) << each.what;
    }
}

TEST_F(ReachTest, AHoldBeyondTheArmsReachDrawsThePalmStraightTowardsItAsFarAsTheArmGoes) {
    const Vec3 outward = glm::normalize(mount->toLocalPoint(rest) - mount->toLocalPoint(socket));
    const Vec3 aside = glm::normalize(glm::cross(outward, kUp));
    // The hold is sqrt(0.25² + 0.12²), about 0.28, from the palm's place and so still below
    // `most`, yet about 0.69 from the shoulder, where the arm reaches 0.6.
    const auto [with, without] = palmWithAndWithout(place() + outward * 0.25f + aside * 0.12f);
    EXPECT_NEAR(glm::distance(with, socket), 0.6f, 0.003f) << "stretched out";
    // The palm can go about 0.19 along the straight line before the arm is stretched, so it comes
    // nearer by clearly more than 0.15.
    EXPECT_LT(glm::distance(with, hold->position()), glm::distance(without, hold->position()) - 0.15f);
    const Vec3 way = glm::normalize(hold->position() - without);
    // The length of this cross product is the distance from the palm to the line between its old
    // position and the hold. An arm merely pointed at the hold would end some 0.02 beside that
    // line.
    EXPECT_LT(glm::length(glm::cross(with - without, way)), 0.002f) << "on the way to the hold, not aside";
}

}  // namespace
}  // namespace qv
