/*
 * Keeps a renderer's materials shared until someone asks to change them, and tests its bounds
 * against the cameras.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace qv {

void Renderer::describe(Fields<Renderer>& fields) {
    fields.add("materials", &Renderer::materials_);
}

QV_COMPONENT(Renderer, Component) {
    Renderer::describe(fields);
}

Material& Renderer::material() {
    if (materials_.empty()) materials_.push_back(std::make_shared<Material>());
    return *materials().front();
}

const std::vector<MaterialPtr>& Renderer::materials() {
    // The flag is set by the same step that reads it, so the copying happens once; setMaterials
    // clears it, and the next call copies the new list. No entry may be null, as each is
    // dereferenced.
    if (!std::exchange(ownsMaterials_, true)) {
        for (MaterialPtr& material : materials_) material = std::make_shared<Material>(*material);
    }
    return materials_;
}

void Renderer::setMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    ownsMaterials_ = false;
}

bool Renderer::isVisible() const {
    return running() && std::ranges::any_of(Running<Camera>::all(), [this](const Camera* camera) {
               // The cheap tests of target and layer come before the frustum is built.
               return !camera->target && camera->cullingMask.has(object().layer()) &&
                      Frustum(camera->deviceProjectionMatrix() * camera->viewMatrix()).touches(bounds());
           });
}

}  // namespace qv
