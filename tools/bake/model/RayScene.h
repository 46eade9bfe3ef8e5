#pragma once

#include <optional>

#include "tools/bake/model/Mesh.h"

struct RTCDeviceTy;
struct RTCSceneTy;

namespace qv::bake {

/// A mesh that rays can be cast at, from any number of threads. The mesh must outlive it.
class RayScene {
public:
    struct Hit {
        float distance;
        const Primitive* primitive;
        size_t triangle;
        /// Blended from the triangle's corners.
        Vertex surface;
        bool isBackFace;
    };

    explicit RayScene(const Mesh& mesh);
    RayScene(const RayScene&) = delete;
    RayScene& operator=(const RayScene&) = delete;
    ~RayScene();

    std::optional<Hit> cast(const Ray& ray, float reach = kInfinity) const;
    bool isBlocked(const Ray& ray, float reach = kInfinity) const;

private:
    const Mesh& mesh_;
    RTCDeviceTy* device_;
    RTCSceneTy* scene_;
};

/// The `index`th of `count` directions spread over the half sphere around a normal, denser where they bring more light.
/// `twist`, in turns, rotates the whole set.
Vec3 hemisphereDirection(Vec3 normal, int index, int count, float twist = 0);

}  // namespace qv::bake
