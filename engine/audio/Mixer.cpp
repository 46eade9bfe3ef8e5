/*
 * Wraps an OpenAL device as a pool of sources, used as channels, and one buffer for each sound. A
 * channel passes through `take`, `voice`, `start` and `release`; the last only mutes it and lists
 * it as fading. It returns to the free list through `stop`, called by `update` once the fade is
 * heard, or by `take` when no other channel is left. Samples are read at the first `take` or ahead
 * of it by `prepare`, and their buffers last as long as the mixer.
 */
#include "engine/audio/Mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/core/Log.h"

namespace qv {
namespace {

/// The library glides to a new gain over about 40 ms of output; a little more covers the part of a mix that was
/// under way when the gain changed.
constexpr float kFadeSeconds = 0.06f;

}  // namespace

std::unique_ptr<Mixer> Mixer::open(AudioOutput output) {
    if (output == AudioOutput::Silent) return nullptr;

    // Pairs of name and value, ended by 0. Stereo floats match the `Vec2` frames that `render`
    // fills.
    constexpr ALCint kLoopbackFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                          ALC_STEREO_SOFT,
                                          ALC_FORMAT_TYPE_SOFT,
                                          ALC_FLOAT_SOFT,
                                          ALC_FREQUENCY,
                                          Audio::kLoopbackRate,
                                          0};
    const bool loopback = output == AudioOutput::Loopback;
    ALCdevice* device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, loopback ? kLoopbackFormat : nullptr) : nullptr;
    if (context) return std::unique_ptr<Mixer>(new Mixer(device, context));

    // No mixer will own this device, so it is closed here.
    if (device) alcCloseDevice(device);
    log::info("there is no sound device; playing on in silence");
    return nullptr;
}

Mixer::Mixer(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context), channels_(kChannelCount + kFadingCount) {
    alcMakeContextCurrent(context_);
    // The caller's gain already allows for distance; the library's own model would count it twice.
    alDistanceModel(AL_NONE);
    alGenSources(static_cast<ALsizei>(channels_.size()), channels_.data());
    freeChannels_ = channels_;
}

// The order matters: a buffer cannot be deleted while a source holds it, both need the current
// context, and the device closes last. Reads still under way are then waited for, as a future from
// `std::async` blocks when destroyed.
Mixer::~Mixer() {
    alDeleteSources(static_cast<ALsizei>(channels_.size()), channels_.data());
    for (const auto& [sound, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned Mixer::bufferOf(const Sound& sound) {
    if (const auto known = buffers_.find(&sound); known != buffers_.end()) return known->second;
    const auto reading = reading_.find(&sound);
    // Neither read nor being read: the calling thread reads it now and waits for the disk.
    if (reading == reading_.end()) return makeBuffer(sound, sound.readSamples());
    // Played before the reading is done: it is waited for.
    const std::string samples = reading->second.get();
    reading_.erase(reading);
    return makeBuffer(sound, samples);
}

unsigned Mixer::makeBuffer(const Sound& sound, const std::string& samples) {
    unsigned& buffer = buffers_[&sound];
    alGenBuffers(1, &buffer);
    // The library copies the samples, so the string may go afterwards.
    alBufferData(buffer, sound.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size()), sound.sampleRate());
    return buffer;
}

// `std::launch::async` matters: a deferred read would never report ready to the poll in
// `isPrepared`, which would then stay false.
void Mixer::prepare(const Sound& sound) {
    if (buffers_.contains(&sound) || reading_.contains(&sound)) return;
    // A sound's file and its place in it never change once it is known, so another thread may read it.
    reading_.emplace(&sound, std::async(std::launch::async, [&sound] { return sound.readSamples(); }));
}

bool Mixer::isPrepared(const Sound& sound) {
    const auto reading = reading_.find(&sound);
    if (reading == reading_.end()) return true;
    // A wait of zero seconds only polls. Once ready, the buffer is made on the calling thread, so
    // the reading thread makes no OpenAL calls.
    if (reading->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    bufferOf(sound);
    return true;
}

unsigned Mixer::take(const Sound& sound, float time, bool loops) {
    // There are 48 + 16 = 64 channels. While the caller plays at most 47 others, an empty free
    // list means that some are fading, so there is a front to stop.
    if (freeChannels_.empty()) {
        // Every spare channel is still fading: the oldest fade is cut short.
        stop(fading_.front().channel);
        fading_.erase(fading_.begin());
    }
    const unsigned channel = freeChannels_.back();
    freeChannels_.pop_back();
    // Kept for `release`, which is told only the channel.
    lengths_[channel] = sound.length();
    alSourcei(channel, AL_BUFFER, static_cast<ALint>(bufferOf(sound)));
    alSourcei(channel, AL_LOOPING, loops);
    alSourcef(channel, AL_SEC_OFFSET, time);
    return channel;
}

// With the distance model off, only the direction counts, not how long the vector is.
void Mixer::voice(unsigned channel, float gain, float pitch, Vec3 direction) {
    alSourcef(channel, AL_GAIN, gain);
    alSourcef(channel, AL_PITCH, pitch);
    // The library's listener faces -z.
    alSource3f(channel, AL_POSITION, direction.x, direction.y, -direction.z);
}

void Mixer::start(unsigned channel) {
    alSourcePlay(channel);
}

// The source plays on while its gain glides to 0. The fade is measured by the place in the sound,
// not by a clock, so it also holds for a loopback device, which moves only when rendered. At pitch
// 2 the fade covers 0.12 seconds of the sound, heard in 0.06.
void Mixer::release(unsigned channel) {
    float from = 0;
    float pitch = 1;
    alGetSourcef(channel, AL_SEC_OFFSET, &from);
    alGetSourcef(channel, AL_PITCH, &pitch);
    alSourcef(channel, AL_GAIN, 0);
    fading_.push_back(
        {.channel = channel, .from = from, .length = lengths_[channel], .distance = kFadeSeconds * pitch});
}

void Mixer::update() {
    std::erase_if(fading_, [this](const Fading& fading) {
        if (!hasFaded(fading)) return false;
        stop(fading.channel);
        return true;
    });
}

bool Mixer::hasFaded(const Fading& fading) const {
    ALint state = AL_STOPPED;
    alGetSourcei(fading.channel, AL_SOURCE_STATE, &state);
    // A sound that reached its own end has nothing left to fade.
    if (state != AL_PLAYING) return true;
    float now = 0;
    alGetSourcef(fading.channel, AL_SEC_OFFSET, &now);
    // A looping sound may have come round to its start.
    const float heard = now >= fading.from ? now - fading.from : now + fading.length - fading.from;
    // For a 3 second loop released at 2.9 and now at 0.05, 0.05 + 3 - 2.9 = 0.15 has been heard,
    // which is past 0.06 at pitch 1.
    return heard >= fading.distance;
}

// The source must stop first, since the buffer of a playing one cannot be changed.
void Mixer::stop(unsigned channel) {
    alSourceStop(channel);
    alSourcei(channel, AL_BUFFER, 0);
    freeChannels_.push_back(channel);
}

// One `Vec2` is one frame, a left and a right float. Rendering is also what moves a loopback
// device's sounds and fades on.
std::vector<Vec2> Mixer::render(int frames) {
    std::vector<Vec2> samples(frames);
    alcRenderSamplesSOFT(device_, samples.data(), frames);
    return samples;
}

}  // namespace qv
