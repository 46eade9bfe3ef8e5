/*
 * Replaces a skeleton's pose with simulated capsules for as long as the figure is limp. goLimp
 * builds a body for each limb in list order and joins it to a limb above; onLateUpdate then copies
 * the bodies' poses to the bones, and recover takes everything out of the world again. The list of
 * parts is also the limp state: empty means not limp. Parents must come before their children,
 * since joining, posing and teardown all lean on that order.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/physics/PhysicsWorld.h"

namespace qv {

QV_COMPONENT(Ragdoll, Component) {
    fields.add("limbs", &Ragdoll::limbs).add("layer", &Ragdoll::layer);
}

void Ragdoll::Limb::describe(Fields<Limb>& fields) {
    fields.add("bone", &Limb::bone)
        .add("end", &Limb::end)
        .add("radius", &Limb::radius)
        .add("mass", &Limb::mass)
        .add("least", &Limb::least)
        .add("most", &Limb::most);
}

namespace {

constexpr float kDamping = 0.1f;
constexpr float kSpinDamping = 0.9f;
constexpr float kFriction = 0.9f;
/// Thin limbs with their true inertia make the joints shake.
constexpr float kInertiaBoost = 3;
// Below these speeds Bullet may put a limb to sleep, which also ends its posing in onLateUpdate.
constexpr float kRestingSpeed = 0.6f;
constexpr float kRestingSpin = 2;

btRigidBody::btRigidBodyConstructionInfo limbBody(float mass, btCollisionShape& shape, const btTransform& pose) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape);
    // Only the inertia is raised: a limb of 2 kg turns as sluggishly as one of 6 kg but still
    // falls and is pushed as 2 kg.
    shape.calculateLocalInertia(mass * kInertiaBoost, info.m_localInertia);
    info.m_startWorldTransform = pose;
    info.m_linearDamping = kDamping;
    info.m_angularDamping = kSpinDamping;
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kRestingSpeed;
    info.m_angularSleepingThreshold = kRestingSpin;
    return info;
}

}  // namespace

// The order of the members matters: the body is built from the middle and the shape, and the joint
// comes last so that it is destroyed before the body it refers to.
struct Ragdoll::Part {
    // Bullet's capsule height leaves out the round caps. An end of 0.4 with a radius of 0.06 gives
    // a middle at 0.2 and a height of 0.34, 0.46 with caps. A limb shorter than its radius becomes
    // a sphere.
    explicit Part(const Limb& source)
        : limb(source),
          middle(0, limb.end / 2, 0),
          restPosition(limb.bone->localPosition()),
          shape(limb.radius, std::max(0.f, std::abs(limb.end) - limb.radius)),
          body(limbBody(limb.mass, shape, poseOf(*limb.bone) * toBullet(middle, kNoRotation))) {}

    static btTransform poseOf(const SceneObject& bone) { return toBullet(bone.position(), bone.rotation()); }

    Limb limb;
    Vec3 middle;
    Vec3 restPosition;
    btCapsuleShape shape;
    btRigidBody body;
    std::unique_ptr<btGeneric6DofSpring2Constraint> joint;
};

Ragdoll::Ragdoll() = default;
Ragdoll::~Ragdoll() = default;

void Ragdoll::goLimp(Vec3 velocity) {
    if (limp() || !running()) return;
    for (const Limb& limb : limbs) {
        auto part = std::make_unique<Part>(limb);
        part->body.setUserIndex(layer);
        part->body.setLinearVelocity(toBullet(velocity));
        // A limb that moves further than its radius in one step is swept as a smaller sphere, so
        // that it does not pass through thin walls.
        part->body.setCcdMotionThreshold(limb.radius);
        part->body.setCcdSweptSphereRadius(limb.radius / 2);
        PhysicsWorld::instance().dynamics().addRigidBody(&part->body);

        // Searching backwards finds the nearest ancestor first, because deeper bones come later in
        // the list. A limb without one, such as the hips, gets no joint.
        const auto parent = std::find_if(parts_.rbegin(), parts_.rend(),
                                         [&](const auto& above) { return limb.bone->isWithin(*above->limb.bone); });
        if (parent != parts_.rend()) join(*part, **parent);
        parts_.push_back(std::move(part));
    }
}

void Ragdoll::join(Part& part, Part& parent) {
    // The joint sits at the child bone's origin, expressed here in the parent body's space; in the
    // child's it is minus the middle, as the body is centred there.
    const btVector3 pivot = parent.body.getWorldTransform().invXform(toBullet(part.limb.bone->position()));
    part.joint = std::make_unique<btGeneric6DofSpring2Constraint>(
        parent.body, part.body, toBullet(fromBullet(pivot), kNoRotation), toBullet(-part.middle, kNoRotation));
    // Bullet measures the parent's turn as seen from the child.
    part.joint->setAngularLowerLimit(toBullet(glm::radians(-part.limb.most)));
    // Negating a range swaps its ends: a bend from -10 to 90 degrees becomes limits of -90 and 10.
    part.joint->setAngularUpperLimit(toBullet(glm::radians(-part.limb.least)));
    // True turns off collision between the two joined limbs, whose capsules overlap at the joint.
    PhysicsWorld::instance().dynamics().addConstraint(part.joint.get(), true);
}

void Ragdoll::recover() {
    btDiscreteDynamicsWorld& dynamics = PhysicsWorld::instance().dynamics();
    // Goes from the last part to the first, so that a joint leaves before the parent body it holds
    // on to. The bone may already be gone, hence the check before its position is restored.
    for (; !parts_.empty(); parts_.pop_back()) {
        Part& part = *parts_.back();
        if (part.joint) dynamics.removeConstraint(part.joint.get());
        dynamics.removeRigidBody(&part.body);
        if (part.limb.bone) part.limb.bone->setLocalPosition(part.restPosition);
    }
}

void Ragdoll::push(Vec3 impulse, Vec3 point) {
    if (!limp()) return;
    const auto distance = [&](const auto& part) {
        return part->body.getCenterOfMassPosition().distance2(toBullet(point));
    };
    btRigidBody& nearest = (*std::ranges::min_element(parts_, {}, distance))->body;
    // A sleeping body would not move under the impulse until something else woke it.
    nearest.activate();
    nearest.applyCentralImpulse(toBullet(impulse));
}

void Ragdoll::onLateUpdate() {
    for (const auto& part : parts_) {
        // Bullet puts jointed bodies to sleep together, so the bones simply keep their last pose.
        if (!part->body.isActive()) return;
        const Quat rotation = fromBullet(part->body.getOrientation());
        // Only the first limb is placed; the others are turned, so that strained joints do not stretch the skin.
        if (part->joint) {
            part->limb.bone->setRotation(rotation);
        } else {
            const Vec3 center = fromBullet(part->body.getCenterOfMassPosition());
            // The body's centre is the limb's middle, so the turned middle is taken off to get
            // back to the bone's origin.
            part->limb.bone->setPose(center - rotation * part->middle, rotation);
        }
    }
}

}  // namespace qv
