#pragma once

#include <GLES3/gl3.h>

#include <utility>

#include "engine/device/Window.h"

namespace qv::gl {

/// Owns one OpenGL object. One that outlives its context has gone with it, and is not deleted again.
template <void (*create)(GLsizei, GLuint*), void (*destroy)(GLsizei, const GLuint*)>
class Name {
public:
    Name() : context_(Window::contextId()) { create(1, &name_); }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    ~Name() {
        if (valid()) destroy(1, &name_);
    }

    bool valid() const { return context_ == Window::contextId(); }
    operator GLuint() const { return name_; }

private:
    GLuint name_ = 0;
    int context_;
};

using BufferName = Name<glGenBuffers, glDeleteBuffers>;
using FramebufferName = Name<glGenFramebuffers, glDeleteFramebuffers>;
using RenderbufferName = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using SamplerName = Name<glGenSamplers, glDeleteSamplers>;
using TextureName = Name<glGenTextures, glDeleteTextures>;
using VertexArrayName = Name<glGenVertexArrays, glDeleteVertexArrays>;

}  // namespace qv::gl
