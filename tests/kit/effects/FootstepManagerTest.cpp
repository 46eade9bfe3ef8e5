/*
 * Drives a player rig through walking, jumping, falling, climbing, being hurt and dying, and
 * checks which sounds that asks for. A subclass of the footstep manager overrides play, so a sound
 * becomes an entry in a list and no audio is needed. The tests act on the rig through the stick,
 * the buttons, the hub's activities and a bound health field, advance the simulation, and then
 * count entries by the start of their clip name. Many clear the list after setting up, so that
 * sounds from the approach don't count.
 */
#include "kit/effects/qx_FootstepManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "kit/damage/qx_DamageInfo.h"
#include "kit/movement/qx_Climb.h"
#include "tests/kit/RigTest.h"

namespace qv::test {

/// Keeps the first clip and the volume of every sound, and plays none.
class HeardSounds : public qx_FootstepManager {
public:
    struct Heard {
        std::string clip;
        float volume;
    };
    std::vector<Heard> heard;

    // Matching by prefix lets one call cover a family: "Audio/Player/Hurt" takes in both hurt
    // clips, and "Audio/Footstep" a step on whatever surface.
    int count(std::string_view start) const {
        return static_cast<int>(
            std::ranges::count_if(heard, [&](const Heard& sound) { return sound.clip.starts_with(start); }));
    }

protected:
    void play(const SoundSet& sounds, float volume) override {
        // The emptiness test must come first, because front() on an empty list is undefined. A set
        // of several clips is recorded under its first one.
        if (!sounds.empty() && volume > 0) heard.push_back({sounds.clips.front(), volume});
    }
};

QV_COMPONENT(HeardSounds, qx_FootstepManager) {}

namespace {

constexpr const char* kSounds = R"({name: Sounds, components: [HeardSounds: {
    JumpSound: Audio/Player/Jump, LandSound: Audio/Player/Land, FallDamageSound: Audio/Player/FallDamage,
    LadderSound: [Audio/Player/Ladder1, Audio/Player/Ladder2], HurtSound: [Audio/Player/Hurt1, Audio/Player/Hurt2]}]})";

/// The rig with its sounds, and a health that the test deals out.
class FootstepTest : public RigTest {
protected:
    // Health is bound to the member below, so a test deals damage by assigning to it. The step
    // lets a frame pass at 10 before the first change.
    FootstepTest() : sounds(*build(kSounds, &rig).get<HeardSounds>()) {
        hub.Health.bindField(&controller, health);
        step();
    }

    HeardSounds& sounds;
    float health = 10;
};

TEST_F(FootstepTest, EachGaitStepsOnceAStrideOnTheSurfaceUnderfootAndStandingIsSilent) {
    struct Case {
        const char* gait;
        // Jump means that no button is held: the loop neither presses nor releases it.
        Button held;
        float stride;
        float volume;
    };
    float x = -40;
    for (const auto& [gait, held, stride, volume] :
         {Case{"walk", Button::Jump, sounds.walkStride, sounds.walkVolume},
          Case{"run", Button::Run, sounds.runStride, sounds.runVolume},
          Case{"crouch", Button::Crouch, sounds.crouchStride, sounds.crouchVolume}}) {
        // The gaits start at x = -20, 0 and 20, so each has its own lane.
        placeAt({x += 20, 0, -40});
        sounds.heard.clear();
        if (held != Button::Jump) hold(held, true);
        step(3);
        const Vec3 start = feet();
        walk({0, 1}, 3);
        const float walked = glm::length(flattened(feet() - start));
        const int steps = sounds.count("Audio/Footstep/Concrete");
        EXPECT_EQ(steps, static_cast<int>(sounds.heard.size())) << gait << ": only steps";
        // A walk can begin and end partway through a stride, so the count may be off by up to one.
        // For example, 12 m at a stride of 2.5 m gives 4.8, and 4 or 5 steps pass.
        EXPECT_NEAR(steps, walked / stride, 1.01f) << gait << " over " << walked << " m";
        for (const auto& sound : sounds.heard) EXPECT_FLOAT_EQ(sound.volume, volume) << gait;

        // The list is kept here, so a step made while standing shows as growth.
        const std::size_t walking = sounds.heard.size();
        stepSeconds(2);
        EXPECT_EQ(sounds.heard.size(), walking) << gait << ": standing";
        if (held != Button::Jump) hold(held, false);
    }
    // The loop compares the volumes with the manager's own fields, which says nothing of their
    // order; these two lines do.
    EXPECT_LT(sounds.crouchVolume, sounds.walkVolume);
    EXPECT_LT(sounds.walkVolume, sounds.runVolume);
}

TEST_F(FootstepTest, TheSurfaceUnderfootChoosesTheStep) {
    // The slab's top is at 0.05 + 0.05 = 0.1, where the player is placed, and it reaches from z =
    // 5 to 35, so a walk from z = 10 stays on wood.
    build("{position: [0, 0.05, 20], components: [BoxCollider: {size: [10, 0.1, 30], static: true, surface: Wood}]}");
    placeAt({0, 0.1f, 10});
    walk({0, 1}, 2);
    EXPECT_GT(sounds.count("Audio/Footstep/Wood"), 2);
    EXPECT_EQ(sounds.count("Audio/Footstep/Concrete"), 0);
}

/// A jump sounds as it starts and the landing once; in between the feet are silent however fast they go.
TEST_F(FootstepTest, AJumpSoundsAtItsStartAndItsLandingOnceWithNoStepInTheAir) {
    // The stick stays forward through the whole flight, so distance keeps adding up and a step
    // would fall due if the air were ignored.
    Controls::setStick({0, 1});
    stepSeconds(1);
    sounds.heard.clear();
    hold(Button::Jump, true);
    step();
    hold(Button::Jump, false);
    ASSERT_EQ(sounds.count("Audio/Player/Jump"), 1);
    // Without waiting for take-off, the wait for the landing below could end at once on the ground
    // just left.
    ASSERT_TRUE(stepUntil([this] { return !hub.Grounded.get(); }, 1));
    sounds.heard.clear();
    ASSERT_TRUE(stepUntil([this] { return hub.Grounded.get(); }, 2));
    EXPECT_EQ(sounds.count("Audio/Footstep"), 0) << "no step in the air";
    Controls::setStick({0, 0});
    stepSeconds(1);
    EXPECT_EQ(sounds.count("Audio/Player/Land"), 1);
    EXPECT_EQ(sounds.count("Audio/Player/FallDamage"), 0);
    EXPECT_EQ(sounds.count("Audio/Player/Hurt"), 0);
}

/// The fall's damage is dealt by a handler that hears of the landing after the sounds do, as the damage handler does.
TEST_F(FootstepTest, ALandingThatHurtsThudsInsteadAndCriesNotAndAStepDownIsSilent) {
    // The loss of 4 turns 10 into the 6 expected after the 8 m fall; the shorter falls must stay
    // at or below an impact of 0.3.
    hub.FallImpact.bind(&controller, [this](float impact) {
        if (impact > 0.3f) health -= 4;
    });
    const std::tuple<float, const char*, float> falls[] = {
        {0.25f, "", 10}, {2, "Audio/Player/Land", 10}, {8, "Audio/Player/FallDamage", 6}};
    for (const auto& [metres, sound, left] : falls) {
        sounds.heard.clear();
        placeAt({0, metres, 0});
        ASSERT_TRUE(stepUntil([this] { return hub.Grounded.get(); }, 3));
        stepSeconds(1);
        EXPECT_FLOAT_EQ(health, left);
        if (*sound) {
            // Exactly one entry also proves that the lost health brought no cry, which would have
            // been a second one.
            ASSERT_EQ(sounds.heard.size(), 1u) << metres << " m";
            EXPECT_EQ(sounds.heard[0].clip, sound) << metres << " m";
        } else {
            EXPECT_TRUE(sounds.heard.empty()) << metres << " m";
        }
        health = 10;
        step();
    }
}

TEST_F(FootstepTest, AHitCriesOutOnceUnlessItKillsOrThePlayerIsDead) {
    health = 7;
    step();
    EXPECT_EQ(sounds.count("Audio/Player/Hurt"), 1);
    // Five losses of 0.1 take health from 7 to 6.5, one a frame, and none of them may add a cry to
    // the first.
    for (int frame = 0; frame < 5; ++frame) {
        health -= 0.1f;
        step();
    }
    EXPECT_EQ(sounds.count("Audio/Player/Hurt"), 1) << "a burn at every frame cries no more than a hit";
    stepSeconds(1);
    health = 5;
    step();
    EXPECT_EQ(sounds.count("Audio/Player/Hurt"), 2);

    health = 10;
    step();
    EXPECT_EQ(sounds.count("Audio/Player/Hurt"), 2) << "healing";
    // Health reaches zero a frame before Dead starts, so the first silence has to come from the
    // health itself. The later drop to -1 then tests the dead player.
    health = 0;
    step();
    hub.Dead.forceStart();
    stepSeconds(1);
    health = -1;
    step();
    EXPECT_EQ(sounds.count("Audio/Player/Hurt"), 2) << "a killing hit has the death's own sound";
}

TEST_F(FootstepTest, NothingStepsWhileDeadOrWhileTheGameStandsStill) {
    hub.Dead.forceStart();
    Controls::setStick({0, 1});
    // With the stick forward and a velocity set as well, silence can't be put down to a lack of
    // movement input.
    hub.Velocity.set({0, 0, 4});
    stepSeconds(1);
    hub.Dead.forceStop();
    // Dead has ended by now and the stick is still forward, so the stopped clock alone is left to
    // keep the feet quiet.
    Time::setScale(0);
    stepSeconds(1);
    Time::setScale(1);
    Controls::setStick({0, 0});
    EXPECT_TRUE(sounds.heard.empty());
}

/// A ladder up a 4 m wall, as in the climbing tests.
TEST_F(FootstepTest, ALadderSoundsARungForEachStretchClimbedAndNoneWhileHangingStill) {
    block({0, 2, 2.5f}, {4, 4, 0.2f});
    block({0, 3.9f, 6}, {4, 0.2f, 7});
    build(
        "{name: Ladder, position: [0, 0, 2], children: [{name: Rungs, position: [0, 0, 1], "
        "components: [qx_Climb: {height: 4}]}]}");
    placeAt(kZero);
    walk({0, 1}, 1);
    ASSERT_TRUE(hub.Climb.active());
    sounds.heard.clear();
    const float start = feet().y;
    walk({0, 1}, 0.8f);
    const float climbed = feet().y - start;
    // A climb of next to nothing would meet the count below with no sound at all, hence this
    // floor.
    ASSERT_GT(climbed, 1);
    EXPECT_EQ(sounds.count("Audio/Player/Ladder"), static_cast<int>(sounds.heard.size())) << "no footsteps";
    EXPECT_NEAR(sounds.count("Audio/Player/Ladder"), climbed / sounds.rungSpacing, 1.01f);

    const std::size_t climbing = sounds.heard.size();
    stepSeconds(2);
    // Still being on the ladder shows that the silence comes from hanging still and not from
    // having let go.
    ASSERT_TRUE(hub.Climb.active());
    EXPECT_EQ(sounds.heard.size(), climbing) << "hanging still";
}

}  // namespace
}  // namespace qv::test
