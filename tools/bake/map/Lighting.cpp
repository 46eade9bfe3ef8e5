/*
 * Turns a map's light entries into linear colours scaled by intensity, and works out how much of a
 * lamp's light reaches a point.
 */
#include "tools/bake/map/Lighting.h"

#include "tools/bake/model/Shapes.h"

namespace qv::bake {
namespace {

Vec3 lightOf(const Data& light) {
    return linearColor(light["color"]) * light.at("intensity").as<float>();
}

}  // namespace

Vec3 Lamp::lightAt(Vec3 point) const {
    const float reach = glm::distance(point, position) / range;
    if (reach >= 1) return kZero;
    // The beam is full within about 45 degrees of `direction` and gone by about 87.
    const float beam =
        direction == kZero ? 1 : glm::smoothstep(0.05f, 0.7f, glm::dot(direction, normalized(point - position)));
    // At half the range, 0.75 * 0.75 / 2.5 leaves 0.225 of the colour. The squared factor brings
    // the slope to zero at the range too, so no edge shows.
    return color * beam * (1 - reach * reach) * (1 - reach * reach) / (1 + 6 * reach * reach);
}

Lighting Lighting::read(const Data& source) {
    const Data& sun = source.at("sun");
    sun.allowKeys({"bearing", "height", "color", "intensity"});
    Lighting lighting;
    lighting.toSun = fromEuler({-sun.at("height").as<float>(), sun.at("bearing").as<float>(), 0}) * kForward;
    lighting.sun = lightOf(sun);
    lighting.sky = lightOf(source.at("skyLight"));
    lighting.fill = lightOf(source.at("fill"));
    return lighting;
}

void Lighting::addLamp(const Data& lamp, const Mat4& transform) {
    lamp.allowKeys({"color", "intensity", "range", "toward"});
    // The w of 0 turns the direction with the part but leaves out its position.
    const Vec3 direction = normalized(Vec3(transform * Vec4(lamp["toward"].valueOr(kZero), 0)));
    lamps.push_back({Vec3(transform[3]), lightOf(lamp), lamp.at("range").as<float>(), direction});
}

}  // namespace qv::bake
