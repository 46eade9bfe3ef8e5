/*
 * Builds an Embree scene from a mesh and answers ray queries against it. The constructor attaches
 * one geometry per primitive under the primitive's own index and then commits, so a hit's geometry
 * and triangle numbers lead straight back into the mesh. Each query keeps its context and ray on
 * the stack and reads the committed scene.
 */
#include "tools/bake/model/RayScene.h"

#include <embree3/rtcore.h>

#include <algorithm>

namespace qv::bake {
namespace {

// The values follow the order of RTCRay's fields: origin, near limit, direction, time, far limit,
// mask, id and flags.
RTCRay rayOf(const Ray& ray, float reach) {
    return {ray.origin.x,
            ray.origin.y,
            ray.origin.z,
            0,
            ray.direction.x,
            ray.direction.y,
            ray.direction.z,
            0,
            reach,
            ~0u,
            0,
            0};
}

void attach(RTCDevice device, RTCScene scene, const Primitive& primitive, unsigned id) {
    RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
    void* positions = rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, sizeof(Vec3),
                                              primitive.vertices.size());
    std::ranges::transform(primitive.vertices, static_cast<Vec3*>(positions), &Vertex::position);
    void* indices = rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(uint32_t),
                                            primitive.indices.size() / 3);
    std::ranges::copy(primitive.indices, static_cast<uint32_t*>(indices));
    rtcCommitGeometry(geometry);
    rtcAttachGeometryByID(scene, geometry, id);
    // The scene holds its own reference, so this gives up just the local one.
    rtcReleaseGeometry(geometry);
}

}  // namespace

// One building thread gives the same tree, and so the same bytes, every time.
RayScene::RayScene(const Mesh& mesh) : mesh_(mesh), device_(rtcNewDevice("threads=1")), scene_(rtcNewScene(device_)) {
    rtcSetSceneFlags(scene_, RTC_SCENE_FLAG_ROBUST);
    for (unsigned i = 0; i < mesh.primitives.size(); ++i) attach(device_, scene_, mesh.primitives[i], i);
    rtcCommitScene(scene_);
}

RayScene::~RayScene() {
    rtcReleaseScene(scene_);
    rtcReleaseDevice(device_);
}

std::optional<RayScene::Hit> RayScene::cast(const Ray& ray, float reach) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit query{rayOf(ray, reach), {}};
    // Embree leaves the hit untouched on a miss, so this value is what tells a miss afterwards.
    query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(scene_, &context, &query);
    const RTCHit& hit = query.hit;
    if (hit.geomID == RTC_INVALID_GEOMETRY_ID) return std::nullopt;

    const Primitive& primitive = mesh_.primitives[hit.geomID];
    const auto blended = [&](auto member) {
        const auto corner = [&](unsigned i) {
            return primitive.vertices[primitive.indices[3 * hit.primID + i]].*member;
        };
        // Embree's u and v weigh the second and third corners: u 0.2 and v 0.3 leave 0.5 for the
        // first.
        return corner(0) * (1 - hit.u - hit.v) + corner(1) * hit.u + corner(2) * hit.v;
    };
    const Vertex surface{ray.at(query.ray.tfar), normalized(blended(&Vertex::normal)), blended(&Vertex::uv),
                         blended(&Vertex::lightMapUv), blended(&Vertex::color)};
    // Ng is not of unit length, but the sign is enough: above zero, the ray meets the triangle
    // from behind.
    return Hit{query.ray.tfar, &primitive, hit.primID, surface,
               glm::dot(Vec3(hit.Ng_x, hit.Ng_y, hit.Ng_z), ray.direction) > 0};
}

bool RayScene::isBlocked(const Ray& ray, float reach) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRay query = rayOf(ray, reach);
    rtcOccluded1(scene_, &context, &query);
    // On a hit Embree sets tfar to minus infinity; on a miss it stays at the reach.
    return query.tfar < 0;
}

Vec3 hemisphereDirection(Vec3 normal, int index, int count, float twist) {
    constexpr float kGoldenTurn = 0.381966f;
    const float spread = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
    const float angle = 2 * kPi * (static_cast<float>(index) * kGoldenTurn + twist);
    // The cross product with kUp vanishes for a normal along y, so steep normals take kRight
    // instead.
    const Vec3 across = glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? kUp : kRight));
    const Vec3 sideways = across * std::cos(angle) + glm::cross(normal, across) * std::sin(angle);
    // The squares of the two shares add up to 1, so a unit normal gives a unit direction. Index 0
    // of 16 has a spread of 0.03125: about 0.18 sideways and 0.98 along the normal.
    return sideways * std::sqrt(spread) + normal * std::sqrt(1 - spread);
}

}  // namespace qv::bake
