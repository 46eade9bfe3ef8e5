#include "engine/animation/ClipSource.h"

#include "engine/assets/Model.h"
#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(ClipSource, Component) {
    fields.add("clips", &ClipSource::clips);
}

void ClipSource::addListener(Owner owner, std::function<void(const ClipEvent&)> listener) {
    eventPassed_.connect(std::move(owner), std::move(listener));
}

const Armature& ClipSource::armature() {
    if (!isBound_) {
        if (!clips) throw Error("{} has no clips", label());
        armature_ = Armature(object(), *clips);
        isBound_ = true;
    }
    return armature_;
}

void ClipSource::passEvents(const AnimationClip& clip, float from, float to) {
    for (const ClipEvent& event : clip.events) {
        const float next = clip.loop && event.time < from ? event.time + clip.length : event.time;
        if (from <= next && next < to) passed_.push_back(&event);
    }
}

void ClipSource::sendEvents() {
    for (const ClipEvent* event : std::exchange(passed_, {})) eventPassed_.emit(*event);
}

}  // namespace qv
