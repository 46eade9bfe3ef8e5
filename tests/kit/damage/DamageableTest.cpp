/*
 * Checks how hits find their handler and what they do to its health, offline and as the master of
 * an online game. The tests call the handler directly, without a weapon, and read back its health,
 * its recorded source and whether its object is still there. Online, the global events are written
 * to one list, so that their order can be compared.
 */
#include "engine/physics/BoxCollider.h"
#include "kit/damage/qx_DamageTransfer.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/kit/ArmedRig.h"

namespace qv::test {
namespace {

class DamageableTest : public EngineTest {
protected:
    // These flags are static and would reach later tests. The destructor puts them back even when
    // an assertion ends a test early.
    ~DamageableTest() override {
        qx_Gameplay::IsMultiplayer = false;
        qx_Gameplay::setMaster(true);
    }

    /// A handler at the root, a plain child part, and a part beneath an object that has no handler of its own.
    Dummy& addBody() {
        SceneObject& body = build(R"(
name: Body
components: [Dummy, BoxCollider: {size: 1}]
children:
  - name: Arm
    position: [1, 0, 0]
    components: [BoxCollider: {size: 0.3}]
    children:
      - name: Hand
        position: [0.5, 0, 0]
        components: [SphereCollider: {radius: 0.1}]
)");
        return body.require<Dummy>();
    }
};

TEST_F(DamageableTest, EveryPartOfABodyLeadsToTheHandlerAboveIt) {
    Dummy& body = addBody();
    Dummy& other = addBody();
    // The path "." is the body itself. Hand lies two levels below the handler with Arm between
    // them, so the search has to climb past a parent without one.
    for (const char* part : {".", "Arm", "Arm/Hand"}) {
        EXPECT_EQ(Damageable::GetDamageHandlerOfCollider(body.object().require<Collider>(part)), &body) << part;
    }
    SceneObject& shield = build("{name: Shield, components: [BoxCollider: {size: 1}]}", &body.object());
    // The shield is a child of body, so climbing would lead to body; the transfer has to win over
    // that and send hits to other.
    shield.add<qx_DamageTransfer>([&other](qx_DamageTransfer& transfer) { transfer.TargetObject = other.object(); });
    step();
    EXPECT_EQ(Damageable::GetDamageHandlerOfCollider(shield.require<Collider>()), &other);
    // With neither a handler nor a transfer above it, a collider leads to null.
    EXPECT_EQ(Damageable::GetDamageHandlerOfCollider(*build("{components: [BoxCollider]}").get<Collider>()), nullptr);
}

TEST_F(DamageableTest, HealthGoesInTenthsNeverAboveTheMaximumAndTheLastHitKillsOnce) {
    Dummy& body = addBody();
    SceneObject& shooter = SceneObject::create("Shooter");
    // Health ends at 7.5 and not at 7.43, as if 2.5 had been taken.
    body.Damage(qx_DamageInfo(2.57, nullptr, DamageType::Bullet));
    EXPECT_EQ(body.CurrentHealth(), Tenths(7.5));
    // Negative damage heals: 7.5 and 5 would make 12.5, which is cut to the maximum of 10.
    body.Damage(qx_DamageInfo(-5, nullptr, DamageType::Unknown));
    EXPECT_EQ(body.CurrentHealth(), Tenths(10));
    EXPECT_EQ(&body.Source(), &body.object()) << "no source recorded yet";

    // The handle can be asked whether the object still exists, whereas the body reference must not
    // be used once the object is gone.
    const Handle<SceneObject> corpse = body.object();
    body.Damage(qx_DamageInfo(12, &shooter, DamageType::Bullet));
    EXPECT_EQ(body.CurrentHealth(), Tenths{}) << "a killing hit leaves no negative health";
    EXPECT_EQ(&body.Source(), &shooter);
    step(2);
    EXPECT_FALSE(corpse) << "without a respawner the dead are removed";
}

TEST_F(DamageableTest, WithARespawnerTheDeadAreHiddenAndComeBackWhole) {
    SceneObject& crate = build(R"(
name: Crate
position: [3, 0, 0]
components: [Dummy, BoxCollider, Respawner: {MinRespawnTime: 1, MaxRespawnTime: 1}]
)");
    // The reference stays good through the death, as the crate is only made inactive and not
    // removed.
    Dummy& handler = crate.require<Dummy>();
    handler.Damage(Tenths(10));
    step(2);
    EXPECT_FALSE(crate.active());

    // Equal least and greatest times fix the respawn at one second, so 1.1 is enough.
    stepSeconds(1.1f);
    EXPECT_TRUE(crate.active());
    EXPECT_EQ(handler.CurrentHealth(), handler.MaxHealth());
    EXPECT_EQ(crate.position(), Vec3(3, 0, 0));
}

TEST_F(DamageableTest, OnlineTheMasterAnnouncesAKillBeforeTheDamageAndNoHitIsBelowOne) {
    qx_Gameplay::IsMultiplayer = true;
    qx_Gameplay::setMaster(true);
    Dummy& body = addBody();
    SceneObject& thrower = SceneObject::create("Thrower");
    std::vector<std::string> events;
    // Both signals write to the same list, which is what shows a kill coming before its damage.
    GlobalEvents::TransmitKill.connect(&thrower,
                                       [&events](SceneObject& target) { events.push_back("kill " + target.name()); });
    GlobalEvents::TransmitDamage.connect(&thrower, [&events](SceneObject& target, SceneObject* source, float amount) {
        events.push_back(fmt::format("damage {} by {} of {}", target.name(), source ? source->name() : "none", amount));
    });

    // Online, 0.3 is raised to 1, so health goes from 10 to 9 and the event reports 1.
    body.Damage(qx_DamageInfo(0.3, nullptr, DamageType::Bullet));
    EXPECT_EQ(body.CurrentHealth(), Tenths(9));
    // Nine takes exactly what is left. Of the two objects passed in, the event names Thrower as
    // the source and not the body.
    body.Damage(qx_DamageInfo(9, &body.object(), &thrower, DamageType::Explosion));
    EXPECT_EQ(events,
              (std::vector<std::string>{"damage Body by none of 1", "kill Body", "damage Body by Thrower of 9"}));
}

}  // namespace
}  // namespace qv::test
