/*
 * Hands a pick-up's contents to the inventory of whoever owns the collider. TryGiveTo() finds the
 * inventory, giveTo() chooses the transfer by the item's kind, and only a transfer that succeeds
 * depletes the pick-up and calls onTaken(). A refusal leaves it lying unchanged.
 */
#include "kit/inventory/ItemPickup.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "kit/events/KitEvents.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv {

QV_COMPONENT(ItemPickup, Collectible) {
    fields.add("Type", &ItemPickup::Type).add("Amount", &ItemPickup::Amount).add("ID", &ItemPickup::ID);
}

namespace {

constexpr std::string_view kLook = "Look";

bool firedBy(const qx_PlayerInventory& inventory, const ItemType& unit) {
    return std::ranges::any_of(inventory.items(), [&unit](const ItemStack& held) { return held.Type->Unit == &unit; });
}

}  // namespace

void ItemPickup::onEnable() {
    Collectible::onEnable();
    GlobalEvents::TransmitPickupRespawn.emit(*this);
}

void ItemPickup::onStart() {
    // A child already named "Look" takes precedence over the type's template.
    if (!Type || Type->look.empty() || object().find(kLook)) return;
    if (const Template* look = Template::find(Type->look)) {
        SceneObject& shown = instantiate(*look, &object());
        shown.setName(std::string(kLook));
        shown.setLocalPose(kZero, kNoRotation);
        // deplete() hides only the children present at the time, so a look made afterwards must
        // start hidden.
        shown.setActive(!depleted());
    }
}

bool ItemPickup::TryGiveTo(Collider& recipient) {
    if (depleted() || !Type) return false;
    auto* inventory = recipient.object().getInParents<qx_PlayerInventory>();
    if (!inventory || !giveTo(*inventory)) return false;
    deplete();
    onTaken(inventory->Player().object());
    return true;
}

bool ItemPickup::giveTo(qx_PlayerInventory& inventory) const {
    switch (Type->kind) {
        // Rounds that no carried weapon fires stay where they lie, for a player who has one.
        case ItemType::Kind::Unit:
            // An Amount of 0 or less still gives one round.
            return firedBy(inventory, *Type) && inventory.TryGiveUnits(*Type, std::max(Amount, 1));
        case ItemType::Kind::Item: return inventory.TryGiveItem(*Type);
        case ItemType::Kind::UnitBank: break;
    }
    const int rounds = Amount > 0 ? Amount : Type->Capacity;
    // A weapon that is carried already gives its rounds to the reserve.
    if (inventory.holds(*Type)) return Type->Unit && inventory.TryGiveUnits(*Type->Unit, rounds);
    return inventory.TryGiveUnitBank(*Type, rounds);
}

}  // namespace qv
