/*
 * Paints one layer of a texture, point by point. The constructor turns the description into masks,
 * colours, a blend and a list of copies, so that `apply` has only to evaluate them. For each
 * point, `apply` finds how far the masks cover it, picks the paint, blends that into the colour
 * below and raises the height by the relief.
 */
#include "tools/bake/texture/Layer.h"

#include <map>
#include <set>

#include "tools/bake/texture/Noise.h"

namespace qv::bake {
namespace {

// A key that is not listed here is read as a mask, so a new setting has to be added or the layer
// fails on it.
const std::set<std::string_view> kSettings = {"color", "colors", "gradient", "opacity", "blend",  "relief",
                                              "soft",  "stroke", "invert",   "warp",    "rotate", "pivot",
                                              "spin",  "repeat", "mirror",   "seed"};

Vec4 over(Vec4 below, Vec3 paint, float alpha) {
    // Colours are not multiplied by their alpha, so the paint counts by its share of the total:
    // 0.5 over 0.5 gives an alpha of 0.75, two thirds of it paint. A total of 0 would be divided
    // by.
    const float total = alpha + below.a * (1 - alpha);
    return total > 0 ? Vec4(glm::mix(Vec3(below), paint, alpha / total), total) : below;
}

const std::map<std::string, Vec4 (*)(Vec4, Vec3, float)> kBlends = {
    {"over", over},
    {"inside", [](Vec4 below, Vec3 paint, float a) { return Vec4(glm::mix(Vec3(below), paint, a), below.a); }},
    {"multiply", [](Vec4 below, Vec3 paint, float a) { return below * Vec4(glm::mix(kOne, paint, a), 1); }},
    {"add", [](Vec4 below, Vec3 paint, float a) { return below + Vec4(paint * a, 0); }},
    {"erase", [](Vec4 below, Vec3, float a) { return below * Vec4(kOne, 1 - a); }},
    {"keep", [](Vec4 below, Vec3, float a) { return below * Vec4(kOne, a); }},
};

glm::mat3 shifted(Vec2 offset) {
    // GLM takes matrices column by column, so the last three numbers are the translation.
    return {1, 0, 0, 0, 1, 0, offset.x, offset.y, 1};
}

glm::mat3 turned(float degrees) {
    const float cosine = std::cos(glm::radians(degrees));
    const float sine = std::sin(glm::radians(degrees));
    return {cosine, sine, 0, -sine, cosine, 0, 0, 0, 1};
}

}  // namespace

// Edges are softened over at least one pixel, whatever `soft` says.
Layer::Layer(const Data& data, Vec2 size, float pixel, std::uint32_t seed)
    : context_{size, pixel, std::max(data["soft"].valueOr(0.f), pixel), data["stroke"].valueOr(0.f),
               data["seed"] ? static_cast<std::uint32_t>(data["seed"].as<int>()) : seed},
      warp_(data["warp"].valueOr(Vec2(0))),
      opacity_(data["opacity"].valueOr(1.f)),
      relief_(data["relief"].valueOr(0.f)),
      inverted_(data["invert"].valueOr(false)) {
    for (const auto& [key, value] : data.entries()) {
        if (kSettings.contains(key)) continue;
        masks_.push_back(readMask(key, value, context_));
        if (!masks_.back()) value.fail("a layer has no \"" + key + "\"");
    }
    readPaint(data);
    readCopies(data);
}

void Layer::readPaint(const Data& data) {
    const auto blend = kBlends.find(data["blend"].valueOr<std::string>("over"));
    if (blend == kBlends.end()) data["blend"].fail("unknown blend");
    blend_ = blend->second;
    if (data["gradient"]) gradient_ = readRamp(data["gradient"]);
    for (const Data& color : data["colors"].items()) colors_.push_back(color.as<Color>().vec());
    // A layer that gives relief but no blend or colour is meant to shape the height, so it paints
    // with `kClear`.
    const bool onlyRelief = data["relief"] && !data["blend"];
    if (colors_.empty()) colors_.push_back(data["color"].valueOr(onlyRelief ? kClear : kWhite).vec());
}

void Layer::readCopies(const Data& data) {
    const Vec2 pivot = data["pivot"].valueOr(context_.size / 2.f);
    const Vec4 repeat = data["repeat"].valueOr(Vec4(1, 1, 0, 0));
    const int columns = static_cast<int>(repeat.x);
    const int spins = data["spin"].valueOr(1);
    const glm::mat3 mirror(-1, 0, 0, 0, 1, 0, 2 * pivot.x, 0, 1);
    for (int cell = 0; cell < columns * static_cast<int>(repeat.y); ++cell) {
        const Vec2 offset = Vec2(cell % columns, cell / columns) * Vec2(repeat.z, repeat.w);
        for (int spin = 0; spin < spins; ++spin) {
            const float angle = data["rotate"].valueOr(0.f) + 360.f * spin / spins;
            // Copies move the point and not the mask, hence the inverse steps, read from right to
            // left: take off the cell's offset and the pivot, turn back, and restore the pivot. A
            // repeat of 3 by 2 with a spin of 4 and a mirror makes 48 copies.
            const glm::mat3 copy = shifted(pivot) * turned(-angle) * shifted(-pivot - offset);
            copies_.push_back(copy);
            if (data["mirror"].valueOr(false)) copies_.push_back(copy * mirror);
        }
    }
}

void Layer::apply(Vec2 point, Vec4& color, float& height) const {
    const Coverage coverage = coverageAt(point);
    const Vec4 paint = paintAt(point, coverage);
    color = blend_(color, Vec3(paint), paint.a * coverage.amount * opacity_);
    height += relief_ * coverage.amount;
}

// The warp moves only this method's own point, so the gradient in `paintAt` stays unwarped.
Coverage Layer::coverageAt(Vec2 point) const {
    if (warp_.x > 0) {
        const auto drift = [&](unsigned axis) {
            return cloudNoise(point / context_.size, glm::ivec2(std::max(warp_.y, 1.f)), 3, context_.seed * 7 + axis);
        };
        // A noise of 0.5 means no shift; 0.75 with a warp of 8 moves the point by 4. Each axis has
        // its own seed, so they drift independently.
        point += (Vec2(drift(11), drift(23)) - 0.5f) * 2.f * warp_.x;
    }
    Coverage best{0};
    for (const glm::mat3& copy : copies_) {
        Coverage all;
        for (size_t i = 0; i < masks_.size() && all.amount > 0; ++i) {
            const Coverage one = masks_[i](Vec2(copy * Vec3(point, 1)));
            // Masks multiply, so a point must lie in all of them, and the first to name a piece
            // decides it.
            all = {all.amount * one.amount, all.piece ? all.piece : one.piece};
        }
        // The strongest copy counts instead of a sum, so overlapping copies do not add up; on a
        // tie the earlier one stays.
        if (all.amount > best.amount) best = all;
    }
    // Inverted after the copies are joined, which leaves what none of them covers.
    if (inverted_) best.amount = 1 - best.amount;
    return best;
}

Vec4 Layer::paintAt(Vec2 point, const Coverage& coverage) const {
    // Also keeps `size() - 2` below from wrapping round.
    if (colors_.size() == 1) return colors_.front();
    const float share = gradient_ ? gradient_(point) : coverage.piece.value_or(coverage.amount);
    // With three colours, a share of 0.75 gives position 1.5, halfway between the second and the
    // third.
    const float position = share * static_cast<float>(colors_.size() - 1);
    const size_t index = std::min(static_cast<size_t>(position), colors_.size() - 2);
    return glm::mix(colors_[index], colors_[index + 1], position - static_cast<float>(index));
}

}  // namespace qv::bake
