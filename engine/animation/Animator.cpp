/*
 * Plays a graph of states on an armature, each layer keeping its own state, phase and fade. A step
 * first eases the parameters, then lets each layer take at most one transition and move on, and
 * last blends the layers, in the graph's order, into one pose that the reaches correct on the
 * posed objects. Transitions compare the value last set, while blends and bends follow the
 * smoothed one. Binding to the graph waits for the first call that needs it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/assets/Model.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace qv {
namespace {

/// A clip with less weight than this is not worth sampling.
constexpr float kLeastWeight = 0.01f;
/// Beyond its outermost clip a blend plays faster, to keep feet from sliding, by up to this factor.
constexpr float kMaxHaste = 1.6f;

}  // namespace

QV_COMPONENT(Animator, ClipSource) {
    fields.add("graph", &Animator::graph);
}

void Animator::setFloat(std::string_view name, float value) {
    valueNamed(name).set = value;
}

int Animator::integer(std::string_view name) {
    return static_cast<int>(valueNamed(name).set);
}

void Animator::crossFade(std::string_view state, float fadeSeconds, int layer) {
    prepare();
    Playback& playback = playbacks_.at(layer);
    const std::optional<int> index = indexOfName(playback.layer->states, state);
    if (!index) throw Error("{} has no state \"{}\"", label(), state);
    enter(playback, *index, fadeSeconds);
}

// Being const, it cannot bind the graph; until that has happened it answers for state 0, the one
// that `prepare` enters. Without a graph it is false.
bool Animator::isInState(std::string_view state, int layer) const {
    return graph && graph->layers.at(layer).states[playbacks_.empty() ? 0 : playbacks_[layer].state].name == state;
}

void Animator::onWake() {
    prepare();
    showPose();
}

void Animator::onUpdate() {
    prepare();
    for (size_t i = 0; i < values_.size(); ++i) {
        const float smoothing = graph->parameters[i].smoothing;
        values_[i].smoothed =
            blend(values_[i].smoothed, values_[i].set, smoothing > 0 ? approach(1 / smoothing, Time::delta()) : 1);
    }
    for (Playback& playback : playbacks_) {
        takeTransition(playback);
        advance(playback, Time::delta());
    }
    // Triggers are cleared after all layers have had their turn, so one trigger can move several
    // layers, and before the events go out, so one that a listener sets lasts into the next step.
    for (size_t i = 0; i < values_.size(); ++i) {
        if (graph->parameters[i].isTrigger) values_[i].set = 0;
    }
    showPose();
    sendEvents();
}

void Animator::prepare() {
    if (!playbacks_.empty()) return;
    if (!graph) throw Error("{} has no graph", label());

    // Built aside and moved in last: `enter` throws on a missing clip, and `playbacks_` then stays
    // empty, so the next call tries again instead of running half bound.
    std::vector<Playback> playbacks;
    for (const StateGraph::Layer& layer : graph->layers) {
        Playback& playback = playbacks.emplace_back();
        playback.layer = &layer;
        playback.maskedBones = armature().bonesFrom(layer.mask);
        for (const StateGraph::Bend& bend : layer.bends) playback.bentBones.push_back(armature().boneNamed(bend.bone));
        playback.shown = armature().restPose();
        enter(playback, 0, 0);
    }
    playbacks_ = std::move(playbacks);
    for (const StateGraph::Reach& reach : graph->reaches) reaches_.emplace_back(object(), armature(), reach);
    for (const StateGraph::Parameter& parameter : graph->parameters)
        values_.push_back({parameter.initial, parameter.initial});
}

Animator::Value& Animator::valueNamed(std::string_view name) {
    prepare();
    const std::optional<int> index = indexOfName(graph->parameters, name);
    if (!index) throw Error("{} has no parameter \"{}\"", label(), name);
    return values_[*index];
}

void Animator::enter(Playback& playback, int state, float fadeSeconds) {
    const StateGraph::State& entered = playback.layer->states[state];
    // All clips are looked up before the playback changes, so a missing one leaves the old state
    // playing.
    std::vector<const AnimationClip*> found;
    for (const std::string& name : entered.clips) {
        found.push_back(clips->clip(name));
        if (!found.back()) throw Error("{} has no clip \"{}\"", label(), name);
    }
    playback.state = state;
    playback.clips = std::move(found);
    entered.weigh(Vec2(0), playback.weights);
    playback.phase = 0;
    playback.hasPlayedThrough = false;
    playback.fade.begin(playback.shown, fadeSeconds);
}

/// Only a trigger starts the present state anew.
bool Animator::applies(const StateGraph::Transition& transition, const Playback& playback) const {
    if (transition.atEnd && !playback.hasPlayedThrough) return false;
    if (!transition.from.empty() && std::ranges::count(transition.from, playback.state) == 0) return false;
    bool isTriggered = false;
    for (const auto& [parameter, value] : transition.conditions) {
        if (values_[parameter].set != value) return false;
        isTriggered = isTriggered || graph->parameters[parameter].isTrigger;
    }
    // Without the second test, a transition whose conditions stay true would restart its own
    // target at each step.
    return isTriggered || transition.to != playback.state;
}

void Animator::takeTransition(Playback& playback) {
    for (const StateGraph::Transition& transition : playback.layer->transitions) {
        if (!applies(transition, playback)) continue;
        enter(playback, transition.to, transition.fade);
        return;
    }
}

void Animator::advance(Playback& playback, float seconds) {
    playback.fade.advance(seconds);
    if (playback.clips.empty()) return;

    const StateGraph::State& state = playback.layer->states[playback.state];
    float haste = 1;
    if (!state.points.empty()) {
        const Vec2 at{values_[state.axes[0]].smoothed, values_[state.axes[1]].smoothed};
        state.weigh(at, playback.weights);
        Vec2 shown(0);
        for (size_t i = 0; i < state.points.size(); ++i) shown += state.points[i] * playback.weights[i];
        // With clips at (0, 0) and (0, 2) and the parameters at (0, 3), the weights give (0, 2),
        // so haste is 3 / 2 = 1.5; at (0, 4) the quotient 2 is cut to 1.6.
        if (shown != Vec2(0)) haste = std::clamp(glm::length(at) / glm::length(shown), 1.f, kMaxHaste);
    }

    // The clips share one phase and so stay in step. Half of a 1 s clip and half of a 2 s clip
    // make 0.5 + 0.25 = 0.75 cycles per second.
    float cyclesPerSecond = 0;
    for (size_t i = 0; i < playback.clips.size(); ++i)
        cyclesPerSecond += playback.weights[i] / playback.clips[i]->length;
    const float reached = playback.phase + seconds * cyclesPerSecond * haste * state.speed * speed_;
    // Only the heaviest clip reports events, or blended clips would each report their own.
    // `reached` is passed on before it wraps, so that events beyond the loop's seam are found.
    const AnimationClip& leading =
        *playback.clips[std::ranges::max_element(playback.weights) - playback.weights.begin()];
    passEvents(leading, playback.phase * leading.length, reached * leading.length);
    playback.phase = leading.loop ? glm::fract(reached) : clamp01(reached);
    playback.hasPlayedThrough = playback.hasPlayedThrough || reached >= 1;
}

void Animator::blendClips(Playback& playback) {
    float total = 0;
    for (size_t i = 0; i < playback.clips.size(); ++i) {
        const float weight = playback.weights[i];
        if (weight < kLeastWeight) continue;
        const AnimationClip& clip = *playback.clips[i];
        armature().sample(clip, playback.phase * clip.length, total == 0 ? playback.shown : scratch_);
        // A running mean: weights 0.5, 0.3 and 0.2 mix in with shares 0.3 / 0.8 = 0.375 and then
        // 0.2 / 1 = 0.2, which leaves each clip its own weight.
        if (total > 0) Armature::mix(playback.shown, scratch_, weight / (total + weight));
        total += weight;
    }
    for (size_t i = 0; i < playback.bentBones.size(); ++i) {
        if (playback.bentBones[i] < 0) continue;
        const StateGraph::Bend& bend = playback.layer->bends[i];
        Quat& rotation = playback.shown[playback.bentBones[i]].rotation;
        // Sampling has just rewritten `shown`, so turns do not add up over the steps. Multiplied
        // from the left, this one turns the bone in its parent's space.
        rotation = fromEuler(bend.turn * values_[bend.parameter].smoothed) * rotation;
    }
}

void Animator::showPose() {
    pose_ = armature().restPose();
    for (Playback& playback : playbacks_) {
        if (playback.clips.empty()) {
            // A state without clips shows what lies beneath, so fading into it uncovers the lower
            // layers smoothly.
            playback.shown = pose_;
        } else {
            blendClips(playback);
        }
        playback.fade.applyTo(playback.shown);
        if (playback.layer->mask.empty()) pose_ = playback.shown;
        for (const int bone : playback.maskedBones) pose_[bone] = playback.shown[bone];
    }
    armature().apply(pose_);
    for (Reach& reach : reaches_) reach.apply();
}

}  // namespace qv
