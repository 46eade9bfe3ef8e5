/*
 * Registers the fields that tie an object to an item type.
 */
#include "kit/inventory/qx_ItemIdentifier.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(qx_ItemIdentifier, Component) {
    fields.add("Type", &qx_ItemIdentifier::Type).add("ID", &qx_ItemIdentifier::ID);
}

}  // namespace qv
