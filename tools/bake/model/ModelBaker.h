#pragma once

#include "tools/bake/model/ModelFile.h"

namespace qv::bake {

class Job;

/// Builds the nodes, meshes and clips of one expanded model description.
ModelFile buildModel(const Data& source);

/// Bakes a file of one model, or of several under `models`, with the pictures that they order.
void bakeModels(Job& job);

}  // namespace qv::bake
