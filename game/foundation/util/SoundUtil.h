#pragma once

#include <string>

#include "engine/core/Handle.h"

namespace qv {

class Sound;

/// Plays the UI's sounds, the music and a few effects, at the player's music volume. Each sound is an object of its
/// own, named after its clip, that ends with the clip or with the scene.
class SoundUtil {
public:
    /// As `seconds`, makes a sound loop; any other value plays it once, to its end.
    static constexpr float kLoop = -1;
    static constexpr float kOnce = 2;
    /// As `volume`, stands for the player's setting.
    static constexpr float kSettingVolume = -1;
    static constexpr const char* kMenuMusic = "MainMenuBGM";

    static void playUISound(const std::string& fileName, float seconds = kOnce,
                            const std::string& folder = "Audio/UI/");
    /// A clip that is missing is logged.
    static void playSound(const std::string& folder, const std::string& fileName, float seconds = kOnce);
    /// A `playTime` other than 0 cuts the clip short.
    static void playSound(const Sound* clip, float seconds, float playTime);
    static void LoadSound(const Sound& clip, float seconds, float playTime, float volume);

    /// The music starts a little later, and never if its host has gone by then.
    static void playBGM(const std::string& musicName, Owner host, float volume);
    /// These two act on the menu's music.
    static void setBGMVolume(float volume);
    static void setBGMState(bool open);

    static void clearAllPlaySound();
    static bool isOpenMusic(int /*kind*/) { return true; }

private:
    static void loadSoundAsync(const std::string& folder, const std::string& fileName, float seconds, float volume,
                               Owner host);
};

}  // namespace qv
