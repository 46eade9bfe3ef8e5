/*
 * Presents a player's state as a list of named stats, each a getter paired with a setter.
 * InitStats finds the network player under the root and declares the base stats in a fixed order,
 * which Names and All then follow; qx_DMPlayerStats appends its counters to them. Incoming tables
 * pass through SetFromHashtable to Set, where find picks the stat and its setter converts the
 * value and, where a range applies, checks it. The accessors refer to the player directly, so they
 * may be used only while that component exists.
 */
#include "game/match/qx_MPPlayerStats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/match/qx_DMPlayerStats.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPTeamManager.h"
#include "game/player/qx_DamageHandler.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/WeaponSelector.h"

namespace qv {

QV_COMPONENT(qx_MPPlayerStats, Component) {}
QV_COMPONENT(qx_DMPlayerStats, qx_MPPlayerStats) {}

namespace {

/// Far more than any weapon or rig has; a peer's larger figure is a fault.
constexpr int kMostWeaponIndex = 64;
constexpr int kMostItemCount = 100'000;

}  // namespace

net::Value qx_MPPlayerStats::Get(const std::string& name) const {
    if (const Stat* stat = find(name)) return stat->get();
    log::error("Error ({}) The stat '{}' has not been declared by the player stats script.", label(), name);
    return {};
}

void qx_MPPlayerStats::Set(const std::string& name, const net::Value& value) {
    if (const Stat* stat = find(name)) stat->set(value);
}

// The first match wins, so declaring a name again does not replace the earlier stat. The pointer
// leads into stats_ and is valid only until the list next changes.
const qx_MPPlayerStats::Stat* qx_MPPlayerStats::find(const std::string& name) const {
    const auto found = std::ranges::find(stats_, name, &Stat::name);
    return found != stats_.end() ? &*found : nullptr;
}

std::vector<std::string> qx_MPPlayerStats::Names() const {
    std::vector<std::string> names;
    for (const Stat& stat : stats_) names.push_back(stat.name);
    return names;
}

net::Table qx_MPPlayerStats::All() const {
    net::Table table;
    for (const Stat& stat : stats_) table.set(stat.name, stat.get());
    return table;
}

void qx_MPPlayerStats::SetFromHashtable(const net::Table& table) {
    for (const auto& [key, value] : table) {
        // Keys that are not strings are skipped, and Set ignores unknown names, so a table may
        // carry entries that this player does not declare.
        if (const auto* name = std::get_if<std::string>(&key)) Set(*name, value);
    }
}

void qx_MPPlayerStats::FullReset() {
    qx_DamageHandler* handler = player_ ? player_->DamageHandler() : nullptr;
    // Without a damage handler nothing is reset here, neither the shots nor the death state.
    if (!handler) return;
    // The master's copies of the others are placed, not respawned, at the next start: without this they would begin
    // the round with the health, and the death, that the last one left them.
    handler->setCurrentHealth(handler->MaxHealth());
    player_->Shots = 0;
    player_->Player().Dead.forceStop();
}

void qx_MPPlayerStats::FullResetAll() {
    qx_MPNetworkPlayer::RefreshPlayers();
    for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        // FullReset is virtual, so a deathmatch player's counters are cleared by this call too.
        if (qx_MPPlayerStats* stats = player->Stats()) stats->FullReset();
    }
}

void qx_MPPlayerStats::InitStats() {
    // Cleared first, so that running this again does not leave two stats of each name.
    stats_.clear();
    qx_MPNetworkPlayer* player = object().root().getInChildren<qx_MPNetworkPlayer>(Inactive::Include);
    if (!player) {
        log::error("Error ({}) Found no qx_MPNetworkPlayer! Aborting ...", label());
        // Leaves the base stats undeclared, so Get logs an error for them and Set ignores them.
        return;
    }
    player_ = player;
    declareIdentity(*player);
    declareBody(*player);
    declareEquipment(*player);
}

void qx_MPPlayerStats::declareIdentity(qx_MPNetworkPlayer& player) {
    declare(
        "Type", [this] { return typeName_; },
        [this, &player](const std::string& name) {
            // An unknown type is the spawner's to report; the player stays what it was.
            if (const qx_MPPlayerType* type = qx_MPPlayerSpawner::GetPlayerTypeByName(name)) {
                player.PlayerType = type;
                typeName_ = type->name;
            }
        });
    declare(
        "Team", [&player] { return player.TeamNumber; },
        [&player](int team) {
            // With a team manager, only its own teams are accepted; without one, any number from 0
            // up. A refused number leaves the team as it was.
            const bool valid = qx_MPTeamManager::Exists() ? qx_MPTeamManager::IsValidTeamNumber(team) : team >= 0;
            if (valid) player.TeamNumber = team;
        });
}

void qx_MPPlayerStats::declareBody(qx_MPNetworkPlayer& player) {
    declare(
        "Health",
        [&player] {
            const qx_DamageHandler* handler = player.DamageHandler();
            // The hit that kills may take more than was left; a dead player has none, on every client alike.
            return handler ? std::max(0.f, handler->CurrentHealth().value()) : 0.f;
        },
        [&player](float health) {
            qx_DamageHandler* handler = player.DamageHandler();
            // Both ends are allowed and nothing is clamped: with a maximum of 100, 0 and 100 are
            // set, while 101 is dropped. NaN fails the comparisons and is dropped too.
            if (handler && health >= 0 && health <= handler->MaxHealth().value()) handler->setCurrentHealth(health);
        });
    // The count only rises, except that zero or less resets it. From 7, an incoming 5 leaves 7, 9
    // gives 9, and 0 gives 0, so an outdated smaller count cannot take shots back.
    declare(
        "Shots", [&player] { return player.Shots; },
        [&player](int shots) { player.Shots = shots <= 0 ? 0 : std::max(player.Shots, shots); });
    declare(
        "Position", [&player] { return player.object().position(); },
        [&player](Vec3 position) {
            // Recorded as well as applied, so the player's last master position agrees with the
            // place it is moved to.
            player.LastMasterPosition = position;
            player.SetPosition(position);
        });
    declare(
        "Rotation", [&player] { return player.object().root().rotation(); },
        [&player](Quat rotation) {
            player.LastMasterRotation = rotation;
            player.SetRotation(rotation);
        });
}

void qx_MPPlayerStats::declareEquipment(qx_MPNetworkPlayer& player) {
    declare(
        "Items",
        [&player] {
            net::Table items;
            const qx_PlayerInventory* inventory = player.Inventory();
            if (!inventory) return items;
            for (const ItemStack& stack : inventory->items()) {
                // The first stack of a type decides its count; further stacks of that type are not
                // added up.
                if (stack.Type && !items.contains(stack.Type->name)) items.set(stack.Type->name, stack.count);
            }
            for (const ItemStack& stack : inventory->reserves()) {
                // Reserves only fill in types that are not listed yet. With A×3 carried and A×10
                // and B×0 in reserve, the table holds just A×3; a carried stack with count 0 would
                // still be listed.
                if (stack.Type && stack.count != 0 && !items.contains(stack.Type->name)) {
                    items.set(stack.Type->name, stack.count);
                }
            }
            return items;
        },
        [this](const net::Table& items) {
            for (const auto& [key, value] : items) {
                const auto* name = std::get_if<std::string>(&key);
                const std::optional<int> count = value.as<int>();
                // A bad entry is skipped on its own, and the remaining items are still given.
                if (!name || !count || *count < 0 || *count > kMostItemCount) continue;
                qx_MPItemList::TryGiveItem(&object(), *name, *count);
            }
        },
        [] { log::info("failed to cast items as hashtable"); });
    // Declared after "Items", so a table made by All gives the items before it selects the weapon.
    declare(
        "Weapon",
        [&player] {
            const WeaponSelector* weapons = player.WeaponHandler();
            return weapons ? weapons->CurrentWeaponIndex() : 0;
        },
        [&player](int index) {
            // -1 is accepted besides the indices from 0 up to the limit.
            if (index >= -1 && index <= kMostWeaponIndex) player.Player().SetWeapon.TryStart(index);
        });
}

void qx_DMPlayerStats::InitStats() {
    // Has to come first: the base method clears the list and would wipe out the counters declared
    // below.
    qx_MPPlayerStats::InitStats();
    // Kills and deaths are counts; only the score may fall below nothing.
    declare(
        "Deaths", [this] { return Deaths; }, [this](int deaths) { Deaths = deaths >= 0 ? deaths : Deaths; });
    declare(
        "Frags", [this] { return Frags; }, [this](int frags) { Frags = frags >= 0 ? frags : Frags; });
    declare(
        "Score", [this] { return Score; }, [this](int score) { Score = score; });
}

void qx_DMPlayerStats::FullReset() {
    qx_MPPlayerStats::FullReset();
    // Runs even if the base method returned early for lack of a damage handler.
    Frags = Deaths = Score = 0;
}

}  // namespace qv
