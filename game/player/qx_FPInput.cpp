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

/// How far the left trigger is pulled before it runs.
constexpr float kTriggerRuns = 0.5f;

/// The choice of the throwable key, beside the weapon types and `BattleMgr::kPreviousWeapon`.
constexpr int kThrowableChoice = 100;

/// A weapon change is going on, or has only just ended and another may not start yet.
bool changingWeapons(const qx_PlayerEventHandler& player) {
    return player.SetWeapon.active() || Time::now() < player.SetWeapon.nextAllowedStartTime;
}

void choose(int choice) {
    if (choice == kThrowableChoice) {
        BattleMgr::getInstance().switchThrowable();
    } else {
        BattleMgr::setWeaponByType(choice);
    }
}

}  // namespace

int qx_FPInput::sensitivityInForce(const qx_PlayerEventHandler& player) {
    if (!player.Zoom.active()) return BattleMgr::mouseSpeed;
    return WeaponZoom::IsZoom ? BattleMgr::sniperSpeed : BattleMgr::zoomSpeed;
}

bool qx_FPInput::usesMouse() const {
    return Main::isPC();
}

void qx_FPInput::requestWeapon(int choice) {
    if (changingWeapons(Player())) {
        pendingChoice_ = choice;
    } else {
        choose(choice);
    }
}

/// Runs first of the weapon keys each frame, so a choice kept from a busy moment goes before this frame's presses.
void qx_FPInput::InputThrowable() {
    if (pendingChoice_ != 0 && !changingWeapons(Player())) choose(std::exchange(pendingChoice_, 0));
    if (Controls::pressed(Button::Throwable)) requestWeapon(kThrowableChoice);
}

/// A minigun is too heavy to run with; a run that has begun goes on. On a desktop a game controller's left trigger,
/// pulled past half way, runs as the button does. On a phone the stick, pushed to its edge, keeps the player running
/// whatever the run button does.
void qx_FPInput::InputRun() {
    if (!usesMouse() && qx_UITouchController::isJoystickRun) return;
    const bool run = Controls::held(Button::Run) || (usesMouse() && Controls::leftTrigger() > kTriggerRuns);
    if (!run) {
        Player().Run.TryStop();
    } else if (!qx_WeaponHandler::wieldsMinigun(Player().object()) && !Player().Run.active()) {
        Player().Run.TryStart();
    }
}

/// The slot keys choose from the loadout; two in one frame both act, in this order.
void qx_FPInput::InputSetWeapon() {
    if (Controls::pressed(Button::SetWeapon1)) requestWeapon(WeaponEquipType::Primary);
    if (Controls::pressed(Button::SetWeapon2)) requestWeapon(WeaponEquipType::Secondary);
    if (Controls::pressed(Button::SetWeapon3)) requestWeapon(WeaponEquipType::Melee);
    if (Controls::pressed(Button::SetWeapon4)) requestWeapon(kThrowableChoice);
    if (Controls::pressed(Button::SetPrevWeapon)) requestWeapon(BattleMgr::kPreviousWeapon);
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
