/*
 * Keeps one item visible for the weapon in hand and turns drags and taps into weapon changes.
 * onUpdate() binds to the local player's hub when one appears or changes, and the end of each
 * weapon change then runs OnStop_SetWeapon(), which swaps the visible item. Gestures only ask the
 * hub for a weapon through select(); the item follows once that change has ended.
 */
#include "kit/input/WeaponScroller.h"

#include "engine/core/Fields.h"
#include "engine/ui/Placement.h"
#include "kit/events/qx_FPPlayerEventHandler.h"

namespace qv {

QV_COMPONENT(WeaponScroller, ui::Control) {
    fields.add("items", &WeaponScroller::items).add("swipeDistance", &WeaponScroller::swipeDistance);
}

void WeaponScroller::onWake() {
    if (!items) return;
    for (SceneObject* item : items->children()) {
        // Items are keyed by object name, so of two children with the same name the later one is
        // used.
        m_Weapons[item->name()] = item;
        item->setActive(false);
    }
}

qx_PlayerEventHandler* WeaponScroller::player() const {
    return qx_LocalPlayer::hub();
}

void WeaponScroller::onUpdate() {
    qx_PlayerEventHandler* hub = player();
    if (!hub || bound_ == hub) return;
    bound_ = hub;
    hub->SetWeapon.stopped.bind(this, [this, hub] {
        // A hub bound earlier may still report after another has taken its place; the comparison
        // ignores it.
        if (bound_ == hub) OnStop_SetWeapon();
    });
    // The weapon may have been in hand before the binding, so the item is brought up to date at
    // once.
    OnStop_SetWeapon();
}

void WeaponScroller::OnStop_SetWeapon() {
    qx_PlayerEventHandler* hub = player();
    if (!hub) return;
    const auto found = m_Weapons.find(hub->CurrentWeaponName.get());
    if (found == m_Weapons.end() || !found->second) {
        if (m_CurrentItem) m_CurrentItem->setActive(false);
        return;
    }
    m_EquippedWeapons[found->first] = found->second;
    if (m_CurrentItem && m_CurrentItem != found->second) m_CurrentItem->setActive(false);
    m_CurrentItem = found->second;
    itemHome_ = m_CurrentItem->localPosition();
    m_CurrentItem->setActive(true);
}

void WeaponScroller::hideWeaponItem() {
    m_CurrentItem = nullptr;
    m_EquippedWeapons.clear();
    for (const auto& [name, item] : m_Weapons) {
        if (item) item->setActive(false);
    }
}

void WeaponScroller::onPress(const ui::Pointer&) {
    swiped_ = false;
    dragged_ = 0;
}

void WeaponScroller::onDrag(const ui::Pointer& pointer) {
    dragged_ += ui::toParentUnits(object(), pointer.delta).x;
    if (std::abs(dragged_) >= swipeDistance) {
        swiped_ = true;
        // A drag to the left goes forward. The distance restarts after each step, so one long drag
        // can change weapon several times.
        select(dragged_ < 0 ? 1 : -1);
        dragged_ = 0;
    }
    slide(dragged_);
}

void WeaponScroller::onRelease(const ui::Pointer&) {
    dragged_ = 0;
    slide(0);
}

void WeaponScroller::onClick(const ui::Pointer&) {
    // Only the next press clears swiped_, so a click that ends a swipe does not step again.
    if (!swiped_) select(1);
}

// The map sorts its keys, so the order is by name and not by when a weapon was first held.
std::vector<std::string> WeaponScroller::heldInOrder() const {
    std::vector<std::string> names;
    for (const auto& [name, item] : m_EquippedWeapons) names.push_back(name);
    return names;
}

/// A weapon that the switch refuses (a throwable, which only its own control takes up) is passed over.
void WeaponScroller::select(int step) {
    qx_PlayerEventHandler* hub = player();
    if (!hub) return;
    const std::vector<std::string> names = heldInOrder();
    const std::string held = hub->CurrentWeaponName.get();
    const auto current = std::ranges::find(names, held);
    const int count = static_cast<int>(names.size());
    const int index = current == names.end() ? 0 : static_cast<int>(current - names.begin());
    for (int tried = 1; tried <= count; ++tried) {
        // Adding count before the second remainder keeps the index from being negative: with 3
        // names, index 0 and step -1, the tries go to 2, 1 and 0.
        const std::string& next = names[((index + step * tried) % count + count) % count];
        if (next != held && hub->SetWeaponByName.attempt(next)) return;
    }
}

void WeaponScroller::slide(float offset) {
    if (m_CurrentItem) m_CurrentItem->setLocalPosition(itemHome_ + kRight * offset);
}

}  // namespace qv
