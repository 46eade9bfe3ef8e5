#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

class Sound;
class SoundSource;
class qx_PlayerEventHandler;

/// Spins a minigun's barrels while its owner fires, with a servo whine that rises as they turn; released, they run
/// down slowly and the whine sinks and stops.
class Minigun : public Component {
public:
    static constexpr float kFiringSpin = 600;
    static constexpr float kFiringPitch = 1;
    static constexpr float kIdlePitch = 0.3f;
    /// Below this spin the servo is silent.
    static constexpr float kAudibleSpin = 0.35f;

    qx_PlayerEventHandler* Player();

    void onWake() override;
    void onUpdate() override;
    void onDisable() override;

    /// Found by name in the model that carries this.
    Handle<SceneObject> barrels;
    /// Degrees a second about each axis of the barrels, for each unit of spin.
    Vec3 barrelrotatedirection{0, 0, 1};
    float barrelsrotatespeed = 0;
    float wantedspeed = 0;
    float wantedpitch = 0;
    float pitchspeed = 0;
    const Sound* servosound = nullptr;

private:
    Handle<SoundSource> fireAudioSource_;
    Handle<qx_PlayerEventHandler> player_;
};

}  // namespace qv
