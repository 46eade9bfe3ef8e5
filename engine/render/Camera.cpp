/*
 * Works out a camera's matrices and projects points, and queues single pictures for the renderer.
 * The projections build on each other: screen on viewport, viewport on the view and device
 * matrices. Requests wait in one list shared by all cameras until takeRequests empties it.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"

namespace qv {
namespace {

std::vector<Camera::Request> requests;

}  // namespace

static EnumNames<Camera::Clear> fieldNames(Camera::Clear) {
    return {{"Sky", Camera::Clear::Sky}, {"Color", Camera::Clear::Color}, {"Depth", Camera::Clear::Depth}};
}

QV_COMPONENT(Camera, Component) {
    fields.add("fieldOfView", &Camera::fieldOfView)
        .add("nearClip", &Camera::nearClip)
        .add("farClip", &Camera::farClip)
        .add("orthographic", &Camera::orthographic)
        .add("orthographicSize", &Camera::orthographicSize)
        .add("order", &Camera::order)
        .add("clear", &Camera::clear)
        .add("background", &Camera::background)
        .add("cullingMask", &Camera::cullingMask)
        .add("fog", &Camera::fog);
}

Camera* Camera::main() {
    for (Camera* camera : Running<Camera>::all()) {
        if (camera->object().tag() == "MainCamera") return camera;
    }
    return nullptr;
}

void Camera::drawOnceInto(TexturePtr picture, std::function<void()> paintOver) {
    // A newer request for the same picture replaces the waiting one, and requests of destroyed
    // cameras are dropped.
    std::erase_if(requests, [&](const Request& request) { return !request.camera || request.picture == picture; });
    requests.push_back({this, std::move(picture), std::move(paintOver)});
}

std::vector<Camera::Request> Camera::takeRequests() {
    std::erase_if(requests, [](const Request& request) { return !request.camera; });
    // Leaves an empty list behind, so that each request is handed out once.
    return std::exchange(requests, {});
}

float Camera::aspect() const {
    return fixedAspect.value_or(target ? target->size().aspect() : Screen::size().aspect());
}

Mat4 Camera::viewMatrix() const {
    // The inverse of the object's pose: first the position is taken off, then the rotation undone.
    // The conjugate is the inverse only for a unit quaternion.
    return glm::translate(glm::mat4_cast(glm::conjugate(object().rotation())), -object().position());
}

Mat4 Camera::deviceProjectionMatrix(float aspect) const {
    const float halfWidth = orthographicSize * aspect;
    Mat4 projection =
        orthographic ? glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip)
                     : glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
    // GLM's projection has y running up.
    projection[1][1] = -projection[1][1];
    return projection;
}

Vec3 Camera::worldToViewport(Vec3 point) const {
    constexpr float kSmallestDepth = 1e-6f;
    const Vec4 seen = viewMatrix() * Vec4(point, 1);
    const Vec4 clip = deviceProjectionMatrix() * seen;
    // In perspective w is the depth, which is 0 in the camera's own plane; the floor avoids
    // dividing by it.
    const float depth = std::abs(clip.w) < kSmallestDepth ? kSmallestDepth : clip.w;
    // Clip space from -1 to 1 becomes 0 to 1. With a 60 degree view, a point 10 ahead and 5.77 up
    // has a y of -1 after the division, which gives 0, the top edge.
    return {Vec2(clip) / depth * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::worldToScreen(Vec3 point) const {
    // The factor of 1 leaves the depth in metres.
    return worldToViewport(point) * Vec3(Screen::size().vec(), 1);
}

}  // namespace qv
