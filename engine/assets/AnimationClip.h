#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

/// Keyed poses of named nodes, in the game's space. Keys are in order of time and blend linearly.
struct AnimationClip {
    template <class Value>
    struct Keys {
        std::vector<float> times;
        std::vector<Value> values;
    };

    /// What a clip does to one node; a property without keys is left alone.
    struct Track {
        std::string node;
        Keys<Vec3> positions;
        Keys<Quat> rotations;
        Keys<Vec3> scales;
    };

    struct Event {
        float time = 0;
        std::string name;
        int value = 0;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

}  // namespace qv
