#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/ClipSource.h"
#include "engine/animation/Reach.h"
#include "engine/animation/StateGraph.h"

namespace qv {

/// Chooses and blends clips by a graph of states and the parameters that the game sets.
///
/// It keeps its states and parameters while it is disabled or its object sleeps, and may be used before it has woken.
/// Naming a parameter or state that the graph lacks is an `Error`, except in `isInState`.
class Animator : public ClipSource {
public:
    const StateGraph* graph = nullptr;

    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
    void setBool(std::string_view name, bool value) { setFloat(name, value ? 1 : 0); }
    /// Holds until the end of the animator's next step.
    void setTrigger(std::string_view name) { setFloat(name, 1); }
    int integer(std::string_view name);

    /// Starts a state from its beginning, even the present one.
    void crossFade(std::string_view state, float fadeSeconds, int layer = 0);
    /// True from the moment that the state begins to fade in.
    bool isInState(std::string_view state, int layer = 0) const;

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    void onWake() override;
    void onUpdate() override;

private:
    struct Value {
        float set = 0;
        float smoothed = 0;
    };

    /// One layer of the graph as it plays.
    struct Playback {
        const StateGraph::Layer* layer = nullptr;
        std::vector<int> maskedBones;
        std::vector<int> bentBones;
        int state = 0;
        std::vector<const AnimationClip*> clips;
        std::vector<float> weights;
        /// How much of the state has played, 1 at its end.
        float phase = 0;
        bool hasPlayedThrough = false;
        Armature::Pose shown;
        PoseFade fade;
    };

    void prepare();
    Value& valueNamed(std::string_view name);
    void enter(Playback& playback, int state, float fadeSeconds);
    bool applies(const StateGraph::Transition& transition, const Playback& playback) const;
    void takeTransition(Playback& playback);
    void advance(Playback& playback, float seconds);
    void blendClips(Playback& playback);
    void showPose();

    float speed_ = 1;
    std::vector<Value> values_;
    std::vector<Playback> playbacks_;
    Armature::Pose pose_;
    Armature::Pose scratch_;
    std::vector<Reach> reaches_;
};

}  // namespace qv
