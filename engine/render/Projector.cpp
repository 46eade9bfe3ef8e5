/*
 * Gives each projector a material of its own on waking, and builds the matrix that carries world
 * points into its box.
 */
#include "engine/render/Projector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(Projector, Component) {
    fields.add("material", &Projector::material)
        .add("orthographicSize", &Projector::orthographicSize)
        .add("nearClip", &Projector::nearClip)
        .add("farClip", &Projector::farClip)
        .add("ignoredLayers", &Projector::ignoredLayers);
}

void Projector::onWake() {
    material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>(Shader::Projection);
}

Mat4 Projector::matrix() const {
    const float halfWidth = orthographicSize * aspect;
    // Bottom and top are swapped to turn y downwards. The pose is composed with a scale of one, so
    // scaling the object leaves the box's size alone.
    return glm::orthoLH_NO(-halfWidth, halfWidth, orthographicSize, -orthographicSize, nearClip, farClip) *
           glm::inverse(composeMatrix(object().position(), object().rotation(), kOne));
}

}  // namespace qv
