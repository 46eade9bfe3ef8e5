#include "kit/minimap/MapSurvey.h"

#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"

namespace qv {
namespace {

constexpr int kPixels = 768;
constexpr float kCameraHeight = 120;
constexpr Color kBeyondTheMap = Color::hex(0x10161C);

float sideOf(Vec2 from, Vec2 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

void fillTriangle(std::vector<std::uint8_t>& plan, Vec2 a, Vec2 b, Vec2 c) {
    if (sideOf(a, b, c) < 0) std::swap(b, c);
    const glm::ivec2 first = glm::max(glm::min(a, glm::min(b, c)), 0.f);
    const glm::ivec2 last = glm::min(glm::max(a, glm::max(b, c)), kPixels - 1.f);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            const Vec2 point = Vec2(x, y) + 0.5f;
            if (std::min({sideOf(a, b, point), sideOf(b, c, point), sideOf(c, a, point)}) >= 0)
                plan[static_cast<std::size_t>(y) * kPixels + x] = 255;
        }
    }
}

}  // namespace

MapSurvey::MapSurvey(NavArea& area, Vec3 start, float margin, LayerMask photographed)
    : area_(area), center_(area.center), span_(std::max(area.size.x, area.size.z) + 2 * margin) {
    takePhoto(photographed);
    drawPlan(start);
}

Vec2 MapSurvey::uvOf(Vec3 place) const {
    return Vec2(place.x - center_.x, center_.z - place.z) / span_ + 0.5f;
}

void MapSurvey::takePhoto(LayerMask layers) {
    SceneObject& tripod = SceneObject::create("SurveyCamera", &area_->object());
    tripod.setPose(center_ + kUp * kCameraHeight, lookRotation(-kUp, kForward));
    Camera& camera = tripod.add<Camera>([&](Camera& made) {
        made.orthographic = true;
        made.orthographicSize = span_ / 2;
        made.farClip = 2 * kCameraHeight;
        made.clear = Camera::Clear::Color;
        made.background = kBeyondTheMap;
        made.cullingMask = layers;
        made.fog = false;
    });
    camera.setEnabled(false);
    photo_ = Texture::target({kPixels, kPixels});
    camera.drawOnceInto(photo_);
}

void MapSurvey::drawPlan(Vec3 start) {
    std::vector<std::uint8_t> plan(kPixels * kPixels, 0);
    const std::vector<Vec3> corners = navigation::reachableGround(start);
    const auto pixelOf = [&](std::size_t index) { return uvOf(corners[index]) * static_cast<float>(kPixels); };
    for (std::size_t i = 0; i < corners.size(); i += 3) fillTriangle(plan, pixelOf(i), pixelOf(i + 1), pixelOf(i + 2));
    plan_ = Texture::coverage({kPixels, kPixels});
    plan_->writeCoverage(0, 0, {kPixels, kPixels}, plan);
}

}  // namespace qv
