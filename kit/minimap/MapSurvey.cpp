/*
 * Makes the map's pictures once, in the constructor: a camera above the area takes the photograph,
 * and the triangles of the reachable ground are filled into a plan. `uvOf` ties both to one square
 * of `span_` metres, so they fit over each other and a caller can find a place in either; it needs
 * `center_` and `span_` set before the plan is drawn. `Tints` decides whether the plan is painted
 * into the photograph or kept as a second layer.
 */
#include "kit/minimap/MapSurvey.h"

#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace qv {
namespace {

constexpr int kPixels = 768;
constexpr float kCameraHeight = 120;
constexpr Color kBeyondTheMap = Color::hex(0x10161C);
/// How much less of what lies under the map may show through the photograph with the plan laid in than through the
/// two drawn in turn.
constexpr float kMostHidden = 0.05f;

float sideOf(Vec2 from, Vec2 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

void fillTriangle(std::vector<std::uint8_t>& plan, Vec2 a, Vec2 b, Vec2 c) {
    // `sideOf` changes its sign with the order of the corners; after the swap a point inside
    // scores zero or more on all three edges.
    if (sideOf(a, b, c) < 0) std::swap(b, c);
    // Corners may lie outside the picture, so the box is cut to 0..767; otherwise the writes would
    // run past `plan`.
    const glm::ivec2 first = glm::max(glm::min(a, glm::min(b, c)), 0.f);
    const glm::ivec2 last = glm::min(glm::max(a, glm::max(b, c)), kPixels - 1.f);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            const Vec2 point = Vec2(x, y) + 0.5f;
            // Counting zero as inside leaves no gap along an edge that two triangles share.
            if (std::min({sideOf(a, b, point), sideOf(b, c, point), sideOf(c, a, point)}) >= 0)
                plan[static_cast<std::size_t>(y) * kPixels + x] = 255;
        }
    }
}

}  // namespace

MapSurvey::MapSurvey(NavArea& area, Vec3 start, float margin, LayerMask photographed, Tints tints)
    : area_(area), center_(area.center), span_(std::max(area.size.x, area.size.z) + 2 * margin) {
    SceneObject& tripod = SceneObject::create("SurveyCamera", &area_->object());
    tripod.setPose(center_ + kUp * kCameraHeight, lookRotation(-kUp, kForward));
    Camera& camera = tripod.add<Camera>([&](Camera& made) {
        made.orthographic = true;
        // Half the side, so that the photograph spans the same square as `uvOf`.
        made.orthographicSize = span_ / 2;
        made.farClip = 2 * kCameraHeight;
        made.clear = Camera::Clear::Color;
        made.background = kBeyondTheMap;
        made.cullingMask = photographed;
        made.fog = false;
    });
    camera.setEnabled(false);
    const TexturePtr photo = Texture::target({kPixels, kPixels});
    TexturePtr plan = drawPlan(start);
    if (tints.layTogether()) {
        // The plan goes once it lies in the photograph.
        camera.drawOnceInto(photo, [plan, tints] { layPlanOver({kPixels, kPixels}, plan, tints); });
        layers_ = {{photo, tints.drawnIn()}};
    } else {
        camera.drawOnceInto(photo);
        layers_ = {{photo, tints.photo}, {std::move(plan), tints.plan}};
    }
}

bool MapSurvey::Tints::layTogether() const {
    // Over a photograph of alpha 0.8, a plan whose largest channel is 0.84 is laid in, and one
    // with 0.9 is not.
    return drawnIn().a - photo.a <= kMostHidden;
}

Color MapSurvey::Tints::drawnIn() const {
    return kWhite.withAlpha(std::max({photo.a, plan.r, plan.g, plan.b}));
}

Color MapSurvey::Tints::photoFactor() const {
    // Makes up for the higher alpha that the result is drawn in: 0.8 / 0.84 here and 0.84 later
    // give the photograph its own 0.8 again.
    const float share = photo.a / drawnIn().a;
    return {photo.r * share, photo.g * share, photo.b * share, 1};
}

Color MapSurvey::Tints::planPaint() const {
    // No less than any channel of the plan, so that no quotient passes 1.
    const float through = drawnIn().a;
    return {plan.r / through, plan.g / through, plan.b / through, plan.a};
}

void MapSurvey::layPlanOver(PixelSize pixels, const TexturePtr& plan, const Tints& tints) {
    const Vec2 size = pixels.vec();
    const auto quad = [&](Color color) {
        const Rgba packed = Rgba::of(color);
        return std::array<Painter::Vertex, 4>{
            Painter::Vertex{{0, 0}, {0, 0}, packed}, Painter::Vertex{{size.x, 0}, {1, 0}, packed},
            Painter::Vertex{size, {1, 1}, packed}, Painter::Vertex{{0, size.y}, {0, 1}, packed}};
    };
    static constexpr std::array<std::uint32_t, 6> kQuad = {0, 1, 2, 0, 2, 3};
    const Rect all{0, 0, size.x, size.y};
    // The photograph is dimmed before the plan goes on; the other way round the plan would be
    // dimmed too.
    Painter::draw(nullptr, quad(tints.photoFactor()), kQuad, all, Painter::Style::Multiply);
    Painter::draw(plan, quad(tints.planPaint()), kQuad, all);
}

Vec2 MapSurvey::uvOf(Vec3 place) const {
    // North has the smaller v: with a span of 100, a place 25 along x and 25 along z from the
    // centre gives (0.75, 0.25).
    return Vec2(place.x - center_.x, center_.z - place.z) / span_ + 0.5f;
}

TexturePtr MapSurvey::drawPlan(Vec3 start) const {
    std::vector<std::uint8_t> plan(kPixels * kPixels, 0);
    const std::vector<Vec3> corners = navigation::reachableGround(start);
    const auto pixelOf = [&](std::size_t index) { return uvOf(corners[index]) * static_cast<float>(kPixels); };
    // Three corners in a row make a triangle. Their height is dropped, so storeys above one
    // another fall on the same pixels.
    for (std::size_t i = 0; i < corners.size(); i += 3) fillTriangle(plan, pixelOf(i), pixelOf(i + 1), pixelOf(i + 2));
    TexturePtr texture = Texture::coverage({kPixels, kPixels});
    texture->writeCoverage(0, 0, {kPixels, kPixels}, plan);
    return texture;
}

}  // namespace qv
