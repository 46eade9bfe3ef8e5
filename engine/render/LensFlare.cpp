#include "engine/render/LensFlare.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(LensFlare, QuadRenderer) {
    fields.add("texture", &LensFlare::texture).add("color", &LensFlare::color).add("size", &LensFlare::size);
}

void LensFlare::onWake() {
    material().setShader(Shader::Additive);
    material().values.mainTexture = texture;
}

Bounds LensFlare::bounds() const {
    // Wide enough that it has faded before it leaves the view.
    constexpr float kReach = 20;
    return {object().position() - kReach, object().position() + kReach};
}

void LensFlare::appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const {
    const Vec3 offset = object().position() - viewpoint.position;
    const float facing = glm::smoothstep(0.55f, 1.f, glm::dot(normalized(offset), viewpoint.forward));
    const float half = glm::length(offset) * size * (0.5f + 0.5f * facing) / 2;
    appendQuad(vertices, object().position(), viewpoint.right * half, viewpoint.up * half,
               color.withAlpha(color.a * facing));
}

}  // namespace qv
