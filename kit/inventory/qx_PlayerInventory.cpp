/*
 * Keeps what a player carries in two lists: items_ for weapons and other items, reserves_ for
 * loose ammunition. A weapon's stack counts the rounds in its magazine, not the number of weapons.
 * What is in hand is not stored here but asked of the WeaponSelector each time, and its item type
 * then leads to the magazine and the reserve. bindEvents() offers all this to the rest of the
 * player through its event handler.
 */
#include "kit/inventory/qx_PlayerInventory.h"

#include "engine/core/Fields.h"
#include "kit/weapons/WeaponSelector.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(qx_PlayerInventory, RigComponent) {}

namespace {

// Compares types by address, and gives null when there is no such stack. The pointer lasts only
// until the list grows or loses an entry.
template <class Stacks>
auto* stackOf(Stacks& stacks, const ItemType& type) {
    const auto found = std::ranges::find(stacks, &type, &ItemStack::Type);
    return found == stacks.end() ? nullptr : &*found;
}

/// A unit bank without a capacity holds as many as it is given.
int loadable(const ItemType& type, int rounds) {
    return type.Capacity > 0 ? std::clamp(rounds, 0, type.Capacity) : std::max(rounds, 0);
}

}  // namespace

bool qx_PlayerInventory::TryGiveItem(const ItemType& type) {
    if (!enabled()) return false;
    // Ammunition goes to the reserve and sends no itemAdded; a weapon comes with a full magazine.
    if (type.isUnit()) return TryGiveUnits(type, 1);
    if (type.isUnitBank()) return TryGiveUnitBank(type, type.Capacity);
    if (ItemStack* held = stackOf(items_, type)) {
        ++held->count;
    } else {
        items_.push_back({&type, 1});
    }
    itemAdded.send(type);
    return true;
}

bool qx_PlayerInventory::TryGiveUnitBank(const ItemType& type, int units) {
    if (!enabled() || !type.isUnitBank()) return false;
    const int rounds = loadable(type, units);
    if (ItemStack* held = stackOf(items_, type)) {
        // A second weapon of the same type never adds up with the first; the fuller magazine
        // counts. With 12 rounds held, one with 30 raises it to 30, and one with 8 is refused.
        if (rounds <= held->count) return false;
        held->count = rounds;
        return true;
    }
    items_.push_back({&type, rounds});
    // Opens the reserve at 0, so find() has a stack for this ammunition before any is picked up.
    if (type.Unit) reserveOf(*type.Unit);
    itemAdded.send(type);
    return true;
}

bool qx_PlayerInventory::TryGiveUnits(const ItemType& unit, int amount) {
    if (!enabled() || !unit.isUnit() || amount <= 0) return false;
    reserveOf(unit).count += amount;
    return true;
}

bool qx_PlayerInventory::TryRemoveItem(const ItemType& type) {
    if (!enabled()) return false;
    if (type.isUnit()) return TryRemoveUnits(type, 1);
    ItemStack* held = stackOf(items_, type);
    if (!held) return false;
    const bool inHand = currentItemType() == &type;
    // A weapon goes whole, whatever its magazine holds. Other items go one at a time: of two, one
    // stays and the stack is kept; taking the last removes the stack and empties the hand that
    // held it.
    if (type.isUnitBank() || --held->count <= 0) {
        std::erase_if(items_, [&type](const ItemStack& stack) { return stack.Type == &type; });
        if (inHand) emptyHands();
    }
    return true;
}

bool qx_PlayerInventory::TryRemoveUnits(const ItemType& unit, int amount) {
    if (!enabled()) return false;
    ItemStack* reserve = stackOf(reserves_, unit);
    if (!reserve || reserve->count <= 0 || amount <= 0) return false;
    // Takes what there is and still succeeds: asking for 30 from a reserve of 5 leaves 0.
    reserve->count -= std::min(amount, reserve->count);
    return true;
}

// Unlike giving and removing, this works while the inventory is disabled too.
void qx_PlayerInventory::clear() {
    items_.clear();
    reserves_.clear();
    emptyHands();
}

ItemStack* qx_PlayerInventory::find(const ItemType& type) {
    if (ItemStack* held = stackOf(items_, type)) return held;
    return stackOf(reserves_, type);
}

const ItemStack* qx_PlayerInventory::find(const ItemType& type) const {
    if (const ItemStack* held = stackOf(items_, type)) return held;
    return stackOf(reserves_, type);
}

int qx_PlayerInventory::count(const ItemType& type) const {
    const ItemStack* held = find(type);
    if (!held) return 0;
    // A weapon's stack counts rounds, so a carried weapon is reported as 1 even when its magazine
    // is empty.
    return type.isUnitBank() ? 1 : held->count;
}

int qx_PlayerInventory::GetAmmoInWeapon(const qx_Weapon* weapon) const {
    const ItemType* type = weapon ? weapon->itemType() : nullptr;
    const ItemStack* held = type && type->isUnitBank() ? stackOf(items_, *type) : nullptr;
    return held ? held->count : 0;
}

WeaponSelector* qx_PlayerInventory::selector() const {
    return Player().object().get<WeaponSelector>();
}

const ItemType* qx_PlayerInventory::currentItemType() const {
    const WeaponSelector* weapons = selector();
    const qx_Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    return weapon ? weapon->itemType() : nullptr;
}

qx_Weapon* qx_PlayerInventory::weaponOf(const ItemType& type) const {
    const WeaponSelector* weapons = selector();
    if (!weapons) return nullptr;
    for (const Handle<qx_Weapon>& weapon : weapons->Weapons()) {
        if (weapon && weapon->itemType() == &type) return weapon.get();
    }
    return nullptr;
}

// Makes an empty stack when there is none. That may move the other reserves, so references to them
// must not be kept across this call.
ItemStack& qx_PlayerInventory::reserveOf(const ItemType& unit) {
    if (ItemStack* reserve = stackOf(reserves_, unit)) return *reserve;
    return reserves_.emplace_back(ItemStack{&unit, 0});
}

ItemStack* qx_PlayerInventory::currentMagazine() {
    const ItemType* type = currentItemType();
    return type && type->isUnitBank() ? stackOf(items_, *type) : nullptr;
}

int qx_PlayerInventory::currentReserve() const {
    const ItemType* type = currentItemType();
    const ItemStack* reserve = type && type->Unit ? stackOf(reserves_, *type->Unit) : nullptr;
    return reserve ? reserve->count : 0;
}

void qx_PlayerInventory::loadCurrentWeapon(int rounds) {
    // The rounds are added to those loaded, and the sum is kept within the magazine: with a
    // capacity of 30 and 25 loaded, 10 more make 30.
    if (ItemStack* magazine = currentMagazine()) magazine->count = loadable(*magazine->Type, magazine->count + rounds);
}

bool qx_PlayerInventory::refillCurrentWeapon() {
    ItemStack* magazine = currentMagazine();
    if (!magazine || !magazine->Type->Unit) return false;
    ItemStack& reserve = reserveOf(*magazine->Type->Unit);
    // With a capacity of 30, 12 loaded and 10 in reserve, the room is 18 but only 10 move, leaving
    // 22 and 0. A capacity of 0 leaves no room, so such a weapon is not refilled.
    const int room = loadable(*magazine->Type, magazine->Type->Capacity) - magazine->count;
    const int taken = std::min(room, reserve.count);
    if (taken <= 0) return false;
    magazine->count += taken;
    reserve.count -= taken;
    return true;
}

bool qx_PlayerInventory::depleteAmmo() {
    const ItemType* type = currentItemType();
    // Something without a magazine spends nothing, so it succeeds as long as a weapon is in hand.
    if (!type || !type->isUnitBank()) return selector() && selector()->CurrentWeapon();
    ItemStack* magazine = currentMagazine();
    if (!magazine || magazine->count <= 0) return false;
    --magazine->count;
    return true;
}

void qx_PlayerInventory::emptyHands() {
    WeaponSelector* weapons = selector();
    // Index 0 stands for empty hands; the check avoids a switch when they are empty already.
    if (weapons && weapons->CurrentWeaponIndex() != 0) weapons->SetWeapon(0);
}

void qx_PlayerInventory::bindEvents(qx_PlayerEventHandler& player) {
    player.GetItemCount.bind(this, [this](const std::string& name) {
        const ItemType* type = ItemType::find(name);
        // A name that is not in the catalogue counts as 0 and is no error.
        return type ? count(*type) : 0;
    });
    player.AddItem.bind(this, &qx_PlayerInventory::TryGiveItem);
    player.RemoveItem.bind(this, &qx_PlayerInventory::TryRemoveItem);
    player.RefillCurrentWeapon.bind(this, &qx_PlayerInventory::refillCurrentWeapon);
    player.DepleteAmmo.bind(this, &qx_PlayerInventory::depleteAmmo);
    player.CurrentWeaponAmmoCount.bind(
        this,
        [this] {
            const ItemStack* magazine = currentMagazine();
            return magazine ? magazine->count : 0;
        },
        [this](int rounds) { loadCurrentWeapon(rounds); });
    player.CurrentWeaponMaxAmmoCount.bind(this, [this] {
        const ItemType* type = currentItemType();
        return type && type->isUnitBank() ? type->Capacity : 0;
    });
    player.CurrentWeaponClipCount.bind(this, [this] { return currentReserve(); });
    // Only a first-person player has the further events, so others stop here.
    if (auto* firstPerson = dynamic_cast<qx_FPPlayerEventHandler*>(&player)) bindFirstPersonEvents(*firstPerson);
}

void qx_PlayerInventory::bindFirstPersonEvents(qx_FPPlayerEventHandler& player) {
    player.AddAmmo.bind(this, [this](const ItemType& unit, int amount) { return TryGiveUnits(unit, amount); });
    player.RemoveClip.bind(this, [this] {
        const ItemType* type = currentItemType();
        // Takes one magazine's worth from the reserve without loading it; a capacity of 0 makes it
        // fail.
        return type && type->Unit && TryRemoveUnits(*type->Unit, type->Capacity);
    });
    player.CurrentAmmoIcon.bind(this, [this] {
        const ItemType* type = currentItemType();
        if (!type) return std::string();
        // The ammunition's icon is preferred, with the weapon's own used when there is no
        // ammunition or it has no icon.
        return type->Unit && !type->Unit->icon.empty() ? type->Unit->icon : type->icon;
    });
}

}  // namespace qv
