/*
 * Moves a time through the current clip, samples the clip there and eases out of the pose shown
 * before. Changes of the time go through `setTime`, which clamps it and poses the objects at once.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/assets/Model.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace qv {

QV_COMPONENT(ClipPlayer, ClipSource) {}

bool ClipPlayer::hasClip(std::string_view name) const {
    return clips && clips->clip(name);
}

float ClipPlayer::length(std::string_view name) const {
    return clipNamed(name).length;
}

void ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
    if (!isPlaying(name)) restart(name, fadeSeconds);
}

void ClipPlayer::restart(std::string_view name, float fadeSeconds) {
    current_ = &clipNamed(name);
    // Copies the old pose before `setTime` overwrites it; when no clip has played yet, the rest
    // pose stands in.
    fade_.begin(pose_.empty() ? armature().restPose() : pose_, fadeSeconds);
    setTime(speedOf(*current_) < 0 ? current_->length : 0);
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
    speeds_[&clipNamed(name)] = speed;
}

void ClipPlayer::setTime(float seconds) {
    if (!current_) return;
    time_ = std::clamp(seconds, 0.f, current_->length);
    showPose();
}

void ClipPlayer::onUpdate() {
    if (!current_) return;
    const AnimationClip& clip = *current_;
    const float reached = time_ + Time::delta() * speedOf(clip);
    passEvents(clip, time_, reached);
    fade_.advance(Time::delta());
    // In a loop of 2 s, reaching 2.3 wraps to 0.3, and reaching -0.5 when playing backward wraps
    // to 1.5.
    setTime(clip.loop && clip.length > 0 ? glm::mod(reached, clip.length) : reached);

    const bool hasRunOut = !clip.loop && (reached < 0 || reached > clip.length);
    // Stopping during the fade would freeze the pose partway between the old one and the clip's
    // last.
    if (hasRunOut && fade_.isOver()) stop();
    sendEvents();
}

const AnimationClip& ClipPlayer::clipNamed(std::string_view name) const {
    if (!hasClip(name)) throw Error("{} has no clip \"{}\"", label(), name);
    return *clips->clip(name);
}

float ClipPlayer::speedOf(const AnimationClip& clip) const {
    const auto found = speeds_.find(&clip);
    return found == speeds_.end() ? 1 : found->second;
}

void ClipPlayer::showPose() {
    armature().sample(*current_, time_, pose_);
    fade_.applyTo(pose_);
    armature().apply(pose_);
}

}  // namespace qv
