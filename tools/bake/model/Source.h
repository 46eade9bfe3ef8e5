#pragma once

#include <string>

#include "engine/core/Data.h"

namespace qv::bake {

class Job;

/// The job's source with all reuse written out, so that what reads it sees plain values.
///
/// `include` lists library files and `define` names pieces. A map with `use: name` becomes that piece: the members that
/// the piece lists under `params` replace "$name" in it, and the others are laid over it. A text with a parameter in it
/// that reads as arithmetic, such as "$length/2+1", becomes the number. List items with a false `if` are left out.
Data expandedSource(Job& job);

}  // namespace qv::bake
