/*
 * Names the fields that surface renderers share: the mesh and the shadow switch.
 */
#include "engine/render/SurfaceRenderer.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(SurfaceRenderer, Renderer) {
    fields.add("mesh", &SurfaceRenderer::mesh).add("castShadows", &SurfaceRenderer::castShadows);
}

}  // namespace qv
