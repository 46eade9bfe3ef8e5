#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Component.h"

namespace qv {

/// The root of an effect that covers another object's mesh: flames on a body, sparks on a weapon.
class MeshEmitter : public Component {
public:
    /// Makes every particle system beneath it emit from that object's mesh, rigid or skinned, and becomes its child.
    void bind(SceneObject& meshObject);

    /// An optional child that draws the mesh once more, in `overlayMaterial`.
    Handle<SceneObject> overlay;
    MaterialPtr overlayMaterial;
};

}  // namespace qv
