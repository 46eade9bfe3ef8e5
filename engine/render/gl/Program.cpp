/*
 * Builds a shader program from one source file and a set of option bits. The options become macro
 * definitions ahead of the text, includes are pasted in, and the same text is compiled once for
 * each stage under a different preamble. After linking, uniform locations are looked up once, so
 * that setting a uniform is only an array access and a call. The name tables tie the enums to the
 * shaders by position.
 */
#include "engine/render/gl/Program.h"

#include <bit>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace qv::gl {
namespace {

// Indexed by the value of `Source`, so the order must match the enum.
constexpr const char* kSourceNames[] = {"Surface", "Unlit",      "Water",  "Sky",
                                        "Caster",  "Projection", "Screen", "Painter"};

// The name at index n belongs to bit n: SHADOWS, at 1, goes with 1 << 1. The assertion below
// checks the count, not the order.
constexpr const char* kOptionNames[] = {
    "LIGHT_MAP",   "SHADOWS",    "GLOSS",  "POINT_LIGHTS", "CUT_OUT", "SWAY",    "DEPTH_MAP",
    "BLENDED",     "REFLECTION", "HEIGHT", "DEPTH",        "BLOOM",   "OUTLINE", "ENHANCE",
    "MOTION_BLUR", "TEXTURED",   "GRAY",   "VEIL",         "ALIGNED", "STILL",
};
static_assert(std::size(kOptionNames) == std::bit_width(unsigned{kStill}));

constexpr const char* kUniformNames[] = {
    "uModel",    "uUvTransform", "uColor",      "uProbe",      "uSunVisibility", "uSway", "uEmission", "uCutoff",
    "uSpecular", "uFinish",      "uLightPlace", "uLightColor", "uProjector",     "uStep", "uVeil",
};
static_assert(std::size(kUniformNames) == static_cast<std::size_t>(Uniform::Count));

constexpr const char* kSlotNames[] = {"uMainMap", "uLightMap", "uShadowMap"};

// The locations are the values of `Attribute`, which the vertex arrays are filled by.
constexpr const char* kVertexPreamble = R"(#define VERTEX
#define varying out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aLightUv;
layout(location = 4) in vec4 aColor;
)";

// Lower precisions are slower on a software renderer, which emulates them.
constexpr const char* kFragmentPreamble = R"(#define varying in
precision highp float;
precision highp sampler2D;
out vec4 oColor;
)";

std::string readSource(const std::string& name) {
    constexpr std::string_view kInclude = "#include ";
    std::string text = content::readFile(content::require("Shaders/" + name, ".glsl"));
    for (auto at = text.find(kInclude); at != std::string::npos; at = text.find(kInclude, at)) {
        // On a last line without a line break, the length is huge, and `replace` and `substr` cut
        // it to the end of the text.
        const std::size_t length = text.find('\n', at) - at;
        text.replace(at, length, readSource(text.substr(at + kInclude.size(), length - kInclude.size())));
    }
    return text;
}

void attachStage(GLuint program, GLenum stage, const std::string& text, const char* sourceName) {
    const GLuint shader = glCreateShader(stage);
    // The version must come before all else, so it is a piece of its own. The preambles let one
    // file declare `varying` for both stages: out of the vertex stage, into the fragment stage.
    const char* pieces[] = {"#version 300 es\n", stage == GL_VERTEX_SHADER ? kVertexPreamble : kFragmentPreamble,
                            text.c_str()};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char problem[512] = "";
    glGetShaderInfoLog(shader, sizeof problem, nullptr, problem);
    glAttachShader(program, shader);
    // Only marks the shader, which lives on while it is attached; `link` detaches it.
    glDeleteShader(shader);
    if (!compiled) throw Error("Shaders/{}.glsl: {}", sourceName, problem);
}

void link(GLuint program, const char* sourceName) {
    glLinkProgram(program);
    // Detached, the stages are deleted, and with them what the driver kept of their compilation.
    GLuint stages[2] = {};
    GLsizei stageCount = 0;
    glGetAttachedShaders(program, std::size(stages), &stageCount, stages);
    for (GLsizei i = 0; i < stageCount; ++i) glDetachShader(program, stages[i]);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    char problem[512] = "";
    glGetProgramInfoLog(program, sizeof problem, nullptr, problem);
    throw Error("Shaders/{}.glsl: {}", sourceName, problem);
}

}  // namespace

Program::Program(Source source, unsigned options) : name_(glCreateProgram()), context_(Window::contextId()) {
    const char* sourceName = kSourceNames[static_cast<int>(source)];
    std::string text;
    for (std::size_t bit = 0; bit < std::size(kOptionNames); ++bit) {
        // Options of 5, binary 101, define LIGHT_MAP and GLOSS.
        if (options >> bit & 1) text += fmt::format("#define {}\n", kOptionNames[bit]);
    }
    text += readSource(sourceName);
    attachStage(name_, GL_VERTEX_SHADER, text, sourceName);
    attachStage(name_, GL_FRAGMENT_SHADER, text, sourceName);
    link(name_, sourceName);

    // `glUniform1i` acts on the program in use, so a new program is left in use.
    glUseProgram(name_);
    // A uniform the source lacks, or that was optimised away, gets -1, which the setters' calls
    // ignore.
    for (std::size_t i = 0; i < locations_.size(); ++i) locations_[i] = glGetUniformLocation(name_, kUniformNames[i]);
    for (int slot = 0; slot < std::ssize(kSlotNames); ++slot)
        glUniform1i(glGetUniformLocation(name_, kSlotNames[slot]), slot);
}

Program::~Program() {
    // With the program go the driver's compiled variants of it.
    if (context_ == Window::contextId()) glDeleteProgram(name_);
}

// The values must not be empty, as the first one's address is taken.
void Program::set(Uniform uniform, std::span<const Vec3> values) const {
    glUniform3fv(location(uniform), static_cast<GLsizei>(values.size()), &values.front().x);
}

void Program::set(Uniform uniform, std::span<const Vec4> values) const {
    glUniform4fv(location(uniform), static_cast<GLsizei>(values.size()), &values.front().x);
}

}  // namespace qv::gl
