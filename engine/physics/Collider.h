#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Surface.h"

namespace qv {

class ColliderProxy;
class RigidBody;

/// A collider's geometry in metres, along its object's axes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    Vec3 center = kZero;
    /// Of the box that just holds it. A capsule stands along y.
    Vec3 halfSize = kZero;
    /// A mesh's corners, three to a triangle, measured from `center`.
    std::vector<Vec3> triangles;
};

/// A solid or a trigger on its object's layer. It exists for physics while it is running, and casts always find it
/// where its object is at that moment.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// Blocks nothing, and tells `TriggerListener`s of the solid, non-static colliders that enter it.
    bool trigger = false;
    /// "static" in content: promises never to move. Static solids cost nothing a frame and make the navigation mesh.
    bool isStatic = false;
    Surface surface = Surface::Concrete;

    /// Call it after changing a field of a running collider.
    void reshape();

    /// In the world; also for a collider that is not running.
    Bounds bounds() const;
    /// In the world, three corners to a triangle and clockwise from outside. A round shape gives its box.
    std::vector<Vec3> triangles() const;
    /// The rigid body on its object or on the nearest ancestor; null when there is none.
    RigidBody* body() const;

    /// Lets two colliders pass through each other, or stops that again.
    void ignore(Collider& other, bool ignored = true);
    bool ignores(const Collider& other) const;

    void onEnable() override;
    void onDisable() override;

protected:
    virtual ColliderShape shapeAt(Vec3 scale) const = 0;

private:
    friend class ColliderProxy;

    ColliderShape shape() const { return shapeAt(object().worldScale()); }

    std::unique_ptr<ColliderProxy> proxy_;
    std::vector<Handle<Collider>> ignored_;
};

}  // namespace qv
