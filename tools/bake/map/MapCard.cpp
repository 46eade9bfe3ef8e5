/*
 * Renders a picture of the baked map by tracing rays from the card's viewpoint. drawMapCard turns
 * pixels into rays, and View gives each ray the colour of the nearest sea, surface or sky, tracing
 * on behind whatever lets light through. Lit surfaces take lamps and bounced light from the light
 * map's colour, and the sun's visibility from its alpha. Rows are drawn in parallel and share one
 * View, which stays constant.
 */
#include "tools/bake/map/MapCard.h"

#include <limits>
#include <optional>

#include "tools/bake/Parallel.h"
#include "tools/bake/map/Tracer.h"
#include "tools/bake/texture/Noise.h"

namespace qv::bake {
namespace {

constexpr glm::ivec2 kCardSize{960, 540};
// No two samples share a row or a column within the pixel, so nearly level and nearly upright
// edges are smoothed in four steps.
constexpr Vec2 kSubpixels[] = {{0.375f, 0.125f}, {0.875f, 0.375f}, {0.625f, 0.875f}, {0.125f, 0.625f}};
/// By this distance, in metres, a tiled texture has faded halfway to its mean, in place of smaller copies of it.
constexpr float kGrainDistance = 90;
// Bounds the recursion of colorAlong: a ray that has passed this many layers and meets another
// surface takes the sky's colour.
constexpr int kMostLayers = 6;

Vec3 squared(Vec3 color) {
    return color * color;
}

class View {
public:
    View(const Data& sky, const Data& sea, const std::vector<Patch>& patches, const Lighting& lighting,
         const Picture& lightMap)
        : tracer_(patches, [](const Patch& patch) { return patch.isSeen; }),
          lighting_(lighting),
          lightMap_(lightMap),
          zenith_(colorOf(sky.at("zenith"))),
          horizon_(colorOf(sky.at("horizon"))),
          fog_(colorOf(sky.at("fogColor"))),
          cloud_(colorOf(sky["cloudColor"])),
          fogDensity_(sky.at("fogDensity").as<float>()),
          cloudCover_(sky.at("cloudCover").as<float>()),
          exposure_(sky["exposure"].valueOr(1.f)) {
        if (!sea) return;
        sea.allowKeys({"height", "color"});
        seaHeight_ = sea.at("height").as<float>();
        seaColor_ = colorOf(sea.at("color"));
    }

    // `start` is how far along the ray the search begins. The ray itself is passed on unchanged,
    // so distances still count from the eye, as haze and sea need.
    Vec3 colorAlong(const Ray& ray, float start = 0, int layers = 0) const {
        const std::optional<Tracer::Hit> hit = tracer_.trace({ray.at(start), ray.direction});
        const float sea = seaDistance(ray, start);
        if (sea < (hit ? start + hit->distance : std::numeric_limits<float>::max()))
            return hazy(waterColor(seaColor_, ray.direction), sea);
        if (!hit || layers == kMostLayers) return skyColor(ray.direction);
        const float distance = start + hit->distance;
        // The small step forward keeps the next trace from meeting the same surface again.
        const auto behind = [&] { return colorAlong(ray, distance + 0.003f, layers + 1); };
        const MapMaterial& material = *hit->patch->material;
        if (hit->isBack && !material.isTwoSided) return behind();

        const Vec4 texel = material.texture.sample(hit->surface.uv);
        // An opaque texture at 10 m is mixed with 10 / 100, a tenth, of its mean colour.
        const float blur = material.isOpaque() ? distance / (distance + kGrainDistance) : 0;
        const Vec3 albedo = glm::mix(squared(texel), material.albedo, blur) * Vec3(hit->surface.color) *
                            colorOf(material.parameters["_Color"]);
        const float alpha = texel.a * hit->surface.color.a;
        // What lies behind already carries its haze, so a decal only multiplies it and an additive
        // layer only adds to it.
        if (material.shader == "Decal") return behind() * glm::mix(kOne, albedo, alpha);
        if (material.shader == "Additive") return behind() + albedo * alpha;

        const Vec3 color = hazy(surfaceColor(*hit, albedo, ray.direction), distance);
        // The trace behind is made only when some of it will show.
        return material.isOpaque() || alpha >= 1 ? color : glm::mix(behind(), color, alpha);
    }

private:
    static Vec3 colorOf(const Data& color) { return squared(color.valueOr(kWhite).vec()); }

    Vec3 surfaceColor(const Tracer::Hit& hit, Vec3 albedo, Vec3 direction) const {
        const MapMaterial& material = *hit.patch->material;
        if (material.shader == "Water") return waterColor(albedo, direction);
        if (!material.isLit()) return albedo;
        const Vec4 baked = lightMap_.sample(hit.surface.lightMapUv);
        const Vec3 sun = lighting_.sun * baked.a * std::max(glm::dot(hit.surface.normal, lighting_.toSun), 0.f);
        const Vec3 x = albedo * (decodeLight(baked) + sun + material.glow) * 0.62f * exposure_;
        // White under a light of 1, at an exposure of 1, has x = 0.62 and comes out near 0.68. The
        // curve levels off at 2.51 / 2.43, a little over 1, hence the cap.
        return glm::min(x * (2.51f * x + 0.12f) / (x * (2.43f * x + 0.62f) + 0.2f), 1.f);
    }

    Vec3 waterColor(Vec3 albedo, Vec3 direction) const {
        // Seen from straight above, water shows its own colour; towards the horizon up to 0.8 of
        // it is reflected sky.
        return glm::mix(albedo, skyColor(glm::reflect(direction, kUp)),
                        0.8f * std::pow(1 - std::abs(direction.y), 8.f));
    }

    /// Along the ray, to the level sea that the scene lays; past all else when there is none or the ray misses it.
    float seaDistance(const Ray& ray, float start) const {
        if (!seaHeight_ || ray.direction.y >= 0 || ray.origin.y <= *seaHeight_)
            return std::numeric_limits<float>::max();
        // From 20 m above the sea, a direction with y = -0.5 meets it at -20 / -0.5 = 40 m. Level
        // and rising rays have left above, so the divisor is never zero.
        const float distance = (*seaHeight_ - ray.origin.y) / ray.direction.y;
        return distance >= start ? distance : std::numeric_limits<float>::max();
    }

    Vec3 hazy(Vec3 color, float distance) const {
        const float x = distance * fogDensity_;
        // Close to exp(-x): at x = 1 the surface keeps 0.4 of its colour, and the rest is fog.
        return glm::mix(fog_, color, 1 / (1 + x + x * x / 2));
    }

    Vec3 skyColor(Vec3 direction) const {
        const float height = std::max(direction.y, 0.f);
        const float glow = std::pow(std::max(glm::dot(direction, lighting_.toSun), 0.f), 16.f);
        const Vec3 clear = glm::mix(zenith_, horizon_, std::pow(1 - height, 4.f)) + lighting_.sun * glow * 0.1f;
        // Dividing by the height lays the clouds out as a flat layer that crowds towards the
        // horizon; the added 0.16 keeps the quotient finite there.
        const Vec2 place = Vec2(direction.x, direction.z) / (height + 0.16f) * 0.17f;
        // Cloud shows where the noise passes a threshold, which falls from 0.85 at no cover to
        // 0.25 at full cover.
        const float depth = cloudNoise(place, {5, 5}, 5, 3) - glm::mix(0.85f, 0.25f, cloudCover_);
        const Vec3 cloud = glm::mix(cloud_, (cloud_ + zenith_) * 0.36f, clamp01(depth * 1.5f));
        const Vec3 color = glm::mix(clear, cloud, glm::smoothstep(0.f, 0.2f, depth) * clamp01(height * 7) * 0.9f);
        // Below a height of 1/9 the sky turns to fog, wholly so at the horizon, where it meets the
        // haze of distant surfaces.
        return glm::mix(color, fog_, std::pow(clamp01(1 - height * 9), 2.f));
    }

    Tracer tracer_;
    const Lighting& lighting_;
    const Picture& lightMap_;
    Vec3 zenith_;
    Vec3 horizon_;
    Vec3 fog_;
    Vec3 cloud_;
    float fogDensity_;
    float cloudCover_;
    float exposure_;
    std::optional<float> seaHeight_;
    Vec3 seaColor_ = kOne;
};

}  // namespace

Picture drawMapCard(const Data& source, const std::vector<Patch>& patches, const Lighting& lighting,
                    const Picture& lightMap) {
    const Data& card = source.at("card");
    card.allowKeys({"icon", "from", "to", "fieldOfView", "sea"});
    const Vec3 eye = card.at("from").as<Vec3>();
    const Quat heading = lookRotation(card.at("to").as<Vec3>() - eye);
    // In pixels, from the vertical field of view: 50 degrees gives 270 / 0.466, about 579.
    const float focalLength = kCardSize.y / 2.f / std::tan(glm::radians(card["fieldOfView"].valueOr(50.f)) / 2);
    const View view(source.at("sky"), card["sea"], patches, lighting, lightMap);

    Picture picture(kCardSize.x, kCardSize.y);
    parallelFor(kCardSize.y, [&](size_t row) {
        const int y = static_cast<int>(row);
        for (int x = 0; x < kCardSize.x; ++x) {
            Vec3 sum = kZero;
            for (const Vec2 subpixel : kSubpixels) {
                const Vec2 offset = Vec2(x, y) + subpixel - Vec2(kCardSize) / 2.f;
                sum += view.colorAlong({eye, heading * glm::normalize(Vec3(offset.x, -offset.y, focalLength))});
            }
            picture.at(x, y) = Vec4(glm::sqrt(sum / static_cast<float>(std::size(kSubpixels))), 1);
        }
    });
    return picture;
}

}  // namespace qv::bake
