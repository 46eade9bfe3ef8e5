/*
 * Registers the tunable fields shared by things a player can use.
 */
#include "kit/interaction/Interactable.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(Interactable, Component) {
    fields.add("reach", &Interactable::reach).add("usedByApproach", &Interactable::usedByApproach);
}

}  // namespace qv
