#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace qv {

struct Voice;

/// Plays sounds from wherever its object goes. The fields of `Voicing` are its own and may change while it plays.
/// Everything that it plays ends when it stops running. Sounds take real time, whatever the time scale.
class SoundSource : public Component, public Voicing {
public:
    const Sound* sound = nullptr;
    bool loop = false;
    bool playOnEnable = false;

    /// Plays `sound` from its beginning, in place of what `play` began before.
    void play();
    void stop();
    void setPaused(bool paused);
    /// Tells of `play` only.
    bool isPlaying() const;

    /// Plays a sound over whatever else is playing, at the present pitch. A null sound plays nothing.
    void playOnce(const Sound* extra, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override;

private:
    std::weak_ptr<Voice> voice_;
};

}  // namespace qv
