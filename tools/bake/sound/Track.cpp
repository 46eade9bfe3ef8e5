/*
 * Mixes layers into one or two channels and encodes them as 16-bit WAV. The constructor sets the
 * length, `addLayer` adds tones at their times or along a pattern of notes, and `finish` comes
 * last, once, since it reshapes the channels in place. All layers draw from the same random
 * numbers, so their order affects the result. A loop has room past its end for whatever rings on,
 * which is folded back onto its beginning.
 */
#include "tools/bake/sound/Track.h"

#include <utility>

#include "engine/core/Text.h"

namespace qv::bake {
namespace {

constexpr int kBeatsInBar = 4;
/// What rings on past a loop's end for up to this long is heard at its beginning.
constexpr float kLoopTail = 4;
constexpr float kLoopCrossFade = 0.25f;

float beatSeconds(const Data& description) {
    return 60 / description.at("tempo").as<float>();
}

float lengthOf(const Data& description) {
    if (!description["bars"]) return description.at("seconds").as<float>();
    // Four bars at a tempo of 120 last 4 * 4 * 0.5 = 8 seconds.
    return description["bars"].as<float>() * kBeatsInBar * beatSeconds(description);
}

/// From a name such as "F#3" or "Bb2".
float hertzOf(std::string_view note, const Data& place) {
    // A letter's place in this text is its number of semitones above C; the spaces stand for the
    // notes between.
    constexpr std::string_view kScale = "C D EF G A B";
    const std::size_t letter = kScale.find(note.front());
    const int accidental = note.size() < 2 ? 0 : (note[1] == '#') - (note[1] == 'b');
    const std::optional<int> octave = parseNumber<int>(note.substr(accidental == 0 ? 1 : 2));
    if (letter == kScale.npos || !octave) place.fail('"' + std::string(note) + "\" is not a note");
    // "F#3" gives 5 + 1 - 12 - 9 = -15 semitones from A4, about 185 Hz.
    const int aboveConcertA = static_cast<int>(letter) + accidental + 12 * (*octave - 4) - 9;
    return 440 * std::exp2(aboveConcertA / 12.f);
}

std::vector<std::string> stepsOf(const Data& notes) {
    std::vector<std::string> steps = split(replaced(notes.text(), "\n", " "), ' ');
    // Bar lines are only for the reader and take up no step.
    std::erase_if(steps, [](const std::string& step) { return step.empty() || step == "|"; });
    if (steps.empty()) notes.fail("there are no notes");
    return steps;
}

void appendLittleEndian(std::string& bytes, std::size_t value, int size) {
    // Only the low `size` bytes are kept, so a negative sample converted to `std::size_t` comes
    // out in two's complement, as WAV expects.
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
}

}  // namespace

// The channels are sized from `rate_`, `seconds_` and `loops_`, so those members must stay
// declared before `channels_`.
Track::Track(const Data& description, float shift, Random random)
    : description_(description),
      shift_(shift),
      random_(random),
      rate_(description["rate"].valueOr(44100)),
      seconds_(lengthOf(description)),
      loops_(description["loop"].valueOr(false)),
      channels_(description["stereo"].valueOr(false) ? 2 : 1,
                Samples(static_cast<std::size_t>((seconds_ + (loops_ ? kLoopTail : 0)) * rate_))) {
    description.allowKeys({"seconds", "tempo", "bars", "rate", "loop", "stereo", "layers", "drive", "room", "echo",
                           "level", "variants", "shift"});
}

void Track::addLayer(const Data& layer) {
    layer.allowKeys({"wave",     "pitch",    "partials",  "vibrato", "rough",  "breath", "lowpass", "highpass",
                     "bandpass", "formants", "resonance", "length",  "attack", "decay",  "release", "tremolo",
                     "gain",     "drive",    "at",        "shift",   "pan",    "notes",  "step",    "bars"});
    const Tone tone(layer);
    if (layer["notes"]) return addNotes(layer, tone);

    const float shift = shift_ * layer["shift"].valueOr(1.f);
    // Only a tone with no length of its own sounds through the whole loop and needs its ends
    // overlapped. In a loop of 8 seconds it plays for 8.25, and the last quarter second, fading
    // out, falls onto the first, fading in.
    const float crossFade = loops_ && !tone.seconds() ? kLoopCrossFade : 0;
    const Data& at = layer["at"];
    for (const Data& time : at.isList() ? at.items() : std::vector{at}) {
        const float start = time.valueOr(0.f);
        const float seconds = tone.seconds().value_or(seconds_ - start + crossFade);
        const Tone::Playing playing{rate_, seconds, shift, shift, crossFade, crossFade > 0 ? seconds_ : 0};
        mix(tone.play(playing, random_), start, 1, layer["pan"].valueOr(0.f));
    }
}

void Track::addNotes(const Data& layer, const Tone& tone) {
    constexpr float kSoftStroke = 0.45f;
    const std::vector<std::string> steps = stepsOf(layer["notes"]);
    const float barSeconds = kBeatsInBar * beatSeconds(description_);
    const float stepSeconds = barSeconds / layer["step"].valueOr(16.f);
    // Bars count from 1 and the last is included: bars 3 to 4 in sixteenths are 32 steps,
    // beginning two bars into the sound.
    const Vec2 bars = layer["bars"].valueOr(Vec2(1, seconds_ / barSeconds));
    const auto count = static_cast<std::size_t>(std::lround((bars[1] - bars[0] + 1) * barSeconds / stepSeconds));

    for (std::size_t i = 0; i < count; ++i) {
        const std::string& step = steps[i % steps.size()];
        if (step == "." || step == "-") continue;
        // Each following "-" holds the note one step longer: "C4 - - ." holds it for three. The
        // search goes round the pattern, so dashes at its start prolong its last note, and it ends
        // at the latest on this step itself.
        std::size_t held = 1;
        while (steps[(i + held) % steps.size()] == "-") ++held;
        // A release given by the layer is added to the held time, so the note fades after its
        // steps and not during them.
        const float seconds = tone.seconds().value_or(held * stepSeconds + layer["release"].valueOr(0.f));

        for (const std::string& note : split(step, '+')) {
            // The strokes "x" and "o" sound at the layer's own pitch, "o" more softly. A note's
            // frequency multiplies that pitch, which is 1 when the layer names none.
            const float transpose = note == "x" || note == "o" ? 1 : hertzOf(note, layer["notes"]);
            mix(tone.play({rate_, seconds, transpose}, random_), (bars[0] - 1) * barSeconds + i * stepSeconds,
                note == "o" ? kSoftStroke : 1, layer["pan"].valueOr(0.f));
        }
    }
}

void Track::mix(const Samples& samples, float at, float gain, float pan) {
    const auto first = static_cast<std::size_t>(at * rate_);
    for (Samples& channel : channels_) {
        const float side = &channel == &channels_.front() ? -1 : 1;
        // The squares of the two shares add up to the same sum wherever the layer is placed: a pan
        // of 0 gives 1 and 1, a pan of 1 gives 0 and about 1.41. The pan must lie from -1 to 1 for
        // the root to exist.
        const float share = gain * std::sqrt(1 + side * pan);
        // What runs past the channel's end is dropped.
        for (std::size_t i = 0; i < samples.size() && first + i < channel.size(); ++i) {
            channel[first + i] += share * samples[i];
        }
    }
}

std::string Track::finish() {
    // A loop's overlapping ends are laid together before they are driven: driven apart, each of them would be rounded
    // off less than the whole, and the overlap would stand out.
    for (Samples& channel : channels_) wrapEnd(channel);
    // Brings the mix to a known height first, so that the same drive rounds it off equally however
    // many layers were added.
    scalePeakTo(1);
    const float drive = description_["drive"].valueOr(0.f);
    int variation = 0;
    for (Samples& channel : channels_) {
        for (float& sample : channel) sample = saturate(sample, drive);
        // Each channel gets another variation, so the two sides of a stereo sound hear different
        // rooms.
        addRoom(channel, variation++);
        removeOffset(channel, rate_);
        closeEnd(channel);
    }
    // Room, echo and offset removal change the peak, so the level is set after them.
    scalePeakTo(description_["level"].valueOr(0.8f));
    return encode();
}

void Track::addRoom(Samples& channel, int variation) const {
    if (const Data& echo = description_["echo"]) {
        addEchoes(channel, static_cast<int>(echo.as<Vec2>()[0] * rate_), echo.as<Vec2>()[1]);
    }
    if (const Data& room = description_["room"]) {
        const Vec2 secondsAndShare = room.as<Vec2>();
        const Samples wet = reverberate(channel, rate_, secondsAndShare[0], variation);
        for (std::size_t i = 0; i < wet.size(); ++i) channel[i] += secondsAndShare[1] * wet[i];
    }
}

void Track::wrapEnd(Samples& channel) const {
    const auto length = static_cast<std::size_t>(seconds_ * rate_);
    // A tail longer than the loop goes round more than once: with a length of 3, samples 3 and 6
    // both land on 0. The emptied tail then takes up the ringing of the room, which `closeEnd`
    // folds in again.
    for (std::size_t i = length; i < channel.size(); ++i) channel[i % length] += std::exchange(channel[i], 0.f);
}

void Track::closeEnd(Samples& channel) const {
    constexpr float kFadeShare = 0.15f;
    const auto length = static_cast<std::size_t>(seconds_ * rate_);
    wrapEnd(channel);
    channel.resize(length);
    // Without a loop, the last 15% fades to 0: of 100 samples, number 84 is still whole and number
    // 99 is silent.
    for (std::size_t i = 0; i < length && !loops_; ++i) channel[i] *= clamp01((length - 1 - i) / (kFadeShare * length));
}

void Track::scalePeakTo(float level) {
    float peak = 0;
    for (const Samples& channel : channels_) {
        for (const float sample : channel) peak = std::max(peak, std::abs(sample));
    }
    // A peak of 0 would be divided by below.
    if (!(peak > 0)) description_.fail("the sound is silent");
    for (Samples& channel : channels_) {
        // The clamp keeps samples from -1 to 1, the range that `encode` can fit into 16 bits.
        for (float& sample : channel) sample *= clamp01(level) / peak;
    }
}

std::string Track::encode() const {
    constexpr std::size_t kFormatBytes = 16;
    // Counts "WAVE" (4), the format chunk with its head (8 + 16) and the head of the data chunk
    // (8).
    constexpr std::size_t kHeaderBytesAfterSize = 36;
    const std::size_t frameBytes = 2 * channels_.size();
    const std::size_t dataBytes = frameBytes * channels_.front().size();

    std::string bytes = "RIFF";
    appendLittleEndian(bytes, kHeaderBytesAfterSize + dataBytes, 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, kFormatBytes, 4);
    // Format 1 is plain PCM.
    appendLittleEndian(bytes, 1, 2);
    appendLittleEndian(bytes, channels_.size(), 2);
    appendLittleEndian(bytes, rate_, 4);
    appendLittleEndian(bytes, rate_ * frameBytes, 4);
    appendLittleEndian(bytes, frameBytes, 2);
    appendLittleEndian(bytes, 16, 2);
    bytes += "data";
    appendLittleEndian(bytes, dataBytes, 4);
    for (std::size_t i = 0; i < channels_.front().size(); ++i) {
        // The channels take turns sample by sample, as WAV orders them.
        for (const Samples& channel : channels_) appendLittleEndian(bytes, std::lround(channel[i] * INT16_MAX), 2);
    }
    return bytes;
}

}  // namespace qv::bake
