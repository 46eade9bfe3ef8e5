#include "game/match/qx_MPPickupManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "engine/core/Fields.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/battle/CustomizeMgr.h"
#include "game/battle/CustomizePo.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/battle/WeaponPo.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/SettingVo.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/player/qx_PlayerItemDropper.h"
#include "kit/events/KitEvents.h"
#include "kit/inventory/ItemDropper.h"
#include "kit/inventory/ItemPickup.h"
#include "kit/inventory/Toss.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/spawning/Respawner.h"
#include "kit/spawning/qx_Remover.h"
#include "kit/weapons/qx_Weapon.h"
#include "net/Client.h"

namespace qv {

QV_COMPONENT(qx_MPPickupManager, Component) {}

namespace {

/// A give-item string of a whole loadout is far shorter.
constexpr std::size_t kMostGiveItemBytes = 1024;
/// What every dropper makes of a dropped weapon.
constexpr const char* kDroppedItemTemplate = "Prefab/Model/Player/DroppedWeapon";
/// A dropped weapon lies for seconds only; a level is far smaller than this.
constexpr float kLongestLyingSeconds = 60;
constexpr float kFarthestPlace = 100'000;
constexpr int kMostUnits = 10'000;
/// Weapons are dropped at most one a second by each player and lie for seconds: no room holds this many at once.
constexpr std::ptrdiff_t kMostLyingItems = 64;
constexpr int kPrimarySlot = WeaponEquipType::Primary;
constexpr int kSecondarySlot = WeaponEquipType::Secondary;

bool deviceShowsEffects() {
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    const int quality = data.settingVo ? static_cast<int>(data.settingVo->graphicsQuality) : 0;
    return Main::platform == PlatformType::PC ? quality > 0 : quality > 2;
}

/// A weapon is held with an empty magazine too; a grenade, while one is left.
bool holds(const ItemStack& stack) {
    return stack.Type->isUnitBank() || stack.count > 0;
}

bool isGone(const ItemPickup* pickup) {
    return !pickup || !pickup->object().active();
}

}  // namespace

int qx_MPPickupManager::idAt(Vec3 position) {
    const float sum = position.x * 10000.f + position.y * 1000.f + position.z * 100.f;
    return static_cast<int>(std::abs(sum));
}

void qx_MPPickupManager::onWake() {
    accept("ReceiveGiveItem", net::From::Anyone, &qx_MPPickupManager::ReceiveGiveItem);
    accept("ReceiveWeaponPickup", net::From::Anyone, &qx_MPPickupManager::ReceiveWeaponPickup);
    accept("ReceivePickup", net::From::Master, &qx_MPPickupManager::ReceivePickup);
    accept("ReceivePickupRespawn", net::From::RemoteMaster, &qx_MPPickupManager::ReceivePickupRespawn);
    accept("ReceiveLyingItem", net::From::RemoteMaster, &qx_MPPickupManager::ReceiveLyingItem);
}

void qx_MPPickupManager::onEnable() {
    instance_ = this;
    Scenes::loaded().connect(this, [this](const std::string&) { RegisterPickups(); });
    GlobalEvents::TransmitPickupRespawn.connect(this, &qx_MPPickupManager::TransmitPickupRespawn);
    GlobalEvents::RegisterPickup.connect(this, &qx_MPPickupManager::RegisterPickup);
    net::client().memberLeft.connect(this, [this](const net::Member& member) { waitingItems_.erase(member.id); });
    RegisterPickups();
}

void qx_MPPickupManager::onDisable() {
    Scenes::loaded().disconnect(this);
    GlobalEvents::TransmitPickupRespawn.disconnect(this);
    GlobalEvents::RegisterPickup.disconnect(this);
    net::client().memberLeft.disconnect(this);
    if (instance_.get() == this) instance_ = nullptr;
}

void qx_MPPickupManager::RegisterPickups() {
    pickups_.clear();
    for (ItemPickup* pickup : World::findComponents<ItemPickup>()) {
        pickup->ID = idAt(pickup->object().position());
        RegisterPickup(*pickup);
        pickups_[pickup->ID].ofLevel = true;
    }
}

void qx_MPPickupManager::RegisterPickup(ItemPickup& pickup) {
    // A drop that was told while this client loaded its level lies no longer here for that: its time ran from then.
    if (auto* remover = pickup.object().get<qx_Remover>(); remover && net::client().heldFor() > 0) {
        remover->LifeTime -= static_cast<float>(net::client().heldFor());
        if (remover->LifeTime <= 0) {
            pickup.object().setActive(false);
            pickup.object().destroy();
            return;
        }
    }
    Entry& entry = pickups_[pickup.ID];
    const bool first = entry.pickups.empty();
    entry.pickups.emplace_back(&pickup);
    if (!first) return;
    if (Respawner* respawner = pickup.object().get<Respawner>())
        respawner->spawnMode = Respawner::SpawnMode::SamePosition;
}

ItemPickup* qx_MPPickupManager::firstPickup(int id) const {
    const auto found = pickups_.find(id);
    return found != pickups_.end() && !found->second.pickups.empty() ? found->second.pickups.front().get() : nullptr;
}

void qx_MPPickupManager::writeHiddenPickups(net::Table& gameState) const {
    for (const auto& [id, entry] : pickups_) {
        // A pick-up that is gone is hidden from a joiner too, whether it waits to respawn or was destroyed.
        if (entry.ofLevel && isGone(firstPickup(id)) && !gameState.contains(id)) gameState.set(id, false);
    }
}

void qx_MPPickupManager::hidePickups(const net::Table& gameState) {
    for (const auto& [id, entry] : pickups_) {
        if (gameState.get<bool>(id) != false) continue;
        if (ItemPickup* pickup = firstPickup(id)) pickup->object().setActive(false);
    }
}

void qx_MPPickupManager::repeatLyingItems(net::MemberId newcomer) const {
    if (!net::client().isRoomMaster()) return;
    for (const auto& [id, entry] : pickups_) {
        const ItemPickup* pickup = firstPickup(id);
        if (entry.ofLevel || isGone(pickup) || pickup->depleted() || !pickup->Type) continue;
        const SceneObject& lying = pickup->object();
        const auto* remover = lying.get<qx_Remover>();
        const auto* toss = lying.get<Toss>();
        if (!remover) continue;
        call("ReceiveLyingItem", net::Target::one(newcomer), id, pickup->Type->name,
             toss ? toss->restingPosition() : lying.position(), toss ? toss->restingYaw() : lying.eulerAngles().y,
             pickup->Amount, remover->secondsLeft());
    }
}

void qx_MPPickupManager::ReceiveLyingItem(int id, const std::string& itemTypeName, Vec3 position, float yaw, int units,
                                          float secondsLeft) {
    // Its drop may have reached this client as well.
    if (id == 0 || !isGone(firstPickup(id))) return;
    const bool sound = std::isfinite(yaw) && glm::all(glm::lessThan(glm::abs(position), Vec3(kFarthestPlace))) &&
                       units >= 0 && units <= kMostUnits && secondsLeft > 0 && secondsLeft <= kLongestLyingSeconds;
    const qx_MPItemList* items = object().get<qx_MPItemList>();
    ItemType* type = items ? items->getItemTypeByItemId(itemTypeName) : nullptr;
    const Template* source = Template::find(kDroppedItemTemplate);
    if (!sound || !type || !source) return;
    // As the drops themselves are, what one is told of lying is bounded.
    const std::ptrdiff_t lyingNow = std::ranges::count_if(
        pickups_, [this](const auto& entry) { return !entry.second.ofLevel && !isGone(firstPickup(entry.first)); });
    if (lyingNow >= kMostLyingItems) return;
    SceneObject& lying = instantiate(*source, position, fromEuler({0, yaw, 0}));
    lying.setName(itemTypeName);
    auto* pickup = lying.get<ItemPickup>();
    if (!pickup) {
        lying.destroy();
        return;
    }
    pickup->Type = type;
    pickup->ID = id;
    pickup->Amount = units;
    ItemDropper::noteDropId(id);
    lying.getOrAdd<qx_Remover>().LifeTime = secondsLeft;
    // It lies still, but counts among the dropped things that the cleaning between rounds takes away.
    lying.getOrAdd<Toss>();
    lying.setActive(true);
    RegisterPickup(*pickup);
}

void qx_MPPickupManager::TransmitPickupRespawn(ItemPickup& pickup) {
    if (net::client().isRoomMaster()) call("ReceivePickupRespawn", net::Target::others(), pickup.ID);
}

void qx_MPPickupManager::ReceivePickupRespawn(int id) {
    ItemPickup* pickup = firstPickup(id);
    if (!pickup) return;
    if (Respawner* respawner = pickup->object().get<Respawner>()) {
        respawner->Respawn();
    } else {
        pickup->object().setActive(true);
    }
}

void qx_MPPickupManager::TransmitGiveItem(const std::string& giveItemStr, SceneObject* recipient) {
    const qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(recipient);
    if (!player) return;
    ownItems_ = giveItemStr;
    call("ReceiveGiveItem", net::Target::all(), giveItemStr, player->ID());
}

void qx_MPPickupManager::repeatGiveItem(net::MemberId newcomer) const {
    const qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(net::client().localId());
    if (!player || ownItems_.empty()) return;
    const auto* inventory = player->object().root().getInChildren<qx_PlayerInventory>(Inactive::Include);
    const std::string carried = inventory ? carriedItems(ownItems_, *inventory) : ownItems_;
    call("ReceiveGiveItem", net::Target::one(newcomer), carried, player->ID());
}

std::string qx_MPPickupManager::carriedItems(const std::string& given, const qx_PlayerInventory& inventory) {
    // A newcomer's avatar of this player is equipped from this alone, and a swapped weapon or a spent grenade would
    // otherwise come back to it. The loadout's entries keep their camouflage and effect.
    std::string carried;
    std::set<std::string, std::less<>> named;
    for (const std::string_view entry : split(given, ',')) {
        const std::vector<std::string> fields = split(entry, '|');
        const std::string& name = fields.front();
        if (fields.size() < 2 || named.contains(name)) continue;
        const auto held = std::ranges::find_if(inventory.items(), [&](const ItemStack& stack) {
            return stack.Type && stack.Type->name == name && holds(stack);
        });
        if (held == inventory.items().end()) continue;
        named.emplace(name);
        carried.append(entry).append(",");
    }
    for (const ItemStack& stack : inventory.items()) {
        const WeaponPo* weapon = stack.Type ? WeaponMgr::getInstance().getWeaponByItemType(stack.Type) : nullptr;
        if (!weapon || !holds(stack) || named.contains(stack.Type->name)) continue;
        named.emplace(stack.Type->name);
        carried.append(fmt::format("{}|{},", stack.Type->name, weapon->type));
    }
    return carried;
}

void qx_MPPickupManager::ReceiveGiveItem(const std::string& giveItemStr, int playerID, net::Sender sender) {
    // Each client speaks for what its own player carries, and only for that.
    if (sender.id != playerID || giveItemStr.size() > kMostGiveItemBytes) return;
    qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(playerID);
    if (!player) {
        if (net::client().member(playerID)) waitingItems_[playerID] = giveItemStr;
        return;
    }
    if (player->isLocal()) return;
    CustomizeMgr::getInstance().clearWeaponEffectByPlayerID(playerID);
    ++loadoutsHeard_[playerID];
    // The string is the player's whole loadout: it replaces what the avatar was born with or was given before, so
    // that a loadout heard twice, or on top of the prefab's, leaves the avatar carrying what its owner carries.
    if (qx_PlayerInventory* inventory = player->Inventory()) inventory->clear();
    for (const std::string_view entry : split(giveItemStr, ',')) {
        if (split(entry, '|').size() >= 2) giveEntry(*player, std::string(entry));
    }
}

void qx_MPPickupManager::giveWaitingItems(int playerID) {
    const auto waiting = waitingItems_.find(playerID);
    if (waiting == waitingItems_.end()) return;
    const std::string items = std::move(waiting->second);
    waitingItems_.erase(waiting);
    ReceiveGiveItem(items, playerID, {playerID});
}

void qx_MPPickupManager::giveEntry(qx_MPNetworkPlayer& player, const std::string& entry) const {
    const std::vector<std::string> fields = split(entry, '|');
    const std::optional<int> slot = parseNumber<int>(fields[1]);
    const std::optional<int> camouflage = fields.size() > 2 ? parseNumber<int>(fields[2]) : 0;
    const std::optional<int> effect = fields.size() > 3 ? parseNumber<int>(fields[3]) : 0;
    if (!slot || !camouflage || !effect) return;
    const qx_MPItemList* items = object().get<qx_MPItemList>();
    ItemType* type = items ? items->getItemTypeByItemId(fields[0]) : nullptr;
    if (!type) {
        log::info("qx_MPPickupManager.ReceiveGiveItem itemId:{} 在列表qx_MPItemList中未找到 player:{}", fields[0],
                  player.ID());
        return;
    }
    qx_PlayerInventory* inventory = player.Inventory();
    if (!inventory) return;
    if ((*slot == kPrimarySlot || *slot == kSecondarySlot) && type->Unit) {
        inventory->TryGiveUnits(*type->Unit, type->Capacity * 6);
    }
    inventory->TryGiveItem(*type);
    // The weapon takes its camouflage whether or not it is in hand now.
    qx_Weapon* weapon = inventory->weaponOf(*type);
    CustomizeMgr& customize = CustomizeMgr::getInstance();
    if (*camouflage != 0 && weapon && customize.getCustomizeById(*camouflage, CustomizeType::Camo)) {
        if (SceneObject* model = weapon->thirdPersonModel()) customize.setWeaponCamouflage(model, *camouflage);
    }
    if (*effect == 0 || !deviceShowsEffects() || !weapon ||
        !customize.getCustomizeById(*effect, CustomizeType::Effect)) {
        return;
    }
    const Handle<qx_Weapon> held(weapon);
    const int playerID = player.ID();
    // Two loadouts heard within the delay, as a joiner's often are, would otherwise put on the effect twice: the
    // second clears only what the first has already put on.
    after(0.3f, this, [this, held, playerID, heard = loadoutsHeard_.at(playerID), id = *effect] {
        if (!held || loadoutsHeard_.at(playerID) != heard) return;
        if (SceneObject* model = held->thirdPersonModel())
            CustomizeMgr::getInstance().setWeaponEffect(model, id, 0, playerID);
    });
}

void qx_MPPickupManager::TransmitWeaponPickup(const ItemPickup& pickup, const ItemType* currentPrimary,
                                              SceneObject* recipient) {
    const qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(recipient);
    if (!player) return;
    call("ReceiveWeaponPickup", net::Target::all(), pickup.ID, currentPrimary ? currentPrimary->name : std::string(),
         player->ID());
}

void qx_MPPickupManager::ReceiveWeaponPickup(int id, const std::string& currentPrimary, int playerID,
                                             net::Sender sender) {
    if (!net::client().isRoomMaster() || sender.id != playerID) return;
    // Of two who reach for one weapon, the first to be heard gets it.
    ItemPickup* pickup = firstPickup(id);
    if (isGone(pickup)) return;
    call("ReceivePickup", net::Target::all(), id, playerID);
    const qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(playerID);
    const qx_MPItemList* items = object().get<qx_MPItemList>();
    if (!player || !items || !pickup || !pickup->Type) return;
    const WeaponPo* weapon =
        WeaponMgr::getInstance().getWeaponByItemType(items->getItemTypeByItemId(pickup->Type->name));
    if (!weapon || weapon->type != WeaponEquipType::Primary) return;
    qx_PlayerItemDropper* dropper = player->ItemDropper();
    const ItemType* dropped = items->getItemTypeByItemId(currentPrimary);
    if (dropper && dropped) dropper->TryDropWeapon(dropped, dropped->Capacity, 0);
}

void qx_MPPickupManager::ReceivePickup(int id, int playerID) {
    const auto found = pickups_.find(id);
    if (found == pickups_.end()) return;
    const std::vector<Handle<ItemPickup>> pickups = found->second.pickups;
    qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(playerID);
    qv::Collider* collider = player ? player->Collider() : nullptr;
    if (collider) {
        for (const Handle<ItemPickup>& pickup : pickups) {
            if (pickup) pickup->TryGiveTo(*collider);
        }
    }
    // Gone at once, so that nobody else can take it within this frame.
    if (!pickups.empty() && pickups.front()) {
        pickups.front()->object().setActive(false);
        pickups.front()->object().destroy();
    }
}

}  // namespace qv
