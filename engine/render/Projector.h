#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Running.h"

namespace qv {

/// Darkens the surfaces in a box ahead of its object by its material's "_ShadowTex", as strongly as "_shadowfactor".
/// Figures inside the box cast no other shadow.
class Projector : public Listed<Projector, Component> {
public:
    /// From the world to the box's clip space, with y running down as in a texture.
    Mat4 matrix() const;

    /// Its own from the time it wakes.
    MaterialPtr material;
    float aspect = 1;
    /// Half the box's height.
    float orthographicSize = 10;
    float nearClip = 0.1f;
    float farClip = 10;
    LayerMask ignoredLayers;

    void onWake() override;
};

}  // namespace qv
