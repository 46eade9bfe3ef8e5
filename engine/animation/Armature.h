#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/core/Handle.h"

namespace qv {

struct Model;
class SceneObject;

/// The objects beneath one root that a model's clips move, here called its bones, and the poses they can take.
/// An object that no clip mentions is never touched, and neither is any object's scale.
class Armature {
public:
    struct BonePose {
        Vec3 position;
        Quat rotation;
    };
    /// One entry for each bone, in its parent's space.
    using Pose = std::vector<BonePose>;

    Armature() = default;
    /// Finds the bones by name; one that is missing or later destroyed is passed over.
    Armature(SceneObject& root, const Model& model);

    const Pose& restPose() const;
    /// The bone of that name and the bones beneath it; empty when no clip moves any of them.
    std::vector<int> bonesFrom(std::string_view name) const;
    /// -1 when no clip moves it.
    int boneNamed(std::string_view name) const;

    /// The pose of one of the model's clips; bones that it leaves alone are at rest.
    void sample(const AnimationClip& clip, float seconds, Pose& pose) const;
    void apply(const Pose& pose) const;

    /// Moves `pose` towards `other` by a share of the way.
    static void mix(Pose& pose, const Pose& other, float share);

private:
    /// What all instances of a model have in common.
    struct Layout;
    static const Layout& layoutOf(const Model& model);

    const Layout* layout_ = nullptr;
    std::vector<Handle<SceneObject>> bones_;
};

/// Eases out of the pose that was showing when a new clip began, so that a fade may interrupt a fade without a jump.
class PoseFade {
public:
    void begin(const Armature::Pose& from, float seconds);
    void advance(float seconds) { elapsed_ += seconds; }
    bool isOver() const { return elapsed_ >= duration_; }
    void applyTo(Armature::Pose& pose) const;

private:
    Armature::Pose from_;
    float duration_ = 0;
    float elapsed_ = 0;
};

}  // namespace qv
