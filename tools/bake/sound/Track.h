#pragma once

#include <string>

#include "tools/bake/sound/Tone.h"

namespace qv::bake {

/// A whole sound being put together from its layers (see docs/sounds.md).
class Track {
public:
    /// `shift` makes a variant: it multiplies every frequency.
    Track(const Data& description, float shift, Random random);

    void addLayer(const Data& layer);
    /// Adds the room, sets the level, and gives the bytes of a WAV file.
    std::string finish();

private:
    void addNotes(const Data& layer, const Tone& tone);
    void mix(const Samples& samples, float at, float gain, float pan);
    void addRoom(Samples& channel, int variation) const;
    /// Adds what lies past a loop's end to its beginning, and leaves silence there.
    void wrapEnd(Samples& channel) const;
    void closeEnd(Samples& channel) const;
    void scalePeakTo(float level);
    std::string encode() const;

    Data description_;
    float shift_;
    Random random_;
    int rate_;
    float seconds_;
    bool loops_;
    std::vector<Samples> channels_;
};

}  // namespace qv::bake
