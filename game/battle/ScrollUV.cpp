/*
 * Sets the offset of the renderer's texture from the clock on each update, so no position is
 * carried between frames.
 */
#include "game/battle/ScrollUV.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace qv {

QV_COMPONENT(ScrollUV, Component) {
    fields.add("scrollSpeed_X", &ScrollUV::scrollSpeed_X).add("scrollSpeed_Y", &ScrollUV::scrollSpeed_Y);
}

void ScrollUV::onStart() {
    renderer_ = object().get<Renderer>();
}

void ScrollUV::onUpdate() {
    // The fraction keeps the offset from 0 up to 1: speed 0.5 at 5 seconds gives 2.5, thus 0.5.
    if (renderer_)
        renderer_->material().values.offset = glm::fract(glm::dvec2(scrollSpeed_X, scrollSpeed_Y) * Time::now());
}

}  // namespace qv
