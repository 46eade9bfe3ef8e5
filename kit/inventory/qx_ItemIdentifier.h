#pragma once

#include "engine/core/Component.h"
#include "kit/inventory/ItemType.h"

namespace qv {

/// Says which item a weapon on a rig stands for.
class qx_ItemIdentifier : public Component {
public:
    ItemType* Type = nullptr;
    int ID = 0;
};

}  // namespace qv
