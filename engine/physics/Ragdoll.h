#pragma once

#include <memory>
#include <vector>

#include "engine/core/Fields.h"

namespace qv {

/// Lets a figure go limp. While it is limp it poses the bones, late in the frame; stop whatever else animates them.
/// Its limbs collide by their layer but are found by no cast. The bones must be unrotated in their rest pose.
class Ragdoll : public Component {
public:
    /// A capsule from a bone's origin to `end`, jointed to the nearest limb above it in the skeleton.
    struct Limb {
        Handle<SceneObject> bone;
        /// In the bone's own space, on its y axis.
        float end = 0;
        float radius = 0.06f;
        float mass = 1;
        /// How far the joint bends from rest, as pitch, yaw and roll.
        Vec3 least = kZero;
        Vec3 most = kZero;

        static void describe(Fields<Limb>& fields);
    };

    Ragdoll();
    ~Ragdoll() override;

    /// Parents first.
    std::vector<Limb> limbs;
    int layer = 0;

    bool limp() const { return !parts_.empty(); }
    void goLimp(Vec3 velocity);
    /// Gives the bones back to the animation.
    void recover();
    /// An impulse in newton seconds, on the limb nearest to the point.
    void push(Vec3 impulse, Vec3 point);

    void onLateUpdate() override;
    void onDisable() override { recover(); }

private:
    struct Part;

    void join(Part& part, Part& parent);

    std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace qv
