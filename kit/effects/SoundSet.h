#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace qv {

class Data;

/// A sound with its variants, of which one is drawn each time. In content it is a resource path, a list of them, or
/// `{clips, volume, pitch: [low, high], reach, near}`. An empty set plays nothing.
struct SoundSet {
    std::vector<std::string> clips;
    float volume = 1;
    Vec2 pitch{1, 1};
    /// The distance, in metres, at which it has faded away.
    float reach = 40;
    /// Within this many metres it is heard at full volume, and beyond them it fades as in the open air; 0 takes a
    /// tenth of the reach, and 4 m at most. A loud sound, such as a blast, carries by a larger one.
    float near = 0;

    bool empty() const { return clips.empty(); }

    /// Both return the seconds that the sound lasts. The pitch follows the time scale.
    float playAt(Vec3 position) const;
    /// In the listener's own head.
    float play() const;
};

void readField(const Data& data, SoundSet& sounds, SceneObject& self);

}  // namespace qv
