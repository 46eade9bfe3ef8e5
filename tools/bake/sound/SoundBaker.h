#pragma once

namespace qv::bake {

class Job;

/// Synthesises the sounds of one source file into the folder of its name (see docs/sounds.md).
void bakeSounds(Job& job);

}  // namespace qv::bake
