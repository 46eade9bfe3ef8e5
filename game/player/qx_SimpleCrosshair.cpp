/*
 * Animates and draws the crosshair and the hit marker. Shots, stance and setSpread change the
 * target spreadTemp; each late update moves the shown spread towards it and lets it sink back to
 * basicSpread, and onGui draws the result. The presets supply resting values, ceilings and speeds,
 * in pixels for the cross and as a texture scale for the circle. A hit sets opacity and size,
 * which then fade on their own.
 */
#include "game/player/qx_SimpleCrosshair.h"

#include "engine/core/Fields.h"
#include "engine/device/Screen.h"
#include "engine/ui/Gui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "kit/events/qx_FPPlayerEventHandler.h"

namespace qv {

static EnumNames<CrosshairType> fieldNames(CrosshairType) {
    return {{"Cross", CrosshairType::Cross}, {"Circle", CrosshairType::Circle}};
}

QV_COMPONENT(qx_SimpleCrosshair, RigComponent) {
    fields.add("hitSound", &qx_SimpleCrosshair::hitSound)
        .add("crosshairType", &qx_SimpleCrosshair::crosshairType)
        .add("Hide", &qx_SimpleCrosshair::Hide)
        .add("HideOnFirstPersonZoom", &qx_SimpleCrosshair::HideOnFirstPersonZoom)
        .add("HideOnDeath", &qx_SimpleCrosshair::HideOnDeath)
        .add("showHitTex", &qx_SimpleCrosshair::showHitTex)
        .add("sizeMultiplier", &qx_SimpleCrosshair::sizeMultiplier)
        .add("aimSpread", &qx_SimpleCrosshair::aimSpread)
        .add("crosshairCircle", &qx_SimpleCrosshair::crosshairCircle)
        .add("crosshairFirstModeHorizontal", &qx_SimpleCrosshair::crosshairFirstModeHorizontal)
        .add("crosshairFirstModeVertical", &qx_SimpleCrosshair::crosshairFirstModeVertical)
        .add("hitTex", &qx_SimpleCrosshair::hitTex);
}

namespace {

/// The spreads of a style: at rest, walking, running and crouching, its ceiling and how fast it closes again.
struct SpreadPreset {
    float basic;
    float walking;
    float running;
    float crouching;
    float maximum;
    float returnSpeed;
    /// What one shot's interval, at most a tenth of a second, is multiplied by.
    float kick;
};

constexpr SpreadPreset kCross{15, 30, 45, 10, 100, 100, 100};
constexpr SpreadPreset kCircle{0.7f, 0.8f, 0.9f, 0.6f, 2, 2, 3};

const SpreadPreset& presetOf(CrosshairType type) {
    return type == CrosshairType::Circle ? kCircle : kCross;
}

constexpr float kLongestCountedInterval = 0.1f;
constexpr float kFollowSpeed = 8;
constexpr float kMarkerFadeSpeed = 3;
constexpr float kMarkerShrinkSpeed = 100;
constexpr float kSmallestMarker = 2;
constexpr float kMarkerOpacity = 1.1f;
constexpr float kMarkerSize = 42;
constexpr float kNoMarker = -0.9f;
constexpr float kBarSize = 16;

// An empty path gives null, and the drawing code skips a null picture.
TexturePtr picture(const std::string& path) {
    return path.empty() ? nullptr : Texture::load(path);
}

}  // namespace

qx_SimpleCrosshair* qx_SimpleCrosshair::find() {
    qx_FPPlayerEventHandler* player = qx_LocalPlayer::hub();
    return player ? player->object().getInChildren<qx_SimpleCrosshair>(Inactive::Include) : nullptr;
}

void qx_SimpleCrosshair::hideUnlessSniper(bool hide) {
    SceneObject* hero = SceneController::heroObject();
    const auto* player = SceneController::heroComponent<qx_FPPlayerEventHandler>();
    // With no weapon in hand the crosshair's state is left as it is.
    if (!hero || !player || player->CurrentWeaponIndex.get() <= 0) return;
    if (auto* crosshair = hero->getInChildren<qx_SimpleCrosshair>(Inactive::Include))
        crosshair->showUnlessSniper(!hide);
}

void qx_SimpleCrosshair::onStart() {
    // The marks are drawn in screen pixels, so they grow with the screen.
    Main::setDrawScaleRate();
    setDefalutSpread();
}

void qx_SimpleCrosshair::showUnlessSniper(bool shown) {
    // The weapon type is read at the moment of the call, so a later switch to or from a sniper
    // rifle needs another call to take effect.
    Hide = !shown || Player().CurrentWeaponType.get() == WeaponType::SniperRifle;
}

void qx_SimpleCrosshair::setCrosshairType(CrosshairType type) {
    crosshairType = type;
    setDefalutSpread();
}

void qx_SimpleCrosshair::setDefalutSpread() {
    // All five values change together, because a ceiling of 100 pixels would make no sense as a
    // circle's scale. The spread jumps to rest without blending.
    const SpreadPreset& preset = presetOf(crosshairType);
    basicSpread = spread = spreadTemp = preset.basic;
    maximumSpread_ = preset.maximum;
    spreadReturnTime_ = preset.returnSpeed;
}

void qx_SimpleCrosshair::setSpread(float spreadValue, float basicSpreadValue) {
    // This holds while the player stands still; walking, running or crouching overwrites both
    // values in the next followStance.
    spreadTemp = spreadValue;
    basicSpread = basicSpreadValue;
}

void qx_SimpleCrosshair::fireOneShot(float firingRate) {
    // Slower weapons kick harder, up to the cap: with the cross, an interval of 0.06 seconds adds
    // 6 pixels, and 0.1 or more adds 10. The ceiling is applied later, in onLateUpdate.
    const float kick = std::min(firingRate, kLongestCountedInterval) * presetOf(crosshairType).kick;
    spreadTemp += kick;
}

void qx_SimpleCrosshair::onHit() {
    if (!showHitTex) return;
    // Starting above 1 keeps the marker fully opaque for about 0.03 seconds, since onGui caps the
    // opacity; it is gone after about 0.37.
    hitAlpha = kMarkerOpacity;
    size = Main::drawScaleRate * kMarkerSize;
    playHitSound();
}

void qx_SimpleCrosshair::playHitSound() const {
    hitSound.play();
}

void qx_SimpleCrosshair::onLateUpdate() {
    const float seconds = Time::delta();
    fadeHitMarker();
    spread = std::clamp(spread, 0.f, maximumSpread_);
    if (Hide || Player().Zoom.active()) {
        // Zoomed or hidden, the spread snaps to the aim value; afterwards it blends open again
        // from there.
        spread = aimSpread;
    } else {
        // The share of the gap closed grows with the frame time, 0.4 at 0.05 seconds. Without the
        // cap, a frame longer than 0.125 seconds would overshoot the target.
        spread = blend(spread, spreadTemp, std::min(1.f, kFollowSpeed * seconds));
    }
    if (basicSpread < spreadTemp) spreadTemp -= spreadReturnTime_ * seconds;
    spreadTemp = std::clamp(spreadTemp, 0.f, maximumSpread_);
    // Runs after the blend, so a shot's kick still shows in one step before a moving or crouching
    // stance resets the target.
    followStance();
}

void qx_SimpleCrosshair::fadeHitMarker() {
    const float seconds = Time::delta();
    if (hitAlpha > 0) {
        hitAlpha -= kMarkerFadeSpeed * seconds;
        // Dropping well below zero makes onGui skip the marker until the next hit.
        if (hitAlpha < 0) hitAlpha = kNoMarker;
    }
    // At a draw scale of 1 the side shrinks from 42 pixels to about 5 by the time the marker has
    // faded.
    if (size > 0) size = std::max(kSmallestMarker, size - kMarkerShrinkSpeed * seconds);
}

/// Moving opens the crosshair, running more; crouching closes it until the player stands up again.
void qx_SimpleCrosshair::followStance() {
    const SpreadPreset& preset = presetOf(crosshairType);
    qx_PlayerEventHandler& player = Player();
    if (player.InputMoveVector.get() != Vec2(0, 0)) {
        spreadTemp = preset.walking;
        basicSpread = preset.basic;
    }
    // Running wins over crouching, and crouching overrides the walking spread set just above.
    if (player.Run.active()) {
        spreadTemp = preset.running;
        basicSpread = preset.basic;
    } else if (player.Crouch.active()) {
        spreadTemp = basicSpread = preset.crouching;
        isCrouch_ = true;
    } else if (std::exchange(isCrouch_, false)) {
        spreadTemp = basicSpread = preset.basic;
    }
}

bool qx_SimpleCrosshair::isHidden() const {
    const qx_PlayerEventHandler& player = Player();
    // Zooming hides the crosshair in first person only; in third person it stays, drawn at
    // aimSpread.
    return Hide || (HideOnFirstPersonZoom && player.Zoom.active() && player.IsFirstPerson.get()) ||
           (HideOnDeath && player.Dead.active());
}

void qx_SimpleCrosshair::onGui() {
    if (!BattleMgr::getInstance().isShowHUD) return;
    const PixelSize screen = Screen::size();
    const Vec2 centre(static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2);
    const ui::Gui gui;
    // Drawn ahead of the isHidden test, so a hit also shows while the player is zoomed in.
    if (hitAlpha >= 0) {
        if (TexturePtr marker = picture(hitTex)) {
            gui.image({centre.x - size / 2, centre.y - size / 2, size, size}, marker,
                      Color{1, 1, 1, std::min(1.f, hitAlpha)});
        }
    }
    if (isHidden()) return;
    if (crosshairType == CrosshairType::Circle) {
        drawCircle(centre);
    } else {
        drawCross(centre);
    }
}

void qx_SimpleCrosshair::drawCircle(Vec2 centre) const {
    const TexturePtr circle = picture(crosshairCircle);
    if (!circle) return;
    // Cut to whole pixels: a texture 64 wide at a spread of 0.7 is drawn 44 wide.
    const float width = std::trunc(static_cast<float>(circle->width()) * spread);
    const float height = std::trunc(static_cast<float>(circle->size().height) * spread);
    ui::Gui().image({centre.x - width / 2, centre.y - height / 2, width, height}, circle);
}

/// Four bars that stand apart by the spread: right, bottom, left and top.
void qx_SimpleCrosshair::drawCross(Vec2 centre) const {
    const TexturePtr horizontal = picture(crosshairFirstModeHorizontal);
    const TexturePtr vertical = picture(crosshairFirstModeVertical);
    if (!horizontal || !vertical) return;
    const float w = Main::drawScaleRate * kBarSize;
    const float h = w;
    const float d = spread * sizeMultiplier;
    const ui::Gui gui;
    // With bars of 16 and a spread of 15, the right bar starts 23 pixels from the centre. The left
    // and top bars also subtract their own length, because a rectangle is placed by its top left
    // corner; the left one runs from -39 to -23.
    gui.image({centre.x + w / 2 + d, centre.y - h / 2, w, h}, horizontal);
    gui.image({centre.x - w / 2, centre.y + h / 2 + d, w, h}, vertical);
    gui.image({centre.x - w / 2 - d - w, centre.y - h / 2, w, h}, horizontal);
    gui.image({centre.x - w / 2, centre.y - h / 2 - d - h, w, h}, vertical);
}

}  // namespace qv
