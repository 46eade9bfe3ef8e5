#include "engine/audio/Mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/core/Log.h"

namespace qv {

std::unique_ptr<Mixer> Mixer::open(AudioOutput output) {
    if (output == AudioOutput::Silent) return nullptr;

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

    if (device) alcCloseDevice(device);
    log::info("there is no sound device; playing on in silence");
    return nullptr;
}

Mixer::Mixer(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context), freeChannels_(kChannelCount) {
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_NONE);
    alGenSources(kChannelCount, freeChannels_.data());
}

Mixer::~Mixer() {
    alDeleteSources(static_cast<ALsizei>(freeChannels_.size()), freeChannels_.data());
    for (const auto& [sound, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned Mixer::bufferOf(const Sound& sound) {
    if (const auto known = buffers_.find(&sound); known != buffers_.end()) return known->second;
    const auto reading = reading_.find(&sound);
    if (reading == reading_.end()) return makeBuffer(sound, sound.readSamples());
    // Played before the reading is done: it is waited for.
    const std::string samples = reading->second.get();
    reading_.erase(reading);
    return makeBuffer(sound, samples);
}

unsigned Mixer::makeBuffer(const Sound& sound, const std::string& samples) {
    unsigned& buffer = buffers_[&sound];
    alGenBuffers(1, &buffer);
    alBufferData(buffer, sound.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size()), sound.sampleRate());
    return buffer;
}

void Mixer::prepare(const Sound& sound) {
    if (buffers_.contains(&sound) || reading_.contains(&sound)) return;
    // A sound's file and its place in it never change once it is known, so another thread may read it.
    reading_.emplace(&sound, std::async(std::launch::async, [&sound] { return sound.readSamples(); }));
}

bool Mixer::isPrepared(const Sound& sound) {
    const auto reading = reading_.find(&sound);
    if (reading == reading_.end()) return true;
    if (reading->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    bufferOf(sound);
    return true;
}

unsigned Mixer::take(const Sound& sound, float time, bool loops) {
    const unsigned channel = freeChannels_.back();
    freeChannels_.pop_back();
    alSourcei(channel, AL_BUFFER, static_cast<ALint>(bufferOf(sound)));
    alSourcei(channel, AL_LOOPING, loops);
    alSourcef(channel, AL_SEC_OFFSET, time);
    return channel;
}

void Mixer::voice(unsigned channel, float gain, float pitch, Vec3 direction) {
    alSourcef(channel, AL_GAIN, gain);
    alSourcef(channel, AL_PITCH, pitch);
    // The library's listener faces -z.
    alSource3f(channel, AL_POSITION, direction.x, direction.y, -direction.z);
}

void Mixer::start(unsigned channel) {
    alSourcePlay(channel);
}

void Mixer::release(unsigned channel) {
    alSourceStop(channel);
    alSourcei(channel, AL_BUFFER, 0);
    freeChannels_.push_back(channel);
}

std::vector<Vec2> Mixer::render(int frames) {
    std::vector<Vec2> samples(frames);
    alcRenderSamplesSOFT(device_, samples.data(), frames);
    return samples;
}

}  // namespace qv
