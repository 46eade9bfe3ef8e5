#pragma once

#include <string>

#include "engine/core/SceneObject.h"

namespace qv {

class ClipPlayer;
class Renderer;
class Sound;
class SoundSource;
class qx_PlayerEventHandler;

/// Runs a chainsaw's chain round its blade, with the roar of its engine and its cutting clip, while its owner attacks.
/// Once started, the engine ticks over when the cutting stops, until the weapon is put away; a chainsaw that was never
/// started stays silent.
class Chainsaw : public Component {
public:
    /// Lengths of the chain's texture a second.
    static constexpr float kChainSpeed = 1;

    qx_PlayerEventHandler* Player();

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    /// Found by name in the model that carries this.
    Handle<Renderer> blade;
    const Sound* fireSound = nullptr;
    /// The engine ticking over between cuts.
    const Sound* idleSound = nullptr;
    std::string fireAnim = "Fire";
    float fireAnimSpeed = 1;
    std::string idleAnim = "Idle";
    float idleAnimSpeed = 0.2f;
    /// The clips of the model that carries this; null on a model without them.
    Handle<ClipPlayer> myanimation;

private:
    void idle();

    Handle<SoundSource> fireAudioSource_;
    Handle<qx_PlayerEventHandler> player_;
};

}  // namespace qv
