/*
 * Feeds the weapon scroller with the battle's weapons and decides when it may show a change.
 * onStart builds the name-sorted list that heldInOrder later walks, and init waits until the
 * inventory reports an item in hand. Both init and a finished switch end in the base class's
 * OnStop_SetWeapon.
 */
#include "game/player/qx_UITouchWeaponSwitcher.h"

#include "engine/core/Fields.h"
#include "engine/core/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/qx_ItemIdentifier.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv {

QV_COMPONENT(qx_UITouchWeaponSwitcher, WeaponScroller) {}

namespace {

constexpr float kRetrySeconds = 0.5f;
/// Online a weapon change is shown this much later.
constexpr float kOnlineDelay = 0.05f;

// tolower is undefined for negative values, so each character passes through unsigned char.
// Lowering puts "ak" before "AWM"; plain byte order would put the capitals first.
std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void qx_UITouchWeaponSwitcher::onStart() {
    m_WeaponItems = BattleMgr::getInstance().playerWeaponItems;
    // Empty handles have to go before the sort, which dereferences every item for its name.
    std::erase_if(m_WeaponItems, [](const Handle<qx_ItemIdentifier>& item) { return !item; });
    std::ranges::sort(m_WeaponItems, {},
                      [](const Handle<qx_ItemIdentifier>& item) { return lowered(item->object().name()); });
}

/// Every weapon that the player carries, whether or not it has been in his hands yet in this life.
std::vector<std::string> qx_UITouchWeaponSwitcher::heldInOrder() const {
    const qx_PlayerEventHandler* hub = player();
    const auto* inventory = hub ? hub->object().get<qx_PlayerInventory>() : nullptr;
    std::vector<std::string> names;
    for (const Handle<qx_ItemIdentifier>& item : m_WeaponItems) {
        if (!item) continue;
        // An item without a Type cannot be looked up in the inventory, so it is listed only if
        // m_EquippedWeapons knows its name.
        const bool carried = inventory && item->Type && inventory->holds(*item->Type);
        if (carried || m_EquippedWeapons.contains(item->object().name())) names.push_back(item->object().name());
    }
    for (const auto& [name, held] : m_EquippedWeapons) {
        if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    }
    return names;
}

void qx_UITouchWeaponSwitcher::init() {
    // An item already in focus ends the retries, which otherwise repeat every half second while
    // the hero's inventory has no current item.
    if (m_CurrentItem) return;
    const qx_PlayerEventHandler* hub = player();
    const auto* inventory = hub ? hub->object().get<qx_PlayerInventory>() : nullptr;
    if (SceneController::heroObject() && inventory && !inventory->currentItemType()) {
        retry_.schedule(kRetrySeconds, this, [this] { init(); });
        return;
    }
    // Calling the base method directly skips this class's own check for a dead player and its
    // online delay.
    WeaponScroller::OnStop_SetWeapon();
}

void qx_UITouchWeaponSwitcher::OnStop_SetWeapon() {
    const qx_PlayerEventHandler* hub = player();
    if (!hub || hub->Dead.active()) return;
    if (!qx_Gameplay::IsMultiplayer || !std::exchange(deferred_, !deferred_)) {
        WeaponScroller::OnStop_SetWeapon();
        return;
    }
    retry_.schedule(kOnlineDelay, this, [this] {
        deferred_ = true;
        WeaponScroller::OnStop_SetWeapon();
    });
}

}  // namespace qv
