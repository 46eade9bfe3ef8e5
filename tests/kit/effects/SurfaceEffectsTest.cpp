/*
 * Checks what a hit leaves behind for each surface: an impact effect, and a hole that lies among
 * the world's roots or under the struck object, depending on whether the collider is static. Each
 * case builds a block, makes up a ray hit on it and looks for the results by name.
 */
#include "kit/effects/SurfaceEffects.h"

#include "engine/core/World.h"
#include "tests/kit/ArmedRig.h"
#include "tests/support/Solids.h"

namespace qv::test {
namespace {

using SurfaceEffectsTest = EngineTest;

std::vector<std::string> rootsNamed(std::string_view start) {
    std::vector<std::string> names;
    for (const SceneObject* root : World::roots()) {
        if (root->name().starts_with(start)) names.push_back(root->name());
    }
    return names;
}

// On the blocks used here, 1 m wide, half a metre back from the centre is the middle of the near
// face; the normal points back along the ray.
RayHit hitOn(Collider& collider) {
    return {&collider, collider.bounds().center() - kForward * 0.5f, -kForward, 1};
}

TEST_F(SurfaceEffectsTest, AnImpactShowsTheSurfacesOwnEffectAndAHoleThatGoesWithWhatMoves) {
    struct Case {
        Surface surface;
        bool isStatic;
        const char* impact;
        const char* hole;
    };
    for (const auto& [surface, isStatic, impact, hole] :
         {Case{Surface::Wood, true, "ImpactWood", "HoleWood"}, Case{Surface::Metal, false, "ImpactMetal", "HoleMetal"},
          Case{Surface::Flesh, false, "ImpactFlesh", ""}}) {
        Collider& target = addBlock({0, 1, 3}, {1, 1, 1}, kZero, isStatic);
        target.surface = surface;
        SurfaceEffects::impact(hitOn(target), true);
        EXPECT_EQ(rootsNamed(impact).size(), 1u) << impact;

        SceneObject* made = target.object().findDescendant(fmt::format("{}(Clone)", hole));
        if (!*hole) {
            EXPECT_TRUE(rootsNamed("Hole").empty());
        } else if (isStatic) {
            EXPECT_EQ(rootsNamed(hole).size(), 1u) << "a hole in what stays put lies in the level";
        } else {
            ASSERT_NE(made, nullptr) << "a hole in what moves goes with it";
            EXPECT_EQ(made->forward(), -kForward);
            SurfaceEffects::removeHoles(target.object());
            // A frame passes before the look-up, so a removal put off until the frame's end counts
            // too.
            step();
            EXPECT_EQ(target.object().findDescendant(fmt::format("{}(Clone)", hole)), nullptr);
        }
        // The Flesh case expects no root that begins with Hole, so the wooden hole must be gone by
        // then.
        for (SceneObject* root : World::roots()) root->destroyNow();
        step();
    }

    Collider& bare = addBlock({0, 1, 3}, {1, 1, 1});
    bare.surface = Surface::None;
    SurfaceEffects::impact(hitOn(bare), true);
    EXPECT_TRUE(rootsNamed("Impact").empty());
    EXPECT_TRUE(rootsNamed("Hole").empty());
}

}  // namespace
}  // namespace qv::test
