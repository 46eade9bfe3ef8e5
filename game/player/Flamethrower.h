#pragma once

#include <string>

#include "engine/core/SceneObject.h"

namespace qv {

class ClipPlayer;
class ParticleSystem;
class Sound;
class SoundSource;
class qx_PlayerEventHandler;

/// The flames at a flamethrower's nozzle. They pour out while its owner holds the trigger with fuel in the tank, and
/// die down as soon as either stops; those in the air burn out. The weapon shakes with its firing clip while it pours,
/// and holds still where that clip was when it stops.
class Flamethrower : public Component {
public:
    static constexpr float kFlamesPerSecond = 50;

    /// The hub of whoever holds the weapon; null when there is none.
    qx_PlayerEventHandler* Player();

    void onWake() override;
    void onUpdate() override;
    void onDisable() override;

    const Sound* fireSound = nullptr;
    std::string fireAnim = "Fire";
    float fireAnimSpeed = 1.1f;
    /// The clips of the model that carries this; null on a model without them.
    Handle<ClipPlayer> myanimation;

private:
    void pour(bool firing);

    std::vector<Handle<ParticleSystem>> particleSystems_;
    Handle<SoundSource> fireAudioSource_;
    Handle<qx_PlayerEventHandler> player_;
};

}  // namespace qv
