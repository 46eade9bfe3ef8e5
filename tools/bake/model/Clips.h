#pragma once

#include <string>

#include "tools/bake/model/ModelFile.h"

namespace qv::bake {

/// Samples a clip's key poses, bending the model's `limbs` so that hands and feet reach where the keys put them.
/// `unit` is the source's unit of length, in metres.
ModelFile::Clip bakeClip(const std::string& name, const Data& source, const ModelFile& model, const Data& limbs,
                         float unit);

}  // namespace qv::bake
