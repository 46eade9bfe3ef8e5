#include <tiny_gltf.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "tools/bake/model/ModelFile.h"

namespace qv::bake {
namespace {

/// A channel whose samples are all this close together is written as one key.
constexpr float kStillTolerance = 1e-5f;

// glTF is right-handed: its x is the game's -x.
Vec3 exported(Vec3 vector) {
    return {-vector.x, vector.y, vector.z};
}

Vec4 exported(Quat rotation) {
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

Mat4 exported(const Frame& frame) {
    const Vec4 rotation = exported(frame.rotation);
    return composeMatrix(exported(frame.position), Quat(rotation.w, rotation.x, rotation.y, rotation.z), kOne);
}

template <class Vector>
std::vector<double> numbersOf(Vector vector) {
    return {&vector[0], &vector[0] + Vector::length()};
}

tinygltf::Value valueOf(const Data& data) {
    if (data.isScalar()) return tinygltf::Value(data.text());
    if (data.isList()) {
        tinygltf::Value::Array items;
        for (const Data& item : data.items()) items.push_back(valueOf(item));
        return tinygltf::Value(std::move(items));
    }
    if (!data) return {};
    tinygltf::Value::Object members;
    for (const auto& [key, value] : data.entries()) members.emplace(key, valueOf(value));
    return tinygltf::Value(std::move(members));
}

template <class Range, class Read>
auto collect(const Range& range, Read read) {
    std::vector<decltype(read(range.front()))> values;
    for (const auto& item : range) values.push_back(read(item));
    return values;
}

template <class Vector>
bool isStill(const std::vector<Vector>& values, Vector at) {
    return std::ranges::all_of(values, [&](Vector value) { return glm::distance(value, at) < kStillTolerance; });
}

class Writer {
public:
    explicit Writer(const ModelFile& model) : model_(model) {
        file_.asset.version = "2.0";
        file_.buffers.resize(1);
        file_.scenes.resize(1);
        file_.defaultScene = 0;
    }

    std::string write() {
        for (const ModelFile::Node& node : model_.nodes) addNode(node);
        for (const ModelFile::Clip& clip : model_.clips) addClip(clip);
        std::ostringstream bytes;
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&file_, bytes, false, true))
            throw Error("cannot encode a model");
        return std::move(bytes).str();
    }

private:
    template <class Element>
    int addAccessor(const std::vector<Element>& elements, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        std::vector<unsigned char>& buffer = file_.buffers[0].data;
        tinygltf::BufferView& view = file_.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = buffer.size();
        view.byteLength = elements.size() * sizeof(Element);
        const auto* bytes = reinterpret_cast<const unsigned char*>(elements.data());
        buffer.insert(buffer.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor& accessor = file_.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(file_.bufferViews.size()) - 1;
        accessor.count = elements.size();
        accessor.type = type;
        accessor.componentType = componentType;
        return static_cast<int>(file_.accessors.size()) - 1;
    }

    void addNode(const ModelFile::Node& source) {
        const int index = static_cast<int>(file_.nodes.size());
        (source.parent == ModelFile::kNoParent ? file_.scenes[0].nodes : file_.nodes[source.parent].children)
            .push_back(index);

        tinygltf::Node node;
        node.name = source.name;
        node.translation = numbersOf(exported(source.frame.position));
        node.rotation = numbersOf(exported(source.frame.rotation));
        node.extras = valueOf(source.object);
        if (source.mesh.triangleCount() > 0) {
            std::vector<int> joints;
            tinygltf::Mesh mesh;
            for (const Primitive& primitive : source.mesh.primitives) {
                if (!primitive.indices.empty()) mesh.primitives.push_back(addPrimitive(primitive, joints));
            }
            node.mesh = static_cast<int>(file_.meshes.size());
            file_.meshes.push_back(std::move(mesh));
            if (!joints.empty()) node.skin = addSkin(joints);
        }
        file_.nodes.push_back(std::move(node));
    }

    tinygltf::Primitive addPrimitive(const Primitive& source, std::vector<int>& joints) {
        const std::vector<Vertex>& vertices = source.vertices;
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = materialIndex(source.material);

        std::vector<uint32_t> indices = source.indices;
        for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        primitive.indices = addAccessor(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);

        const auto addAttribute = [&](const char* name, int type, auto read) {
            primitive.attributes[name] = addAccessor(collect(vertices, read), type);
        };
        addAttribute("POSITION", TINYGLTF_TYPE_VEC3, [](const Vertex& v) { return exported(v.position); });
        Bounds bounds;
        for (const Vertex& vertex : vertices) bounds.include(exported(vertex.position));
        file_.accessors.back().minValues = numbersOf(bounds.min);
        file_.accessors.back().maxValues = numbersOf(bounds.max);

        addAttribute("NORMAL", TINYGLTF_TYPE_VEC3, [](const Vertex& v) { return exported(v.normal); });
        addAttribute("TEXCOORD_0", TINYGLTF_TYPE_VEC2, [](const Vertex& v) { return v.uv; });
        // Colours in 16 bits a channel: half the room of floats, and still finer than the screen's steps in the darks.
        primitive.attributes["COLOR_0"] = addAccessor(
            collect(vertices,
                    [](const Vertex& v) {
                        const Vec4 share = glm::round(glm::clamp(v.color, 0.f, 1.f) * 65535.f);
                        return std::array<uint16_t, 4>{static_cast<uint16_t>(share.r), static_cast<uint16_t>(share.g),
                                                       static_cast<uint16_t>(share.b), static_cast<uint16_t>(share.a)};
                    }),
            TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        file_.accessors.back().normalized = true;
        if (std::ranges::any_of(vertices, [](const Vertex& v) { return v.lightMapUv != Vec2(0); })) {
            addAttribute("TEXCOORD_1", TINYGLTF_TYPE_VEC2, [](const Vertex& v) { return v.lightMapUv; });
        }
        if (vertices.front().bones[0] != kNoBone) {
            addAttribute("WEIGHTS_0", TINYGLTF_TYPE_VEC4, [](const Vertex& v) {
                return v.bones[1] == kNoBone ? Vec4(1, 0, 0, 0) : Vec4(0.5f, 0.5f, 0, 0);
            });
            const auto jointsOf = [&](const Vertex& v) {
                return std::array<uint8_t, 4>{jointIndex(joints, v.bones[0]), jointIndex(joints, v.bones[1]), 0, 0};
            };
            primitive.attributes["JOINTS_0"] =
                addAccessor(collect(vertices, jointsOf), TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
        }
        return primitive;
    }

    static uint8_t jointIndex(std::vector<int>& joints, int bone) {
        if (bone == kNoBone) return 0;
        if (std::ranges::count(joints, bone) == 0) joints.push_back(bone);
        return static_cast<uint8_t>(std::ranges::find(joints, bone) - joints.begin());
    }

    int addSkin(const std::vector<int>& joints) {
        tinygltf::Skin& skin = file_.skins.emplace_back();
        skin.joints = joints;
        skin.inverseBindMatrices =
            addAccessor(collect(joints, [&](int joint) { return exported(model_.nodes[joint].bindFrame.inverse()); }),
                        TINYGLTF_TYPE_MAT4);
        return static_cast<int>(file_.skins.size()) - 1;
    }

    int materialIndex(const std::string& name) {
        const auto found = std::ranges::find(file_.materials, name, &tinygltf::Material::name);
        if (found != file_.materials.end()) return static_cast<int>(found - file_.materials.begin());
        tinygltf::Material& material = file_.materials.emplace_back();
        material.name = name;
        material.pbrMetallicRoughness.metallicFactor = 0;
        if (model_.materials.contains(name)) material.extras = valueOf(model_.materials.at(name));
        return static_cast<int>(file_.materials.size()) - 1;
    }

    /// What stays at rest throughout gets no channel.
    void addClip(const ModelFile::Clip& clip) {
        tinygltf::Animation& animation = file_.animations.emplace_back();
        animation.name = clip.name;
        animation.extras = valueOf(clip.extras);
        const int everySample = addTimes(clip.samples.size(), clip.length);
        const int bothEnds = addTimes(2, clip.length);

        const auto addChannel = [&](size_t node, const char* path, int type, auto read) {
            auto values = collect(clip.samples, [&](const Pose& pose) { return exported(read(pose[node])); });
            // A clip without any channel would have no length.
            const bool isNeeded = node + 1 == model_.nodes.size() && animation.channels.empty();
            if (!isNeeded && isStill(values, exported(read(model_.nodes[node].frame)))) return;
            const bool isConstant = isStill(values, values[0]);
            if (isConstant) values.resize(2);

            tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
            channel.sampler = static_cast<int>(animation.samplers.size());
            channel.target_node = static_cast<int>(node);
            channel.target_path = path;
            tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
            sampler.input = isConstant ? bothEnds : everySample;
            sampler.output = addAccessor(values, type);
        };
        for (size_t node = 0; node < model_.nodes.size(); ++node) {
            addChannel(node, "translation", TINYGLTF_TYPE_VEC3, [](const Frame& frame) { return frame.position; });
            addChannel(node, "rotation", TINYGLTF_TYPE_VEC4, [](const Frame& frame) { return frame.rotation; });
        }
    }

    int addTimes(size_t count, float length) {
        std::vector<float> times;
        for (size_t i = 0; i < count; ++i)
            times.push_back(static_cast<float>(i) / static_cast<float>(count - 1) * length);
        const int accessor = addAccessor(times, TINYGLTF_TYPE_SCALAR);
        file_.accessors[accessor].minValues = {0};
        file_.accessors[accessor].maxValues = {length};
        return accessor;
    }

    const ModelFile& model_;
    tinygltf::Model file_;
};

}  // namespace

std::string encodeGlb(const ModelFile& model) {
    return Writer(model).write();
}

}  // namespace qv::bake
