#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

class Data;
class SceneObject;

/// A recording (a 16-bit WAV file), kept for the run; pointers to one never dangle. Its samples are read only when
/// it is first heard. Only a mono sound can be placed in space.
class Sound {
public:
    /// By resource path, such as "Audio/UI/click"; null when there is none. A malformed file is an `Error`.
    static const Sound* find(std::string_view path);
    /// The same, but a missing one is an `Error` too.
    static const Sound& load(std::string_view path);

    /// The last name of its path.
    const std::string& name() const { return name_; }
    /// In seconds.
    float length() const { return static_cast<float>(frameCount_) / static_cast<float>(sampleRate_); }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::string readSamples() const;

private:
    Sound(std::string_view path, std::filesystem::path file);

    std::string name_;
    std::filesystem::path file_;
    std::uint32_t samplesOffset_ = 0;
    std::uint32_t frameCount_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
};

/// A field that names a sound by its path.
void readField(const Data& data, const Sound*& value, SceneObject& self);

}  // namespace qv
