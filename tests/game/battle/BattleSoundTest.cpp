#include <chrono>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Scenes.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// An offline battle as the player hears it: a map with its music and its ambience, mixed frame by frame through the
/// loopback output. Its bots are sent away, so that nothing is heard but what a test lets play.
class BattleSoundTest : public EngineTest {
protected:
    BattleSoundTest() : EngineTest({.audio = AudioOutput::Loopback}) {
        PlayerDataMgr::getInstance() = {};
        BattleMgr::getInstance() = {};
        Main::configure(BuildSettings{});
        PlayerDataMgr::getInstance().loadSettingData();
        PlayerDataMgr::getInstance().setOfflineModeInfo();
        WeaponMgr::getInstance().loadWeaponsXml();
        SceneMgr::getInstance().loadScenesData();
        BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    }
    ~BattleSoundTest() override { SceneController::currScenePo = nullptr; }

    /// Starts a battle on the map and plays until its music is in; gives the music's source and the ambience's, which
    /// a map may lack.
    std::pair<SoundSource*, SoundSource*> enter(const ScenePo& map) {
        SceneController::currScenePo = &map;
        Scenes::load(map.scene);
        step();
        if (SceneObject* bots = World::find("Agents")) bots->destroy();
        // Samples are read on other threads, which a busy machine may keep for longer than any count of frames.
        awaitSamples(Sound::find("Audio/Music/" + map.music));
        if (SceneObject* bed = World::find("Ambience"); bed && bed->get<SoundSource>()) {
            awaitSamples(bed->get<SoundSource>()->sound);
        }
        SceneObject* music = nullptr;
        const bool started = stepUntil([&] { return (music = World::find(map.music)) != nullptr; }, 5);
        EXPECT_TRUE(started) << map.scene << " has no music";
        SceneObject* ambience = World::find("Ambience");
        return {music ? music->get<SoundSource>() : nullptr, ambience ? ambience->get<SoundSource>() : nullptr};
    }

    static void awaitSamples(const Sound* sound) {
        Audio::prepare(sound);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!Audio::isPrepared(sound) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    struct Heard {
        /// In decibels of full scale, over the whole time, and over the loudest 50 ms of it.
        float level;
        float loudest;
    };

    /// What is heard over the next so many seconds, after a little more in which the mixer glides to its volumes.
    Heard listen(float seconds) {
        step(6);
        Audio::listen(0.1f);
        constexpr int kFramesInWindow = 3;
        double power = 0;
        double loudest = 0;
        std::size_t count = 0;
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; frame += kFramesInWindow) {
            step(kFramesInWindow);
            const std::vector<Vec2> samples = Audio::listen(kFramesInWindow / 60.f);
            double window = 0;
            for (const Vec2 sample : samples) window += glm::dot(sample, sample) / 2;
            power += window;
            count += samples.size();
            loudest = std::max(loudest, window / static_cast<double>(samples.size()));
        }
        return {decibels(power / static_cast<double>(count)), decibels(loudest)};
    }

    static float decibels(double power) { return static_cast<float>(10 * std::log10(std::max(power, 1e-15))); }
};

/// The ambience is a bed under the battle's music, which itself lies under the fight: on every map it is heard some
/// way under the music, each over a whole round of its loop, yet not so far under that it is lost.
TEST_F(BattleSoundTest, TheAmbienceOfEveryMapLiesWellUnderItsMusicAndIsStillHeard) {
    int heard = 0;
    for (const ScenePo* map : SceneMgr::getInstance().getSceneList()) {
        const auto [music, ambience] = enter(*map);
        if (!music || !ambience) continue;
        ++heard;
        const float musicVolume = music->volume;
        music->volume = 0;
        const float bed = listen(ambience->sound->length()).level;
        music->volume = musicVolume;
        ambience->volume = 0;
        const float tune = listen(music->sound->length()).level;
        EXPECT_LT(bed, tune - 6) << map->scene;
        EXPECT_GT(bed, tune - 15) << map->scene;
    }
    EXPECT_GT(heard, 0);
}

/// A grenade that goes off 25 m ahead stands far out over the map's ambience, and out over its music.
TEST_F(BattleSoundTest, AGrenadeTwentyFiveMetresAwayStandsOutOverTheAmbienceAndTheMusic) {
    const auto [music, ambience] = enter(*SceneMgr::getInstance().getScenePoByScene("IndustrialPlant"));
    ASSERT_TRUE(music && ambience);
    const float musicVolume = music->volume;
    music->volume = 0;
    const float bed = listen(ambience->sound->length()).level;
    const SceneObject& ears = SoundListener::current()->object();
    instantiate("Prefab/Model/Player/GrenadeExplosion", ears.position() + ears.forward() * 25.f, kNoRotation);
    const float blast = listen(2).loudest;
    music->volume = musicVolume;
    ambience->volume = 0;
    const float tune = listen(music->sound->length()).level;
    EXPECT_GT(blast, bed + 15);
    EXPECT_GT(blast, tune + 6);
}

}  // namespace
}  // namespace qv
