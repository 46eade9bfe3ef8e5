#pragma once

#include <cstdint>
#include <string>

namespace qv::test {

/// A model with nothing in it, whose clips an animator may name: `Model/Nobody.glb`.
inline std::string emptyModel() {
    const auto word = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    std::string json = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": []}]})";
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const std::string chunk = word(json.size()) + "JSON" + json;
    return "glTF" + word(2) + word(12 + chunk.size()) + chunk;
}

/// A graph with the parameters that a bot's body sets and one still state: `Animation/Still.yaml`.
inline constexpr const char* kStillGraph = R"(
parameters: {MoveX: {}, MoveZ: {}, Pitch: {}, Crouch: {}, Fire: {trigger: true}, Reload: {trigger: true}}
layers: [{states: {Stand: {}}}]
)";

}  // namespace qv::test
