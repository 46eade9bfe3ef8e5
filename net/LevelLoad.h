#pragma once

#include <string>

namespace qv::net {

/// Replaces the scene, and holds back all that arrives until the new one has woken and started.
/// False, with nothing done, when there is no such scene.
bool loadLevel(const std::string& scene);

}  // namespace qv::net
