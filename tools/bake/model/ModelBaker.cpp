#include "tools/bake/model/ModelBaker.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/bake/Job.h"
#include "tools/bake/model/Clips.h"
#include "tools/bake/model/Occlusion.h"
#include "tools/bake/model/Shapes.h"
#include "tools/bake/model/Source.h"
#include "tools/bake/model/Studio.h"

namespace qv::bake {
namespace {

class ModelBuilder {
public:
    explicit ModelBuilder(const Data& source) : source_(source), unit_(source["unit"].valueOr(1.f)) {
        source.allowKeys({"unit", "materials", "style", "far", "occlusion", "centered", "nodes", "limbs", "clips",
                          "stance", "pictures", "sheets", "photoOnly"});
    }

    ModelFile build() {
        for (const auto& [name, material] : source_["materials"].entries()) model_.materials[name] = material;
        addNodes(source_.at("nodes"), ModelFile::kNoParent);
        const Pose placed = model_.inModelSpace(model_.restPose());
        for (size_t i = 0; i < placed.size(); ++i) model_.nodes[i].bindFrame = placed[i];
        for (size_t i = 0; i < placed.size(); ++i) addMesh(model_.nodes[i], descriptions_[i]);

        for (const auto& [name, clip] : source_["clips"].entries()) {
            model_.clips.push_back(bakeClip(name, clip, model_, source_["limbs"], unit_));
        }
        if (source_["stance"]) takeStance(source_["stance"]);
        if (source_["occlusion"]) occlude(source_["occlusion"].as<float>() * unit_);
        if (source_["centered"].valueOr(false)) center();
        return std::move(model_);
    }

private:
    void addNodes(const Data& nodes, int parent) {
        for (const auto& [name, node] : nodes.entries()) {
            node.allowKeys({"at", "pivot", "turn", "parts", "far", "object", "nodes"});
            const Vec3 position = node["at"].valueOr(node["pivot"].valueOr(kZero));
            model_.nodes.push_back(
                {name, parent, {position * unit_, node["turn"].valueOr(kNoRotation)}, {}, node["object"]});
            descriptions_.push_back(node);
            addNodes(node["nodes"], static_cast<int>(model_.nodes.size()) - 1);
        }
    }

    /// `far`, of the node or the model, asks for the far level of detail and gives the size of its smallest part.
    const Data& farSizeOf(const Data& description) const {
        return description["far"] ? description["far"] : source_["far"];
    }

    void addMesh(ModelFile::Node& node, const Data& description) {
        const Data& farSize = farSizeOf(description);
        const ShapeOptions options{
            .transform = glm::translate(glm::scale(Mat4(1), Vec3(unit_)), -description["pivot"].valueOr(kZero)),
            .style = source_["style"],
            .detail = farSize ? Detail::Far : Detail::Near,
            .smallestPart = farSize.valueOr(0.f) * unit_,
            .findBone = [&](const std::string& name, const Data& place) { return model_.nodeNamed(name, place); }};
        node.mesh = meshOf(buildShapes(description["parts"], options));
        node.mesh.weld();

        for (const Primitive& primitive : node.mesh.primitives) {
            if (!model_.materials.contains(primitive.material)) {
                description.fail(fmt::format("the model has no material \"{}\"", primitive.material));
            }
            const auto loose =
                std::ranges::count(primitive.vertices, kNoBone, [](const Vertex& v) { return v.bones[0]; });
            if (loose != (isSkinned(node) ? 0 : std::ssize(primitive.vertices))) {
                description.fail("either every part of a node has a bone, or none");
            }
        }
    }

    static bool isSkinned(const ModelFile::Node& node) {
        return !node.mesh.primitives.empty() && node.mesh.primitives[0].vertices[0].bones[0] != kNoBone;
    }

    /// Leaves the model standing as a clip begins, in place of the pose it was drawn in.
    void takeStance(const Data& clipName) {
        const auto clip = std::ranges::find(model_.clips, clipName.text(), &ModelFile::Clip::name);
        if (clip == model_.clips.end()) clipName.fail("the model has no such clip");
        for (size_t i = 0; i < model_.nodes.size(); ++i) model_.nodes[i].frame = clip->samples.front()[i];
    }

    /// Rigid nodes shade each other; a skinned one, which moves among them, shades itself alone.
    void occlude(float reach) {
        ModelFile rigid = model_;
        for (ModelFile::Node& node : rigid.nodes) {
            if (isSkinned(node)) node.mesh = {};
        }
        const Mesh rigidMesh = rigid.posedMesh(rigid.restPose());
        const Pose placed = model_.inModelSpace(model_.restPose());
        for (size_t i = 0; i < placed.size(); ++i) {
            Mesh& mesh = model_.nodes[i].mesh;
            if (isSkinned(model_.nodes[i])) {
                bakeOcclusion(mesh, Mesh(mesh), Mat4(1), reach);
            } else {
                bakeOcclusion(mesh, rigidMesh, placed[i].matrix(), reach);
            }
        }
    }

    void center() {
        const Vec3 middle = model_.posedMesh(model_.restPose()).bounds().center();
        for (ModelFile::Node& node : model_.nodes) {
            if (node.parent == ModelFile::kNoParent) node.frame.position -= middle;
        }
    }

    const Data& source_;
    float unit_;
    ModelFile model_;
    /// Of each node.
    std::vector<Data> descriptions_;
};

void photograph(Job& job, const ModelFile& model, const Data& orders) {
    if (!orders) return;
    const Studio studio(job, model);
    for (const auto& [path, order] : orders.entries()) job.write(path + ".png", studio.photograph(order).toPng());
}

void bakeModel(Job& job, const std::string& path, const Data& source) {
    const ModelFile model = buildModel(source);
    if (!source["photoOnly"].valueOr(false)) job.write(path + ".glb", encodeGlb(model));
    photograph(job, model, source["pictures"]);
    if (job.isDraft()) photograph(job, model, source["sheets"]);
}

}  // namespace

ModelFile buildModel(const Data& source) {
    return ModelBuilder(source).build();
}

void bakeModels(Job& job) {
    const Data source = expandedSource(job);
    if (!source["models"]) {
        bakeModel(job, job.name(), source);
        return;
    }
    source.allowKeys({"models"});
    for (const auto& [path, model] : source["models"].entries()) bakeModel(job, path, model);
}

}  // namespace qv::bake
