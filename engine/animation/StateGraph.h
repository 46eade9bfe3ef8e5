#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Data.h"

namespace qv {

class SceneObject;

/// An animator's states and the ways between them, as a file under `content/Animation/` describes them.
/// Parameters and states are referred to by their index.
struct StateGraph {
    struct Parameter {
        std::string name;
        float initial = 0;
        /// The time in which blends and bends follow most of a change.
        float smoothing = 0;
        /// A trigger holds for one step.
        bool isTrigger = false;
    };

    struct State {
        std::string name;
        /// None lets the layers beneath show; several are blended in step with each other.
        std::vector<std::string> clips;
        /// For a blend: the two parameters, and their values at which each clip shows alone.
        std::array<int, 2> axes{};
        std::vector<Vec2> points;
        float speed = 1;

        /// Each clip's share at a point; they add up to 1.
        void weigh(Vec2 at, std::vector<float>& weights) const;
    };

    struct Transition {
        struct Condition {
            int parameter;
            float value;
        };

        /// Empty for any state.
        std::vector<int> from;
        int to = 0;
        std::vector<Condition> conditions;
        /// Waits until the present state has played through.
        bool atEnd = false;
        float fade = 0;
    };

    /// Turns a bone, in its parent's space, by so many degrees for each unit of a parameter.
    struct Bend {
        std::string bone;
        int parameter;
        Vec3 turn;
    };

    /// It starts in its first state, and takes the first transition that applies.
    struct Layer {
        /// The bone from which down it replaces the layers beneath; empty for all.
        std::string mask;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<Bend> bends;
    };

    /// A palm that lies against a hold on what the figure carries; see `Reach`. In metres.
    struct Reach {
        /// The palm; the two bones above its hand bend.
        std::string palm;
        /// What carries the thing held, and the name of the hold on it.
        std::string mount;
        std::string hold;
        /// Where the clips keep the palm on the thing, in the mount's space.
        Vec3 place;
        /// How far from the hold the palm comes to rest.
        float gap = 0;
        /// The palm's distances from its place at which the reach begins to ease off, and is gone.
        Vec2 letGo;
        /// A hold farther than this from the place is not for this palm.
        float most = 0;
    };

    /// By resource path; read once and kept for the run.
    static const StateGraph& load(const std::string& path);
    static StateGraph read(const Data& source);

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    /// Laid over the pose of all layers.
    std::vector<Reach> reaches;
};

/// The index of the parameter or state of that name.
template <class Named>
std::optional<int> indexOfName(const std::vector<Named>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

/// A field that names a graph by its path.
void readField(const Data& data, const StateGraph*& value, SceneObject& self);

}  // namespace qv
