/*
 * Moves an object from where it is to a target over a set time, blending position and rotation and
 * adding a parabola for height. launch() records both ends, and onUpdate() does the flying until
 * landed_ is set.
 */
#include "kit/inventory/Toss.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace qv {

QV_COMPONENT(Toss, Component) {
    fields.add("seconds", &Toss::seconds).add("height", &Toss::height);
}

void Toss::launch(Vec3 target, float yaw) {
    start_ = object().position();
    target_ = target;
    startRotation_ = object().rotation();
    targetRotation_ = fromEuler({0, yaw, 0});
    launchTime_ = Time::now();
    landed_ = false;
    if (seconds <= 0) onUpdate();
}

float Toss::restingYaw() const {
    return toEuler(landed_ ? object().rotation() : targetRotation_).y;
}

void Toss::onUpdate() {
    if (landed_) return;
    const float share = seconds > 0 ? clamp01(static_cast<float>(Time::now() - launchTime_) / seconds) : 1;
    const Vec3 straight = blend(start_, target_, share);
    // At height 0.8 the rise is 0.6 a quarter of the way, 0.8 at the middle and 0 at both ends.
    object().setPose(straight + kUp * (4 * height * share * (1 - share)),
                     blend(startRotation_, targetRotation_, share));
    landed_ = share >= 1;
}

}  // namespace qv
