#pragma once

#include <memory>

#include "engine/core/SceneObject.h"

namespace qv {

class Crowd;
class WalkMesh;

/// The box, in the world, in which a scene can be walked. As it begins running it builds the navigation mesh from the
/// static solid colliders inside. One runs at a time.
class NavArea : public Component {
public:
    NavArea();
    ~NavArea() override;

    /// Null when none is running.
    static NavArea* current();

    Vec3 center = kZero;
    Vec3 size{100, 30, 100};

    Bounds bounds() const { return {center - size / 2.f, center + size / 2.f}; }
    const WalkMesh& mesh() const { return *mesh_; }
    Crowd& crowd() const { return *crowd_; }

    void onEnable() override;
    void onDisable() override;

private:
    std::unique_ptr<WalkMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;
};

}  // namespace qv
