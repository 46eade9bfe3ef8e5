#pragma once

#include <map>
#include <string_view>

#include "engine/animation/ClipSource.h"

namespace qv {

/// Plays one clip at a time, chosen by name. A clip that does not loop stops at its end and leaves its last pose.
/// Naming a clip that the model lacks is an `Error`, except in `hasClip` and `isPlaying`.
class ClipPlayer : public ClipSource {
public:
    static constexpr float kDefaultFade = 0.3f;

    bool hasClip(std::string_view name) const;
    float length(std::string_view name) const;

    /// These two leave the clip alone when it is playing already.
    void play(std::string_view name) { crossFade(name, 0); }
    void crossFade(std::string_view name, float fadeSeconds = kDefaultFade);
    /// From the start, or from the end when the clip's speed is negative.
    void restart(std::string_view name, float fadeSeconds = 0);
    /// Leaves the pose as it is.
    void stop() { current_ = nullptr; }

    /// Also at speed 0; no longer once another clip has begun to fade in.
    bool isPlaying(std::string_view name) const { return current_ && current_->name == name; }

    /// Kept for that clip. 0 freezes it, and below 0 it runs backward.
    void setSpeed(std::string_view name, float speed);
    /// Seconds into the playing clip.
    float time() const { return time_; }
    void setTime(float seconds);

    void onUpdate() override;

private:
    const AnimationClip& clipNamed(std::string_view name) const;
    float speedOf(const AnimationClip& clip) const;
    void showPose();

    const AnimationClip* current_ = nullptr;
    float time_ = 0;
    std::map<const AnimationClip*, float> speeds_;
    Armature::Pose pose_;
    PoseFade fade_;
};

}  // namespace qv
