/*
 * Finds the damage handler that answers for a collider: the start pins down the handler's object,
 * and each later call searches from there.
 */
#include "kit/damage/qx_DamageTransfer.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "kit/damage/Damageable.h"

namespace qv {

QV_COMPONENT(qx_DamageTransfer, Component) {
    fields.add("TargetObject", &qx_DamageTransfer::TargetObject);
}

Damageable* qx_DamageTransfer::target() const {
    if (TargetObject) return TargetObject->getInChildren<Damageable>(Inactive::Include);
    return object().getInParents<Damageable>();
}

void qx_DamageTransfer::onStart() {
    if (!object().get<Collider>()) {
        log::error("Error ({}) This component requires a collider. Disabling self!", label());
        setEnabled(false);
        return;
    }
    // Once filled in, `TargetObject` makes target() search beneath the handler's object instead of
    // up through the parents.
    if (!TargetObject) {
        if (Damageable* handler = target()) TargetObject = handler->object();
    }
}

}  // namespace qv
