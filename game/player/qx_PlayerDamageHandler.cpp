/*
 * Ties a player's health to the player's events and settles what a death means for the body, the
 * inventory and the score. Fall impacts become ordinary damage; Die shuts the player down, drops
 * and clears the weapons and then books the death, and Reset brings the body back. The booking
 * splits by game: online between players, with bots added in a bot room, zombie mode, and offline
 * against bots. The counters, the streak and the revenge list live in the shared BattleMgr, and
 * the screens hear of a kill through messages.
 */
#include "game/player/qx_PlayerDamageHandler.h"

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "game/battle/ArmsRaceMgr.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/KillRewards.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/data/KillInfoVo.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/player/WeaponTags.h"
#include "game/player/qx_PlayerItemDropper.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv {

QV_COMPONENT(qx_PlayerDamageHandler, qx_DamageHandler) {
    fields.add("AllowFallDamage", &qx_PlayerDamageHandler::AllowFallDamage)
        .add("FallDamageThreshold", &qx_PlayerDamageHandler::FallDamageThreshold)
        .add("DeathOnFallImpactThreshold", &qx_PlayerDamageHandler::DeathOnFallImpactThreshold);
}

namespace {

/// Taken off every fall's damage, so that a short drop is free.
constexpr float kFallAllowance = 5;
/// A fall's damage goes to the nearest tenth, not down to it: a body lands a skin's width above the ground and so
/// never falls quite the whole height.
constexpr float kFallRounding = 0.05f;
/// After a player's death in zombie mode, the game ends this much later.
constexpr float kZombieGameOverDelay = 3;

// Text, font size and vertical offset. One kill can bring a kill tip, a revenge tip and a streak
// tip together, so their offsets of 100, 150 and 220 differ.
const KillTip kPlainKillTip{"+50", 38, 100};
const KillTip kHeadshotTip{"+100", 38, 100};
constexpr int kRevengeSize = 32;
constexpr int kRevengeOffset = 150;
constexpr int kStreakSize = 32;
constexpr int kStreakOffset = 220;

MessagerMgr& bus() {
    return MessagerMgr::getInstance();
}

// Compares the exact name that a kill entry carries, so a change to either weapon's name has to be
// made here too.
bool isExplosive(const std::string& weapon) {
    return weapon == "Grenade" || weapon == "Incendiary Grenade";
}

/// The name that a thrown weapon leaves on the damage that it deals.
const WeaponIconTip* iconOn(const SceneObject& source) {
    return source.get<WeaponIconTip>();
}

/// The bot that a source belongs to; never the record that the player's own rig carries.
Vireon::TargetScript* botOn(const SceneObject& source, const SceneObject& rig) {
    Vireon::TargetScript* bot = source.getInParents<Vireon::TargetScript>();
    return bot && !bot->object().isWithin(rig) ? bot : nullptr;
}

void oweRevenge(BattleMgr& battle, const std::string& killer) {
    // A killer already on the list is not added again: however often the same one kills the
    // player, a single kill in return settles it.
    battle.revengeDic.try_emplace(killer, 1);
}

}  // namespace

std::optional<Tenths> qx_PlayerDamageHandler::fallDamage(float impact, Tenths maxHealth, float threshold,
                                                         bool deathOnThreshold) {
    // An impact equal to the threshold still costs nothing.
    if (impact <= threshold) return std::nullopt;
    const float health = maxHealth.value();
    // Without deathOnThreshold the impact acts as a share of the maximum health: at 100 health an
    // impact of 0.2 gives 20 - 5 = 15, and one of 0.04 gives -1, which the next line turns into no
    // damage at all.
    const float amount = (deathOnThreshold ? std::abs(health) : std::abs(health * impact)) - kFallAllowance;
    if (amount < 0) return std::nullopt;
    return Tenths(amount + kFallRounding);
}

// Changes the battle's counters and returns the tips without showing them; that is left to the
// caller. The entry in revengeDic is used up here, so calling this twice for one kill would count
// it twice and lose no second debt.
std::vector<KillTip> qx_PlayerDamageHandler::countLocalKill(BattleMgr& battle, const std::string& victim, bool headshot,
                                                            const std::string& weapon) {
    std::vector<KillTip> tips;
    battle.kills += 1;
    if (headshot) battle.headShots += 1;
    tips.push_back(headshot ? kHeadshotTip : kPlainKillTip);
    if (battle.revengeDic.erase(victim) > 0)
        tips.push_back({LocalizationText::GetText("Revenge"), kRevengeSize, kRevengeOffset});
    if (isExplosive(weapon)) battle.explosiveKill += 1;
    battle.currKillInARow += 1;
    // The best streak is kept apart, because a death sets the running one back to 0. After three
    // kills, a death and one more kill, killInARow is 3 and currKillInARow is 1.
    battle.killInARow = std::max(battle.killInARow, battle.currKillInARow);
    if (battle.currKillInARow >= 2) {
        tips.push_back({fmt::format("{}{}", battle.currKillInARow, LocalizationText::GetText("ConsecutiveKills")),
                        kStreakSize, kStreakOffset});
    }
    return tips;
}

void qx_PlayerDamageHandler::countLocalDeath(BattleMgr& battle, const std::string& killer) {
    battle.deaths += 1;
    battle.currKillInARow = 0;
    oweRevenge(battle, killer);
}

// Throws where no handler is found, so the methods that use it need no null check; onEnable makes
// its own search because it may run without one.
qx_PlayerEventHandler& qx_PlayerDamageHandler::Player() const {
    auto* player = object().getInParents<qx_PlayerEventHandler>();
    if (!player) throw Error("{} has no player event handler", object().path());
    return *player;
}

qx_PlayerInventory* qx_PlayerDamageHandler::Inventory() const {
    return object().root().getInChildren<qx_PlayerInventory>(Inactive::Include);
}

qx_PlayerItemDropper* qx_PlayerDamageHandler::ItemDropper() const {
    return object().root().getInChildren<qx_PlayerItemDropper>(Inactive::Include);
}

void qx_PlayerDamageHandler::onEnable() {
    qx_DamageHandler::onEnable();
    qx_PlayerEventHandler* player = object().getInParents<qx_PlayerEventHandler>();
    // bound_ is set only once a handler has been found, since the first test ends the condition
    // early. Without a handler a later enabling tries again, and after a success further enablings
    // do not bind twice.
    if (!player || std::exchange(bound_, true)) return;
    player->FallImpact.bind(this, &qx_PlayerDamageHandler::OnMessage_FallImpact);
    player->Health.bind(
        this, [this] { return CurrentHealth().value(); },
        [this](float health) { setCurrentHealth(std::min(Tenths(health), MaxHealth())); });
    player->MaxHealth.bind(
        this, [this] { return MaxHealth().value(); },
        [this](float health) {
            setMaxHealth(Tenths(health));
            setCurrentHealth(std::max(CurrentHealth(), MaxHealth()));
        });
}

void qx_PlayerDamageHandler::onStart() {
    qx_DamageHandler::onStart();
    // Remembered so that Reset does not switch on an inventory that was off from the beginning.
    if (const qx_PlayerInventory* inventory = Inventory()) inventoryWasEnabledAtStart_ = inventory->enabled();
}

void qx_PlayerDamageHandler::OnMessage_FallImpact(float impact) {
    // A body that is already dead takes no further damage from falling.
    if (!AllowFallDamage || Player().Dead.active()) return;
    const std::optional<Tenths> amount =
        fallDamage(impact, MaxHealth(), FallDamageThreshold, DeathOnFallImpactThreshold);
    // The player's own root is both source and original source, which is how the booking later
    // tells a fall from a kill by somebody else.
    if (amount) Damage(qx_DamageInfo(*amount, &object().root(), &object().root(), DamageType::Fall));
}

void qx_PlayerDamageHandler::setTangible(bool tangible) {
    for (Collider* collider : object().root().getAllInChildren<Collider>(Inactive::Include)) {
        // Colliders on other layers are left as they are, so a player without any on the
        // RemotePlayer layer is not changed by this.
        if (collider->object().layer() == qx_Layer::RemotePlayer) collider->setEnabled(tangible);
    }
}

void qx_PlayerDamageHandler::Die() {
    if (!running()) return;
    leaveRemains();
    setTangible(false);
    qx_PlayerInventory* inventory = Inventory();
    if (inventory && inventory->enabled()) inventory->setEnabled(false);

    qx_PlayerEventHandler& player = Player();
    player.SetWeapon.forceStart(0);
    player.Dead.forceStart();
    // SetWeapon and Dead are missing from this list because they have just been started and must
    // stay so.
    for (Activity* activity : {&player.Run, &player.Jump, &player.Crouch, &player.Zoom, &player.Attack, &player.Reload,
                               &player.Climb, &player.Interact}) {
        activity->forceStop();
    }
    dropPrimaryWeapons();
    // Cleared only after the drop above, which reads the primary weapons from this same inventory.
    if (inventory) inventory->clear();
    addKillInfo();
}

/// Online the master leaves a dead player's primary weapons in the level, except in an arms race.
void qx_PlayerDamageHandler::dropPrimaryWeapons() {
    if (!qx_Gameplay::IsMultiplayer || !qx_Gameplay::IsMaster()) return;
    if (BattleMgr::getInstance().isMode(GameModeType::ArmsRace)) return;
    qx_PlayerInventory* inventory = Inventory();
    qx_PlayerItemDropper* dropper = ItemDropper();
    if (!inventory || !dropper) return;
    // Gathered before the first drop, so that a drop which changes the inventory cannot disturb
    // the loop over its items.
    std::vector<const ItemType*> primaries;
    for (const ItemStack& stack : inventory->items()) {
        const WeaponPo* weapon =
            stack.Type && stack.Type->isUnitBank() ? WeaponMgr::getInstance().getWeaponByItemType(stack.Type) : nullptr;
        if (weapon && weapon->type == WeaponEquipType::Primary) primaries.push_back(stack.Type);
    }
    for (const ItemType* type : primaries) dropper->TryDropWeapon(type, type->Capacity, 0);
}

void qx_PlayerDamageHandler::Reset() {
    // The base reset runs in any case; without a scene controller the rest is skipped.
    qx_DamageHandler::Reset();
    if (!SceneController::instance) return;
    qx_PlayerEventHandler& player = Player();
    player.Dead.forceStop();
    player.Stop.send();
    // Undoes what Die did to the colliders, as the last lines do for the inventory's enabled
    // state. The items that Die cleared are not given back here.
    setTangible(true);
    qx_PlayerInventory* inventory = Inventory();
    if (inventory && !inventory->enabled() && inventoryWasEnabledAtStart_) inventory->setEnabled(true);
}

void qx_PlayerDamageHandler::addKillInfo() {
    if (!SceneController::instance || !SceneController::instance->hero) return;
    if (qx_Gameplay::IsMultiplayer) {
        // In a bot room both methods run for the same death, and the result tells the second one
        // whether the local player's death is already in the count.
        const bool counted = addPlayerKill();
        if (BattleMgr::getInstance().isBotRoom) addBotRoomDeath(counted);
    } else if (BattleMgr::getInstance().isZombieMode()) {
        addZombieModeDeath();
    } else {
        addOfflineDeath();
    }
}

// Returns true only when it has counted the local player's death. False also covers a killer or
// victim who is no network player, such as a bot, and a death on another player's side.
bool qx_PlayerDamageHandler::addPlayerKill() {
    BattleMgr& battle = BattleMgr::getInstance();
    qx_MPNetworkPlayer* killer = qx_MPNetworkPlayer::Get(&OriginalSource().root());
    // The original source is asked first, and the direct source serves when that one belongs to no
    // network player.
    if (!killer) killer = qx_MPNetworkPlayer::Get(&Source().root());
    const qx_MPNetworkPlayer* victim = MPNetworkPlayer();
    if (!killer || !victim) return false;

    KillInfoVo entry;
    entry.srcPlayer = qx_MPNetworkPlayer::GetName(killer->ID());
    entry.deadPlayer = qx_MPNetworkPlayer::GetName(victim->ID());
    const bool killerIsLocal = killer->object().layer() == qx_Layer::LocalPlayer;
    // Team number 0 never makes a teammate, so two players who both have 0 are not taken for one
    // team.
    entry.myteamKill =
        killerIsLocal || (killer->TeamNumber != 0 && killer->TeamNumber == SceneController::instance->teamNumber);
    // The name left on the damage source comes before the weapon in hand, because whoever threw a
    // grenade may hold something else by the time it kills.
    if (const WeaponIconTip* icon = iconOn(Source())) {
        entry.weapon = icon->weaponIcon;
    } else if (const qx_PlayerInventory* inventory = killer->Inventory()) {
        if (const ItemType* type = inventory->currentItemType()) entry.weapon = type->DisplayName;
    }
    entry.headshot = isHeadshot;

    bool counted = false;
    if (entry.srcPlayer != entry.deadPlayer) {
        bus().sendMessage(this, MsgType::ADD_KILL_INFO_LIST, entry);
        if (killerIsLocal) {
            // A blast that kills several at once shows their tips apart, as it does for bots and monsters.
            for (const KillTip& tip : countLocalKill(battle, entry.deadPlayer, entry.headshot, entry.weapon))
                killRewards::showTip(tip.text, tip.fontSize, tip.offsetY);
            // Has to follow countLocalKill, which has just raised battle.kills: the number passed
            // on includes this kill.
            if (battle.isMode(GameModeType::ArmsRace))
                ArmsRaceMgr::getInstance().setNextStepWeapon(battle.kills, false);
        } else if (object().layer() == qx_Layer::LocalPlayer) {
            bus().sendMessage(this, MsgType::SHOW_OR_HIDE_KILLER_INFO_VIEW, true, &killer->object(), entry);
            countLocalDeath(battle, entry.srcPlayer);
            BattleMgr::lockKillerTarget(true, &killer->object());
            counted = true;
        }
    }
    // A player who kills himself, as by a fall, scores for nobody; two players who share a name are still two.
    if (killer != victim) battle.addTeamMatchScore(killer->TeamNumber, false);
    return counted;
}

void qx_PlayerDamageHandler::addBotRoomDeath(bool counted) {
    BattleMgr& battle = BattleMgr::getInstance();
    const bool victimIsLocal = object().layer() == qx_Layer::LocalPlayer;
    // Covers the deaths that addPlayerKill did not count, such as one by a bot or a fall. It
    // stands before the search for a bot, so a death without one is counted as well.
    if (victimIsLocal && !counted) battle.deaths += 1;
    Vireon::TargetScript* bot = botOn(OriginalSource(), object().root());
    if (!bot) return;
    if (victimIsLocal) {
        KillInfoVo entry;
        entry.srcPlayer = bot->roleNameReal;
        entry.weapon = bot->weaponName;
        if (const WeaponIconTip* icon = iconOn(Source())) entry.weapon = icon->weaponIcon;
        bus().sendMessage(this, MsgType::SHOW_OR_HIDE_KILLER_INFO_VIEW, true, bot->myAIBaseScript(), entry);
        battle.currKillInARow = 0;
        BattleMgr::lockKillerTarget(true, &bot->object());
        // The streak and the debt are set directly, because countLocalDeath would raise deaths a
        // second time.
        oweRevenge(battle, entry.srcPlayer);
    }
    // Outside the local block, so the bot is also credited for a victim who is not the local
    // player.
    creditBot(*bot);
}

void qx_PlayerDamageHandler::addZombieModeDeath() {
    BattleMgr& battle = BattleMgr::getInstance();
    // No killer is looked up in this mode, so a death here leaves no debt of revenge and no line
    // in the kill list.
    battle.currKillInARow = 0;
    battle.deaths += 1;
    after(kZombieGameOverDelay, this, [] { qx_MPMaster::Phase = qx_MPMaster::GamePhase::BetweenGames; });
}

/// Offline only bots kill; a death by a fall or by the player's own grenade counts for nothing.
void qx_PlayerDamageHandler::addOfflineDeath() {
    const bool byItself = OriginalSource().layer() == qx_Layer::LocalPlayer;
    // When the damage goes back to the player, the bot is sought on the direct source instead. For
    // a fall that is the player's own rig, which botOn turns down, and the method ends without
    // counting.
    Vireon::TargetScript* bot = botOn(byItself ? Source() : OriginalSource(), object().root());
    if (!bot) return;
    KillInfoVo entry;
    entry.srcPlayer = bot->roleNameReal;
    entry.weapon = bot->weaponName;
    if (const WeaponIconTip* icon = iconOn(Source()); icon && !byItself) entry.weapon = icon->weaponIcon;
    BattleMgr& battle = BattleMgr::getInstance();
    bus().sendMessage(this, MsgType::SHOW_OR_HIDE_KILLER_INFO_VIEW, true, bot->myAIBaseScript(), entry);
    BattleMgr::lockKillerTarget(true, &bot->object());
    // Filled in after the killer view's message has gone out; the kill list's message below
    // carries both names.
    entry.deadPlayer = PlayerDataMgr::player().name;
    battle.addTeamScore(1, 1);
    bus().sendMessage(this, MsgType::ADD_KILL_INFO_LIST, entry);
    countLocalDeath(battle, entry.srcPlayer);
    creditBot(*bot);
}

/// The bot's row counts its kill, offline as in a bot room, so that a sum over the rows keeps it.
void qx_PlayerDamageHandler::creditBot(const Vireon::TargetScript& bot) {
    // A kill that lands while no round is being played does not reach the row.
    if (!qx_MPMaster::isPlaying()) return;
    auto& rows = SceneController::instance->botDataList;
    // Looked up with find, so a bot without a row is passed over and gets no new one. The scene
    // controller is used unchecked here and relies on the test in addKillInfo.
    if (const auto row = rows.find(bot.roleName); row != rows.end()) row->second.int2 += 1;
}

}  // namespace qv
