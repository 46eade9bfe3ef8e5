/*
 * Computes the light that falls on a map's patches and at a lattice of probes in the air. The
 * constructor does the work for the patches: lightDirectly() fills direct_ with lamp light in the
 * colour and the visible share of the sun in alpha, then one gather() pass for each ray count
 * replaces indirect_ with bounced light. lightMap() and probes() only read the result. The patches
 * must already have their texels and light map coordinates from packLightMap(), and `size` must be
 * the size it returned.
 */
#include "tools/bake/map/LightBaker.h"

#include "tools/bake/Parallel.h"
#include "tools/bake/texture/Noise.h"

namespace qv::bake {
namespace {

using Point = Patch::Point;

constexpr float kGoldenAngle = 2.39996323f;
/// The sun's radius in radians: twice the real one's, for softer shadows.
constexpr float kSunRadius = 0.012f;
constexpr int kSunRays = 12;
/// When so many agree, the rest would too.
constexpr int kFirstSunRays = 4;
/// Texels to one step of the coarse grid.
constexpr float kCoarseStep = 2.6f;
// In steps of the coarse grid, so it takes in points up to 2 steps away.
constexpr float kSmoothingRadius = 2.2f;
/// Values closer than this share are mixed without asking whether a wall parts them.
constexpr float kHarmlessContrast = 0.25f;
/// A surface nearer than this, in metres, keeps off some of the fill light.
constexpr float kOcclusionReach = 1.8f;
/// Of the sky's light, what comes from below the horizon and from surfaces without a light map.
constexpr float kUnknownShare = 0.4f;
constexpr Vec3 kProbeSpacing{2, 1.75f, 2};
constexpr float kLowestProbe = 0.9f;
constexpr int kProbeRays = 24;

// exposedGrid() marks buried points with a zero normal.
bool isExposed(const Point& point) {
    return point.normal != kZero;
}

/// Point `index` of `count` that cover the unit disc evenly.
Vec2 discPoint(int index, int count) {
    const float angle = kGoldenAngle * static_cast<float>(index);
    // The square root spreads the points by area instead of crowding the middle: of 12 points, the
    // radii run from sqrt(0.5 / 12) = 0.20 to sqrt(11.5 / 12) = 0.98.
    return Vec2(std::cos(angle), std::sin(angle)) *
           std::sqrt((static_cast<float>(index) + 0.5f) / static_cast<float>(count));
}

/// Writes a patch's texels. Those without a value take their neighbours', since filtering reaches them.
void store(const Patch& patch, std::vector<std::optional<Vec4>> values, Picture& atlas) {
    constexpr int kRounds = 2;
    const glm::ivec2 counts = patch.texels;
    for (int round = 0; round < kRounds; ++round) {
        // A round reads only what the round before knew, so values spread one texel at a time and
        // evenly to all sides.
        const std::vector<std::optional<Vec4>> known = values;
        for (int i = 0; i < std::ssize(values); ++i) {
            if (known[i]) continue;
            Vec4 sum(0);
            float count = 0;
            for (int near = 0; near < 9; ++near) {
                // near counts through the 3 by 3 block around the texel: 5 is its right neighbour,
                // since 5 % 3 - 1 = 1 and 5 / 3 - 1 = 0.
                const glm::ivec2 at(i % counts.x + near % 3 - 1, i / counts.x + near / 3 - 1);
                if (glm::clamp(at, glm::ivec2(0), counts - 1) != at || !known[at.y * counts.x + at.x]) continue;
                sum += *known[at.y * counts.x + at.x];
                ++count;
            }
            if (count > 0) values[i] = sum / count;
        }
    }
    for (int i = 0; i < std::ssize(values); ++i) {
        atlas.at(patch.firstTexel.x + i % counts.x, patch.firstTexel.y + i / counts.x) = values[i].value_or(Vec4(0));
    }
}

}  // namespace

ProbeLattice ProbeLattice::filling(const Bounds& area) {
    const Vec3 origin = area.min + Vec3(kProbeSpacing.x / 4, kLowestProbe, kProbeSpacing.z / 4);
    // Rounds up and adds one, so the last probe lies on or past the far edge: an area 10 m wide
    // leaves 9.5 m beyond the origin, giving 5 + 1 probes, the last at 10.5 m.
    return {origin, kProbeSpacing, glm::ivec3(glm::ceil((area.max - origin) / kProbeSpacing)) + 1};
}

LightBaker::LightBaker(const std::vector<Patch>& patches, const Tracer& tracer, const Lighting& lighting,
                       glm::ivec2 size, const std::vector<int>& rayCounts)
    : patches_(patches),
      tracer_(tracer),
      lighting_(lighting),
      fine_(patches.size()),
      coarse_(patches.size()),
      direct_(size.x, size.y),
      indirect_(size.x, size.y, Vec4(lighting.sky * kUnknownShare, 0)) {
    // Goes first: it makes the grids that gather() works on and the direct light that its rays
    // pick up. Patches have separate rectangles, so the threads write without a lock.
    parallelFor(patches.size(), [&](size_t index) { lightDirectly(index); });
    for (const int rayCount : rayCounts) {
        // Rays read indirect_ anywhere on the map, so a pass writes to a picture of its own. Each
        // further pass adds one more bounce.
        Picture next(size.x, size.y);
        parallelFor(patches.size(), [&](size_t index) { gather(index, rayCount, next); });
        indirect_ = std::move(next);
    }
}

Picture LightBaker::lightMap() const {
    Picture picture = direct_;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Direct sunlight is not in the colour; only its visible share is passed on,
            // unencoded, in alpha.
            picture.at(x, y) = Vec4(encodeLight(direct_.at(x, y) + indirect_.at(x, y)), direct_.at(x, y).a);
        }
    }
    return picture;
}

Picture LightBaker::probes(const ProbeLattice& lattice) const {
    static constexpr Vec3 kSides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each probe takes six pixels side by side, one for each direction. Rows count through z
    // first, then height: with 5 probes along z, row 13 is height 2, z 3.
    Picture picture(6 * lattice.counts.x, lattice.counts.y * lattice.counts.z);
    parallelFor(picture.height(), [&](size_t index) {
        const int row = static_cast<int>(index);
        for (int x = 0; x < lattice.counts.x; ++x) {
            const Vec3 position =
                lattice.origin + lattice.spacing * Vec3(x, row / lattice.counts.z, row % lattice.counts.z);
            if (tracer_.isBuried({position, kUp})) continue;
            for (int side = 0; side < 6; ++side) {
                const Point point{position, kSides[side]};
                const Vec3 light = gatheredLight(point, kProbeRays, 0) + lampLight(point, lighting_.lamps);
                picture.at(6 * x + side, row) = Vec4(encodeLight(light), 1);
            }
            // Replaces the alpha that the loop gave the first side, so it must come after it.
            picture.at(6 * x, row).a = sunVisibility(position, kRight, kForward);
        }
    });
    return picture;
}

LightBaker::Grid LightBaker::exposedGrid(const Patch& patch, glm::ivec2 counts) const {
    Grid grid{counts, patch.grid(counts)};
    for (Point& point : grid.points) {
        if (tracer_.isBuried(point)) point.normal = kZero;
    }
    return grid;
}

void LightBaker::lightDirectly(size_t patchIndex) {
    const Patch& patch = patches_[patchIndex];
    // A patch without texels keeps empty grids, by which gather() knows to pass over it.
    if (patch.texels.x == 0) return;
    const Grid& grid = fine_[patchIndex] = exposedGrid(patch, patch.texels);
    // Rounded up, so a coarse step never exceeds kCoarseStep texels: 21 texels give 20 / 2.6 =
    // 7.7, hence 8 steps and 9 points.
    coarse_[patchIndex] = exposedGrid(patch, glm::ivec2(glm::ceil(Vec2(patch.texels - 1) / kCoarseStep)) + 1);

    std::vector<Lamp> lamps;
    // Clamping the lamp's position to the box gives the nearest point of the box, so lamps too far
    // from every part of the patch are left out.
    std::ranges::copy_if(lighting_.lamps, std::back_inserter(lamps), [box = patch.bounds()](const Lamp& lamp) {
        return glm::distance(glm::clamp(lamp.position, box.min, box.max), lamp.position) < lamp.range;
    });
    // A buried neighbour is replaced by the point itself, which makes its step zero and so unlike
    // the one on the open side.
    const auto positionAt = [&](int index, int fallback) {
        return grid.points[isExposed(grid.points[index]) ? index : fallback].position;
    };
    std::vector<std::optional<Vec4>> values(grid.points.size());
    for (int i = 0; i < std::ssize(values); ++i) {
        const Point& point = grid.points[i];
        if (!isExposed(point)) continue;
        // Rays start all over the texel, which smooths a shadow's edge, but only where the surface goes on both ways.
        const auto reach = [&](int stride, int place, int count) {
            // On the rim, one of the neighbours would lie in another row or outside the grid.
            if (place == 0 || place == count - 1) return kZero;
            const Vec3 ahead = positionAt(i + stride, i) - point.position;
            const Vec3 behind = point.position - positionAt(i - stride, i);
            // The steps to both neighbours must agree to a centimetre. At 0.8 of a step, ray
            // starts overlap those of the next texel without reaching its middle.
            return glm::distance(ahead, behind) < 0.01f ? ahead * 0.8f : kZero;
        };
        const Vec3 across = reach(1, i % grid.counts.x, grid.counts.x);
        const Vec3 along = reach(grid.counts.x, i / grid.counts.x, grid.counts.y);
        const float sun =
            glm::dot(point.normal, lighting_.toSun) > 0 ? sunVisibility(point.position, across, along) : 0;
        values[i] = Vec4(lampLight(point, lamps), sun);
    }
    store(patch, std::move(values), direct_);
}

void LightBaker::gather(size_t patchIndex, int rayCount, Picture& result) const {
    const Grid& coarse = coarse_[patchIndex];
    const Grid& fine = fine_[patchIndex];
    if (fine.points.empty()) return;
    const auto cellOf = [](const Grid& grid, int index) {
        return glm::ivec2(index % grid.counts.x, index / grid.counts.x);
    };

    std::vector<Vec3> noisy(coarse.points.size());
    for (int i = 0; i < std::ssize(noisy); ++i) {
        // A different turn in each cell makes the error vary from point to point, so that
        // smoothing can average it out.
        const float spin = cellRandom(cellOf(coarse, i), rayCount);
        if (isExposed(coarse.points[i])) noisy[i] = gatheredLight(coarse.points[i], rayCount, spin);
    }
    std::vector<Vec3> smooth(noisy.size());
    for (int i = 0; i < std::ssize(smooth); ++i) {
        if (!isExposed(coarse.points[i])) continue;
        smooth[i] = filter(coarse, noisy, coarse.points[i], cellOf(coarse, i), kSmoothingRadius).value_or(noisy[i]);
    }

    // Both grids span the whole patch, so indices only need scaling: with 21 fine and 9 coarse
    // points, fine 10 lies at coarse 10 * 8 / 20 = 4.
    const Vec2 toCoarse = Vec2(coarse.counts - 1) / Vec2(fine.counts - 1);
    std::vector<std::optional<Vec4>> values(fine.points.size());
    for (int i = 0; i < std::ssize(values); ++i) {
        const Point& point = fine.points[i];
        if (!isExposed(point)) continue;
        // This radius reaches little more than the coarse points right around the texel, much like
        // bilinear mixing. Where none of them can be used, the texel gathers light for itself.
        const std::optional<Vec3> light = filter(coarse, smooth, point, Vec2(cellOf(fine, i)) * toCoarse, 1.05f);
        values[i] = Vec4(light ? *light : gatheredLight(point, rayCount, 0), 0);
    }
    store(patches_[patchIndex], std::move(values), result);
}

std::optional<Vec3> LightBaker::filter(const Grid& grid, const std::vector<Vec3>& values, const Point& point,
                                       Vec2 center, float radius) const {
    // For a center of 3.5 and a radius of 1.05 the range is 3 to 4. Within it neither part of
    // closeness is negative, so neither is a weight.
    const glm::ivec2 first = glm::max(glm::ivec2(glm::ceil(center - radius)), 0);
    const glm::ivec2 last = glm::min(glm::ivec2(center + radius), grid.counts - 1);
    const auto forEachNear = [&](auto visit) {
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                const Vec2 closeness = radius - glm::abs(Vec2(x, y) - center);
                const int index = y * grid.counts.x + x;
                if (isExposed(grid.points[index])) visit(grid.points[index], values[index], closeness.x * closeness.y);
            }
        }
    };
    Bounds range;
    forEachNear([&](const Point&, Vec3 value, float) { range.include(value); });
    // Green stands in for brightness. Where the values hardly differ, mixing through a wall does
    // no visible harm, and the rays below are saved.
    const bool isEven = range.size().g < kHarmlessContrast * range.max.g;

    Vec4 sum(0);
    forEachNear([&](const Point& other, Vec3 value, float weight) {
        const Vec3 way = other.position - point.position;
        // A blocked way means a wall between the points, through which light would otherwise leak.
        if (isEven || !tracer_.isBlocked({point.position, normalized(way)}, glm::length(way)))
            sum += Vec4(value, 1) * weight;
    });
    return sum.a > 1e-4f ? std::optional(Vec3(sum) / sum.a) : std::nullopt;
}

float LightBaker::sunVisibility(Vec3 position, Vec3 across, Vec3 along) const {
    int clear = 0;
    for (int i = 0; i < kSunRays; ++i) {
        // Four clear or four blocked rays settle it, as 4 % 4 and 0 % 4 are both 0. With 1 to 3
        // clear, the other eight are traced too, and 9 clear in the end give 0.75.
        if (i == kFirstSunRays && clear % kFirstSunRays == 0) return clear > 0 ? 1 : 0;
        // Counts down from the rim of the disc, so the first rays start farthest apart and are the
        // likeliest to disagree.
        const Vec2 start = discPoint(kSunRays - 1 - i, kSunRays);
        // Steps of 5 visit each of the 12 directions once, as 5 and 12 share no factor, and pair
        // near starts with scattered directions: 0, 5, 10, 3 and so on.
        const Vec3 direction =
            lighting_.toSun + hemisphereDirection(lighting_.toSun, i * 5 % kSunRays, kSunRays) * kSunRadius;
        if (!tracer_.isBlocked({position + across * start.x + along * start.y, direction})) ++clear;
    }
    return static_cast<float>(clear) / kSunRays;
}

Vec3 LightBaker::lampLight(const Point& point, const std::vector<Lamp>& lamps) const {
    // Three points around the lamp's middle, each with a third of its light, give shadows a soft
    // edge. The offsets add up to zero, so the lamp does not shift.
    static constexpr Vec3 kBulb[] = {{0.14f, 0, 0}, {-0.07f, 0.03f, 0.12f}, {-0.07f, -0.03f, -0.12f}};
    Vec3 sum = kZero;
    for (const Lamp& lamp : lamps) {
        const Vec3 light =
            lamp.lightAt(point.position) * glm::dot(point.normal, normalized(lamp.position - point.position));
        // Lamps behind the surface have a negative product here; they and those that give nothing
        // cost no rays.
        if (light.r + light.g + light.b <= 0) continue;
        for (const Vec3 offset : kBulb) {
            const Vec3 way = lamp.position + offset - point.position;
            if (!tracer_.isBlocked({point.position, normalized(way)}, glm::length(way))) sum += light / 3.f;
        }
    }
    return sum;
}

Vec3 LightBaker::incomingLight(const Ray& ray) const {
    const std::optional<Tracer::Hit> hit = tracer_.trace(ray);
    if (!hit) return lighting_.fill + lighting_.sky * (ray.direction.y > 0 ? 1 : kUnknownShare);

    const Patch& patch = *hit->patch;
    // A ray that meets a solid from inside brings no light.
    if (hit->isInside) return kZero;
    Vec3 light = lighting_.sky * kUnknownShare;
    if (patch.texels.x > 0) {
        // Multiplying by the size and cutting off the fraction undoes the half texel that
        // packLightMap() added.
        const glm::ivec2 texel(hit->surface.lightMapUv * Vec2(direct_.width(), direct_.height()));
        const Vec4 direct = direct_.at(texel.x, texel.y);
        const float facing = std::max(glm::dot(hit->surface.normal, lighting_.toSun), 0.f);
        // Sunlight is added here from its visible share and the surface's slant, since the colour
        // in direct_ holds lamp light only. indirect_ is still that of the pass before.
        light = Vec3(direct + indirect_.at(texel.x, texel.y)) + lighting_.sun * direct.a * facing;
    }
    const Vec3 albedo = patch.material->albedo * Vec3(hit->surface.color);
    // The fill light grows with the distance to what the ray hit: 0.9 m away gives half of it, 1.8
    // m or more the whole, which darkens corners.
    return albedo * light + lighting_.fill * clamp01(hit->distance / kOcclusionReach);
}

Vec3 LightBaker::gatheredLight(const Point& point, int rayCount, float spin) const {
    Vec3 sum = kZero;
    for (int i = 0; i < rayCount; ++i) {
        sum += incomingLight({point.position, hemisphereDirection(point.normal, i, rayCount, spin)});
    }
    // No weight for the angle is applied, so the spread of hemisphereDirection() alone decides how
    // much each part of the view counts.
    return sum / static_cast<float>(rayCount);
}

}  // namespace qv::bake
