/*
 * Settles a bot's death: the killer is credited, the gun dropped, the scoreboard raised, and the
 * rebirth requested. Without a killer that has a TargetScript only the rebirth is requested. The
 * bot's own TargetScript supplies names, side and weapon to these steps, so it is destroyed last.
 */
#include "game/creatures/bots/BaseScript.h"

#include "engine/core/Fields.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/KillRewards.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/creatures/WeaponDrop.h"
#include "game/creatures/bots/DismembermentScript.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/match/qx_MPMaster.h"
#include "kit/bots/GunScript.h"
#include "kit/events/qx_Layer.h"

namespace qv::Vireon {

QV_COMPONENT(BaseScript, Brain) {}

void BaseScript::onWake() {
    Brain::onWake();
    myTargetScript = object().require<TargetScript>();
    myHealthScript = object().require<HealthScript>();
    rebirthPoint = object().position();
}

void BaseScript::onKilled(const qx_DamageInfo* hit) {
    // Goes first because it may set isHeadshot, which announceKill copies into its entry.
    if (auto* dismemberment = object().get<DismembermentScript>()) dismemberment->OnAIDeath();
    if (const auto& battle = SceneController::instance) {
        const SceneObject* source = hit ? hit->Source.get() : nullptr;
        // The credit goes to OriginalSource where there is one, else to Source. Without a Source
        // no killer is sought at all.
        const SceneObject* instigator = source && hit->OriginalSource ? hit->OriginalSource.get() : source;
        if (const TargetScript* killer = instigator ? instigator->get<TargetScript>() : nullptr) {
            announceKill(*killer, *source);
            dropGun();
            updateScoreboard(*killer);
        }
        // The bot returns to where it first stood, but with the rotation it had at death.
        battle->roleRebirth(object().name(), myTargetScript->roleName, myTargetScript->roleIndex, rebirthPoint,
                            object().rotation());
    }
    myTargetScript->destroyNow();
}

void BaseScript::announceKill(const TargetScript& killer, const SceneObject& source) {
    KillInfoVo entry{
        .srcPlayer = killer.roleNameReal,
        .deadPlayer = myTargetScript->roleNameReal,
        .weapon = killer.weaponName,
        .headshot = isHeadshot,
        .myteamKill = !myTargetScript->isOnPlayersSide(),
    };
    if (entry.myteamKill && killer.object().layer() == qx_Layer::LocalPlayer) {
        // Replaced before the entry is used, as both creditPlayer and the kill feed receive it.
        entry.weapon = killRewards::playersWeapon(source);
        killRewards::creditPlayer(entry);
    }
    // Team 0 is the player's side and team 1 the other.
    BattleMgr::getInstance().addTeamScore(entry.myteamKill ? 0 : 1, 1);
    MessagerMgr::getInstance().sendMessage(this, MsgType::ADD_KILL_INFO_LIST, entry);
}

void BaseScript::dropGun() {
    // The gun in hand is hidden only if one was dropped, so a failed drop leaves it visible.
    if (dropWeapon(object(), WeaponMgr::getInstance().getWeaponByName(myTargetScript->weaponName))) {
        gunScript->weaponObject->setActive(false);
    }
}

void BaseScript::updateScoreboard(const TargetScript& killer) const {
    if (!qx_MPMaster::isPlaying()) return;
    auto& rows = SceneController::instance->botDataList;
    // int2 counts kills and int3 deaths. A name without a row is passed over.
    if (const auto row = rows.find(killer.roleName); row != rows.end()) ++row->second.int2;
    if (const auto row = rows.find(myTargetScript->roleName); row != rows.end()) ++row->second.int3;
}

}  // namespace qv::Vireon
