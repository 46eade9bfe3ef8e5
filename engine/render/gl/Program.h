#pragma once

#include <array>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/gl/Name.h"

namespace qv::gl {

/// The files in content/Shaders.
enum class Source { Surface, Unlit, Water, Sky, Caster, Projection, Screen, Painter };

/// Each switches on the macro of the same name in a source.
enum Option : unsigned {
    kLightMap = 1 << 0,
    kShadows = 1 << 1,
    kGloss = 1 << 2,
    kPointLights = 1 << 3,
    kCutOut = 1 << 4,
    kSway = 1 << 5,
    kDepthMap = 1 << 6,
    kBlended = 1 << 7,
    kReflection = 1 << 8,
    kHeight = 1 << 9,
    kDepth = 1 << 10,
    kBloom = 1 << 11,
    kOutline = 1 << 12,
    kEnhance = 1 << 13,
    kMotionBlur = 1 << 14,
    kTextured = 1 << 15,
    kGray = 1 << 16,
    kVeil = 1 << 17,
    kAligned = 1 << 18,
    kStill = 1 << 19,
};

enum Attribute : GLuint { kPosition, kNormal, kUv, kLightUv, kColor };

/// Texture units. Sources without a light map or shadows use those units for a second and third picture.
enum class Slot : GLuint { Main, Light, Shadow };

enum class Uniform {
    Model,
    UvTransform,
    Color,
    Probe,
    SunVisibility,
    Sway,
    Emission,
    Cutoff,
    Specular,
    Finish,
    LightPlace,
    LightColor,
    Projector,
    Step,
    Veil,
    Count,
};

/// One source compiled with one set of options; it goes with its context. Setting a uniform that it lacks does nothing.
class Program {
public:
    /// An `Error` when the source is missing or does not compile.
    Program(Source source, unsigned options);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    GLuint name() const { return name_; }

    /// These need the program to be in use.
    void set(Uniform uniform, float value) const { glUniform1f(location(uniform), value); }
    void set(Uniform uniform, Vec2 value) const { glUniform2fv(location(uniform), 1, &value.x); }
    void set(Uniform uniform, Vec3 value) const { glUniform3fv(location(uniform), 1, &value.x); }
    void set(Uniform uniform, Vec4 value) const { glUniform4fv(location(uniform), 1, &value.x); }
    void set(Uniform uniform, const Mat4& value) const { glUniformMatrix4fv(location(uniform), 1, false, &value[0].x); }
    void set(Uniform uniform, std::span<const Vec3> values) const;
    void set(Uniform uniform, std::span<const Vec4> values) const;

private:
    GLint location(Uniform uniform) const { return locations_[static_cast<std::size_t>(uniform)]; }

    GLuint name_;
    int context_;
    std::array<GLint, static_cast<std::size_t>(Uniform::Count)> locations_{};
};

}  // namespace qv::gl
