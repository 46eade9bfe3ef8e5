/*
 * Renders a model by casting rays at three times the ordered width and height, then shrinks the
 * picture. The constructor prepares a Finish per material, and photograph fills a grid with one
 * cell per moment. For each cell, expose sends a ray from the Lens through every sample, and
 * colorAlong shades what it hits with shadowed sky and key light. The model is kept by reference
 * and must outlive the Studio.
 */
#include "tools/bake/model/Studio.h"

#include <algorithm>
#include <glm/gtc/color_space.hpp>

#include "tools/bake/Job.h"
#include "tools/bake/model/RayScene.h"
#include "tools/bake/model/Shapes.h"

namespace qv::bake {
namespace {

constexpr int kSupersampling = 3;
constexpr float kMargin = 1.08f;
// Lifts the start of secondary rays off the surface, which they could otherwise hit themselves.
constexpr float kLift = 2e-4f;
/// In the camera's space: above and a little behind it.
const Vec3 kTowardsKeyLight = glm::normalize(Vec3(-0.35f, 0.8f, -0.5f));
constexpr Vec3 kKeyLight{2.3f, 2.2f, 2.05f};
constexpr Vec3 kSkyLight{1.15f, 1.22f, 1.35f};
constexpr int kSkyRays = 2;
constexpr float kHighlightSharpness = 24;
constexpr float kHighlightStrength = 0.3f;

}  // namespace

/// A camera that looks from the model's origin in perspective, or without perspective at the whole of it.
class Studio::Lens {
public:
    Lens(const Data& order, const Mesh& subject, glm::ivec2 pixels)
        : pixels(pixels), rotation(order["turn"].valueOr(kNoRotation)), isPerspective_(order["fieldOfView"]) {
        const Vec2 size = pixels;
        if (isPerspective_) {
            eye_ = order["eye"].valueOr(kZero);
            // Height of a sample on a plane at distance 1, so the field of view is the vertical
            // one: 90 degrees over 100 rows gives 2 * 1 / 100 = 0.02.
            pixelSize_ = 2 * std::tan(glm::radians(order["fieldOfView"].as<float>() / 2)) / size.y;
            return;
        }
        Bounds seen;
        for (const Primitive& primitive : subject.primitives) {
            for (const Vertex& vertex : primitive.vertices) seen.include(glm::conjugate(rotation) * vertex.position);
        }
        // The bounds are in camera space. Backing off by twice their diagonal starts the rays
        // outside the model whatever its depth.
        eye_ = rotation * (seen.center() - kForward * 2.f * glm::length(seen.size()));
        // The tighter side decides, so that both fit: 2 by 1 units in 100 by 100 samples gives
        // 0.02 * 1.08 = 0.0216.
        pixelSize_ = std::max(seen.size().x / size.x, seen.size().y / size.y) * order["margin"].valueOr(kMargin);
    }

    Ray rayThrough(int x, int y) const {
        // Aims at the sample's centre. The vertical sign flips because rows count downwards while
        // the camera's y points up.
        const Vec2 offset = (Vec2(x, y) + 0.5f - Vec2(pixels) / 2.f) * Vec2(pixelSize_, -pixelSize_);
        if (isPerspective_) return {eye_, rotation * glm::normalize(Vec3(offset, 1))};
        return {eye_ + rotation * Vec3(offset, 0), rotation * kForward};
    }

    const glm::ivec2 pixels;
    const Quat rotation;

private:
    bool isPerspective_;
    Vec3 eye_;
    float pixelSize_;
};

Studio::Studio(Job& job, const ModelFile& model) : model_(model) {
    // colorAlong looks finishes up with at, so a material has to occur in the rest pose to be
    // drawn in any pose. Without a texture the finish stays white, leaving the tint and the vertex
    // colours.
    for (const Primitive& primitive : model.posedMesh(model.restPose()).primitives) {
        Finish& finish = finishes_[primitive.material];
        const Data& material = model.materials.at(primitive.material);
        if (material["_MainTex"]) finish.texture = Picture::fromPng(job.baked(material["_MainTex"].text() + ".png"));
        finish.tint = linearColor(material["_Color"]);
        finish.glossiness = material["_Glossiness"].valueOr(0.f);
        finish.isLit = material["shader"].valueOr(std::string("Standard")) == "Standard";
    }
}

Picture Studio::photograph(const Data& order) const {
    order.allowKeys({"size", "turn", "margin", "fieldOfView", "eye", "silhouette", "background", "moments", "columns"});
    const glm::ivec2 cell = glm::ivec2(order.at("size").as<Vec2>()) * kSupersampling;
    const std::vector<Data> moments = order["moments"] ? order["moments"].items() : std::vector<Data>(1);
    const int count = static_cast<int>(moments.size());
    const int columns = order["columns"].valueOr(count);

    // The row count rounds up: 5 moments in 3 columns take (5 + 2) / 3 = 2 rows. Samples that hit
    // nothing keep this background.
    Picture picture(cell.x * columns, cell.y * ((count + columns - 1) / columns),
                    order["background"].valueOr(kClear).vec());
    // One lens, framed on the rest pose, serves all cells, so the model keeps its scale and place
    // from moment to moment. What a pose moves out of frame is cropped.
    const Lens lens(order, model_.posedMesh(model_.restPose()), cell);
    for (int i = 0; i < count; ++i) {
        expose(model_.posedMesh(poseOf(moments[i])), lens, order, picture, cell * glm::ivec2(i % columns, i / columns));
    }
    Picture result = picture.shrunk(kSupersampling);
    result.bleedColors();
    return result;
}

// A moment is a clip's name and a fraction of its length. It snaps to the nearest sample: 0.25 of
// a clip with 11 samples is 2.5, which rounds to index 3.
Pose Studio::poseOf(const Data& moment) const {
    if (moment.items().size() != 2) return model_.restPose();
    const auto clip = std::ranges::find(model_.clips, moment.items()[0].text(), &ModelFile::Clip::name);
    if (clip == model_.clips.end()) moment.fail("the model has no such clip");
    return clip
        ->samples[std::lround(clamp01(moment.items()[1].as<float>()) * static_cast<float>(clip->samples.size() - 1))];
}

void Studio::expose(const Mesh& mesh, const Lens& lens, const Data& order, Picture& picture, glm::ivec2 corner) const {
    const RayScene scene(mesh);
    const bool isSilhouette = order["silhouette"].valueOr(false);
    for (int y = 0; y < lens.pixels.y; ++y) {
        for (int x = 0; x < lens.pixels.x; ++x) {
            const Ray ray = lens.rayThrough(x, y);
            if (!scene.isBlocked(ray)) continue;
            // The samples of one pixel share the sky out among them.
            const int sample = y % kSupersampling * kSupersampling + x % kSupersampling;
            // Sample (4, 5) is number 2 * 3 + 1 = 7 and gets a twist of 7/9.
            const float twist = static_cast<float>(sample) / (kSupersampling * kSupersampling);
            picture.at(corner.x + x, corner.y + y) = isSilhouette ? Vec4(1) : colorAlong(ray, scene, lens, twist);
        }
    }
}

Vec4 Studio::colorAlong(const Ray& ray, const RayScene& scene, const Lens& lens, float twist) const {
    const std::optional<RayScene::Hit> hit = scene.cast(ray);
    if (!hit) return Vec4(0);
    const Vertex& surface = hit->surface;
    const Finish& finish = finishes_.at(hit->primitive->material);
    const Vec3 albedo =
        glm::convertSRGBToLinear(Vec3(finish.texture.sample(surface.uv))) * Vec3(surface.color) * finish.tint;
    if (!finish.isLit) return {glm::convertLinearToSRGB(albedo), 1};

    const Vec3 origin = surface.position + surface.normal * kLift;
    Vec3 color = kZero;
    for (int i = 0; i < kSkyRays; ++i) {
        // Sky light depends on the model's up axis, not the camera's: its weight falls from 1
        // straight up to 0.4 straight down.
        const Vec3 direction = hemisphereDirection(surface.normal, i, kSkyRays, twist);
        if (!scene.isBlocked({origin, direction}))
            color += albedo * kSkyLight * (0.7f + 0.3f * direction.y) / float{kSkyRays};
    }
    // The key light turns with the camera, so every view is lit from the same side.
    const Vec3 towardsLight = lens.rotation * kTowardsKeyLight;
    if (const float facing = glm::dot(surface.normal, towardsLight);
        facing > 0 && !scene.isBlocked({origin, towardsLight})) {
        // Compares the normal with the direction halfway between light and viewer; the ray points
        // away from the viewer, hence the minus.
        const float mirroring = clamp01(glm::dot(surface.normal, glm::normalize(towardsLight - ray.direction)));
        const float highlight = std::pow(mirroring, kHighlightSharpness) * finish.glossiness * surface.color.a;
        color += kKeyLight * (albedo * facing + highlight * kHighlightStrength);
    }
    // Rolls bright light off below white instead of clipping it: 1 becomes 0.63 and 2.3 becomes
    // 0.90.
    return {glm::convertLinearToSRGB(1.f - glm::exp(-color)), 1};
}

}  // namespace qv::bake
