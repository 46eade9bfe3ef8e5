#include "game/player/WeaponZoom.h"

#include "engine/core/Fields.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Gui.h"
#include "game/foundation/message/MessagerMgr.h"

namespace qv {

QV_COMPONENT(WeaponZoom, RigComponent) {
    fields.add("CrosshairImg", &WeaponZoom::CrosshairImg)
        .add("CrosshairZoom", &WeaponZoom::CrosshairZoom)
        .add("FPSCamera", &WeaponZoom::FPSCamera)
        .add("ThresholdFOV", &WeaponZoom::ThresholdFOV);
}

namespace {

/// A weaker sight than this magnifies without a scope's picture.
constexpr float kWidestScope = 30;
/// The scope's picture is this many screen heights square.
constexpr float kScopeHeights = 1.8f;
constexpr float kAimingImageOpacity = 0.8f;
/// The dark rim of the scope's picture, which goes on beyond it on a screen wider than the picture.
constexpr Color kScopeRim = Color::hex(0x050505);

}  // namespace

void WeaponZoom::enableAll(SceneObject& rig, bool enable) {
    for (WeaponZoom* zoom : rig.getAllInChildren<WeaponZoom>(Inactive::Include)) zoom->setEnabled(enable);
}

void WeaponZoom::onStart() {
    SaveScale();
    if (!FPSCamera && object().parent()) {
        if (SceneObject* camera = Player().object().findDescendant("FPSCamera")) FPSCamera = camera->get<Camera>();
    }
}

void WeaponZoom::SaveScale() {
    rendererObjects_.clear();
    object().visit(
        [this](SceneObject& part) {
            if (part.get<Renderer>()) rendererObjects_.emplace_back(&part);
        },
        Inactive::Skip);
}

void WeaponZoom::Hiding(bool show) {
    if (!std::exchange(gathered_, true)) SaveScale();
    for (const Handle<SceneObject>& part : rendererObjects_)
        if (part) part->setActive(show);
}

/// A reload takes the eye from the scope: the view no longer magnifies then, and the weapon is seen reloading.
void WeaponZoom::onUpdate() {
    if (!FPSCamera) return;
    const bool scoped =
        ThresholdFOV < kWidestScope && Player().Zoom.active() && !Player().Reload.active() && FPSCamera->enabled();
    if (scoped && !IsZoom) {
        raise();
    } else if (!scoped && (IsZoom || hidWeapon_)) {
        lower();
    }
}

void WeaponZoom::raise() {
    IsZoom = hidWeapon_ = true;
    Hiding(false);
    MessagerMgr& bus = MessagerMgr::getInstance();
    bus.sendMessage(this, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, false);
    bus.sendMessage(this, MsgType::SHOW_LEFT_FIRE_BUTTON, true);
}

/// Another scope may have taken the picture down already; the weapon that this one hid comes back all the same.
void WeaponZoom::lower() {
    hidWeapon_ = false;
    Hiding(true);
    if (!std::exchange(IsZoom, false)) return;
    MessagerMgr& bus = MessagerMgr::getInstance();
    bus.sendMessage(this, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, true);
    bus.sendMessage(this, MsgType::SHOW_LEFT_FIRE_BUTTON, false);
}

/// The option panel disables the scope for a while, which changes nothing; a weapon put away while its picture is
/// up takes it down. A destroyed object is still active here.
void WeaponZoom::onDisable() {
    if (hidWeapon_ && !object().active()) lower();
}

/// A battle left through the scope leaves no scope behind.
void WeaponZoom::onDestroy() {
    if (std::exchange(hidWeapon_, false)) IsZoom = false;
}

void WeaponZoom::onGui() {
    if (!Player().Zoom.active()) return;
    const PixelSize screen = Screen::size();
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    // Under the canvases, so that the touch controls and any box stay over the scope.
    const ui::Gui gui;
    if (IsZoom) {
        if (CrosshairZoom.empty()) return;
        const float side = kScopeHeights * height;
        const Rect picture{width / 2 - side / 2, height / 2 - side / 2, side, side};
        gui.image(picture, Texture::load(CrosshairZoom));
        if (picture.x > 0) {
            gui.fill({0, 0, picture.x, height}, kScopeRim);
            gui.fill({picture.x + side, 0, width - picture.x - side, height}, kScopeRim);
        }
    } else if (!CrosshairImg.empty()) {
        const TexturePtr image = Texture::load(CrosshairImg);
        if (!image) return;
        const float w = static_cast<float>(image->width());
        const float h = static_cast<float>(image->size().height);
        gui.image({width / 2 - w / 2, height / 2 - h / 2, w, h}, image, Color{1, 1, 1, kAimingImageOpacity});
    }
}

}  // namespace qv
