#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Content.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The figures that bots, monsters, insects and the companion are made of, in every state of their graphs.
class FigureTemplatesTest : public EngineTest {
protected:
    /// Sets the parameters back to where they start, then as the ways into a state ask, so that the graph stays in it.
    static void holdIn(Animator& animator, const StateGraph::Layer& layer, std::string_view state) {
        for (const StateGraph::Parameter& parameter : animator.graph->parameters) {
            if (!parameter.isTrigger) animator.setFloat(parameter.name, parameter.initial);
        }
        for (const StateGraph::Transition& transition : layer.transitions) {
            if (layer.states[transition.to].name != state) continue;
            for (const auto& [parameter, value] : transition.conditions) {
                const StateGraph::Parameter& named = animator.graph->parameters[parameter];
                if (!named.isTrigger) animator.setFloat(named.name, value);
            }
        }
    }

    static float lowestPoint(SceneObject& figure) {
        float lowest = 1e9f;
        std::vector<Vec3> positions;
        for (const SkinnedMeshRenderer* skin : figure.getAllInChildren<SkinnedMeshRenderer>()) {
            skin->pose(positions);
            for (const Vec3 position : positions) lowest = std::min(lowest, position.y);
        }
        return lowest;
    }

    static size_t triangles(const SkinnedMeshRenderer& skin) { return skin.mesh->indices.size() / 3; }
};

/// Each state plays without error, holds under the parameters that lead to it, and keeps the figure on the ground:
/// neither sunk into it (a lying body's gear may press in a little) nor floating above it.
TEST_F(FigureTemplatesTest, EveryFigurePlaysEachStateOfItsGraphStandingOnTheGround) {
    const std::vector<std::string> paths = content::list("Prefab/Model/Figure", ".yaml");
    ASSERT_GE(paths.size(), 20u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        SceneObject& figure = instantiate(path, kZero, kNoRotation);
        Animator* animator = figure.get<Animator>();
        ASSERT_TRUE(animator && animator->graph && animator->clips);
        // About 1,200 triangles near, and some 300 far away for the figures that have a far level.
        const std::vector<SkinnedMeshRenderer*> levels = figure.getAllInChildren<SkinnedMeshRenderer>();
        ASSERT_FALSE(levels.empty());
        EXPECT_LE(triangles(*levels.front()), 1400u);
        if (levels.size() > 1) {
            EXPECT_LE(triangles(*levels.back()), 450u);
        }
        step();
        for (size_t layer = 0; layer < animator->graph->layers.size(); ++layer) {
            for (const StateGraph::State& state : animator->graph->layers[layer].states) {
                SCOPED_TRACE(state.name);
                holdIn(*animator, animator->graph->layers[layer], state.name);
                animator->crossFade(state.name, 0, static_cast<int>(layer));
                step();
                EXPECT_TRUE(animator->isInState(state.name, static_cast<int>(layer)));
                for (const float seconds : {0.3f, 2.f}) {
                    stepSeconds(seconds);
                    const float lowest = lowestPoint(figure);
                    EXPECT_GT(lowest, -0.06f) << "after " << seconds << " s";
                    EXPECT_LT(lowest, 0.08f) << "after " << seconds << " s";
                }
            }
        }
        figure.destroy();
        step();
    }
}

/// Bots pose hit boxes and a ragdoll on these bones, and hold their weapon in the mount.
TEST_F(FigureTemplatesTest, SoldiersHaveTheBonesOfBots) {
    for (const char* side : {"Terrorists", "Swat", "Mercenaries", "Marines", "Rebels", "Seals"}) {
        SCOPED_TRACE(side);
        SceneObject& figure = instantiate(std::string("Prefab/Model/Figure/") + side, kZero, kNoRotation);
        for (const char* bone : {"Hips", "Chest", "NeckHead", "Head", "LeftArm", "LeftForearm", "RightArm",
                                 "RightForearm", "LeftThigh", "LeftShin", "RightThigh", "RightShin", "WeaponMount"}) {
            EXPECT_TRUE(figure.findDescendant(bone)) << bone;
        }
        // The head's hit box, a sphere of 0.15 m 0.07 m above the bone, holds the crown.
        const SceneObject* head = figure.findDescendant("Head");
        ASSERT_TRUE(head);
        EXPECT_NEAR(head->position().y + 0.07f, 1.64f, 0.06f);
        figure.destroy();
    }
}

/// A monster's weak spot stands out of the top of its capsule, as it walks and as it attacks.
TEST_F(FigureTemplatesTest, MonstersHeadsAreNearTheTopOfTheirCapsules) {
    PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
    for (const std::string& path : content::list("Prefab/Model/Monster", ".yaml")) {
        SCOPED_TRACE(path);
        SceneObject& monster = instantiate(path, kZero, kNoRotation);
        Animator* animator = monster.getInChildren<Animator>();
        ASSERT_TRUE(animator);
        const auto& capsule = monster.require<CapsuleCollider>();
        const float top = capsule.center.y + capsule.height / 2;
        SceneObject* head = monster.findDescendant("Head");
        ASSERT_TRUE(head);
        const auto& sphere = head->require<SphereCollider>();
        for (const char* state : {"Idle", "Walk", "Run", "Attack_01", "Attack_02"}) {
            animator->crossFade(state, 0);
            stepSeconds(0.3f);
            const float middle = (head->rotation() * sphere.center + head->position()).y;
            EXPECT_LT(std::abs(top - middle), 0.3f) << state;
            EXPECT_GT(middle + sphere.radius, top - 0.1f) << state;
        }
        monster.destroy();
        step();
    }
}

}  // namespace
}  // namespace qv
