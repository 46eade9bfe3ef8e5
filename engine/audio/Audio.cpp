/*
 * Keeps the list of playing voices and, at each update, gives the mixer's limited channels to the
 * loudest. Each voice's clock runs here rather than in the mixer, so a voice without a channel, or
 * with no mixer at all, still ends on time and can be picked up at the right place. An update
 * drops the ended voices, then mixes, then moves the clocks on, so a new voice is heard from its
 * very start.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/Voice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace qv {
namespace {

constexpr float kInaudible = 0.002f;
// Keeps the pitch above zero: at zero a voice's clock would stand still and the voice would never
// end.
constexpr float kLowestPitch = 0.05f;
/// Nearer than this a sound has no side.
constexpr float kHeadRadius = 0.6f;

std::unique_ptr<Mixer> mixer;
std::vector<std::shared_ptr<Voice>> voices;
Vec3 earPosition = kZero;
Quat earRotation = kNoRotation;

float pitchOf(const Voice& voice) {
    return std::max(voice.voicing.pitch, kLowestPitch);
}

// With distances 4 and 60, a sound 32 away has a share of 0.5: linear gives 0.5, natural 4 / 32 *
// 0.75, about 0.09. The early returns also keep equal distances from dividing by zero.
float attenuation(const Voicing& voicing, float distance) {
    if (!voicing.spatial || distance <= voicing.minDistance) return 1;
    if (distance >= voicing.maxDistance) return 0;
    const float share = (distance - voicing.minDistance) / (voicing.maxDistance - voicing.minDistance);
    if (voicing.rolloff == Rolloff::Linear) return 1 - share;
    // As in the open air, but eased to nothing so that the limit is not heard.
    return voicing.minDistance / distance * (1 - share * share);
}

float gainOf(const Voice& voice) {
    // A gain of 0 costs a paused voice its channel in `mix`; its clock keeps the place to resume
    // from.
    if (voice.paused) return 0;
    return voice.voicing.volume * attenuation(voice.voicing, glm::distance(voice.position, earPosition));
}

Vec3 directionOf(const Voice& voice) {
    const Vec3 offset = voice.position - earPosition;
    // The conjugate of a unit rotation is its inverse, so this turns a world offset into the
    // listener's space.
    return voice.voicing.spatial && glm::length(offset) > kHeadRadius ? glm::conjugate(earRotation) * offset : kZero;
}

void silence(Voice& voice) {
    // Zeroing the channel makes a second call harmless. Only `mix` hands out channels, so a
    // nonzero one implies a mixer.
    if (voice.channel != 0) mixer->release(std::exchange(voice.channel, 0));
}

/// False when the voice has ended.
bool follow(Voice& voice) {
    if (voice.stopped || !voice.owner.alive() || voice.time >= voice.sound->length()) return false;
    if (!voice.source) return true;
    voice.position = voice.source->object().position();
    // Copies just the `Voicing` part of the source, so changes made during play are heard at the
    // next mix.
    if (voice.mirrorsSource) voice.voicing = *voice.source;
    return voice.source->running();
}

void advance(Voice& voice) {
    if (!voice.paused) voice.time += Time::realDelta() * pitchOf(voice);
    // Keeps the overshoot: in a sound of 2.5 seconds, 2.6 becomes 0.1. It also keeps a looping
    // voice from reaching the end that `follow` tests for.
    if (voice.loops) voice.time = std::fmod(voice.time, voice.sound->length());
}

/// The loudest voices get the channels.
void mix() {
    mixer->update();
    if (const SoundListener* listener = SoundListener::current()) {
        earPosition = listener->object().position();
        earRotation = listener->object().rotation();
    }
    std::vector<std::pair<float, Voice*>> ranked;
    for (const auto& voice : voices) ranked.emplace_back(gainOf(*voice), voice.get());
    // Stable, so that equally loud voices keep their order and do not trade channels from frame to
    // frame.
    std::ranges::stable_sort(ranked, std::greater{}, [](const auto& entry) { return entry.first; });
    // The losers must let go before the winners take channels, or the mixer could run out of them.
    while (!ranked.empty() && (ranked.size() > Mixer::kChannelCount || ranked.back().first < kInaudible)) {
        silence(*ranked.back().second);
        ranked.pop_back();
    }

    for (const auto& [gain, voice] : ranked) {
        const bool isNew = voice->channel == 0;
        if (isNew) voice->channel = mixer->take(*voice->sound, voice->time, voice->loops);
        // Set before the start, or a new voice would begin with the gain and pitch of the
        // channel's last user.
        mixer->voice(voice->channel, gain, pitchOf(*voice), directionOf(*voice));
        if (isNew) mixer->start(voice->channel);
    }
}

}  // namespace

std::weak_ptr<Voice> startVoice(Voice voice) {
    // The list holds the only lasting strong reference, so the caller's weak one expires when
    // `update` drops the voice.
    return voices.emplace_back(std::make_shared<Voice>(std::move(voice)));
}

void Audio::playAt(const Sound* sound, Vec3 position, Voicing voicing) {
    if (sound) startVoice({.sound = sound, .owner = Owner::scene(), .voicing = voicing, .position = position});
}

void Audio::play(const Sound* sound, float volume, float pitch) {
    playAt(sound, kZero, {.volume = volume, .pitch = pitch, .spatial = false});
}

void Audio::prepare(const Sound* sound) {
    if (mixer && sound) mixer->prepare(*sound);
}

bool Audio::isPrepared(const Sound* sound) {
    return !mixer || !sound || mixer->isPrepared(*sound);
}

std::vector<Vec2> Audio::listen(float seconds) {
    if (!mixer) throw Error("there is no loopback output to listen to");
    return mixer->render(static_cast<int>(seconds * kLoopbackRate));
}

void Audio::open(AudioOutput output) {
    mixer = Mixer::open(output);
}

void Audio::update() {
    std::erase_if(voices, [](const auto& voice) {
        if (follow(*voice)) return false;
        // The voice alone knows its channel number, so the channel must go back before the voice
        // does.
        silence(*voice);
        return true;
    });
    if (mixer) mix();
    for (const auto& voice : voices) advance(*voice);
}

void Audio::close() {
    // Needs the mixer, so it comes before the reset.
    for (const auto& voice : voices) silence(*voice);
    voices.clear();
    mixer.reset();
}

}  // namespace qv
