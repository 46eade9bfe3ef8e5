#pragma once

#include <cstdint>

namespace qv {

class Data;

/// An object lies on one of 32 layers; cameras and casts choose layers by mask.
/// Content may call a layer by its number or by the name that `content/Layers.yaml` gives it.
struct LayerMask {
    std::uint32_t bits = 0;

    template <class... Layers>
    static constexpr LayerMask of(Layers... layers) {
        return {((1u << layers) | ... | 0u)};
    }

    constexpr bool has(int layer) const { return bits >> layer & 1; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers{~0u};

int readLayer(const Data& data);
/// From `all`, a list of layers, or `{except: [...]}`.
LayerMask readLayerMask(const Data& data);

}  // namespace qv
