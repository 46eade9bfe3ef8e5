/*
 * Checks how a blast shares out its damage, and whom it strikes, against real colliders. Tests
 * place spheres and walls around the origin, set off a NotingBlast there and read its static list
 * of struck names and amounts. That list is shared between blasts, so it is emptied before each
 * scene.
 */
#include "kit/weapons/Blast.h"

#include "tests/kit/ArmedRig.h"
#include "tests/support/Solids.h"

namespace qv::test {
namespace {

class BlastTest : public EngineTest {
protected:
    BlastTest() { NotingBlast::struck.clear(); }

    void addPart(std::string_view name, Vec3 position, SceneObject* parent = nullptr) {
        build(fmt::format("{{name: {}, position: [{}, {}, {}], components: [SphereCollider: {{radius: 0.5}}]}}", name,
                          position.x, position.y, position.z),
              parent);
    }

    void explode(bool allowMultiDamage) {
        build(fmt::format("{{name: Blast, components: [NotingBlast: {{Radius: 4, Damage: 10, AllowMultiDamage: {}}}]}}",
                          allowMultiDamage));
        step();
    }

    // Gives the first amount noted for the name, or -1 if it was not struck at all, which keeps a
    // miss apart from a hit for 0.
    static float struck(std::string_view name) {
        for (const auto& [part, amount] : NotingBlast::struck) {
            if (part == name) return amount;
        }
        return -1;
    }
};

TEST_F(BlastTest, TheShareFallsWithDistanceToNothingAndNeverBelow) {
    struct Case {
        float distance;
        float share;
    };
    // The share falls in a straight line: at 2 of 4 it is 1 - 2/4 = 0.5. At 4.4 the line would
    // give -0.1, which must be held at 0.
    for (const auto& [distance, share] : {Case{0, 1}, Case{2, 0.5f}, Case{4, 0}, Case{4.4f, 0}, Case{100, 0}}) {
        EXPECT_FLOAT_EQ(Blast::falloff(distance, 4), share) << distance;
    }
    EXPECT_FLOAT_EQ(Blast::falloff(1, 0), 0);
}

TEST_F(BlastTest, ATargetWhosePivotLiesBeyondTheRadiusTakesNoDamageRatherThanHealing) {
    addPart("Near", {0, 0, 2});
    // The sphere reaches in to 4.3 - 0.5 = 3.8, inside the radius of 4, so it is struck, but its
    // pivot at 4.3 earns a share of 0.
    addPart("Edge", {0, 0, 4.3f});
    addBlock({-3, 0, 0}, {0.2f, 4, 4});
    addPart("Covered", {-3.5f, 0, 0});
    explode(true);

    EXPECT_FLOAT_EQ(struck("Near"), 5);
    EXPECT_FLOAT_EQ(struck("Edge"), 0);
    EXPECT_EQ(struck("Covered"), -1) << "behind a wall";
}

TEST_F(BlastTest, WithoutMultipleDamageOneRootIsStruckOnceOtherwiseEachHandlerOnce) {
    for (const bool multiple : {false, true}) {
        NotingBlast::struck.clear();
        // Two creatures under one root, the second with a claw that reaches out towards the blast.
        SceneObject& horde = build("{name: Horde}");
        addPart("First", {0, 0, 1.5f}, &horde);
        addPart("Second", {0, 0, -3}, &horde);
        addPart("Claw", {0, 0, 1}, horde.find("Second"));
        horde.find("First")->add<Dummy>();
        horde.find("Second")->add<Dummy>();
        explode(multiple);

        std::vector<std::string> names;
        for (const auto& [name, amount] : NotingBlast::struck) names.push_back(name);
        std::ranges::sort(names);
        // The claw belongs to Second's handler, so a hit on it uses up that handler's one strike
        // and Second itself is not listed.
        const std::vector<std::string> expected =
            multiple ? std::vector<std::string>{"Claw", "First"} : std::vector<std::string>{"First"};
        EXPECT_EQ(names, expected) << multiple;
        // Horde and blast must both go before the next pass, or its blast would meet the old
        // creatures too.
        horde.destroyNow();
        for (SceneObject* root : World::roots()) {
            if (root->name() == "Blast") root->destroyNow();
        }
        step();
    }
}

}  // namespace
}  // namespace qv::test
