/*
 * Sets how much of an item type a recipient's inventory holds, with the type given directly or
 * found by name in the list of the current instance. A type already held has its count changed,
 * and otherwise it is given as new. An unknown type, a null recipient or a missing inventory is
 * logged and returns false.
 */
#include "game/match/qx_MPItemList.h"

#include "engine/core/Fields.h"
#include "kit/inventory/ItemType.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv {
namespace {

Handle<qx_MPItemList> instance;

bool refuse(std::string_view reason) {
    log::error("Error ({}) {}", instance ? instance->object().name() : "", reason);
    return false;
}

bool TryMatchExistingItem(qx_PlayerInventory& inventory, const ItemType& type, int amount) {
    ItemStack* held = inventory.find(type);
    if (!held) return false;
    if (type.kind == ItemType::Kind::Item && amount <= 0) {
        // The count is copied before the loop, which must not rely on a stack that its own calls
        // are taking away. Other kinds keep their stack, even at 0.
        for (int left = held->count; left > 0; --left) inventory.TryRemoveItem(type);
    } else {
        held->count = amount;
    }
    return true;
}

bool TryGiveItemAsNew(qx_PlayerInventory& inventory, const ItemType& type, int amount) {
    if (type.isUnitBank()) return inventory.TryGiveUnitBank(type, amount);
    return type.isUnit() ? inventory.TryGiveUnits(type, amount) : inventory.TryGiveItem(type);
}

}  // namespace

QV_COMPONENT(qx_MPItemList, Component) {
    fields.add("ItemTypes", &qx_MPItemList::ItemTypes);
}

qx_MPItemList* qx_MPItemList::Instance() {
    return instance.get();
}

void qx_MPItemList::onWake() {
    instance = this;
    // Nulls must go first: the search by name reads through every pointer, and a list of nothing
    // but nulls should count as empty and be filled.
    std::erase(ItemTypes, nullptr);
    if (ItemTypes.empty()) ItemTypes = ItemType::all();
}

ItemType* qx_MPItemList::getItemTypeByItemId(std::string_view name) const {
    const auto found = std::ranges::find(ItemTypes, name, &ItemType::name);
    return found == ItemTypes.end() ? nullptr : *found;
}

bool qx_MPItemList::TryGiveItem(SceneObject* recipient, std::string_view itemTypeName, int amount) {
    if (!instance) return false;
    if (const ItemType* type = instance->getItemTypeByItemId(itemTypeName))
        return TryGiveItem(recipient, *type, amount);
    return refuse(fmt::format(
        "Item type '{}' is not present in the qx_MPItemList component. All item types in a multiplayer game "
        "must be present in this list.",
        itemTypeName));
}

bool qx_MPItemList::TryGiveItem(SceneObject* recipient, const ItemType& type, int amount) {
    if (!recipient) return refuse("Recipient was null.");
    qx_PlayerInventory* inventory = recipient->getInParents<qx_PlayerInventory>();
    if (!inventory) return refuse(fmt::format("Failed to find an enabled inventory on '{}'.", recipient->name()));
    // The order matters: a held type is adjusted and the second call is then skipped, so nothing
    // is given on top.
    return TryMatchExistingItem(*inventory, type, amount) || TryGiveItemAsNew(*inventory, type, amount);
}

}  // namespace qv
