/*
 * Turns a binary glTF file into a `Model` with its nodes, meshes, materials and animation clips.
 * glTF is right-handed, so positions, normals, rotations and matrices are mirrored across x on the
 * way in, and triangles are wound the other way to match. Nodes keep the file's order, so its
 * indices for children, roots and bones serve unchanged. Indices from the file are looked up with
 * `at`, and `Model::read` turns the exception of a bad one into an `Error` that names the file.
 */
#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/color_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "engine/assets/Model.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace qv {
namespace {

// The change of space for points and directions: (1, 2, 3) becomes (-1, 2, 3). The rotation and
// matrix versions below must mirror the same axis, or posed nodes and their meshes would part.
Vec3 mirrored(Vec3 vector) {
    return {-vector.x, vector.y, vector.z};
}

// Mirroring x reverses turns about y and z and leaves those about x alone. The input has w last,
// as glTF stores it, while the quaternion is built with w first. A quarter turn about y, (0,
// 0.707, 0, 0.707), comes out with its y at -0.707.
Quat mirroredRotation(Vec4 xyzw) {
    return {xyzw.w, xyzw.x, -xyzw.y, -xyzw.z};
}

// The mirror is its own inverse, so this takes a point back to the file's space, applies the
// matrix there and mirrors the result. Entries in the first row or first column change sign, but
// the corner they share changes twice and keeps its own. A translation of (5, 0, 0) becomes (-5,
// 0, 0).
Mat4 mirrored(const Mat4& matrix) {
    Mat4 mirror(1);
    mirror[0][0] = -1;
    return mirror * matrix * mirror;
}

// glTF's color factors and vertex colors are linear. The sRGB curve lifts a linear 0.5 to about
// 0.735; opacity is no amount of light and passes unchanged.
Color displayColor(Vec4 linear) {
    const Vec3 shown = glm::convertLinearToSRGB(Vec3(linear));
    return {shown.r, shown.g, shown.b, linear.a};
}

// Recurses through lists and maps, giving each piece the same origin. Scalars become text. A null,
// which is also what absent extras are, becomes an empty `Data`.
Data toData(const tinygltf::Value& value, const Data& origin) {
    if (value.IsString()) return Data::scalar(value.Get<std::string>(), origin);
    if (value.IsBool()) return Data::scalar(value.Get<bool>() ? "true" : "false", origin);
    if (value.IsNumber()) return Data::scalar(fmt::format("{}", value.GetNumberAsDouble()), origin);
    if (value.IsArray()) {
        std::vector<Data> items;
        for (const auto& item : value.Get<tinygltf::Value::Array>()) items.push_back(toData(item, origin));
        return Data::list(std::move(items), origin);
    }
    if (!value.IsObject()) return {};
    std::vector<Data::Entry> entries;
    for (const auto& [key, item] : value.Get<tinygltf::Value::Object>())
        entries.emplace_back(key, toData(item, origin));
    return Data::map(std::move(entries), origin);
}

template <class Stored>
float readNumber(const unsigned char* bytes, bool normalized) {
    Stored value;
    // Copied rather than read through a cast pointer, because an element need not be aligned for
    // its type.
    std::memcpy(&value, bytes, sizeof value);
    // A normalized integer is divided by the largest of its type, so an unsigned byte of 51 reads
    // as 51 / 255 = 0.2. Others, such as joint and vertex indices, keep their value.
    return normalized ? static_cast<float>(value) / std::numeric_limits<Stored>::max() : static_cast<float>(value);
}

float readNumber(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return readNumber<float>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_BYTE: return readNumber<std::int8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return readNumber<std::uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return readNumber<std::int16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return readNumber<std::uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return readNumber<std::uint32_t>(bytes, false);
        default: throw Error("an accessor has numbers of an unknown type");
    }
}

class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file), origin_(Data::parse("{}", file.string())) {
        const std::string bytes = content::readFile(file);
        tinygltf::TinyGLTF loader;
        // Pictures are left in their files until they are drawn, so the loader is told that it finds none.
        loader.SetFsCallbacks({[](const std::string&, void*) { return false; }, tinygltf::ExpandFilePath,
                               tinygltf::ReadWholeFile, tinygltf::WriteWholeFile, nullptr});
        std::string problem, warning;
        if (!loader.LoadBinaryFromMemory(&gltf_, &problem, &warning,
                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<unsigned>(bytes.size()))) {
            // Only the first line of the loader's report is kept. It goes in as an argument, so
            // braces in it are not taken for a format.
            throw Error("{}", problem.substr(0, problem.find('\n')));
        }
    }

    Model read() {
        // Materials come first because `readNode` picks them by index.
        for (const auto& material : gltf_.materials) materials_.push_back(readMaterial(material));
        Model model;
        for (const auto& node : gltf_.nodes) model.nodes.push_back(readNode(node));
        // A file that names no default scene has -1 here, which picks the first. One without
        // scenes makes `at` throw.
        model.roots = gltf_.scenes.at(std::max(gltf_.defaultScene, 0)).nodes;
        checkTree(model);
        for (const auto& animation : gltf_.animations) model.clips.push_back(readClip(animation));
        return model;
    }

private:
    /// Every element as a T of floats; components that the file lacks keep those of `fill`.
    template <class T>
    std::vector<T> elements(int accessorIndex, T fill) const {
        const auto& accessor = gltf_.accessors.at(accessorIndex);
        const auto& view = gltf_.bufferViews.at(accessor.bufferView);
        const auto& bytes = gltf_.buffers.at(view.buffer).data;
        const int stride = accessor.ByteStride(view);
        const int width = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        // The smaller of what the file has and what T holds. An RGB color read into a Vec4 sets
        // three floats and leaves the opacity to `fill`; a surplus component is skipped.
        const int count =
            std::min<int>(tinygltf::GetNumComponentsInType(accessor.type),
                          sizeof(T) / sizeof(float));  // NOLINT(bugprone-sizeof-expression): floats in a T
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // This must come before the range check, where a count of 0 less one would wrap around.
        if (accessor.count == 0) return {};
        // The last element needs room for its own numbers, not for a whole stride: three elements
        // of 12 bytes at a stride of 16 end 2 * 16 + 12 = 44 bytes after the start. The check
        // precedes the allocation, so a false count cannot ask for more elements than the buffer
        // has bytes.
        if (stride <= 0 || accessor.count > bytes.size() || start > bytes.size() ||
            start + (accessor.count - 1) * stride + count * width > bytes.size()) {
            throw Error("an accessor reaches beyond its buffer");
        }
        std::vector<T> values(accessor.count, fill);
        for (std::size_t i = 0; i < values.size(); ++i) {
            auto* numbers = reinterpret_cast<float*>(&values[i]);
            for (int k = 0; k < count; ++k) numbers[k] = readNumber(&bytes[start + i * stride + k * width], accessor);
        }
        return values;
    }

    /// One for each of `count` vertices, whether or not the primitive has the attribute.
    template <class T>
    std::vector<T> attribute(const tinygltf::Primitive& primitive, const char* name, std::size_t count, T fill) const {
        const auto found = primitive.attributes.find(name);
        std::vector<T> values = found == primitive.attributes.end() ? std::vector<T>() : elements(found->second, fill);
        // Keeps the mesh's vertex lists parallel: a short attribute is padded with `fill` and a
        // long one is cut.
        values.resize(count, fill);
        return values;
    }

    MaterialPtr readMaterial(const tinygltf::Material& source) const {
        auto material = std::make_shared<Material>(source.alphaMode == "BLEND" ? Shader::Glass : Shader::Standard);
        const auto& base = source.pbrMetallicRoughness;
        if (base.baseColorTexture.index >= 0) {
            const auto& image = gltf_.images.at(gltf_.textures.at(base.baseColorTexture.index).source);
            // A picture packed into the .glb has no uri, so there is no file for a `Texture` to
            // measure now and decode later.
            if (image.uri.empty()) throw Error("pictures must be files of their own");
            material->values.mainTexture = Texture::fromFile(file_.parent_path() / image.uri);
        }
        material->values.color = displayColor(glm::make_vec4(base.baseColorFactor.data()));
        // The mode decides, since the loader gives `alphaCutoff` a value for other modes too.
        material->values.cutoff = source.alphaMode == "MASK" ? static_cast<float>(source.alphaCutoff) : 0;
        material->values.twoSided = source.doubleSided;
        // Applied last, so that what the extras set replaces what came from the glTF fields above.
        material->apply(toData(source.extras, origin_));
        return material;
    }

    // Adds one influence for each new vertex, so that influences stay parallel to positions. A
    // vertex without joints or weights hangs wholly on bone 0. A slot of no weight must still name
    // a bone that exists.
    void addInfluences(const tinygltf::Primitive& primitive, std::size_t count, Mesh& mesh) const {
        const auto joints = attribute(primitive, "JOINTS_0", count, Vec4(0));
        const auto weights = attribute(primitive, "WEIGHTS_0", count, Vec4(1, 0, 0, 0));
        for (std::size_t i = 0; i < count; ++i) {
            std::array order{0, 1, 2, 3};
            // Puts the heaviest bone first. Weights of (0.1, 0.6, 0, 0.3) give the order 1, 3, 0,
            // 2, and the joints are picked in that same order below.
            std::ranges::sort(order, std::greater(), [&](int slot) { return weights[i][slot]; });
            Mesh::Influence& influence = mesh.influences.emplace_back();
            for (int k = 0; k < 4; ++k) {
                influence.bones[k] = static_cast<std::uint16_t>(joints[i][order[k]]);
                influence.weights[k] = weights[i][order[k]];
                if (influence.bones[k] >= mesh.inverseBindMatrices.size()) throw Error("a vertex names a missing bone");
            }
        }
    }

    // Indices in the file count from the primitive's own first vertex, while the mesh holds the
    // vertices of its primitives end to end, so each index is moved up by `firstVertex`. Without
    // indices, the vertices are taken in order, three to a triangle. One or two corners left over
    // at the end are ignored.
    void addTriangles(const tinygltf::Primitive& primitive, std::size_t firstVertex, Mesh& mesh) const {
        const std::size_t count = mesh.positions.size() - firstVertex;
        std::vector<float> corners(count);
        std::iota(corners.begin(), corners.end(), 0.f);
        if (primitive.indices >= 0) corners = elements(primitive.indices, 0.f);

        const auto firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            // The last two corners swap because mirroring turns a triangle's front to its back.
            // Corners 0, 1, 2 with a first vertex of 4 are stored as 4, 6, 5.
            for (float corner : {corners[i], corners[i + 2], corners[i + 1]}) {
                // Written as a negation so that a NaN, which fails both comparisons, is refused as
                // well.
                if (!(corner >= 0 && corner < static_cast<float>(count)))
                    throw Error("a triangle names a missing vertex");
                mesh.indices.push_back(static_cast<std::uint32_t>(firstVertex) + static_cast<std::uint32_t>(corner));
            }
        }
        // Added even when it has no triangles, because `readNode` lists one material for each
        // primitive and the two are matched by position.
        mesh.sections.push_back({firstIndex, static_cast<std::uint32_t>(mesh.indices.size()) - firstIndex});
    }

    // Positions go in first: their number sets the length of every other attribute, and
    // `addInfluences` and `addTriangles` rely on it. A primitive without positions makes `at`
    // throw; the other attributes fall back to the fills given here.
    void addPrimitive(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw Error("only triangles can be drawn");
        const std::size_t first = mesh.positions.size();
        for (Vec3 position : elements(primitive.attributes.at("POSITION"), kZero))
            mesh.positions.push_back(mirrored(position));
        const std::size_t count = mesh.positions.size() - first;
        for (Vec3 normal : attribute(primitive, "NORMAL", count, kUp)) mesh.normals.push_back(mirrored(normal));
        for (Vec2 uv : attribute(primitive, "TEXCOORD_0", count, Vec2(0))) mesh.uvs.push_back(uv);
        for (Vec2 uv : attribute(primitive, "TEXCOORD_1", count, Vec2(0))) mesh.lightUvs.push_back(uv);
        for (Vec4 color : attribute(primitive, "COLOR_0", count, Vec4(1)))
            mesh.colors.push_back(Rgba::of(displayColor(color)));
        if (!mesh.inverseBindMatrices.empty()) addInfluences(primitive, count, mesh);
        addTriangles(primitive, first, mesh);
    }

    // Nodes with the same mesh and skin share one `Mesh`. The skin is part of the key because the
    // inverse bind matrices are kept in the mesh, so one shape under two skins needs two.
    MeshPtr readMesh(const tinygltf::Node& node) {
        MeshPtr& shared = meshes_[{node.mesh, node.skin}];
        if (shared) return shared;
        auto mesh = std::make_shared<Mesh>();
        if (node.skin >= 0) {
            const auto& skin = gltf_.skins.at(node.skin);
            if (skin.inverseBindMatrices >= 0) mesh->inverseBindMatrices = elements(skin.inverseBindMatrices, Mat4(1));
            // One matrix for each joint, with the identity where the file gives none. This has to
            // precede the primitives: `addPrimitive` takes an empty list to mean that the mesh is
            // not skinned, and `addInfluences` checks bones against its length.
            mesh->inverseBindMatrices.resize(skin.joints.size(), Mat4(1));
            for (Mat4& matrix : mesh->inverseBindMatrices) matrix = mirrored(matrix);
        }
        for (const auto& primitive : gltf_.meshes.at(node.mesh).primitives) addPrimitive(primitive, *mesh);
        mesh->complete();
        return shared = mesh;
    }

    // Parts that the file leaves out keep the node's defaults. Scale needs no mirroring, since
    // stretching along the axes comes out the same on either side. A full matrix, when present,
    // replaces all three parts.
    static void readPose(const tinygltf::Node& source, Model::Node& node) {
        if (source.translation.size() == 3) node.position = mirrored(Vec3(glm::make_vec3(source.translation.data())));
        if (source.rotation.size() == 4) node.rotation = mirroredRotation(glm::make_vec4(source.rotation.data()));
        if (source.scale.size() == 3) node.scale = glm::make_vec3(source.scale.data());
        if (source.matrix.size() != 16) return;
        const Mat4 matrix = mirrored(Mat4(glm::make_mat4(source.matrix.data())));
        node.position = matrix[3];
        // The length of each axis column is the scale along that axis: a first column of (0, 2, 0)
        // gives an x scale of 2. The rotation is then rebuilt from the z and y columns as forward
        // and up.
        node.scale = {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
        node.rotation = lookRotation(matrix[2], matrix[1]);
    }

    Model::Node readNode(const tinygltf::Node& source) {
        Model::Node node{.name = source.name, .children = source.children, .extras = toData(source.extras, origin_)};
        readPose(source, node);
        // A node without a mesh, such as a bone or a group, ends here with its pose, children and
        // extras.
        if (source.mesh < 0) return node;
        node.mesh = readMesh(source);
        for (const auto& primitive : gltf_.meshes.at(source.mesh).primitives) {
            // A primitive that names no material gets a plain one of its own; the others share by
            // index.
            node.materials.push_back(primitive.material < 0 ? std::make_shared<Material>()
                                                            : materials_.at(primitive.material));
        }
        if (source.skin >= 0) node.bones = gltf_.skins.at(source.skin).joints;
        return node;
    }

    // Counts how often each node is listed as a root or a child, and refuses more than one. A walk
    // from the roots therefore ends and meets no node twice, since a loop within its reach would
    // give some node a second parent. An index outside the nodes makes `at` throw.
    static void checkTree(const Model& model) {
        std::vector<int> parents(model.nodes.size());
        for (int root : model.roots) ++parents.at(root);
        for (const Model::Node& node : model.nodes) {
            for (int child : node.children) ++parents.at(child);
        }
        if (std::ranges::any_of(parents, [](int count) { return count > 1; })) throw Error("its nodes are not a tree");
    }

    template <class Value, class Convert>
    float readKeys(const tinygltf::AnimationSampler& sampler, AnimationClip::Keys<Value>& keys, Convert convert) const {
        keys.times = elements(sampler.input, 0.f);
        const std::vector<Vec4> values = elements(sampler.output, Vec4(0));
        // A spline's keys lie between their two tangents, which are not used.
        const std::size_t stride = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
        // In a spline each key has three values, so key 2 is found at 2 * 3 + 1 = 7; otherwise the
        // stride is 1 and key 2 is value 2. Fewer values than times makes `at` throw.
        for (std::size_t i = 0; i < keys.times.size(); ++i)
            keys.values.push_back(convert(values.at(i * stride + stride / 2)));
        return keys.times.empty() ? 0 : keys.times.back();
    }

    /// Returns the time of the last key.
    float readChannel(const std::string& property, const tinygltf::AnimationSampler& sampler,
                      AnimationClip::Track& track) const {
        if (property == "translation")
            return readKeys(sampler, track.positions, [](Vec3 key) { return mirrored(key); });
        if (property == "rotation") return readKeys(sampler, track.rotations, mirroredRotation);
        if (property == "scale") return readKeys(sampler, track.scales, [](Vec3 key) { return key; });
        // Other properties, such as morph weights, add neither keys nor length.
        return 0;
    }

    AnimationClip readClip(const tinygltf::Animation& source) const {
        const Data extras = toData(source.extras, origin_);
        AnimationClip clip{.name = source.name, .loop = extras["loop"].valueOr(false)};
        for (const auto& channel : source.channels) {
            const std::string& node = gltf_.nodes.at(channel.target_node).name;
            auto track = std::ranges::find(clip.tracks, node, &AnimationClip::Track::node);
            // Tracks go by node name, so the channels that move, turn and scale one node meet in
            // one track. The iterator is taken anew because inserting may move the tracks.
            if (track == clip.tracks.end()) track = clip.tracks.insert(track, {.node = node});
            // The clip lasts as long as its longest channel.
            clip.length =
                std::max(clip.length, readChannel(channel.target_path, source.samplers.at(channel.sampler), *track));
        }
        for (const Data& event : extras["events"].items()) {
            clip.events.push_back({event.at("time").as<float>(), event.at("name").text(), event["value"].valueOr(0)});
        }
        return clip;
    }

    std::filesystem::path file_;
    Data origin_;
    tinygltf::Model gltf_;
    std::vector<MaterialPtr> materials_;
    std::map<std::pair<int, int>, MeshPtr> meshes_;
};

}  // namespace

// Failures leave here with the file's path in front. The first handler depends on the reader's use
// of `at`; an index looked up with brackets would not reach it.
Model Model::read(const std::filesystem::path& file) {
    try {
        return Reader(file).read();
    } catch (const std::out_of_range&) {
        throw Error("{}: refers to something that it does not hold", file.string());
    } catch (const Error& failure) {
        throw Error("{}: {}", file.string(), failure.what());
    }
}

}  // namespace qv
