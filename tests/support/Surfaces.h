/*
 * Measures how far a point is from the drawn surface of a model, by taking the smallest distance
 * over its triangles.
 */
#pragma once

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/SurfaceRenderer.h"

namespace qv::test {

/// How far a point lies from a triangle's surface.
inline float distanceToTriangle(Vec3 point, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, normal = glm::cross(ab, ac);
    const float area = glm::dot(normal, normal);
    if (area > 0) {
        // Drops the point onto the triangle's plane, then finds its weights u and v along ab and
        // ac. For corners (0,0,0), (2,0,0), (0,2,0) and point (0.5,0.5,3), area is 16, u and v are
        // 0.25, and the distance is 3.
        const Vec3 onPlane = point - normal * (glm::dot(point - a, normal) / area);
        const float u = glm::dot(glm::cross(onPlane - a, ac), normal) / area;
        const float v = glm::dot(glm::cross(ab, onPlane - a), normal) / area;
        if (u >= 0 && v >= 0 && u + v <= 1) return glm::distance(point, onPlane);
    }
    // Used when the foot falls outside the triangle or the triangle has no area. An edge of no
    // length counts as its starting point, which avoids dividing by zero.
    const auto toEdge = [point](Vec3 from, Vec3 to) {
        const Vec3 edge = to - from;
        const float along = glm::dot(edge, edge) > 0 ? clamp01(glm::dot(point - from, edge) / glm::dot(edge, edge)) : 0;
        return glm::distance(point, from + edge * along);
    };
    return std::min({toEdge(a, b), toEdge(b, c), toEdge(c, a)});
}

/// How far a point lies from the nearest surface that a model draws close up, as it is posed now.
inline float distanceToModel(Vec3 point, SceneObject& model) {
    float nearest = kInfinity;
    for (const SurfaceRenderer* surface : model.getAllInChildren<SurfaceRenderer>()) {
        if (surface->lodLevel > 0 || !surface->mesh) continue;
        const std::vector<std::uint32_t>& corners = surface->mesh->indices;
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            nearest = std::min(nearest, distanceToTriangle(point, surface->vertexPosition(corners[i]),
                                                           surface->vertexPosition(corners[i + 1]),
                                                           surface->vertexPosition(corners[i + 2])));
        }
    }
    // Stays infinite when no surface qualified, so a test for nearness fails on a model that draws
    // nothing.
    return nearest;
}

}  // namespace qv::test
