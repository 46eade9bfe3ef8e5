/*
 * Checks when a one-shot timer calls back, what cancels it and how it behaves under a pause, and
 * then which listeners an object event reaches. Holder notes the game time of each call and
 * Listener each amount it hears; the tests advance simulated time and read those lists.
 */
#include "kit/events/qx_Timer.h"

#include "engine/core/Time.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_TimeUtility.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

class Holder : public Component {
public:
    qx_Timer timer;
    std::vector<double> calls;

    void schedule(float seconds) {
        // The holder passes itself as the owner, so a waiting call ends when the holder is
        // destroyed.
        timer.schedule(seconds, this, [this] { calls.push_back(Time::now()); });
    }
};

class TimerTest : public EngineTest {
protected:
    SceneObject& object = SceneObject::create("Holder");
    Holder& holder = object.add<Holder>();
};

TEST_F(TimerTest, CallsOnceAfterItsDelayAndARescheduleReplacesTheWaitingCall) {
    const double start = Time::now();
    holder.schedule(1);
    stepSeconds(0.5f);
    holder.schedule(1);
    EXPECT_TRUE(holder.timer.active());
    // The clock now reaches 1.4 s: past 1 s, when the first call was due, but short of the
    // second's 0.5 + 1 = 1.5 s. An empty list shows that the first was replaced.
    stepSeconds(0.9f);
    EXPECT_TRUE(holder.calls.empty());
    stepSeconds(0.2f);
    ASSERT_EQ(holder.calls.size(), 1u);
    // Calls come on frames, so one may be late by up to a frame of 1/60 s.
    EXPECT_NEAR(holder.calls[0] - start, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(holder.timer.active());
    stepSeconds(2);
    EXPECT_EQ(holder.calls.size(), 1u);
}

TEST_F(TimerTest, KeepsRunningWhileItsObjectIsInactiveAndEndsWithItsOwner) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&, Holder&)> meanwhile;
        bool called;
    };
    const Case cases[] = {
        {"inactive", [](SceneObject& object, Holder&) { object.setActive(false); }, true},
        {"disabled", [](SceneObject&, Holder& owner) { owner.setEnabled(false); }, true},
        {"cancelled", [](SceneObject&, Holder& owner) { owner.timer.cancel(); }, false},
        {"owner destroyed", [](SceneObject&, Holder& owner) { owner.destroy(); }, false},
        {"object destroyed", [](SceneObject& object, Holder&) { object.destroy(); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool called = false;
        // Each case has an object of its own, since some of them destroy it.
        SceneObject& object = SceneObject::create("Owner");
        Holder& owner = object.add<Holder>();
        owner.timer.schedule(0.5f, &owner, [&] { called = true; });
        step();
        // One frame of the half second has gone, so the change strikes while the call is still
        // waiting.
        test.meanwhile(object, owner);
        stepSeconds(1);
        EXPECT_EQ(called, test.called);
    }
}

TEST_F(TimerTest, AZeroDelayCallsAfterTheCurrentCallHasReturned) {
    std::vector<std::string> order;
    holder.timer.schedule(0, &holder, [&] { order.push_back("timer"); });
    order.push_back("caller");
    // A zero delay must not call from inside schedule; the entry appears after the next frame.
    EXPECT_EQ(order, (std::vector<std::string>{"caller"}));
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"caller", "timer"}));
}

TEST_F(TimerTest, WaitsOutAPauseAndGoesOnAtTheEarlierTimeScale) {
    Time::setScale(0.5f);
    holder.schedule(1);
    qx_TimeUtility::setPaused(true);
    stepSeconds(5);
    EXPECT_TRUE(holder.calls.empty());
    qx_TimeUtility::setPaused(false);
    EXPECT_EQ(Time::scale(), 0.5f);
    // At half speed a delay of 1 s takes 2 s of stepping. After the pause, which adds nothing, 1.9
    // s counts as 0.95 and a further 0.2 s brings it to 1.05, past the due time.
    stepSeconds(1.9f);
    EXPECT_TRUE(holder.calls.empty());
    stepSeconds(0.2f);
    EXPECT_EQ(holder.calls.size(), 1u);
    Time::setScale(1);
}

class Listener : public Component {
public:
    std::vector<float> heard;

    void onWake() override {
        ObjectEvents::Damage.listen(this, [this](float amount) { heard.push_back(amount); });
    }
};

using ObjectEventTest = EngineTest;

TEST_F(ObjectEventTest, ReachesTheEnabledListenersOfItsTargetAlone) {
    SceneObject& target = SceneObject::create("Target");
    Listener& first = target.add<Listener>();
    Listener& second = target.add<Listener>();
    Listener& other = SceneObject::create("Other").add<Listener>();

    EXPECT_TRUE(ObjectEvents::Damage.send(target, 3));
    second.setEnabled(false);
    EXPECT_TRUE(ObjectEvents::Damage.send(target, 4));
    first.destroyNow();
    // The second listener still exists but is disabled, and the first is gone, so nobody hears the
    // event and send returns false.
    EXPECT_FALSE(ObjectEvents::Damage.send(target, 5));

    EXPECT_EQ(second.heard, std::vector<float>{3});
    EXPECT_TRUE(other.heard.empty());
}

}  // namespace
}  // namespace qv
