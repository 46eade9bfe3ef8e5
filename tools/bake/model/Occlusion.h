#pragma once

#include "tools/bake/model/Mesh.h"

namespace qv::bake {

/// Darkens a mesh's vertex colours in its creases: where `surroundings` hide the sky within `reach`.
void bakeOcclusion(Mesh& mesh, const Mesh& surroundings, const Mat4& meshToSurroundings, float reach);

}  // namespace qv::bake
