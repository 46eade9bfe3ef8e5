/*
 * Binds an armature to the clips at first use and gathers the events that a step passes, to be
 * sent once the step is done.
 */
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
    // Bound once: changing `clips` afterwards does not change the armature.
    if (!isBound_) {
        if (!clips) throw Error("{} has no clips", label());
        armature_ = Armature(object(), *clips);
        isBound_ = true;
    }
    return armature_;
}

void ClipSource::passEvents(const AnimationClip& clip, float from, float to) {
    const bool backward = to < from;
    std::vector<std::pair<float, const ClipEvent*>> passed;
    for (const ClipEvent& event : clip.events) {
        float at = event.time;
        // In a loop of 2 s, a step from 1.8 to 2.3 sees the event at 0.1 as 2.1 and notes it. An
        // event is noted at most once a step.
        if (clip.loop && !backward && at < from) at += clip.length;
        if (clip.loop && backward && at > from) at -= clip.length;
        // The point that a step starts from counts, and the one it reaches waits for the next step.
        if (backward ? (to < at && at <= from) : (from <= at && at < to)) passed.emplace_back(at, &event);
    }
    std::ranges::sort(passed,
                      [&](const auto& a, const auto& b) { return backward ? a.first > b.first : a.first < b.first; });
    for (const auto& [at, event] : passed) passed_.push_back(event);
}

void ClipSource::sendEvents() {
    // The list is emptied before the first call, so events noted while listeners run wait for the
    // next sending.
    for (const ClipEvent* event : std::exchange(passed_, {})) eventPassed_.emit(*event);
}

}  // namespace qv
