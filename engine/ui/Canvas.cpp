/*
 * Keeps a list of the enabled canvases and fits each one's units to the screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Fields.h"

namespace qv::ui {

namespace {

std::vector<Canvas*> runningCanvases;

}  // namespace

QV_COMPONENT(Canvas, Component) {
    fields.add("reference", &Canvas::reference).add("order", &Canvas::order);
}

std::vector<Canvas*> Canvas::all() {
    std::vector<Canvas*> canvases = runningCanvases;
    // Sorts a copy, so canvases of equal order stay in the order they were enabled.
    std::ranges::stable_sort(canvases, {}, &Canvas::order);
    return canvases;
}

Placement Canvas::placement() const {
    const Placement screen = Placement::ofScreen();
    // Neither side of `reference` may be zero. With 1280 x 720, a 2400 x 1080 screen gets scale
    // 1.5 and an area of 1600 x 720.
    const float scale = std::min(screen.area.width / reference.x, screen.area.height / reference.y);
    const Vec2 size = screen.area.size() / scale;
    return {{-size.x / 2, -size.y / 2, size.x, size.y}, screen.origin, screen.xAxis * scale, screen.yAxis * scale};
}

void Canvas::onEnable() {
    runningCanvases.push_back(this);
}

void Canvas::onDisable() {
    std::erase(runningCanvases, this);
}

}  // namespace qv::ui
