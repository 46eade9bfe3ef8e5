/*
 * Whites out the screen and then fades a still picture of the view. play() sets the strengths and
 * onGui() lowers them, drawing the picture first and the white over it. The picture is taken once,
 * and from then on its own fading decides when the component destroys itself.
 */
#include "game/battle/FlashbangEffect.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Gui.h"
#include "game/foundation/util/SoundUtil.h"

namespace qv {
namespace {

struct Strength {
    float screenAlpha;
    float whiteLightAlpha;
    float ringingSeconds;
};

// At the default speeds, 2.2 keeps the white solid for (2.2 - 1) / 0.15 = 8 s, and the picture
// then takes 10 s to go. Dazzled, the white is gone after 2 s and the picture after about 5.
constexpr Strength kBlinded{1, 2.2f, 4};
constexpr Strength kDazzled{0.5f, 0.3f, 1};

}  // namespace

QV_COMPONENT(FlashbangEffect, Component) {
    fields.add("screenSpeed", &FlashbangEffect::screenSpeed).add("whiteLightSpeed", &FlashbangEffect::whiteLightSpeed);
}

void FlashbangEffect::onWake() {
    whiteLightTexture = Texture::load("Image/white_bg");
}

void FlashbangEffect::play(bool isFlash, const Sound* HitSound) {
    const Strength& strength = isFlash ? kBlinded : kDazzled;
    fading_ = true;
    screenAlpha = strength.screenAlpha;
    whiteLightAlpha = strength.whiteLightAlpha;
    if (HitSound) SoundUtil::playSound(HitSound, SoundUtil::kOnce, strength.ringingSeconds);
}

void FlashbangEffect::onGui() {
    if (!fading_) return;
    const ui::Gui gui(ui::GuiLayer::Front);
    const Rect screen{0, 0, Screen::size().vec().x, Screen::size().vec().y};
    if (screenTexture) {
        screenAlpha -= screenSpeed * Time::delta();
        if (screenAlpha <= 0) return destroy();
        gui.image(screen, screenTexture, kWhite.withAlpha(clamp01(screenAlpha)));
    }
    whiteLightAlpha -= whiteLightSpeed * Time::delta();
    if (whiteLightAlpha <= 0) return;
    gui.image(screen, whiteLightTexture, kWhite.withAlpha(clamp01(whiteLightAlpha)));
    // At 1 the white still covers the view, so the switch to the picture does not show.
    if (!screenTexture && whiteLightAlpha <= 1) captureScreen();
}

void FlashbangEffect::captureScreen() {
    screenTexture = Texture::target(Screen::renderSize());
    if (auto* camera = object().get<Camera>()) camera->drawOnceInto(screenTexture);
}

}  // namespace qv
