/*
 * Lets tests of physics and navigation build blocks in the global World and run its frames by
 * hand. A WorldTest clears that World at its end, so blocks do not leak into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace qv::test {

/// Objects in the world without the rest of the engine, taken away when the test ends.
class WorldTest : public testing::Test {
protected:
    ~WorldTest() override { World::shutDown(); }
};

inline Collider& addBlock(Vec3 center, Vec3 size, Vec3 angles = kZero, bool isStatic = true) {
    SceneObject& object = SceneObject::create("Block");
    object.setPose(center, fromEuler(angles));
    return object.add<BoxCollider>([&](BoxCollider& box) {
        box.size = size;
        box.isStatic = isStatic;
    });
}

/// The same block, made of triangles as maps are.
inline Collider& addMeshBlock(Vec3 center, Vec3 size, Vec3 angles = kZero, bool isStatic = true) {
    // A temporary box supplies the triangles, already turned and placed, so the new object is
    // given no pose of its own.
    Collider& box = addBlock(center, size, angles);
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = box.triangles();
    // Each triangle brings its own three corners, so the indices simply count up: 0, 1, 2, 3.
    for (std::uint32_t i = 0; i < mesh->positions.size(); ++i) mesh->indices.push_back(i);
    mesh->complete();
    // The box must go only after its triangles are copied, and box dangles from here on.
    box.object().destroyNow();

    SceneObject& object = SceneObject::create("MeshBlock");
    object.add<MeshRenderer>([&](MeshRenderer& renderer) { renderer.mesh = mesh; });
    return object.add<MeshCollider>([&](MeshCollider& collider) { collider.isStatic = isStatic; });
}

/// Runs frames without drawing, input or sound.
inline void simulate(float seconds, const std::function<void()>& eachFrame = {}) {
    // Rounding keeps a quotient like 49.9999 from losing a frame; less than half a step runs none.
    for (long frames = std::lround(seconds / Time::kPhysicsStep); frames > 0; --frames) {
        World::beginFrame(Time::kPhysicsStep);
        // Called before the physics, so what it changes counts in the same frame.
        if (eachFrame) eachFrame();
        World::runPhysicsSteps(physics::simulate);
        World::runStep(Step::Update);
        navigation::update();
        runTimers();
        World::runStep(Step::Late);
        World::endFrame();
    }
}

}  // namespace qv::test
