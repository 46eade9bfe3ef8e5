/*
 * Gives the Reload activity its condition, its duration and its result through three callbacks.
 * The start notes the time and sets autoDuration; the stop compares the elapsed time with that
 * same value to tell a full reload from an interrupted one.
 */
#include "kit/weapons/Reloader.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(Reloader, RigComponent) {
    fields.add("ReloadDuration", &Reloader::ReloadDuration)
        .add("shellLeadSeconds", &Reloader::shellLeadSeconds)
        .add("shellSeconds", &Reloader::shellSeconds)
        .add("shellEndSeconds", &Reloader::shellEndSeconds)
        .add("SoundReload", &Reloader::SoundReload);
}

namespace {

/// The activity's own timer may fire a hair before the sum of the clock's steps reaches its duration.
constexpr double kClockSlack = 1e-4;

}  // namespace

bool Reloader::isShotgun() const {
    const auto* weapon = object().get<qx_Weapon>();
    return weapon && weapon->AnimationType == WeaponType::Shotgun;
}

int Reloader::shellsToLoad() const {
    const qx_PlayerEventHandler& player = Player();
    const int room = player.CurrentWeaponMaxAmmoCount.get() - player.CurrentWeaponAmmoCount.get();
    // With room for 3 and a reserve of 2, this gives 2. A count above the maximum makes the room
    // negative, which becomes 0.
    return std::max(0, std::min(room, player.CurrentWeaponClipCount.get()));
}

void Reloader::bindEvents(qx_PlayerEventHandler& player) {
    player.Reload.canStart.bind(this, &Reloader::CanStart_Reload);
    player.Reload.started.bind(this, &Reloader::OnStart_Reload);
    player.Reload.stopped.bind(this, &Reloader::OnStop_Reload);
}

bool Reloader::CanStart_Reload() {
    // Another player's avatar reloads when it is told to; its rounds are counted on that player's client.
    return !Player().IsLocalPlayer || shellsToLoad() > 0;
}

void Reloader::OnStart_Reload() {
    qx_PlayerEventHandler& player = Player();
    startTime_ = Time::now();
    player.Attack.forceStop();
    if (isShotgun() && player.IsLocalPlayer) {
        // Three shells take 0.3 + 3 × 0.82 + 0.5 = 3.26 seconds at the default settings. Avatars
        // take ReloadDuration instead, since their rounds are not counted here.
        player.Reload.autoDuration =
            shellLeadSeconds + static_cast<float>(shellsToLoad()) * shellSeconds + shellEndSeconds;
    } else {
        player.Reload.autoDuration = ReloadDuration;
    }
    playReloadSound();
}

void Reloader::OnStop_Reload() {
    qx_PlayerEventHandler& player = Player();
    // For a duration of 2 seconds, a stop after 1.99995 still counts as complete, and one after
    // 1.9 does not.
    const bool ranItsCourse = Time::now() - startTime_ + kClockSlack >= player.Reload.autoDuration;
    if (ranItsCourse && player.IsLocalPlayer) player.RefillCurrentWeapon.attempt();
}

void Reloader::playReloadSound() const {
    SoundReload.playAt(object().position());
}

}  // namespace qv
