#pragma once

namespace qv::bake {

class Job;

/// Raise it when the same source comes to give another map or other light.
inline constexpr int kMapBakerVersion = 2;

/// Writes a map's model, light map, probes and card. docs/maps.md describes the source.
void bakeMap(Job& job);

}  // namespace qv::bake
