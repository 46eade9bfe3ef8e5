#pragma once

#include "engine/core/Data.h"
#include "tools/bake/texture/Picture.h"

namespace qv::bake {

class Job;

/// Paints the picture that `data` describes (see docs/textures.md). `shared` holds the layer lists that it may use.
Picture paintPicture(const Data& data, const Data& shared = {});

/// Writes the picture, or all the pictures, of one source file.
void bakePictures(Job& job);

}  // namespace qv::bake
