/*
 * Checks how sounds start, end and take their volume, with silent recordings generated here in
 * place of real ones. A playing sound sits on a scene object named after its clip, so the tests
 * find it by that name and take its absence as the end. Time passes only through the steps, which
 * also let the music load.
 */
#include "engine/audio/SoundSource.h"
#include "game/battle/SceneItemRootController.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/util/SoundUtil.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A silent mono recording of 16-bit samples.
std::string wave(float seconds) {
    constexpr std::uint32_t kRate = 8000;
    // Two bytes a sample: one second is 8000 samples, or 16000 bytes.
    const std::uint32_t bytes = static_cast<std::uint32_t>(seconds * kRate) * 2;
    std::string file;
    const auto put = [&](std::uint32_t value, int size) {
        // Lowest byte first, as the format wants, whatever the machine's own order.
        for (int i = 0; i < size; ++i) file.push_back(static_cast<char>(value >> (8 * i)));
    };
    file += "RIFF";
    // The size that follows this field: 36 bytes of header remain, then the samples.
    put(36 + bytes, 4);
    file += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    file += "data";
    put(bytes, 4);
    file.append(bytes, '\0');
    return file;
}

class SoundUtilTest : public EngineTest {
protected:
    SoundUtilTest() {
        writeContent("Audio/UI/beep.wav", wave(1));
        writeContent("Audio/Music/MainMenuBGM.wav", wave(4));
        PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
        // Differs from the default of 1, so a sound that takes its volume from the settings can be
        // told apart.
        PlayerDataMgr::settings().musicVolume = 0.6f;
    }
    static SoundSource* playing(std::string_view name) {
        SceneObject* holder = World::find(name);
        return holder ? holder->get<SoundSource>() : nullptr;
    }
};

TEST_F(SoundUtilTest, AOneShotEndsWithItsClipOrItsPlayTimeAndALoopStays) {
    SoundUtil::playUISound("beep", 2);
    ASSERT_TRUE(playing("beep"));
    EXPECT_FLOAT_EQ(playing("beep")->volume, 0.6f);
    // The clip lasts one second: it still plays at 0.9 and is gone at 1.1.
    stepSeconds(0.9f);
    EXPECT_TRUE(playing("beep")) << "2 is no length";
    stepSeconds(0.2f);
    EXPECT_FALSE(playing("beep"));

    // A play time shorter than the clip cuts it off, here after a quarter of its second.
    SoundUtil::playSound(Sound::find("Audio/UI/beep"), SoundUtil::kOnce, 0.25f);
    stepSeconds(0.3f);
    EXPECT_FALSE(playing("beep"));

    SoundUtil::playSound(Sound::find("Audio/UI/beep"), SoundUtil::kLoop, 0);
    stepSeconds(3);
    ASSERT_TRUE(playing("beep"));
    EXPECT_TRUE(playing("beep")->loop);
    // A null clip must be accepted without a crash, so nothing is expected of it.
    SoundUtil::playSound(nullptr, SoundUtil::kLoop, 0);
}

TEST_F(SoundUtilTest, ClearingTheScenesSoundsEndsEvenALoop) {
    build("components: [SceneItemRootController]");
    SoundUtil::playSound(Sound::find("Audio/UI/beep"), SoundUtil::kLoop, 0);
    ASSERT_TRUE(playing("beep"));
    SoundUtil::clearAllPlaySound();
    // Looked up after a step, which gives the removal time to take effect.
    step();
    EXPECT_FALSE(playing("beep"));
}

TEST_F(SoundUtilTest, TheMenuMusicKeepsItsOwnVolumeAndFollowsTheFocus) {
    // Called before any music exists, which must do no harm.
    SoundUtil::setBGMState(false);
    SceneObject& host = SceneObject::create("Host");
    // The volume given here wins over the 0.6 of the settings.
    SoundUtil::playBGM(SoundUtil::kMenuMusic, &host, 0.1f);
    step(2);
    SoundSource* music = playing(SoundUtil::kMenuMusic);
    ASSERT_TRUE(music);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    EXPECT_TRUE(music->loop);
    SoundUtil::setBGMVolume(0.3f);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    SoundUtil::setBGMState(false);
    EXPECT_FALSE(music->isPlaying());
    SoundUtil::setBGMState(true);
    EXPECT_TRUE(music->isPlaying());

    // The first music has to go, or the lookup by name at the end would find it.
    music->object().destroyNow();
    SceneObject& gone = SceneObject::create("Gone");
    SoundUtil::playBGM(SoundUtil::kMenuMusic, &gone, -1);
    // Destroyed before any step, while the music is still to be loaded.
    gone.destroyNow();
    step(2);
    EXPECT_FALSE(playing(SoundUtil::kMenuMusic)) << "its host went before it was loaded";
}

TEST_F(SoundUtilTest, AMissingClipPlaysNothing) {
    SoundUtil::playSound("Audio/Game/", "nothing_here");
    SoundUtil::playBGM("nothing_here", Owner::forever(), -1);
    step(2);
    EXPECT_FALSE(playing("nothing_here"));
}

}  // namespace
}  // namespace qv
