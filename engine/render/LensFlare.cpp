#include "engine/render/LensFlare.h"

#include "engine/core/Fields.h"
#include "engine/render/Light.h"

namespace qv {
namespace {

/// The cosine of the angle off the sun at which it has faded out.
constexpr float kWidestView = 0.55f;

}  // namespace

QV_COMPONENT(LensFlare, QuadRenderer) {
    fields.add("texture", &LensFlare::texture).add("color", &LensFlare::color).add("size", &LensFlare::size);
}

void LensFlare::onWake() {
    material().setShader(Shader::Additive);
    material().values.mainTexture = texture;
}

Bounds LensFlare::bounds() const {
    // Where it shows depends on the view, so these hold any camera that is near.
    constexpr float kReach = 200;
    return {object().position() - kReach, object().position() + kReach};
}

void LensFlare::appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const {
    const Light* sun = Light::sun();
    if (!sun) return;
    const Vec3 toSun = -sun->object().forward();
    const float distance = glm::distance(object().position(), viewpoint.position);
    const float facing = glm::smoothstep(kWidestView, 1.f, glm::dot(toSun, viewpoint.forward));
    if (facing == 0) return;
    const float half = distance * size * (1 + facing) / 4;
    appendQuad(vertices, viewpoint.position + toSun * distance, viewpoint.right * half, viewpoint.up * half,
               color.withAlpha(color.a * facing));
}

}  // namespace qv
