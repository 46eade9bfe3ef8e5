#include "tools/bake/model/Occlusion.h"

#include "tools/bake/model/RayScene.h"

namespace qv::bake {
namespace {

constexpr int kRays = 16;
constexpr float kLift = 1e-4f;
/// The share of its colour that a wholly enclosed vertex keeps.
constexpr float kDarkest = 0.15f;
/// Where a triangle is probed, as weights of one corner and of each of the two others. A vertex itself is a poor
/// probe: it often lies inside a neighbouring part, and would blacken its whole face.
constexpr Vec2 kProbes[] = {{0.8f, 0.1f}, {0.5f, 0.25f}};

/// None for a point inside a part.
std::optional<float> opennessAt(const RayScene& scene, Vec3 point, Vec3 normal, float reach) {
    int open = 0, inside = 0;
    for (int i = 0; i < kRays; ++i) {
        const auto hit = scene.cast({point + normal * kLift, hemisphereDirection(normal, i, kRays)}, reach);
        open += hit ? 0 : 1;
        inside += hit && hit->isBackFace ? 1 : 0;
    }
    if (inside > kRays / 4) return std::nullopt;
    return static_cast<float>(open) / kRays;
}

void occlude(Primitive& primitive, const RayScene& scene, const Mat4& transform, float reach) {
    // Weighted openness, and the weight; a trace of openness stands for vertices that no probe reaches.
    std::vector<Vec2> sums(primitive.vertices.size(), Vec2(0.5f, 1) * 1e-12f);
    for (size_t first = 0; first < primitive.indices.size(); first += 3) {
        const auto corner = [&](size_t i) {
            return Vec3(transform * Vec4(primitive.vertices[primitive.indices[first + i % 3]].position, 1));
        };
        const Vec3 area = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
        if (glm::length(area) == 0) continue;
        for (size_t i = 0; i < 3; ++i) {
            for (const Vec2 probe : kProbes) {
                const Vec3 point = corner(i) * probe.x + (corner(i + 1) + corner(i + 2)) * probe.y;
                if (const std::optional<float> openness = opennessAt(scene, point, glm::normalize(area), reach)) {
                    sums[primitive.indices[first + i]] += Vec2(*openness, 1) * glm::length(area) * probe.x;
                }
            }
        }
    }
    for (size_t i = 0; i < sums.size(); ++i) {
        primitive.vertices[i].color *= Vec4(Vec3(blend(kDarkest, 1.f, sums[i].x / sums[i].y)), 1);
    }
}

}  // namespace

void bakeOcclusion(Mesh& mesh, const Mesh& surroundings, const Mat4& meshToSurroundings, float reach) {
    if (mesh.primitives.empty()) return;
    const RayScene scene(surroundings);
    for (Primitive& primitive : mesh.primitives) occlude(primitive, scene, meshToSurroundings, reach);
}

}  // namespace qv::bake
