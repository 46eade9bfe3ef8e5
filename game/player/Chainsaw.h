#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

class Renderer;
class Sound;
class SoundSource;
class qx_PlayerEventHandler;

/// Runs a chainsaw's chain round its blade, with the roar of its engine, while its owner attacks.
class Chainsaw : public Component {
public:
    /// Lengths of the chain's texture a second.
    static constexpr float kChainSpeed = 1;

    qx_PlayerEventHandler* Player();

    void onWake() override;
    void onUpdate() override;
    void onDisable() override;

    /// Found by name in the model that carries this.
    Handle<Renderer> blade;
    const Sound* fireSound = nullptr;

private:
    Handle<SoundSource> fireAudioSource_;
    Handle<qx_PlayerEventHandler> player_;
};

}  // namespace qv
