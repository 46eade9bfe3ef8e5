/*
 * Keeps the rig's weapons in a list by position and runs a change of weapon as a timed activity on
 * the player's event hub. The hub's SetWeapon asks CanStart_SetWeapon; OnStart_SetWeapon then
 * lowers what is in hand and, after a delay, `raise` swaps the weapons through the SetWeapon
 * method. Most methods read `currentIndex_`, where 0 means empty hands. Attack, Reload and Zoom
 * take their permission to start from here too.
 */
#include "kit/weapons/WeaponSelector.h"

#include "engine/core/Fields.h"
#include "kit/inventory/qx_ItemIdentifier.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/Reloader.h"
#include "kit/weapons/Shooter.h"
#include "kit/weapons/qx_Weapon.h"

namespace qv {

QV_COMPONENT(WeaponSelector, RigComponent) {
    fields.add("positions", &WeaponSelector::positions)
        .add("ReloadAutomatically", &WeaponSelector::ReloadAutomatically)
        .add("lowerSeconds", &WeaponSelector::lowerSeconds)
        .add("raiseSeconds", &WeaponSelector::raiseSeconds);
}

namespace {

/// How long the "Attack" state outlasts the activity, so that it spans a series of single shots.
constexpr float kAttackStateSeconds = 0.5f;

}  // namespace

// Rebuilds the whole list, inactive weapons included, since those put away are inactive. It is as
// long as `positions` or the highest index found, whichever is greater. With `positions` 2 and
// weapons of index 3, 0 and 0 there are three slots: the first weapon takes position 3 and the
// others fill 1 and 2.
void WeaponSelector::collectWeapons() const {
    std::vector<qx_Weapon*> found = Player().object().getAllInChildren<qx_Weapon>(Inactive::Include);
    int size = positions;
    for (const qx_Weapon* weapon : found) size = std::max(size, weapon->index);
    weapons_.assign(static_cast<std::size_t>(size), nullptr);
    // A weapon without a position of its own takes the first that is left.
    for (qx_Weapon* weapon : found) {
        if (weapon->index > 0) weapons_[weapon->index - 1] = weapon;
    }
    // Has to follow the pass above, or a weapon without a position could take a slot that another
    // one names.
    for (qx_Weapon* weapon : found) {
        if (weapon->index > 0) continue;
        auto free = std::ranges::find_if(weapons_, [](const auto& slot) { return !slot; });
        if (free == weapons_.end()) free = weapons_.insert(weapons_.end(), nullptr);
        *free = weapon;
        // Written back to the weapon, so that a later collection keeps it in place and SetWeapon
        // can compare by index.
        weapon->index = static_cast<int>(free - weapons_.begin()) + 1;
    }
}

const std::vector<Handle<qx_Weapon>>& WeaponSelector::Weapons() const {
    // Filled on demand, so a value asked for before `onStart` still finds the weapons.
    if (weapons_.empty()) collectWeapons();
    return weapons_;
}

qx_Weapon* WeaponSelector::weaponAt(int index) const {
    const auto& weapons = Weapons();
    return index >= 1 && index <= std::ssize(weapons) ? weapons[index - 1].get() : nullptr;
}

Shooter* WeaponSelector::CurrentShooter() const {
    const qx_Weapon* weapon = CurrentWeapon();
    return weapon ? weapon->object().get<Shooter>() : nullptr;
}

// An avatar may wield any position that has a weapon. For the local player the inventory must hold
// the item type; without an inventory, or a type to look for, nothing forbids it.
bool WeaponSelector::canWield(int index) const {
    const qx_Weapon* weapon = weaponAt(index);
    if (!weapon) return false;
    if (!Player().IsLocalPlayer) return true;
    const auto* inventory = Player().object().get<qx_PlayerInventory>();
    const ItemType* type = weapon->itemType();
    return !inventory || !type || inventory->holds(*type);
}

bool WeaponSelector::handsAreFree() const {
    return !CurrentWeapon();
}

// The lowest positive `wieldRank` wins, and a tie stays with the lower index. Ranks 3, 1 and 1 at
// positions 1 to 3 give 2: rank 1 beats 3, and the second 1 does not beat the first. A weapon
// without an item type is passed over.
int WeaponSelector::StartWeapon() const {
    int best = 0;
    int bestRank = 0;
    for (int index = 1; index <= std::ssize(Weapons()); ++index) {
        const ItemType* type = canWield(index) ? weaponAt(index)->itemType() : nullptr;
        if (!type || type->wieldRank <= 0 || (best && type->wieldRank >= bestRank)) continue;
        best = index;
        bestRank = type->wieldRank;
    }
    return best;
}

void WeaponSelector::refreshAllWeapons() {
    collectWeapons();
    for (const Handle<qx_Weapon>& weapon : weapons_) {
        if (weapon && weapon.get() != CurrentWeapon()) weapon->Deactivate();
    }
    if (qx_Weapon* current = CurrentWeapon()) current->Activate();
}

void WeaponSelector::SetWeapon(int index) {
    const auto& weapons = Weapons();
    if (weapons.empty()) {
        log::error("Error: ({}) Tried to set weapon with an empty weapon list.", label());
        return;
    }
    if (index < 0 || index > std::ssize(weapons)) {
        log::error("Error: ({}) Weapon list does not have a weapon with index: {}", label(), index);
        return;
    }
    // Empty hands are not remembered: going from 2 to 0 and then to 3 still leaves 2 as the
    // previous weapon.
    if (currentIndex_ != 0 && currentIndex_ != index) previousIndex_ = currentIndex_;
    for (const Handle<qx_Weapon>& weapon : weapons) {
        if (weapon && weapon->index != index) weapon->Deactivate();
    }
    // An empty position passes the range check but has no weapon, so it ends as 0, empty hands.
    qx_Weapon* chosen = weaponAt(index);
    currentIndex_ = chosen ? index : 0;
    if (chosen) chosen->Activate();
    refreshStates();
}

void WeaponSelector::onStart() {
    if (auto* inventory = Player().object().get<qx_PlayerInventory>()) {
        inventory->itemAdded.bind(this, [this](const ItemType& type) { noteGiven(type); });
    }
    refreshAllWeapons();
}

/// Only the player's own rig takes up what it is given: an avatar holds the weapon that its owner's game says it holds.
void WeaponSelector::noteGiven(const ItemType& type) {
    if (Player().IsLocalPlayer && handsAreFree() && type.wieldRank > 0) wantsWeapon_ = true;
}

void WeaponSelector::onUpdate() {
    qx_PlayerEventHandler& player = Player();
    if (!wantsWeapon_ || !handsAreFree() || player.Dead.active() || player.SetWeapon.active()) return;
    // A switch that has only just ended may not start again yet: the wish waits for it.
    const int start = StartWeapon();
    // With nothing suitable to take up the wish is dropped, and the next item given can raise it
    // again.
    if (start == 0 || player.SetWeapon.TryStart(start)) wantsWeapon_ = false;
}

// Putting the weapon away, index 0, is allowed even to the dead; taking one up is not. The index
// already in hand is refused, so asking for it does not play the switch again.
bool WeaponSelector::CanStart_SetWeapon() {
    const int index = Player().SetWeapon.argument();
    if (index == currentIndex_ || index < 0 || index > std::ssize(Weapons())) return false;
    return index == 0 || (canWield(index) && !Player().Dead.active());
}

void WeaponSelector::OnStart_SetWeapon() {
    qx_PlayerEventHandler& player = Player();
    const int index = player.SetWeapon.argument();
    player.Reload.forceStop();
    player.Zoom.forceStop();
    player.Attack.forceStop();

    qx_Weapon* current = CurrentWeapon();
    if (!current) {
        player.SetWeapon.autoDuration = raiseSeconds;
        raise(index);
        return;
    }
    // With the default times a change lasts 0.15 + 0.35 = 0.5 seconds, and putting away alone
    // 0.15. The activity spans both halves because Attack, Reload and Zoom may not start while it
    // is active.
    player.SetWeapon.autoDuration = lowerSeconds + (index ? raiseSeconds : 0);
    current->wield(false);
    player.Unwield.send();
    // The index is captured by value, so the raise uses the one that this switch began with.
    switchTimer_.schedule(lowerSeconds, this, [this, index] { raise(index); });
}

void WeaponSelector::raise(int index) {
    // What was given up meanwhile is no longer there to be raised.
    SetWeapon(index == 0 || canWield(index) ? index : 0);
    qx_Weapon* weapon = CurrentWeapon();
    if (!weapon) return;
    weapon->wield(true);
    // Sent after SetWeapon and `wield(true)`, so a receiver that asks the hub finds the new weapon
    // already wielded.
    Player().Wield.send(currentIndex_);
}

bool WeaponSelector::OnAttempt_AutoReload() {
    // The Reload activity still applies its own condition, so a weapon without a Reloader gives
    // false here.
    return ReloadAutomatically && CurrentWeapon() && Player().Reload.TryStart();
}

bool WeaponSelector::stepWeapon(int direction) {
    const int count = static_cast<int>(Weapons().size());
    if (count == 0 || direction == 0) return false;
    const int sign = direction > 0 ? 1 : -1;
    // Every other index once, from the one beside the current: a weapon that the switch refuses (a throwable, say,
    // which only its own control may take up) is passed over rather than ending the step.
    for (int step = 1; step <= count; ++step) {
        // Counts from zero, steps, wraps and counts from one again. The added `count` is needed
        // because % keeps a negative sign: with 4 positions, one back from 1 is -1 % 4 = -1, then
        // 3, so index 4. From empty hands a step forward begins at 1.
        const int index = ((currentIndex_ - 1 + sign * step) % count + count) % count + 1;
        if (index != currentIndex_ && canWield(index) && Player().SetWeapon.TryStart(index)) return true;
    }
    return false;
}

bool WeaponSelector::setWeaponByName(const std::string& name) {
    for (const Handle<qx_Weapon>& weapon : Weapons()) {
        // The first weapon of that name decides: if its switch is refused, no other of the same
        // name is tried.
        if (weapon && weapon->object().name() == name) return Player().SetWeapon.TryStart(weapon->index);
    }
    return false;
}

void WeaponSelector::bindEvents(qx_PlayerEventHandler& player) {
    // These pointers name virtual methods, so an override in a derived class is what runs.
    player.SetWeapon.canStart.bind(this, &WeaponSelector::CanStart_SetWeapon);
    player.SetWeapon.started.bind(this, &WeaponSelector::OnStart_SetWeapon);
    player.SetWeapon.stopped.bind(this, &WeaponSelector::OnStop_SetWeapon);
    player.SetPrevWeapon.bind(this, [this] {
        // SetWeapon remembers the weapon it replaces, so repeated use alternates between two:
        // after a change from 1 to 3 it goes to 1, then back to 3.
        return previousIndex_ != 0 && canWield(previousIndex_) && Player().SetWeapon.TryStart(previousIndex_);
    });
    player.StepWeapon.bind(this, &WeaponSelector::stepWeapon);
    player.SetWeaponByName.bind(this, &WeaponSelector::setWeaponByName);
    player.AutoReload.bind(this, &WeaponSelector::OnAttempt_AutoReload);
    bindValues(player);
    bindWeaponUse(player);
}

// Each value is worked out when it is asked for, so nothing has to be updated on a switch. Empty
// hands give 0, an empty name, false or Custom.
void WeaponSelector::bindValues(qx_PlayerEventHandler& player) {
    player.CurrentWeaponIndex.bind(this, [this] { return currentIndex_; });
    player.CurrentWeaponName.bind(this, [this] {
        const qx_Weapon* weapon = CurrentWeapon();
        return weapon ? weapon->object().name() : std::string();
    });
    player.CurrentWeaponID.bind(this, [this] {
        const qx_Weapon* weapon = CurrentWeapon();
        const auto* identifier = weapon ? weapon->object().get<qx_ItemIdentifier>() : nullptr;
        return identifier ? identifier->ID : 0;
    });
    player.CurrentWeaponWielded.bind(this, [this] { return CurrentWeapon() && CurrentWeapon()->wielded(); });
    player.CurrentWeaponType.bind(
        this, [this] { return CurrentWeapon() ? CurrentWeapon()->AnimationType : WeaponType::Custom; });
    player.CurrentWeaponGrip.bind(this,
                                  [this] { return CurrentWeapon() ? CurrentWeapon()->grip : WeaponGrip::Custom; });
    player.CurrentWeaponReloadDuration.bind(this, [this] {
        const qx_Weapon* weapon = CurrentWeapon();
        const auto* reloader = weapon ? weapon->object().get<Reloader>() : nullptr;
        return reloader ? reloader->ReloadDuration : 0.f;
    });
}

void WeaponSelector::bindWeaponUse(qx_PlayerEventHandler& player) {
    player.Attack.canStart.bind(this, [this] {
        const qx_PlayerEventHandler& hub = Player();
        return CurrentWeapon() && CurrentWeapon()->wielded() && !hub.SetWeapon.active() && !hub.Reload.active() &&
               !hub.Dead.active();
    });
    player.Reload.canStart.bind(this, [this] {
        return CurrentWeapon() && CurrentWeapon()->object().get<Reloader>() && !Player().SetWeapon.active();
    });
    player.Zoom.canStart.bind(this, [this] {
        return CurrentWeapon() && CurrentWeapon()->canZoom && !Player().SetWeapon.active() && !Player().Dead.active();
    });
    // Without this, the reset from the last attack would clear the state during a new one: after a
    // stop at 1.0 s and a start at 1.3 s, it would still come at 1.5 s.
    player.Attack.started.bind(this, [this] { attackStateTimer_.cancel(); });
    player.Attack.stopped.bind(this, [this] {
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the timer ends with this selector
        attackStateTimer_.schedule(kAttackStateSeconds, this, [this] { Player().setState("Attack", false); });
    });
}

}  // namespace qv
