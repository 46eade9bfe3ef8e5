/*
 * Schedules its object's destruction at the start and notes the end time for reporting.
 */
#include "kit/spawning/qx_Remover.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace qv {

QV_COMPONENT(qx_Remover, Component) {
    fields.add("LifeTime", &qx_Remover::LifeTime);
}

void qx_Remover::onStart() {
    started_ = true;
    endTime_ = Time::now() + std::max(0.f, LifeTime);
    object().destroy(std::max(0.f, LifeTime));
}

float qx_Remover::secondsLeft() const {
    // endTime_ is still 0 here and would read as no life left.
    if (!started_) return std::max(0.f, LifeTime);
    return static_cast<float>(std::max(0.0, endTime_ - Time::now()));
}

}  // namespace qv
