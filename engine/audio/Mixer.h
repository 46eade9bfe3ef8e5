#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace qv {

/// The output device and its fixed set of channels. It only pans and mixes; how loud a thing is, the caller decides.
/// A released channel fades out before it stops, since a sound that breaks off mid-wave clicks.
class Mixer {
public:
    static constexpr int kChannelCount = 48;
    /// Channels that may be fading out while all the others play.
    static constexpr int kFadingCount = 16;

    /// Null for a silent output.
    static std::unique_ptr<Mixer> open(AudioOutput output);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    /// A free channel, of which there must be one, readied with the sound at `time` seconds.
    unsigned take(const Sound& sound, float time, bool loops);
    /// `direction` is towards the sound in the listener's own space, or zero for one in the head.
    void voice(unsigned channel, float gain, float pitch, Vec3 direction);
    void start(unsigned channel);
    /// Fades the channel out; it is free once the fade has been heard.
    void release(unsigned channel);
    /// Frees the channels whose fade has been heard.
    void update();

    /// Starts reading a sound's samples on another thread, unless they are read or being read already.
    void prepare(const Sound& sound);
    /// False while its samples are still being read; takes up those that have been.
    bool isPrepared(const Sound& sound);

    std::vector<Vec2> render(int frames);

private:
    Mixer(ALCdevice_struct* device, ALCcontext_struct* context);

    struct Fading {
        unsigned channel;
        /// In seconds of the sound: where the channel was in it when the fade began, its length, and how far past
        /// that place the fade is over, which the pitch stretches.
        float from;
        float length;
        float distance;
    };

    unsigned bufferOf(const Sound& sound);
    unsigned makeBuffer(const Sound& sound, const std::string& samples);
    bool hasFaded(const Fading& fading) const;
    void stop(unsigned channel);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::vector<unsigned> channels_;
    std::vector<unsigned> freeChannels_;
    std::map<unsigned, float> lengths_;
    std::vector<Fading> fading_;
    std::map<const Sound*, unsigned> buffers_;
    std::map<const Sound*, std::future<std::string>> reading_;
};

}  // namespace qv
