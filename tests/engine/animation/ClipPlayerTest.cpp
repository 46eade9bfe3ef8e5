/*
 * Steps a ClipPlayer through two small clips and compares the bone's position and the events heard
 * with values worked out by hand. The fixture builds a figure with one bone whose name matches the
 * clips' tracks, and a listener gathers event names in `heard` in the order they arrive. The tests
 * cover speeds forward, backward and zero, fades between clips, and events in a loop.
 */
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
    // One model serves all the tests, since the player is given only its address; it must
    // therefore outlive each fixture.
    static const Model model = [] {
        Model made;
        made.nodes.push_back({.name = "Bone"});
        made.roots = {0};
        // Slide does not loop, so it can run out and leave its last pose, while Lift goes on until
        // something else is played.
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

// The two event lists are running totals: the second also contains what was heard by half way,
// because `heard` is not cleared in between.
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
    // Begins at the end that the speed leads away from, time 0 for 2 and time 1 for -1.
    player->restart("Slide");
    stepSeconds(0.5f);
    EXPECT_NEAR(x(), c.halfWayX, 0.02f);
    EXPECT_THAT(heard, ElementsAreArray(c.eventsHalfWay));

    stepSeconds(1);
    EXPECT_THAT(heard, ElementsAreArray(c.eventsToTheEnd)) << "each once";
    EXPECT_EQ(player->isPlaying("Slide"), c.playsOn);
    EXPECT_NEAR(x(), c.endX, 1e-4f) << "the last pose stays";
}

// Speed 0 passes no event and never finishes; the other three stop at the end they run towards, x
// 1 forward and x 0 backward.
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
    // One step into the fade nearly all the weight is still on the pose that Slide had reached.
    EXPECT_NEAR(x(), 0.5f, 0.02f) << "no jump";

    stepSeconds(0.2f);
    EXPECT_GT(x(), 0.05f);
    EXPECT_LT(x(), 0.45f);

    // With this the 0.4 s fade is over, so Slide's x has gone and y follows Lift's own time.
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
    // Empties the list so that the backward run is counted by itself: 2 s at speed -2 are four
    // lengths and four events.
    heard.clear();
    player->setSpeed("Lift", -2);
    stepSeconds(2);
    EXPECT_THAT(heard, ElementsAre("top", "top", "top", "top"));
    EXPECT_TRUE(player->isPlaying("Lift"));
}

}  // namespace
}  // namespace qv
