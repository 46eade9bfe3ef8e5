/*
 * Draws one clip of a set and a pitch for it, hands them to the audio engine, and reads such sets
 * from content. Both ways of playing go through draw(), and return 0 seconds when the set is empty
 * or the clip isn't found.
 */
#include "kit/effects/SoundSet.h"

#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace qv {
namespace {

/// Which variant plays, and how high, changes nothing in the game; a generator of its own keeps the game's sequence
/// the same whether or not anything is heard.
Random& soundRandom() {
    static Random random(0x50D5E7);
    return random;
}

/// The share of the reach within which a sound is at full volume.
constexpr float kNearShare = 0.1f;

struct Drawn {
    const Sound* sound = nullptr;
    float pitch = 1;
};

Drawn draw(const SoundSet& set) {
    if (set.empty()) return {};
    const std::string& clip = soundRandom().pick(set.clips);
    const float low = std::min(set.pitch.x, set.pitch.y);
    const float high = std::max(set.pitch.x, set.pitch.y);
    // The bounds may come in either order. When they are equal, no number is drawn for the pitch.
    const float pitch = high > low ? soundRandom().between(low, high) : low;
    return {Sound::find(clip), pitch * Time::scale()};
}

float lengthOf(const Drawn& drawn) {
    if (!drawn.sound) return 0;
    // A 2 s clip at pitch 0.5 lasts 4 s. A pitch of 0, as from a time scale of 0, would divide by
    // zero, so the clip's own length stands in.
    return drawn.pitch > 0 ? drawn.sound->length() / drawn.pitch : drawn.sound->length();
}

}  // namespace

float SoundSet::playAt(Vec3 position) const {
    const Drawn drawn = draw(*this);
    if (!drawn.sound) return 0;
    Voicing voicing;
    voicing.volume = volume;
    voicing.pitch = drawn.pitch;
    voicing.maxDistance = reach;
    // A given `near` is capped at the reach. Otherwise a reach of 25 gives 2.5 m, unless the
    // default of `Voicing` is smaller.
    voicing.minDistance = near > 0 ? std::min(near, reach) : std::min(voicing.minDistance, reach * kNearShare);
    Audio::playAt(drawn.sound, position, voicing);
    return lengthOf(drawn);
}

float SoundSet::play() const {
    const Drawn drawn = draw(*this);
    if (!drawn.sound) return 0;
    Audio::play(drawn.sound, volume, drawn.pitch);
    return lengthOf(drawn);
}

void readField(const Data& data, SoundSet& sounds, SceneObject& self) {
    // Drops what the field held before, so that keys left out below fall back to the defaults.
    sounds = {};
    if (!data) return;
    if (data.isScalar()) {
        sounds.clips = {data.as<std::string>()};
    } else if (data.isList()) {
        readField(data, sounds.clips, self);
    } else {
        data.allowKeys({"clips", "volume", "pitch", "reach", "near"});
        const Data& clips = data["clips"];
        if (clips.isList()) {
            readField(clips, sounds.clips, self);
        } else if (clips) {
            sounds.clips = {clips.as<std::string>()};
        }
        sounds.volume = data["volume"].valueOr(sounds.volume);
        sounds.pitch = data["pitch"].valueOr(sounds.pitch);
        sounds.reach = data["reach"].valueOr(sounds.reach);
        sounds.near = data["near"].valueOr(sounds.near);
    }
}

}  // namespace qv
