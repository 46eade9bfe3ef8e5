#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

class Damageable;

/// Names the damage handler that stands for the collider on its object.
class qx_DamageTransfer : public Component {
public:
    /// The first handler beneath `TargetObject`; without one, the nearest above this object.
    Damageable* target() const;

    void onStart() override;

    Handle<SceneObject> TargetObject;
};

}  // namespace qv
