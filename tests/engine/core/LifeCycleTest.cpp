/*
 * Runs the engine frame by frame and checks what game code can rely on: the order of component
 * callbacks, when timers and tweens act, how scenes replace or join each other, how YAML templates
 * are put together and how poses follow parents. Callbacks and timers append strings to one shared
 * list, and the tests compare that list with the expected sequence. Scene loads are only asked for
 * by a call and take effect in a later step, so checks on them follow a step. The last test builds
 * its own engines, because it needs two of them in a row.
 */
#include <gmock/gmock.h>

#include "engine/app/Engine.h"
#include "engine/core/Content.h"
#include "engine/core/Fields.h"
#include "engine/core/Scenes.h"
#include "engine/core/Timer.h"
#include "engine/core/Tween.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Global because callbacks and timer lambdas write to it without knowing the fixture; it therefore
// outlives each engine.
std::vector<std::string> events;

// Hands over the list and leaves it empty, so the next check sees only what happened in between.
std::vector<std::string> takeEvents() {
    return std::exchange(events, {});
}

// Notes each callback as the object's name and the event, then runs the reaction a test has set
// for that event. Reactions are how tests destroy objects from inside a callback.
class Witness : public Component {
public:
    void onWake() override { note("wake"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    int stepOrder() const override { return order; }

    // Lower values run first within a step, whatever the place in the tree.
    int order = 0;
    Handle<Witness> peer;
    // Keyed by the event word, such as "update" or "destroy".
    std::map<std::string, std::function<void()>> reactions;

private:
    void note(const std::string& event) {
        events.push_back(object().name() + ' ' + event);
        // Looks before indexing, since operator[] would insert an empty function and calling that
        // throws. The event is noted first, so whatever the reaction causes appears after it in
        // the list.
        if (reactions.contains(event)) reactions[event]();
    }
};

// Lets content set these fields by name; a name not added here, such as speed, is refused when the
// content is read.
QV_COMPONENT(Witness, Component) {
    fields.add("order", &Witness::order).add("peer", &Witness::peer);
}

class LifeCycle : public EngineTest {
protected:
    /// What the objects of an earlier test said as its engine went down.
    LifeCycle() { events.clear(); }

    // The reference dangles once the object is destroyed, so a test that destroys objects and
    // looks at them afterwards holds a Handle instead.
    static Witness& witness(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::create(name, parent).add<Witness>();
    }
};

TEST_F(LifeCycle, WakesInsideTheCallAndStartsBeforeItsFirstStep) {
    SceneObject& top = build(R"(
        name: A
        components: [Witness: {peer: B, order: 1}]
        children:
          - {name: B, components: [Witness]}
          - {name: C, active: false, components: [Witness]})");
    // Waking and enabling happen inside build, parent before child, and each object finishes both
    // before the next begins. C is inactive and stays silent; the starts wait for a step.
    EXPECT_THAT(takeEvents(), ElementsAre("A(Clone) wake", "A(Clone) enable", "B wake", "B enable"));
    EXPECT_EQ(top.require<Witness>().peer, top.get<Witness>("B"));

    step();
    // All starts come before the first update. B has the default order 0 and A has 1, so the child
    // runs ahead of its parent in both rounds.
    EXPECT_THAT(takeEvents(), ElementsAre("B start", "A start", "B update", "A update"));

    // The first activation wakes C at once. The parent is then switched off before any step, so C
    // is enabled and disabled again while its start is still owed.
    top.child("C").setActive(true);
    top.setActive(false);
    step();
    EXPECT_THAT(takeEvents(), ElementsAre("C wake", "C enable", "A disable", "B disable", "C disable"));

    top.setActive(true);
    // Drops the enable events; only the coming step matters.
    takeEvents();
    step();
    // C gets the start it missed, while A and B do not start twice. Order 0 puts B and C before A.
    EXPECT_THAT(takeEvents(), ElementsAre("C start", "B update", "C update", "A update"));
}

TEST_F(LifeCycle, DestructionInsideACallbackIsSafe) {
    Witness& first = witness("A");
    const Handle<Witness> child = witness("Child", &first.object());
    const Handle<Witness> deferred = witness("B");
    step();
    // One object goes at once and the other at the end of the step. The second destroyNow must do
    // nothing, and `first` must still be usable here because its own update has not returned.
    first.reactions["update"] = [&] {
        deferred->object().destroy();
        first.object().destroyNow();
        first.object().destroyNow();
        // The child went down with its parent, so its handle is empty already; B was only marked
        // and keeps its handle, its update included.
        EXPECT_FALSE(child);
        EXPECT_TRUE(deferred);
    };
    // Destroys the child's component while A's own destruction is about to reach it; it must still
    // be told only once.
    first.reactions["destroy"] = [&] { child->destroyNow(); };
    takeEvents();

    step();

    // A and its child are both disabled before either is destroyed. B still updates and goes down
    // afterwards.
    EXPECT_THAT(takeEvents(), ElementsAre("A update", "A disable", "Child disable", "A destroy", "Child destroy",
                                          "B update", "B disable", "B destroy"));
    EXPECT_THAT(World::roots(), IsEmpty());
    // Reaching through a handle whose target is gone throws an Error instead of touching freed
    // memory.
    EXPECT_THROW(deferred->enabled(), Error);
}

TEST_F(LifeCycle, AnExceptionEndsOnlyItsOwnCall) {
    // The empty handle throws in the middle of A's update; B's update in the same step must still
    // happen.
    witness("A").reactions["update"] = [] { Handle<Witness>()->destroy(); };
    witness("B");
    after(0, Owner::scene(), [] { throw Error("in a timer"); });
    // Due at the same moment as the throwing timer and queued after it, so it shows that the
    // remaining timers still run.
    after(0, Owner::scene(), [] { events.push_back("timer"); });
    step();
    EXPECT_THAT(takeEvents(), testing::IsSupersetOf({"B update", "timer"}));
    // One from A's update and one from the first timer.
    expectedErrors = 2;
}

TEST_F(LifeCycle, TimersEndWithTheirOwnerOrSceneButNotWithInactivity) {
    writeContent("Scenes/Next.yaml", "objects: [{name: New}]");
    SceneObject& kept = SceneObject::create("Kept");
    kept.keepAcrossScenes();
    // An inactive owner must not stop its timer, so "kept" is still expected below.
    kept.setActive(false);
    after(1, kept, [] { events.push_back("kept"); });
    after(0.99f, Owner::forever(), [] { events.push_back("forever"); });
    // This owner belongs to the scene being replaced, and its timer goes with it, as does the
    // scene's own timer on the next line.
    after(1, SceneObject::create("Lost"), [] { events.push_back("lost"); });
    after(1, Owner::scene(), [] { events.push_back("scene"); });
    after(1, kept, [] { events.push_back("cancelled"); }).cancel();

    Scenes::load("Next");
    // At sixty steps a second, 59 steps make about 0.983 s, just short of the 0.99 s timer. The
    // sixtieth step passes both 0.99 and 1, and timers due in one step fire by due time, so
    // "forever" precedes "kept".
    step(59);
    EXPECT_THAT(events, IsEmpty());
    step();
    EXPECT_THAT(events, ElementsAre("forever", "kept"));
    // Kept, carried over, and New from the loaded scene.
    EXPECT_EQ(World::roots().size(), 2u);
}

TEST_F(LifeCycle, OnlyRealTimeRunsWhileTheGameStandsStill) {
    SceneObject& box = SceneObject::create("Box");
    int gameTicks = 0;
    int realTicks = 0;
    // Without a clock argument a timer counts game time, which a scale of 0 stops.
    every(0.25f, box, [&] { ++gameTicks; });
    every(
        0.25f, box, [&] { ++realTicks; }, Clock::Real);
    // Moves run one after another: the first takes 0.5 s, so after one real second the second is
    // halfway through its 1 s. Being linear, it has covered half of the climb from y 0 to 2, which
    // gives (4, 1, 0).
    Tween(box, Clock::Real).move(box, {4, 0, 0}, 0.5f).move(box, {4, 2, 0}, 1, Ease::Linear);

    Time::setScale(0);
    stepSeconds(1);

    EXPECT_EQ(gameTicks, 0);
    // One second holds four intervals of 0.25 s.
    EXPECT_EQ(realTicks, 4);
    EXPECT_NEAR(glm::distance(box.position(), Vec3(4, 1, 0)), 0, 1e-3);
}

TEST_F(LifeCycle, ABackgroundLoadWaitsForItsSwitch) {
    writeContent("Scenes/Next.yaml",
                 "objects: [{name: A, components: [Witness: {peer: B}]}, {name: B, components: [Witness]}]");
    const Handle<SceneObject> old = SceneObject::create("Old");
    const auto load = Scenes::loadInBackground("Next");
    load->allowStart = false;

    // Long enough for the reading to finish; the load then stops at kReady and the old scene stays
    // in place until the switch is set.
    stepSeconds(1);
    EXPECT_EQ(load->progress, SceneLoad::kReady);
    EXPECT_TRUE(old);

    load->allowStart = true;
    step();
    EXPECT_TRUE(load->done);
    EXPECT_FALSE(old);
    EXPECT_EQ(Scenes::current(), "Next");
    // A name that leads out of the scene folder throws from the call itself.
    EXPECT_THROW(Scenes::load("../Layers"), Error);
}

TEST_F(LifeCycle, AnAddedSceneComesInTheBackgroundWhenItsSwitchAllowsAndOutlivesAReplacingLoad) {
    writeContent("Scenes/Held.yaml", "objects: [{name: Held}]");
    writeContent("Scenes/Free.yaml", "objects: [{name: Free}]");
    writeContent("Scenes/Quick.yaml", "objects: [{name: Quick}]");
    writeContent("Scenes/Next.yaml", "objects: [{name: New}]");
    const auto held = Scenes::loadAdditiveInBackground("Held");
    held->allowStart = false;
    const auto free = Scenes::loadAdditiveInBackground("Free");
    // Not a background load, so it is complete after the single step below, while Free is only
    // partly read.
    Scenes::loadAdditive("Quick");

    step();
    EXPECT_TRUE(World::find("Quick"));
    EXPECT_FALSE(World::find("Free")) << "it is still being read";
    EXPECT_GT(free->progress, 0);
    EXPECT_LT(free->progress, SceneLoad::kReady);

    stepSeconds(1);
    EXPECT_TRUE(free->done);
    EXPECT_EQ(free->progress, 1);
    EXPECT_TRUE(World::find("Free"));
    // Held had the same second as Free but waits at kReady, its objects not yet made.
    EXPECT_EQ(held->progress, SceneLoad::kReady);
    EXPECT_FALSE(held->done);
    EXPECT_FALSE(World::find("Held"));

    // Replaces the scene while Held is still waiting. Free and Quick were already in the old scene
    // and go with it; the waiting load does not.
    Scenes::load("Next");
    step();
    held->allowStart = true;
    step();
    EXPECT_TRUE(held->done);
    EXPECT_TRUE(World::find("New"));
    EXPECT_TRUE(World::find("Held")) << "it joins the scene that replaced the one it was asked for in";
    EXPECT_FALSE(World::find("Free"));
    // An added scene does not become the current one.
    EXPECT_EQ(Scenes::current(), "Next");

    const auto dropped = Scenes::loadAdditiveInBackground("Free");
    step();
    // Unloading by name also cancels a pending load, so `done` stays false however many steps
    // follow.
    Scenes::unload("Free");
    stepSeconds(1);
    EXPECT_FALSE(dropped->done);
    EXPECT_FALSE(World::find("Free")) << "an unload forgets a load that is still being read";
    EXPECT_THROW(Scenes::loadAdditiveInBackground("Missing"), Error);
}

TEST_F(LifeCycle, UnloadingAnAddedSceneTakesAwayWhatItsLoadsMadeAndNothingElse) {
    writeContent("Scenes/Overlay.yaml", "objects: [{name: Kept}, {name: Plain}]");
    writeContent("Scenes/Next.yaml", "objects: [{name: New}]");
    SceneObject::create("Mine");
    Scenes::loadAdditive("Overlay");
    step();
    // Mine, made by hand, plus the two objects of the overlay.
    ASSERT_EQ(World::roots().size(), 3u);
    // Saves Kept from the replacing load, but not from an unload of the scene it came from.
    World::find("Kept")->keepAcrossScenes();
    Scenes::load("Next");
    step();
    ASSERT_TRUE(World::find("Kept")) << "it outlives the scene";

    Scenes::loadAdditive("Overlay");
    // Comes before the step that would have carried out the second load, so it has two jobs:
    // dropping that request and removing Kept from the first load.
    Scenes::unload("Overlay");
    step();
    EXPECT_FALSE(World::find("Kept")) << "kept or not, and the load that had not happened yet is forgotten";
    EXPECT_FALSE(World::find("Plain"));
    EXPECT_TRUE(World::find("New"));

    Scenes::loadAdditive("Overlay");
    step();
    // Loading the same scene twice makes a second set of objects; the single unload has to take
    // all four and leave just New.
    Scenes::loadAdditive("Overlay");
    step();
    Scenes::unload("Overlay");
    step();
    EXPECT_EQ(World::roots().size(), 1u) << "both loads' objects";
}

TEST_F(LifeCycle, ListenersMayChangeTheSignalThatCallsThem) {
    Signal<> signal;
    SceneObject& first = SceneObject::create("A");
    SceneObject& second = SceneObject::create("B");
    // Changes the list while it is being walked: it removes itself, removes a listener whose turn
    // has not come and adds a new one.
    signal.connect(first, [&] {
        signal.disconnect(first);
        signal.disconnect(second);
        signal.connect(Owner::scene(), [] { events.push_back("late"); });
    });
    signal.connect(second, [] { events.push_back("removed"); });

    signal.emit();
    // A listener removed during an emit is skipped in that same emit, and one added during it
    // waits for the next. The second emit gives "late" once, since the listener that adds it is
    // gone.
    EXPECT_THAT(events, IsEmpty());
    signal.emit();
    EXPECT_THAT(events, ElementsAre("late"));
}

TEST_F(LifeCycle, TemplatesComposeByParametersAndOverrides) {
    writeContent("Base.yaml", R"(
        params: {label: Plain, order: 1}
        components: [Witness: {order: $order, peer: Deep}]
        children: [{name: "${label}Arm", children: [{name: Deep, components: [Witness]}]}])");

    // `with` replaces only the label, so order keeps the template's 1. The Witness entry is merged
    // into the template's Witness rather than adding another, and overrides reach Deep by name at
    // any depth.
    SceneObject& made = build(R"(
        template: Base
        with: {label: Left}
        components: [Witness: {enabled: false}]
        overrides: {Deep: {layer: Ground, components: [Witness: {order: 7}]}})");

    ASSERT_EQ(made.components().size(), 1u);
    const Witness& top = made.require<Witness>();
    EXPECT_EQ(top.order, 1);
    EXPECT_FALSE(top.enabled());
    // The peer was written in the template and leads to this copy's Deep, with its override
    // applied.
    EXPECT_EQ(top.peer->order, 7);
    EXPECT_EQ(made.child("LeftArm/Deep").layer(), 8);
    // A fresh copy shows that the overrides and parameters above changed one instance, not the
    // template itself.
    EXPECT_EQ(instantiate("Base").require<Witness>("PlainArm/Deep").order, 0);
}

TEST_F(LifeCycle, WrongContentNamesFileAndLineAndLeavesNothingBehind) {
    // Each line becomes the second line of a text, which is why every message must contain
    // ".yaml:2: ".
    const std::pair<const char*, const char*> cases[] = {
        {"components: [Nonesuch]", "no component class"},
        {"components: [Witness: {speed: 1}]", "no field \"speed\""},
        {"components: [Witness: {order: 1.5}]", "not a whole number"},
        {"components: [Witness: {peer: Nobody}]", "no object \"Nobody\""},
        {"overrides: {Nobody: {}}", "to override"},
        {"template: Missing", "no template"},
        {"positon: [0, 0, 0]", "unknown key"},
        {"layer: Sky", "unknown layer"},
        {"tag: ]", ""},
    };
    for (const auto& [line, complaint] : cases) {
        // The extra parentheses keep the comma in the capture list from splitting the macro's
        // arguments. The binding is captured by name because not every compiler lets a lambda
        // capture a structured binding implicitly.
        EXPECT_THAT(([&, line = line] { build(std::string("name: A\n") + line); }),
                    ThrowsMessage<Error>(AllOf(HasSubstr(".yaml:2: "), HasSubstr(complaint))));
    }
    // Expanding this would never end, so the cycle has to be noticed while templates are being
    // followed.
    writeContent("Loop.yaml", "children: [template: Loop]");
    EXPECT_THAT([] { instantiate("Loop"); }, ThrowsMessage<Error>(HasSubstr("contains itself")));
    EXPECT_THAT(World::roots(), IsEmpty());
    // Not even a wake was noted: a build that fails does so before any component hears of it.
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(LifeCycle, PosesFollowTheWorldsHandednessAndSurviveAChangeOfParent) {
    SceneObject& arm =
        build("{position: [1, 0, 0], rotation: [0, 90, 0], scale: 2, children: [{name: Hand, position: [0, 0, 1]}]}");
    SceneObject& hand = arm.child("Hand");
    // The hand's (0, 0, 1) is doubled by the scale, turned by the 90 degree yaw to (2, 0, 0) and
    // moved by the arm's (1, 0, 0).
    EXPECT_NEAR(glm::distance(hand.position(), Vec3(3, 0, 0)), 0, 1e-5);

    const std::uint32_t moves = hand.moveCount();
    arm.setEulerAngles({30, 90, 0});
    // The count changes when a parent moves, though the hand's own local pose was not touched.
    EXPECT_NE(hand.moveCount(), moves);
    // The hand is 2 units along the arm's nose, and 2 times sin 30 is 1, downwards.
    EXPECT_NEAR(hand.position().y, -1, 1e-5) << "pitch turns the nose down";

    const Vec3 before = hand.position();
    // Changing parents keeps the pose in the world, so the local pose must be worked out anew
    // against the new parent's turn and scale.
    hand.setParent(&build("{position: [5, 5, 5], rotation: [10, 200, 70], scale: 0.5}"));
    EXPECT_NEAR(glm::distance(hand.position(), before), 0, 1e-4);
    // Compares rotations and not the three angles, since different angles can describe the same
    // rotation.
    EXPECT_NEAR(angleBetween(fromEuler(hand.eulerAngles()), fromEuler({30, 90, 0})), 0, 1e-2);
    // Hanging a parent below its own child would close a loop.
    EXPECT_THROW(hand.parent()->setParent(&hand), Error);
}

/// A scene whose file changes between two engines, as the tests' own scenes do.
TEST(EngineLife, ANewEngineHasNoSceneYetAndReadsEachSceneAnew) {
    const ScratchFolder folder;
    content::addFolder(folder.path());
    folder.write("Scenes/Swapped.yaml", "objects: [{name: First}]");
    {
        Engine first({});
        Scenes::load("Swapped");
        first.frame(1.0 / 60);
        ASSERT_EQ(Scenes::current(), "Swapped");
        EXPECT_TRUE(World::find("First"));
    }
    // Written only after the first engine has gone at the end of its block; a scene remembered
    // from it would bring First back.
    folder.write("Scenes/Swapped.yaml", "objects: [{name: Second}]");
    Engine second({});
    EXPECT_EQ(Scenes::current(), "");
    Scenes::load("Swapped");
    second.frame(1.0 / 60);
    EXPECT_TRUE(World::find("Second"));
    EXPECT_FALSE(World::find("First"));
}

}  // namespace
}  // namespace qv
