/*
 * Plays sounds through the mixer into a loopback and judges them by the samples that come out. A
 * listener and sources are placed in a scene, a step passes their state on, and Audio::listen
 * returns what would have been heard, left in x and right in y. The tests cover direction and
 * distance, background loading, the sharing of channels, pitch, fades at a cut and a damaged file.
 * Levels are mostly compared with one another, so they do not hang on the exact loudness of a
 * recording.
 */
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Content.h"
#include "tests/support/EngineTest.h"

#include <thread>

namespace qv {
namespace {

class Hearing : public EngineTest {
protected:
    // The base class is constructed first and starts the engine; only then is `ears` created, and
    // the listener is added to it last.
    Hearing() : EngineTest({.audio = AudioOutput::Loopback}) { ears.add<SoundListener>(); }

    /// In the left and right ear, once the mixer has glided to the present volumes.
    Vec2 loudness() {
        step();
        // This stretch is thrown away, as volumes are still gliding in it and earlier sounds may
        // be fading out.
        Audio::listen(0.1f);
        const std::vector<Vec2> samples = Audio::listen(0.3f);
        Vec2 power(0);
        for (const Vec2 sample : samples) power += sample * sample;
        // The root of the mean square for each ear, which does not depend on how many samples were
        // taken.
        return glm::sqrt(power / static_cast<float>(samples.size()));
    }

    static SoundSource& motorAt(Vec3 position) {
        SceneObject& object = SceneObject::create("Motor");
        object.setPosition(position);
        // The fields are set in this function, so that a source that plays as soon as it is
        // enabled already has its sound.
        return object.add<SoundSource>([](SoundSource& source) {
            source.sound = &Sound::load("Audio/Weapon/Chainsaw");
            source.loop = source.playOnEnable = true;
        });
    }

    SceneObject& ears = SceneObject::create("Ears");
};

TEST_F(Hearing, ASoundComesFromItsSideFadesWithDistanceAndEndsWithItsObject) {
    SceneObject& motor = motorAt({3, 0, 0}).object();
    const Vec2 near = loudness();
    EXPECT_GT(near.y, 2 * near.x);

    // Turned round, the listener has the motor, still on the +x side, at its left ear.
    ears.setEulerAngles({0, 180, 0});
    motor.setPosition({30, 0, 0});
    const Vec2 far = loudness();
    EXPECT_GT(far.x, 2 * far.y);
    EXPECT_LT(far.x, near.y / 4);

    motor.destroy();
    EXPECT_LT(glm::length(loudness()), 1e-3);
}

TEST_F(Hearing, MusicReadInTheBackgroundIsHeardOnceItIsInAndEvenWhenPlayedBefore) {
    const Sound& music = Sound::load("Audio/Music/MainMenuBGM");
    const Sound& other = Sound::load("Audio/Music/BattleNight");
    Audio::prepare(&music);
    Audio::prepare(&other);
    // Asking for the first again after the second must not lose or upset the reading already under
    // way.
    Audio::prepare(&music);
    // Waits for at most 600 frames. The sleep gives the background reading real time, which
    // stepping alone would not.
    for (int frame = 0; frame < 600 && !Audio::isPrepared(&music); ++frame) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(Audio::isPrepared(&music));
    Audio::play(&music);
    Audio::play(&other);
    EXPECT_GT(glm::length(loudness()), 1e-3) << "both, the second perhaps waited for";
    EXPECT_TRUE(Audio::isPrepared(&other)) << "playing it took it up";
}

TEST_F(Hearing, ANearSoundTakesTheChannelOfAFaintOne) {
    // Twice as many faint motors as there are channels, all far to the left, so that no channel is
    // free for the near one on the right.
    for (int i = 0; i < 2 * Mixer::kChannelCount; ++i) motorAt({-58, 0, 0});
    const Vec2 crowd = loudness();
    motorAt({2, 0, 0});
    EXPECT_GT(loudness().y, 3 * crowd.y);
}

TEST_F(Hearing, PitchShortensASoundWhateverTheTimeScale) {
    SoundSource& source = motorAt(kZero);
    source.loop = false;
    source.pitch = 2;
    source.play();
    // With the scale at 0 a sound timed by the game's clock would never end. At pitch 2 it is 0.9
    // through after 0.45 of its length and past its end, at 1.1, after 0.55.
    Time::setScale(0);
    stepSeconds(source.sound->length() * 0.45f);
    EXPECT_TRUE(source.isPlaying());
    stepSeconds(source.sound->length() * 0.1f);
    EXPECT_FALSE(source.isPlaying());
}

/// A sound that ends before its recording does glides out: the wave never jumps at the cut by more than it moves
/// from sample to sample while it plays, wherever in the wave the cut falls.
TEST_F(Hearing, ASoundCutShortFadesOutWithoutAClick) {
    const Sound& music = Sound::load("Audio/Music/MainMenuBGM");
    // Leads 7 ms apart make the cut fall at different points of the wave, since a cut near a zero
    // crossing would hardly click anyway.
    for (const float lead : {0.3f, 0.307f, 0.314f, 0.321f, 0.328f, 0.335f}) {
        SoundSource& source = motorAt(kZero);
        source.sound = &music;
        source.spatial = false;
        source.play();
        step();
        const std::vector<Vec2> before = Audio::listen(lead);
        source.object().destroy();
        step();
        const std::vector<Vec2> after = Audio::listen(0.1f);

        // The larger of the changes in the two ears between two samples.
        const auto jump = [](Vec2 from, Vec2 to) { return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)); };
        float widestStep = 0;
        for (std::size_t i = 1; i < before.size(); ++i)
            widestStep = std::max(widestStep, jump(before[i - 1], before[i]));
        // The bound comes from the steepest move in the music just heard, so it suits loud and
        // quiet passages alike.
        EXPECT_LE(jump(before.back(), after.front()), 2 * widestStep) << lead;
        EXPECT_LT(glm::length(after.back()), 1e-4) << lead;
        step();
    }
}

/// While nothing is mixed no fade ends, and sounds that come and go all the same still find a channel.
TEST_F(Hearing, SoundsCutShortWhileNothingIsMixedLeaveChannelsForTheNext) {
    // More sounds than all playing and fading channels together. Each gets a step to start in
    // before it is destroyed, and as Audio::listen is not called here, no fade moves on.
    for (int i = 0; i < 2 * (Mixer::kChannelCount + Mixer::kFadingCount); ++i) {
        SceneObject& motor = motorAt(kZero).object();
        step();
        motor.destroy();
    }
    motorAt({2, 0, 0});
    EXPECT_GT(loudness().y, 1e-2);
}

// The first 100 bytes of a real recording must raise an error, whereas a name without a file is no
// error and gives null.
TEST_F(Hearing, ACutFileIsRefused) {
    writeContent("Cut.wav", content::readFile(content::require("Audio/UI/click", ".wav")).substr(0, 100));
    EXPECT_THROW(Sound::find("Cut"), Error);
    EXPECT_EQ(Sound::find("Absent"), nullptr);
}

}  // namespace
}  // namespace qv
