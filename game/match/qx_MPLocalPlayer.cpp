/*
 * Sends the local player's activities, shots and movement to the other clients, and carries out on
 * this client what the match asks of the player. The hooks are set in onStart, after the base
 * class has started, and the movement goes out whenever SerializeState is asked to write. Freeze
 * and UnFreeze work as a pair on the current instance, each partly through a timer. A ping that is
 * too high during play leads back to the main menu.
 */
#include "game/match/qx_MPLocalPlayer.h"

#include "engine/core/Fields.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/match/qx_MPMaster.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/weapons/Shooter.h"
#include "kit/weapons/WeaponSelector.h"
#include "net/Client.h"
#include "net/wire/StateStream.h"

namespace qv {

QV_COMPONENT(qx_MPLocalPlayer, qx_MPNetworkPlayer) {}

namespace {

constexpr int kPingCheckFrames = 1000;
constexpr int kMostPing = 500;
qx_Timer unFreezeTimer;

}  // namespace

qx_FPPlayerEventHandler* qx_MPLocalPlayer::FPPlayer() const {
    // The search starts at the root, so it finds the hub anywhere in the player's hierarchy. It
    // can give null, which callers have to test.
    return object().root().getInChildren<qx_FPPlayerEventHandler>();
}

int qx_MPLocalPlayer::PlatformID() const {
    return qx_MPMaster::GetViewIDOfTransform(Player().Platform.get());
}

void qx_MPLocalPlayer::onWake() {
    qx_MPNetworkPlayer::onWake();
    instance_ = this;
}

void qx_MPLocalPlayer::onEnable() {
    GlobalEvents::HUDText.connect(this, [this](SceneObject& recipient, const std::string& text) {
        qx_FPPlayerEventHandler* hub = FPPlayer();
        // Roots are compared, so a text meant for any part of this player arrives, and one for
        // another player does not.
        if (hub && &recipient.root() == &object().root()) hub->HUDText.send(text);
    });
}

void qx_MPLocalPlayer::onDisable() {
    GlobalEvents::HUDText.disconnect(this);
}

void qx_MPLocalPlayer::onStart() {
    qx_MPNetworkPlayer::onStart();
    mirrorActivities();
    UnFreeze();
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // Without loaded player data the level is published as 1.
    const int level = data.playerDataVo ? data.playerDataVo->lv : 1;
    net::client().setPlayerProperties({{"PlayerLv", level}});
}

void qx_MPLocalPlayer::onUpdate() {
    qx_MPNetworkPlayer::onUpdate();
    // The interval is counted in frames: at 60 a second, 1000 frames are about 17 seconds.
    if (Time::frame() % kPingCheckFrames == 0) checkPing();
}

void qx_MPLocalPlayer::checkPing() const {
    // A ping of exactly 500 is still accepted; 501 ends the match for this player.
    if (Ping() <= kMostPing || !qx_MPMaster::isPlaying()) return;
    log::info("玩家的网络延迟非常高 自动退出比赛 ping:{}", Ping());
    if (SceneController::instance) {
        // The flag is set before the exit begins, so whatever the exit runs can already read it.
        BattleMgr::getInstance().isPingHighExit = true;
        SceneController::instance->backMainMenu();
    }
}

void qx_MPLocalPlayer::mirrorActivities() {
    forEachMirroredActivity([this](Activity& activity, const std::string& name) {
        // The name is copied into the handler, because the reference is only good during this
        // callback and the handler runs much later.
        activity.started.bind(this, [this, name] { call("Start_" + name, net::Target::others()); });
        activity.stopped.bind(this, [this, name] { call("Stop_" + name, net::Target::others()); });
    });
    qx_PlayerEventHandler& hub = Player();
    // SetWeapon has a handler of its own because it must also send its argument, the weapon asked
    // for.
    hub.SetWeapon.started.bind(
        this, [this, &hub] { call("Start_SetWeapon", net::Target::others(), hub.SetWeapon.argument()); });
    hub.SetWeapon.canStart.bind(this, [] { return qx_MPMaster::Phase != qx_MPMaster::GamePhase::BetweenGames; });
}

void qx_MPLocalPlayer::prepareShooter(Shooter& shooter, int weaponIndex) {
    // The seed is read from Shots at each request, not fixed when the shooter is prepared.
    shooter.fireSeedProvider = [this] { return Shots; };
    shooter.networkSend = [this, &shooter, weaponIndex] {
        if (net::client().offlineMode()) return;
        // The target includes this client, so its own FireWeapon is called too. Offline, nothing
        // is sent.
        call("FireWeapon", net::Target::all(), weaponIndex, shooter.firePosition(), shooter.fireRotation());
    };
}

void qx_MPLocalPlayer::SetPosition(Vec3 position) {
    object().root().setPosition(position);
    Player().Position.set(position);
}

void qx_MPLocalPlayer::ReceivePlayerRespawn(Vec3 position, Quat rotation) {
    qx_MPNetworkPlayer::ReceivePlayerRespawn(position, rotation);
    Player().Stop.send();
}

void qx_MPLocalPlayer::SerializeState(net::StateStream& stream) {
    // This side only writes: a stream being read is left alone, so it cannot move the local
    // player.
    if (!stream.isWriting() || !FPPlayer()) return;
    qx_PlayerEventHandler& hub = *FPPlayer();
    State state;
    state.platformId = PlatformID();
    // The platform ID goes along because it tells which position was written: on the platform, or
    // in the world when the ID is 0.
    state.position = state.platformId != 0 ? hub.PositionOnPlatform.get() : object().root().position();
    state.rotation = {hub.Rotation.get().x, object().root().eulerAngles().y};
    state.velocity = hub.Velocity.get();
    state.moveInput = hub.InputMoveVector.get();
    state.weaponIndex = hub.CurrentWeaponIndex.get();
    state.serialize(stream);
}

void qx_MPLocalPlayer::Freeze() {
    qx_MPLocalPlayer* player = Instance();
    qx_FPPlayerEventHandler* hub = player ? player->FPPlayer() : nullptr;
    if (!hub) return;
    hub->SetWeapon.forceStart(0);
    hub->Stop.send();
    hub->InputAllowGameplay.set(false);
    player->freezeTimer_.schedule(0.1f, player, [player] {
        // The hub is looked up again when the timer fires, as the one found above may be gone by
        // then.
        if (qx_FPPlayerEventHandler* later = player->FPPlayer()) later->setState("Freeze", true);
    });
}

void qx_MPLocalPlayer::UnFreeze() {
    qx_MPLocalPlayer* player = Instance();
    qx_FPPlayerEventHandler* hub = player ? player->FPPlayer() : nullptr;
    if (!hub) return;
    // A Freeze less than 0.1 seconds old still has its timer waiting; left running, it would set
    // the "Freeze" state after the player was released.
    player->freezeTimer_.cancel();
    hub->setState("Freeze", false);
    hub->InputAllowGameplay.set(true);
    hub->SetWeapon.forceStop();
    unFreezeTimer.schedule(1, player, [player] {
        const WeaponSelector* weapons = player->WeaponHandler();
        if (qx_FPPlayerEventHandler* later = player->FPPlayer()) {
            // The weapon comes back a second after the release, or 0 is asked for when there is no
            // weapon handler.
            later->SetWeapon.TryStart(weapons ? weapons->StartWeapon() : 0);
        }
    });
}

}  // namespace qv
