/*
 * Keeps two strengths from 0 to 1, one for the flash and one for blood, and draws full-screen
 * images whose opacity follows them. Damage events and playBloodHit raise them, onUpdate lets them
 * fade, and onGui only reads them; the death image follows the player's Dead activity instead.
 */
#include "game/player/qx_PainHUD.h"

#include "engine/core/Fields.h"
#include "engine/device/Screen.h"
#include "engine/ui/Gui.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/player/qx_DamageHandler.h"
#include "kit/damage/qx_DamageInfo.h"

namespace qv {

QV_COMPONENT(qx_PainHUD, RigComponent) {
    fields.add("FlashTexture", &qx_PainHUD::FlashTexture)
        .add("BloodTexture", &qx_PainHUD::BloodTexture)
        .add("DeathTexture", &qx_PainHUD::DeathTexture)
        .add("FlashColor", &qx_PainHUD::FlashColor)
        .add("DeathColor", &qx_PainHUD::DeathColor)
        .add("FlashPerDamage", &qx_PainHUD::FlashPerDamage)
        .add("FlashFadeSpeed", &qx_PainHUD::FlashFadeSpeed);
}

bool qx_PainHUD::showsGore() {
    return Main::store != StoreType::Android && Main::store != StoreType::Android_Tarsk;
}

void qx_PainHUD::bindEvents(qx_PlayerEventHandler& player) {
    auto* local = dynamic_cast<qx_FPPlayerEventHandler*>(&player);
    // A handler that is not the first-person kind gets no binding, so flash_ stays 0 for it.
    if (!local) return;
    local->HUDDamageFlash.bind(this, [this, local](const qx_DamageInfo& hit) {
        // A hit that the protection after a spawn turns away hurts nothing, and so shows nothing.
        const auto* health = local->object().getInChildren<qx_DamageHandler>();
        if (health && health->isProtected()) return;
        // With the default of 0.25 per point, a hit of 2 adds 0.5, and two such hits at once reach
        // the cap of 1.
        if (hit.Damage > 0) flash_ = std::min(1.f, flash_ + hit.Damage.value() * FlashPerDamage);
    });
}

void qx_PainHUD::playBloodHit(float seconds, float strength) {
    if (!showsGore() || seconds <= 0) return;
    blood_ = std::max(blood_, clamp01(strength));
    bloodHits_ += 1;
    // The rate follows the strength kept, not the one asked for: with 0.8 still showing, a hit of
    // 0.3 over 2 seconds keeps 0.8 and fades by 0.4 a second. The check on seconds above keeps
    // this from dividing by zero.
    bloodFade_ = blood_ / seconds;
}

void qx_PainHUD::onUpdate() {
    const float seconds = Time::delta();
    flash_ = std::max(0.f, flash_ - FlashFadeSpeed * seconds);
    blood_ = std::max(0.f, blood_ - bloodFade_ * seconds);
}

void qx_PainHUD::onGui() {
    if (!BattleMgr::getInstance().isShowHUD) return;
    const PixelSize size = Screen::size();
    const Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    const ui::Gui gui;
    if (flash_ > 0 && !FlashTexture.empty())
        gui.image(screen, Texture::load(FlashTexture), FlashColor.withAlpha(FlashColor.a * flash_));
    if (blood_ > 0 && !BloodTexture.empty()) gui.image(screen, Texture::load(BloodTexture), kWhite.withAlpha(blood_));
    UpdateDeathTexture();
}

void qx_PainHUD::UpdateDeathTexture() const {
    if (!showsGore() || DeathTexture.empty() || !Player().Dead.active() || DeathColor.a == 0) return;
    const PixelSize size = Screen::size();
    ui::Gui().image({0, 0, static_cast<float>(size.width), static_cast<float>(size.height)},
                    Texture::load(DeathTexture), DeathColor);
}

}  // namespace qv
