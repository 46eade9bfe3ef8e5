#pragma once

namespace qv {

/// Lets templates and scenes say `model: <path>`. Called once, before any is loaded.
void installModelImporter();

}  // namespace qv
