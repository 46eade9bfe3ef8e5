#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace qv {

struct ItemType;

/// The item types that may exist in a match, so that they can travel between clients by name.
class qx_MPItemList : public Component {
public:
    /// Null outside a battle scene.
    static qx_MPItemList* Instance();

    /// Null for a name that is not listed.
    ItemType* getItemTypeByItemId(std::string_view name) const;

    /// Makes the recipient hold exactly `amount`: pieces of a plain item, rounds in a weapon, or rounds in reserve.
    static bool TryGiveItem(SceneObject* recipient, std::string_view itemTypeName, int amount);
    static bool TryGiveItem(SceneObject* recipient, const ItemType& type, int amount);

    void onWake() override;

    /// Left empty, it becomes every item type there is.
    std::vector<ItemType*> ItemTypes;
};

}  // namespace qv
