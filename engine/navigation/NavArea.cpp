/*
 * Enabling an area gathers the triangles of the static solid colliders, builds a mesh from them
 * and a crowd on that mesh; disabling undoes both. A pointer shared by the whole file tells which
 * area is running.
 */
#include "engine/navigation/NavArea.h"

#include "engine/core/World.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/WalkMesh.h"
#include "engine/physics/Collider.h"

namespace qv {

QV_COMPONENT(NavArea, Component) {
    fields.add("center", &NavArea::center).add("size", &NavArea::size);
}

namespace {

NavArea* currentArea = nullptr;

}  // namespace

NavArea::NavArea() = default;
NavArea::~NavArea() = default;

NavArea* NavArea::current() {
    return currentArea;
}

void NavArea::onEnable() {
    std::vector<Vec3> triangles;
    LayerMask layers;
    for (const Collider* collider : World::findComponents<Collider>()) {
        if (!collider->isStatic || collider->trigger || !collider->enabled()) continue;
        const std::vector<Vec3> corners = collider->triangles();
        triangles.insert(triangles.end(), corners.begin(), corners.end());
        layers = layers | LayerMask::of(collider->object().layer());
    }
    mesh_ = std::make_unique<WalkMesh>(triangles, bounds());
    crowd_ = std::make_unique<Crowd>(*mesh_, layers);
    // Comes last because the mesh's constructor throws when nothing can be walked on, and then
    // this area must not become current.
    currentArea = this;
}

void NavArea::onDisable() {
    // Another area may have been enabled since, and it must stay current.
    if (currentArea == this) currentArea = nullptr;
    crowd_.reset();
    mesh_.reset();
}

}  // namespace qv
