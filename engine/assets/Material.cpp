/*
 * Ties the names used in content to shaders and to the fields of `MaterialValues`, and fills
 * materials from descriptions. One table maps each parameter name to a typed pointer to its field;
 * `apply`, `get` and `set` all go through it, so a name and its type are settled in one place.
 * Loaded materials live in a slot of the asset store, while those described in place belong to the
 * field that holds them.
 */
#include "engine/assets/Material.h"

#include <map>
#include <variant>

#include "engine/assets/AssetStore.h"
#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Log.h"

namespace qv {
namespace {

constexpr std::pair<std::string_view, Shader> kShaderNames[] = {
    {"Standard", Shader::Standard},
    {"Mobile/Diffuse", Shader::Diffuse},
    {"DepthShadowed", Shader::DepthShadowed},
    {"Glass", Shader::Glass},
    {"Unlit", Shader::Unlit},
    {"Blended", Shader::Blended},
    {"Additive", Shader::Additive},
    {"Decal", Shader::Decal},
    {"Water", Shader::Water},
    {"Silhouette", Shader::Silhouette},
    {"Depth", Shader::Depth},
    {"Projection", Shader::Projection},
};

template <class T>
using Member = T MaterialValues::*;
using Parameter = std::variant<Member<float>, Member<Vec2>, Member<Color>, Member<Mat4>, Member<TexturePtr>>;

// The type of the field decides which variant alternative a name holds, and so which `get`, `set`
// and `readValue` accept it. A new parameter needs its entry here before content or code can reach
// it by name. Names match exactly, case included.
const std::map<std::string_view, Parameter> kParameters{
    {"_MainTex", &MaterialValues::mainTexture},
    {"_LightMap", &MaterialValues::lightMap},
    {"_ShadowTex", &MaterialValues::shadowTexture},
    {"_DepthMap", &MaterialValues::depthMap},
    {"_Color", &MaterialValues::color},
    {"_TintColor", &MaterialValues::tint},
    {"_SpecColor", &MaterialValues::specular},
    {"_EmissionColor", &MaterialValues::emissionColor},
    {"_Tiling", &MaterialValues::tiling},
    {"_Offset", &MaterialValues::offset},
    {"_EmissionIntensity", &MaterialValues::emissionIntensity},
    {"_panning", &MaterialValues::panning},
    {"_Glossiness", &MaterialValues::glossiness},
    {"_Metallic", &MaterialValues::metallic},
    {"_Cutoff", &MaterialValues::cutoff},
    {"_TwoSided", &MaterialValues::twoSided},
    {"_Sway", &MaterialValues::sway},
    {"_shadowfactor", &MaterialValues::shadowFactor},
    {"_NearClip", &MaterialValues::nearClip},
    {"_FarClip", &MaterialValues::farClip},
    {"_ViewProjectionMat", &MaterialValues::viewProjection},
};

// An unknown name and a known one of another type end in the same error: asking for "_Color" as a
// float finds the entry, but `get_if` gives null. Nothing is converted between types.
template <class T>
Member<T> memberNamed(std::string_view name) {
    const auto parameter = kParameters.find(name);
    const auto* member = parameter == kParameters.end() ? nullptr : std::get_if<Member<T>>(&parameter->second);
    if (!member) throw Error("A material has no parameter \"{}\" of that type", name);
    return *member;
}

// There is no return after the loop, so this relies on `fail` not coming back.
Shader readShader(const Data& data) {
    for (const auto& [name, shader] : kShaderNames) {
        if (name == data.text()) return shader;
    }
    data.fail("there is no shader \"" + data.text() + '"');
}

template <class T>
void readValue(const Data& data, T& value) {
    value = data.as<T>();
}

// Needed because `std::visit` must compile for every alternative, the matrix included; a
// description that names "_ViewProjectionMat" ends here.
void readValue(const Data& data, Mat4&) {
    data.fail("only code can set a matrix");
}

void readValue(const Data& data, TexturePtr& value) {
    value = Texture::find(data.text());
    if (!value) data.fail("there is no picture \"" + data.text() + '"');
}

}  // namespace

// Wraps the name as data so that code and content share one lookup and one error.
Shader shaderNamed(std::string_view name) {
    return readShader(Data::scalar(std::string(name)));
}

void readField(const Data& data, Shader& value, SceneObject&) {
    value = readShader(data);
}

MaterialPtr Material::load(std::string_view path) {
    // A reference into the store, so the assignment at the end fills the slot itself. It is filled
    // only once the description has been applied: if that throws, the slot stays null and the next
    // call reads the file again.
    MaterialPtr& material = assets::materialSlot(path);
    if (material) return material;
    auto read = std::make_shared<Material>();
    read->apply(Data::load(content::require(path, ".yaml")));
    return material = std::move(read);
}

// Entries take effect one by one, so those before a faulty one stay applied when it throws.
// "shader" is tested first because it is no parameter and has no entry in the table.
void Material::apply(const Data& description) {
    for (const Data::Entry& entry : description.entries()) {
        if (entry.first == "shader") {
            shader_ = readShader(entry.second);
        } else if (has(entry.first)) {
            std::visit([&](auto member) { readValue(entry.second, values.*member); }, kParameters.at(entry.first));
        } else {
            entry.second.fail("a material has no parameter \"" + entry.first + '"');
        }
    }
}

bool Material::has(std::string_view parameter) {
    return kParameters.contains(parameter);
}

template <class T>
const T& Material::get(std::string_view parameter) const {
    return values.*memberNamed<T>(parameter);
}

// The template's body is visible only in this file, so these are the types that other files can
// link against; another type needs a line here.
template const float& Material::get(std::string_view) const;
template const Vec2& Material::get(std::string_view) const;
template const Color& Material::get(std::string_view) const;
template const TexturePtr& Material::get(std::string_view) const;

void Material::set(std::string_view parameter, float value) {
    values.*memberNamed<float>(parameter) = value;
}

void Material::set(std::string_view parameter, Color value) {
    values.*memberNamed<Color>(parameter) = value;
}

void Material::set(std::string_view parameter, const Mat4& value) {
    values.*memberNamed<Mat4>(parameter) = value;
}

void Material::set(std::string_view parameter, TexturePtr value) {
    values.*memberNamed<TexturePtr>(parameter) = std::move(value);
}

void readField(const Data& data, MaterialPtr& value, SceneObject&) {
    // A description in place makes a new material from the defaults, which never enters the store:
    // two fields with the same text get separate objects, whereas two with the same path share
    // one.
    if (data.isMap()) {
        value = std::make_shared<Material>();
        value->apply(data);
        return;
    }
    try {
        value = data ? Material::load(data.text()) : nullptr;
    } catch (const Error& failure) {
        // Passes the message on through the field, so that the failure is reported where the
        // material was named.
        data.fail(failure.what());
    }
}

}  // namespace qv
