/*
 * Reads a graph of states from YAML and weighs the clips of a blend. Names of parameters and
 * states become indices while reading, so an undeclared one fails at load, and a list has to be
 * read before whatever refers to it. Clips and bones stay names, because a graph is not tied to
 * one model; they are looked up when it plays. Loaded graphs are kept for the rest of the run and
 * shared by path.
 */
#include "engine/animation/StateGraph.h"

#include <fmt/format.h>

#include <map>
#include <numeric>

#include "engine/core/Content.h"

namespace qv {
namespace {

constexpr float kDefaultFade = 0.2f;

template <class Named>
int requireName(const std::vector<Named>& items, const std::string& name, const Data& place) {
    const std::optional<int> index = indexOfName(items, name);
    if (!index) place.fail(fmt::format("\"{}\" is not declared", name));
    return *index;
}

// A switch becomes 1 or 0, the same numbers that `Animator::setBool` stores, so conditions can
// compare for equality.
float numberOrSwitch(const Data& value) {
    const bool isSwitch = value.text() == "true" || value.text() == "false";
    return isSwitch ? static_cast<float>(value.as<bool>()) : value.as<float>();
}

StateGraph::Parameter readParameter(const std::string& name, const Data& source) {
    source.allowKeys({"initial", "smoothing", "trigger"});
    return {name, source["initial"] ? numberOrSwitch(source["initial"]) : 0, source["smoothing"].valueOr(0.f),
            source["trigger"].valueOr(false)};
}

StateGraph::State readState(const std::string& name, const Data& source, const StateGraph& graph) {
    source.allowKeys({"clip", "blend", "clips", "speed"});
    StateGraph::State state;
    state.name = name;
    state.speed = source["speed"].valueOr(1.f);
    if (source["clip"]) state.clips.push_back(source["clip"].text());
    if (!source["blend"]) return state;

    const std::vector<Data>& axes = source["blend"].items();
    // `clip` is refused beside `blend` because clips and points pair up by index, and it would put
    // a clip without a point in front.
    if (axes.size() != state.axes.size() || source["clip"]) source.fail("a blend names two parameters and its clips");
    for (size_t i = 0; i < axes.size(); ++i) state.axes[i] = requireName(graph.parameters, axes[i].text(), axes[i]);
    for (const auto& [clip, point] : source.at("clips").entries()) {
        state.clips.push_back(clip);
        state.points.push_back(point.as<Vec2>());
    }
    return state;
}

StateGraph::Transition readTransition(const Data& source, const StateGraph::Layer& layer, const StateGraph& graph) {
    source.allowKeys({"from", "to", "when", "atEnd", "fade"});
    StateGraph::Transition transition;
    // Left empty, the list lets the transition start from any state.
    for (const Data& from : source["from"].items())
        transition.from.push_back(requireName(layer.states, from.text(), from));
    transition.to = requireName(layer.states, source.at("to").text(), source);
    for (const auto& [name, value] : source["when"].entries()) {
        transition.conditions.push_back({requireName(graph.parameters, name, value), numberOrSwitch(value)});
    }
    transition.atEnd = source["atEnd"].valueOr(false);
    transition.fade = source["fade"].valueOr(kDefaultFade);
    return transition;
}

StateGraph::Layer readLayer(const Data& source, const StateGraph& graph) {
    source.allowKeys({"mask", "states", "transitions", "bends"});
    StateGraph::Layer layer;
    layer.mask = source["mask"].valueOr(std::string());
    // All states are read before the first transition, which may therefore lead to any of them.
    // State 0 is where a layer starts, hence the need for at least one.
    for (const auto& [name, state] : source.at("states").entries())
        layer.states.push_back(readState(name, state, graph));
    if (layer.states.empty()) source.fail("a layer needs a state");
    for (const Data& item : source["transitions"].items())
        layer.transitions.push_back(readTransition(item, layer, graph));
    for (const Data& bend : source["bends"].items()) {
        bend.allowKeys({"bone", "by", "turn"});
        layer.bends.push_back({bend.at("bone").text(), requireName(graph.parameters, bend.at("by").text(), bend),
                               bend.at("turn").as<Vec3>()});
    }
    return layer;
}

StateGraph::Reach readReach(const Data& source) {
    source.allowKeys({"palm", "mount", "hold", "place", "gap", "letGo", "most"});
    return {source.at("palm").text(),      source.at("mount").text(),    source.at("hold").text(),
            source.at("place").as<Vec3>(), source.at("gap").as<float>(), source.at("letGo").as<Vec2>(),
            source.at("most").as<float>()};
}

}  // namespace

/// A clip's weight falls from 1 at its own point to 0 at each of the others.
void StateGraph::State::weigh(Vec2 at, std::vector<float>& weights) const {
    // The weights start at 1, which a state with a single clip and no points keeps. With points at
    // 0, 1 and 3 on one axis and `at` at 2, the first clip falls to 0 and the others to 0.5 each.
    weights.assign(clips.size(), 1);
    for (size_t i = 0; i < points.size(); ++i) {
        for (const Vec2 other : points) {
            const Vec2 way = other - points[i];
            // Skips the point itself and any other clip at the same place, where the division
            // would be by zero.
            if (way == Vec2(0)) continue;
            weights[i] = std::min(weights[i], clamp01(1 - glm::dot(at - points[i], way) / glm::dot(way, way)));
        }
    }
    // In two dimensions the weights can sum to more than 1: with points (0, 0), (1, 0) and (0, 1),
    // the position (0.5, 0.5) gives 0.5 three times, hence a third each.
    const float total = std::accumulate(weights.begin(), weights.end(), 0.f);
    for (float& weight : weights) weight /= total;
}

const StateGraph& StateGraph::load(const std::string& path) {
    // A path is read once, and a graph that fails to read is not stored. Map entries do not move,
    // so pointers into a graph stay valid as others load.
    static std::map<std::string, StateGraph> graphs;
    if (!graphs.contains(path)) graphs.emplace(path, read(Data::load(content::require(path, ".yaml"))));
    return graphs.at(path);
}

StateGraph StateGraph::read(const Data& source) {
    source.allowKeys({"parameters", "layers", "reaches"});
    StateGraph graph;
    for (const auto& [name, parameter] : source["parameters"].entries())
        graph.parameters.push_back(readParameter(name, parameter));
    for (const Data& layer : source.at("layers").items()) graph.layers.push_back(readLayer(layer, graph));
    for (const Data& reach : source["reaches"].items()) graph.reaches.push_back(readReach(reach));
    return graph;
}

void readField(const Data& data, const StateGraph*& value, SceneObject&) {
    // Looked for first, so that a wrong name is reported at the field that holds it.
    if (!content::find(data.text(), ".yaml")) data.fail(fmt::format("there is no graph \"{}\"", data.text()));
    value = &StateGraph::load(data.text());
}

}  // namespace qv
