/*
 * Finds clips and plays each on a new object under the scene's sound root. The playing functions
 * all end in LoadSound, which sets volume, looping and lifetime; playBGM gets there through a
 * per-frame wait for the clip's data. Volume and pause changes take another way: they look up the
 * menu music's object by name and do nothing when it is absent.
 */
#include "game/foundation/util/SoundUtil.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "game/battle/SceneItemRootController.h"
#include "game/foundation/data/PlayerDataMgr.h"

namespace qv {
namespace {

constexpr const char* kMusicFolder = "Audio/Music/";

void reportMissing(const std::string& folder, const std::string& fileName) {
    log::warning("声音文件：{}{} 未找到，请检查", folder, fileName);
}

// The lookup is repeated on every call, so no pointer outlives the music's object.
SoundSource* menuMusic() {
    SceneObject* music = World::find(SoundUtil::kMenuMusic);
    return music ? music->get<SoundSource>() : nullptr;
}

}  // namespace

void SoundUtil::playUISound(const std::string& fileName, float seconds, const std::string& folder) {
    playSound(folder, fileName, seconds);
}

void SoundUtil::playSound(const std::string& folder, const std::string& fileName, float seconds) {
    const Sound* clip = Sound::find(folder + fileName);
    if (!clip) {
        reportMissing(folder, fileName);
        return;
    }
    LoadSound(*clip, seconds, 0, kSettingVolume);
}

void SoundUtil::playSound(const Sound* clip, float seconds, float playTime) {
    if (clip) LoadSound(*clip, seconds, playTime, kSettingVolume);
}

void SoundUtil::LoadSound(const Sound& clip, float seconds, float playTime, float volume) {
    SceneObject& holder =
        SceneObject::create(clip.name(), SceneItemRootController::getRootByType(SceneItemRootType::Sound));
    SoundSource& source = holder.getOrAdd<SoundSource>();
    source.sound = &clip;
    source.minDistance = 1;
    source.maxDistance = 1;
    source.rolloff = Rolloff::Linear;
    source.spatial = false;
    // The player's setting goes in first and an explicit volume then replaces it. Without
    // settings, kSettingVolume leaves the source's initial volume.
    if (const SettingVo* settings = PlayerDataMgr::getInstance().settingVo.get()) source.volume = settings->musicVolume;
    if (volume != kSettingVolume) source.volume = volume;
    // Only the exact value kLoop matters here; seconds never sets a duration, so kOnce does not
    // mean two seconds.
    source.loop = seconds == kLoop;
    source.play();
    // A looping sound gets no scheduled end and plays until it is cleared or its scene goes. For
    // the others, a playTime of 0 means the clip's full length.
    if (!source.loop) holder.destroy(playTime != 0 ? playTime : clip.length());
}

void SoundUtil::playBGM(const std::string& musicName, Owner host, float volume) {
    loadSoundAsync(kMusicFolder, musicName, kLoop, volume, std::move(host));
}

// The callback copies the names, since the caller's strings may be gone by a later frame.
// Returning true asks for another frame; false ends the wait, either after a missing clip is
// logged or once the sound has started.
void SoundUtil::loadSoundAsync(const std::string& folder, const std::string& fileName, float seconds, float volume,
                               Owner host) {
    // The clip's samples are read on another thread, and it starts in the first frame after they are in.
    eachFrame(std::move(host), [=] {
        const Sound* clip = Sound::find(folder + fileName);
        if (!clip) {
            reportMissing(folder, fileName);
            return false;
        }
        Audio::prepare(clip);
        if (!Audio::isPrepared(clip)) return true;
        // kSettingVolume is passed on unchanged, so the player's setting is read when the music
        // starts, not when it was requested.
        LoadSound(*clip, seconds, 0, volume);
        return false;
    });
}

void SoundUtil::setBGMVolume(float volume) {
    if (SoundSource* music = menuMusic()) music->volume = volume;
}

void SoundUtil::setBGMState(bool open) {
    if (SoundSource* music = menuMusic()) music->setPaused(!open);
}

void SoundUtil::clearAllPlaySound() {
    SceneObject* root = SceneItemRootController::getRootByType(SceneItemRootType::Sound);
    if (!root) return;
    // Music started through playBGM sits under the same root and is destroyed too.
    for (SceneObject* child : root->children()) child->destroy();
}

}  // namespace qv
