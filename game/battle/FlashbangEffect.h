#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"

namespace qv {

class Sound;

/// On the main camera: blinds the player with white, then leaves a frozen picture of the view as the white thins out.
/// It removes itself when that picture has faded.
class FlashbangEffect : public Component {
public:
    /// Starts it, or starts it over with the picture that it already has. Without `isFlash` it only dazzles.
    void play(bool isFlash, const Sound* HitSound);

    void onWake() override;
    void onGui() override;

    TexturePtr whiteLightTexture;
    TexturePtr screenTexture;
    /// Opacity lost a second.
    float screenSpeed = 0.1f;
    float whiteLightSpeed = 0.15f;
    float screenAlpha = 1;
    /// It stays solid for as long as this is above 1.
    float whiteLightAlpha = 1;

private:
    void captureScreen();

    bool fading_ = false;
};

}  // namespace qv
