#include "game/player/qx_FPInput.h"

#include "engine/core/Fields.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/player/WeaponZoom.h"
#include "game/player/qx_FPCamera.h"
#include "game/player/qx_FPWeapon.h"
#include "game/player/qx_UITouchController.h"
#include "game/player/qx_WeaponHandler.h"
#include "kit/input/Controls.h"

namespace qv {

QV_COMPONENT(qx_FPInput, FirstPersonInput) {}

namespace {

/// The field of view of a sniper rifle that has no scope of its own.
constexpr float kBareSniperFieldOfView = 10;

const qx_WeaponHandler* weaponsOf(const qx_PlayerEventHandler& player) {
    return player.object().get<qx_WeaponHandler>();
}

bool wieldsMinigun(const qx_PlayerEventHandler& player) {
    const qx_WeaponHandler* weapons = weaponsOf(player);
    return weapons && weapons->currWeaponPo && weapons->currWeaponPo->subType == WeaponSubType::Minigun;
}

}  // namespace

int qx_FPInput::sensitivityInForce(const qx_PlayerEventHandler& player) {
    if (!player.Zoom.active()) return BattleMgr::mouseSpeed;
    return WeaponZoom::IsZoom ? BattleMgr::sniperSpeed : BattleMgr::zoomSpeed;
}

bool qx_FPInput::usesMouse() const {
    return Main::isPC();
}

void qx_FPInput::InputThrowable() {
    if (Controls::pressed(Button::Throwable)) BattleMgr::getInstance().switchThrowable();
}

/// A minigun is too heavy to run with; a run that has begun goes on. On a phone the stick, pushed to its edge, keeps
/// the player running whatever the run button does.
void qx_FPInput::InputRun() {
    if (!usesMouse() && qx_UITouchController::isJoystickRun) return;
    if (!Controls::held(Button::Run)) {
        Player().Run.TryStop();
    } else if (!wieldsMinigun(Player()) && !Player().Run.active()) {
        Player().Run.TryStart();
    }
}

/// The slot keys choose from the loadout; two in one frame both act, in this order.
void qx_FPInput::InputSetWeapon() {
    BattleMgr& battle = BattleMgr::getInstance();
    if (Controls::pressed(Button::SetWeapon1)) BattleMgr::setWeaponByType(WeaponEquipType::Primary);
    if (Controls::pressed(Button::SetWeapon2)) BattleMgr::setWeaponByType(WeaponEquipType::Secondary);
    if (Controls::pressed(Button::SetWeapon3)) BattleMgr::setWeaponByType(WeaponEquipType::Melee);
    if (Controls::pressed(Button::SetWeapon4)) battle.switchThrowable();
    if (Controls::pressed(Button::SetPrevWeapon)) BattleMgr::setWeaponByType(BattleMgr::kPreviousWeapon);
    if (Controls::pressed(Button::ClearWeapon)) Player().SetWeapon.TryStart(0);
}

/// Held on a desktop; on a phone the button turns the zoom on and off.
void qx_FPInput::InputZoom() {
    Activity& zoom = Player().Zoom;
    if (Main::isPC()) {
        if (Controls::held(Button::Zoom)) {
            setZoomDist();
            if (!zoom.active()) zoom.TryStart();
        } else if (zoom.active()) {
            zoom.TryStop();
        }
        return;
    }
    if (Controls::pressed(Button::Zoom) && Time::now() >= zoom.nextAllowedStartTime) {
        if (zoom.active()) {
            zoom.TryStop();
        } else {
            zoom.TryStart();
        }
    }
    if (zoom.active()) setZoomDist();
}

/// A scoped weapon zooms as far as its scope says.
void qx_FPInput::setZoomDist() {
    if (!SceneController::heroObject()) return;
    const qx_WeaponHandler* weapons = weaponsOf(Player());
    const qx_Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    if (!weapon) return;
    const auto* firstPerson = dynamic_cast<const qx_FPWeapon*>(weapon);
    const bool scoped =
        weapon->AnimationType == WeaponType::SniperRifle || (firstPerson && firstPerson->HaveSniperSight);
    if (!scoped || Player().Reload.active()) return;
    const WeaponZoom* scope = weapon->object().get<WeaponZoom>();
    auto* camera = object().getInChildren<qx_FPCamera>(Inactive::Include);
    if (camera) camera->RenderingFieldOfView = scope ? scope->ThresholdFOV : kBareSniperFieldOfView;
}

}  // namespace qv
