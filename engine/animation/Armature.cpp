/*
 * Numbers the bones of a model in the order in which its clips first mention them, and uses that
 * number as the index into a pose. The numbering and the rest pose live in a layout shared by all
 * armatures of the model, while each armature holds handles to its own objects. Sampling fills a
 * pose from one clip, mixing blends two of equal length, and applying writes the result to the
 * objects.
 */
#include "engine/animation/Armature.h"

#include <algorithm>
#include <map>

#include "engine/assets/Model.h"
#include "engine/core/SceneObject.h"

namespace qv {
namespace {

Vec3 between(Vec3 from, Vec3 to, float share) {
    return from + (to - from) * share;
}

/// Keys lie close together, where this is as good as the spherical blend and much cheaper.
Quat between(Quat from, Quat to, float share) {
    // A quaternion and its negative are the same rotation, so a negative dot product flips `to`
    // for the shorter way round. The weighted sum generally loses unit length, hence the
    // normalizing.
    return glm::normalize(from * (1 - share) + to * (glm::dot(from, to) < 0 ? -share : share));
}

template <class Value>
void read(const AnimationClip::Keys<Value>& keys, float seconds, Value& value) {
    if (keys.times.empty()) return;
    // `next` is the first key later than `seconds`; outside the keys the nearest end value holds.
    // With keys at 0, 1 and 3 s, 1.5 s gives next = 2 and a share of 0.5 / 2 = 0.25.
    const size_t next = std::ranges::upper_bound(keys.times, seconds) - keys.times.begin();
    if (next == 0 || next == keys.times.size()) {
        value = next == 0 ? keys.values.front() : keys.values.back();
        return;
    }
    const float share = (seconds - keys.times[next - 1]) / (keys.times[next] - keys.times[next - 1]);
    value = between(keys.values[next - 1], keys.values[next], share);
}

}  // namespace

struct Armature::Layout {
    const Model* model = nullptr;
    std::vector<std::string> names;
    Pose rest;
    /// For each clip, the bone of each of its tracks.
    std::vector<std::vector<int>> trackBones;

    int add(const std::string& name) {
        const auto known = std::ranges::find(names, name);
        if (known != names.end()) return static_cast<int>(known - names.begin());
        const Model::Node& node = *std::ranges::find(model->nodes, name, &Model::Node::name);
        names.push_back(name);
        rest.push_back({node.position, node.rotation});
        return static_cast<int>(names.size()) - 1;
    }
};

// Layouts are keyed by address, so a model must stay where it is. Map entries do not move, so the
// pointers that armatures keep stay good as models are added.
const Armature::Layout& Armature::layoutOf(const Model& model) {
    static std::map<const Model*, Layout> layouts;
    Layout& layout = layouts[&model];
    if (layout.model) return layout;

    layout.model = &model;
    for (const AnimationClip& clip : model.clips) {
        std::vector<int>& bones = layout.trackBones.emplace_back();
        for (const AnimationClip::Track& track : clip.tracks) bones.push_back(layout.add(track.node));
    }
    return layout;
}

Armature::Armature(SceneObject& root, const Model& model) : layout_(&layoutOf(model)) {
    for (const std::string& name : layout_->names) bones_.emplace_back(root.findDescendant(name));
}

const Armature::Pose& Armature::restPose() const {
    return layout_->rest;
}

std::vector<int> Armature::bonesFrom(std::string_view name) const {
    const std::vector<Model::Node>& nodes = layout_->model->nodes;
    std::vector<int> bones;
    for (const Model::Node& node : nodes) {
        if (node.name != name) continue;
        if (const int bone = boneNamed(name); bone >= 0) bones.push_back(bone);
        // Goes on below a node that no clip moves, since its children may still be bones.
        for (const int child : node.children)
            std::ranges::copy(bonesFrom(nodes[child].name), std::back_inserter(bones));
    }
    return bones;
}

int Armature::boneNamed(std::string_view name) const {
    const auto found = std::ranges::find(layout_->names, name);
    return found == layout_->names.end() ? -1 : static_cast<int>(found - layout_->names.begin());
}

void Armature::sample(const AnimationClip& clip, float seconds, Pose& pose) const {
    pose = layout_->rest;
    // The clip's place in the model's own list selects its tracks, so `clip` must be an element of
    // that list, not a copy.
    const std::vector<int>& bones = layout_->trackBones[&clip - layout_->model->clips.data()];
    for (size_t i = 0; i < bones.size(); ++i) {
        read(clip.tracks[i].positions, seconds, pose[bones[i]].position);
        read(clip.tracks[i].rotations, seconds, pose[bones[i]].rotation);
    }
}

void Armature::apply(const Pose& pose) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (SceneObject* bone = bones_[i].get()) bone->setLocalPose(pose[i].position, pose[i].rotation);
    }
}

void Armature::mix(Pose& pose, const Pose& other, float share) {
    for (size_t i = 0; i < pose.size(); ++i) {
        pose[i] = {between(pose[i].position, other[i].position, share),
                   between(pose[i].rotation, other[i].rotation, share)};
    }
}

void PoseFade::begin(const Armature::Pose& from, float seconds) {
    from_ = from;
    duration_ = seconds;
    elapsed_ = 0;
}

void PoseFade::applyTo(Armature::Pose& pose) const {
    // At half the duration the old pose still has a share of 0.5. A duration of 0 is over at once,
    // which keeps `smoothstep` from getting two equal edges.
    if (!isOver()) Armature::mix(pose, from_, 1 - glm::smoothstep(0.f, duration_, elapsed_));
}

}  // namespace qv
