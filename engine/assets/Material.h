#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"

namespace qv {

class Material;

using MaterialPtr = std::shared_ptr<Material>;

/// How a surface is drawn; docs/rendering.md describes each.
enum class Shader {
    Standard,
    Diffuse,
    DepthShadowed,
    Glass,
    Unlit,
    Blended,
    Additive,
    Decal,
    Water,
    Silhouette,
    Depth,
    Projection,
};

/// By its name in content, such as "Mobile/Diffuse"; an unknown name is an `Error`.
Shader shaderNamed(std::string_view name);
void readField(const Data& data, Shader& value, SceneObject& self);

/// The parameters that shaders read, with their defaults. Content and `Material` know each by a name.
struct MaterialValues {
    TexturePtr mainTexture;
    TexturePtr lightMap;
    TexturePtr shadowTexture;
    TexturePtr depthMap;
    Color color = kWhite;
    Color tint = kWhite;
    Color specular = Color::hex(0x808080);
    Color emissionColor = kWhite;
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};
    float emissionIntensity = 0;
    float panning = 0;
    float glossiness = 0;
    float metallic = 0;
    float cutoff = 0;
    float twoSided = 0;
    float sway = 0;
    float shadowFactor = 1;
    float nearClip = 0;
    float farClip = 1;
    Mat4 viewProjection{1};
};

/// A shader and its parameters. They outlast a change of shader. An unknown name, or a value of the wrong type, is an
/// `Error`.
class Material {
public:
    explicit Material(Shader shader = Shader::Standard) : shader_(shader) {}

    /// By resource path, shared for the run: change a renderer's own copy, not this.
    static MaterialPtr load(std::string_view path);
    /// Takes the shader and parameters that a description gives, and keeps the others.
    void apply(const Data& description);

    Shader shader() const { return shader_; }
    void setShader(Shader shader) { shader_ = shader; }
    void setShader(std::string_view name) { shader_ = shaderNamed(name); }

    static bool has(std::string_view parameter);
    /// T is float, Vec2, Color or TexturePtr.
    template <class T>
    const T& get(std::string_view parameter) const;
    void set(std::string_view parameter, float value);
    void set(std::string_view parameter, Color value);
    void set(std::string_view parameter, const Mat4& value);
    void set(std::string_view parameter, TexturePtr value);

    /// "_Color"
    Color color() const { return values.color; }
    void setColor(Color color) { values.color = color; }

    MaterialValues values;

private:
    Shader shader_;
};

/// A field that names a material by its path, or describes one in place.
void readField(const Data& data, MaterialPtr& value, SceneObject& self);

}  // namespace qv
