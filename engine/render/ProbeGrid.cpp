/*
 * Blends baked light from a picture that holds six pixels side by side for a probe, one for each
 * face. Probes follow x along a row; rows run through z first, then y. Waking checks that the
 * picture is large enough, and sampling relies on that.
 */
#include "engine/render/ProbeGrid.h"

#include "engine/core/Fields.h"

namespace qv {
namespace {

constexpr int kFaces = 6;
constexpr float kBakedRange = 4;
/// Not 0, so that a point among nothing but buried probes still has some light.
constexpr float kBuriedWeight = 1e-4f;

}  // namespace

QV_COMPONENT(ProbeGrid, Component) {
    fields.add("image", &ProbeGrid::image)
        .add("origin", &ProbeGrid::origin)
        .add("spacing", &ProbeGrid::spacing)
        .add("counts", &ProbeGrid::counts);
}

void ProbeGrid::onWake() {
    const glm::ivec3 count(counts);
    // Counts of 4, 3 and 5 need a picture of 24 by 15 pixels.
    if (!image || image->width() < count.x * kFaces || image->height() < count.y * count.z) {
        setEnabled(false);
        throw Error("The probes' picture is too small for their counts");
    }
}

Probe ProbeGrid::sample(Vec3 point) const {
    if (pixels_.pixels.empty()) pixels_ = image->file().empty() ? image->pixels() : Bitmap::loadPng(image->file());
    const glm::ivec3 count(counts);
    // A point outside takes the light at the grid's edge; one that is not finite takes that of the
    // first probe.
    const Vec3 place = glm::clamp(isFinite(point) ? (point - origin) / spacing : kZero, kZero, counts - 1.f);
    const Vec3 within = glm::fract(place);

    Probe sum{.sunVisibility = 0};
    float totalWeight = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::ivec3 side(corner & 1, corner >> 1 & 1, corner >> 2);
        // On the last probe of an axis the far corner would leave the grid, so it falls back on
        // the same probe.
        const glm::ivec3 cell = glm::min(glm::ivec3(place) + side, count - 1);
        const Rgba* stored = &pixels_.at(cell.x * kFaces, cell.y * count.z + cell.z);
        const Vec3 shares = glm::mix(1.f - within, within, Vec3(side));
        // An alpha of 0 in the second pixel marks a buried probe.
        const float weight = shares.x * shares.y * shares.z * (stored[1].a > 0 ? 1 : kBuriedWeight);
        for (int face = 0; face < kFaces; ++face) {
            // Pixels hold square roots: 0.5 comes back as 0.5 * 0.5 * 4 = 1, with the range
            // applied at the end.
            const Vec3 root(stored[face].color().vec());
            sum.faces[face] += root * root * weight;
        }
        sum.sunVisibility += stored[0].color().a * weight;
        totalWeight += weight;
    }
    for (Vec3& face : sum.faces) face *= kBakedRange / totalWeight;
    sum.sunVisibility /= totalWeight;
    return sum;
}

}  // namespace qv
