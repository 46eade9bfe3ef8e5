/*
 * Signs the group in with the physics world when it is enabled and out again when it is disabled.
 */
#include "engine/physics/ColliderGroup.h"

#include "engine/physics/PhysicsWorld.h"

namespace qv {

QV_COMPONENT(ColliderGroup, Component) {
    fields.add("center", &ColliderGroup::center).add("radius", &ColliderGroup::radius);
}

void ColliderGroup::onEnable() {
    PhysicsWorld::instance().add(*this);
}

void ColliderGroup::onDisable() {
    PhysicsWorld::instance().remove(*this);
}

}  // namespace qv
