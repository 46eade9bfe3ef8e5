/*
 * Takes stock of the scene's light for a frame and answers what falls on a point or a surface. The
 * constructor reads the atmosphere, wind and sun once and sorts the point lights by their weight
 * at the main camera. Probes are looked up anew on each query, with an even sky made from the
 * ambient colour where no grid runs. Point lights are kept as plain pointers and read again for
 * each surface, so they must live as long as this is asked about them.
 */
#include "engine/render/passes/Lighting.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/WindZone.h"

namespace qv {
namespace {

/// The shaders' clock starts over now and then, before a float gets too coarse for it.
constexpr double kClockPeriod = 10000;
constexpr float kFaintestLight = 0.02f;

/// A point light's range is taken as this much longer where it must reach nothing beyond it, so that no rounding of
/// the shader's own measure makes it reach.
constexpr float kRangeMargin = 1.01f;

/// Without probes, walls and undersides get these shares of the sky's light.
constexpr std::array kSkyShares{0.75f, 0.75f, 1.f, 0.45f, 0.75f, 0.75f};

}  // namespace

Lighting::Lighting() {
    static const Atmosphere fairWeather;
    const Atmosphere* latest = Running<Atmosphere>::latest();
    const Atmosphere& air = latest ? *latest : fairWeather;
    block_ = {
        .seconds = static_cast<float>(std::fmod(Time::now(), kClockPeriod)),
        .wind = Running<WindZone>::latest() ? Running<WindZone>::latest()->strength : 0,
        .exposure = air.exposure,
        .fog = toLinear(air.fogColor),
        .fogDensity = air.fogDensity,
        .zenith = toLinear(air.zenith),
        .cloudCover = air.cloudCover,
        .horizon = toLinear(air.horizon),
        .ground = toLinear(air.ground),
        .cloudColor = toLinear(air.cloudColor),
    };
    for (std::size_t face = 0; face < kSkyShares.size(); ++face)
        openSky_.faces[face] = toLinear(air.ambient) * kSkyShares[face];

    if (const Light* sun = Light::sun()) {
        // The light shines along its forward axis, so the way to the sun is the opposite.
        block_.toSun = -sun->object().forward();
        block_.sunLight = toLinear(sun->color) * sun->intensity;
    }
    gatherPointLights();
}

void Lighting::gatherPointLights() {
    std::ranges::copy_if(Running<Light>::all(), std::back_inserter(pointLights_), [](const Light* light) {
        // The range must be above zero because `pointLightsOn` divides by its square.
        return light->type == Light::Type::Point && light->intensity > kFaintestLight && light->range > 0;
    });
    const Vec3 eye = Camera::main() ? Camera::main()->object().position() : kZero;
    std::ranges::stable_sort(pointLights_, std::greater(), [eye](const Light* light) {
        // Falls to half the intensity at one range from the eye: with intensity 2 and range 10 it
        // is 2 at the light, 1 at distance 10 and 0.5 at distance 30. Without a main camera,
        // distances count from the origin.
        return light->intensity * light->range / (light->range + glm::distance(light->object().position(), eye));
    });
}

Probe Lighting::probeAt(Vec3 point) const {
    const ProbeGrid* grid = Running<ProbeGrid>::latest();
    return grid ? grid->sample(point) : openSky_;
}

Vec3 Lighting::shadeAt(Vec3 point) const {
    constexpr float kSunShare = 0.2f;
    const Probe probe = probeAt(point);
    Vec3 light = block_.sunLight * (probe.sunVisibility * kSunShare);
    for (Vec3 face : probe.faces) light += face / static_cast<float>(probe.faces.size());
    // The square root undoes the squaring of `toLinear`: 0.25 becomes 0.5. The cap at one comes
    // first, so the result never exceeds one.
    return glm::sqrt(glm::min(light * block_.exposure, kOne));
}

Lighting::PointLights Lighting::pointLightsOn(const Bounds& bounds) const {
    PointLights chosen;
    // The list is sorted, so when more lights reach the box than there are places, those with the
    // greatest weight at the camera win, not those nearest to the surface.
    for (const Light* light : pointLights_) {
        const Vec3 place = light->object().position();
        if (glm::distance(glm::clamp(place, bounds.min, bounds.max), place) >= light->range) continue;
        chosen.places[chosen.count] = Vec4(place, 1 / (light->range * light->range));
        chosen.colors[chosen.count] = toLinear(light->color) * light->intensity;
        if (++chosen.count == std::ssize(chosen.places)) break;
    }
    return chosen;
}

// Reads the range back from what the shader is given: a range of 5 is stored as 0.04, which gives
// 5 again and 5.05 with the margin.
bool Lighting::PointLights::reach(const Bounds& bounds) const {
    for (int light = 0; light < count; ++light) {
        const Vec3 place = places[light];
        // w is one over the range squared.
        const float range = kRangeMargin / std::sqrt(places[light].w);
        if (glm::distance(glm::clamp(place, bounds.min, bounds.max), place) < range) return true;
    }
    return false;
}

}  // namespace qv
