/*
 * Sets up a creature, steps its two state machines and takes it down again. Waking builds the body
 * machine, which the first AI state may use at once, so a subclass calls startAI only after
 * Character::onWake. The agent and the obstacle are fetched later, in onStart. Updates then step
 * the body and, at intervals, the AI, until die leaves a corpse that dispose removes after a
 * delay.
 */
#include "game/creatures/Character.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/LodGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace qv {

QV_COMPONENT(Character, Component) {
    fields.add("master", &Character::master)
        .add("walkSpeed", &Character::walkSpeed)
        .add("runSpeed", &Character::runSpeed)
        .add("runAnimationSpeed", &Character::runAnimationSpeed)
        .add("walkStepSounds", &Character::walkStepSounds)
        .add("runStepSounds", &Character::runStepSounds)
        .add("idleSound", &Character::idleSound)
        .add("atkSound", &Character::atkSound)
        .add("hitSound", &Character::hitSound)
        .add("shoutSound", &Character::shoutSound)
        .add("chaseDist", &Character::chaseDist)
        .add("atkRange", &Character::atkRange)
        .add("damegePlusRange", &Character::damegePlusRange)
        .add("damage", &Character::damage);
}

namespace {

// onStart sets the clock back by a random part of this: a creature that draws 0.15 first thinks
// about 0.05 seconds later.
constexpr float kThinkInterval = 0.2f;
constexpr float kCorpseSeconds = 4;

}  // namespace

void Character::onWake() {
    animator = object().getInChildren<Animator>();
    audioSource = object().get<SoundSource>();
    findRenderers();

    fms = std::make_unique<CharacterFms>(*this);
    // Relies on the body codes running from IDLE to ATTACK without a gap; a code outside that
    // range would not be registered.
    for (int state = CharacterStateType::IDLE; state <= CharacterStateType::ATTACK; ++state) fms->registStatus(state);
    // The reset is needed because a new machine already stands at 0, the code of IDLE, and a plain
    // change would return without entering it.
    fms->changeStatus(CharacterStateType::IDLE, true);
}

void Character::findRenderers() {
    lodGroup = object().getInChildren<LodGroup>();
    if (!lodGroup) {
        for (auto* renderer : object().getAllInChildren<SkinnedMeshRenderer>()) meshRenderers.emplace_back(renderer);
    } else if (const SceneObject* nearest = lodGroup->object().childAt(0)) {
        // If the group's first child has no skinned mesh the list stays empty, and
        // Monster::addFireEffect then does nothing.
        if (auto* renderer = nearest->get<SkinnedMeshRenderer>()) meshRenderers.emplace_back(renderer);
    }
}

// `first` must be among `states`: a code that is not registered changes nothing, and the machine
// would stay at 0 with no state to step.
void Character::startAI(std::initializer_list<int> states, int first) {
    aiFms = std::make_unique<CharacterFms>(*this);
    for (const int state : states) aiFms->registStatus(state);
    aiFms->changeStatus(first);
}

void Character::onStart() {
    navMeshAgent = object().get<NavAgent>();
    obstacle_ = object().get<NavObstacle>();
    setFollowingPath(false);
    // A horde that is made in one frame would otherwise do all of its thinking in the same frames.
    aiTime_ = Time::now() - rng().between(0, kThinkInterval);
}

void Character::onUpdate() {
    if (fms) fms->update();
    if (aiFms && Time::now() - aiTime_ >= kThinkInterval) {
        // Taken from the present time, not advanced by the interval, so a long frame brings one
        // step of thinking and no catching up.
        aiTime_ = Time::now();
        aiFms->update();
    }
}

void Character::die() {
    // Set before the path is dropped, since setFollowingPath would otherwise switch the obstacle
    // on for a corpse.
    isDie = true;
    setFollowingPath(false);
    fms->changeStatus(CharacterStateType::DIE);
    // Inactive children are included, so a part that is activated later does not bring a live
    // collider back to the corpse.
    for (Collider* collider : object().getAllInChildren<Collider>(Inactive::Include)) collider->setEnabled(false);
    after(kCorpseSeconds, this, [this] { dispose(); });
}

void Character::dispose() {
    // The states refer to this character, so they go before the object does. A creature that never
    // called startAI has no aiFms, hence the null test.
    for (auto* machine : {&fms, &aiFms}) {
        if (*machine) (*machine)->destory();
        machine->reset();
    }
    object().destroy();
}

void Character::playAnimation(std::string_view animationName, float transitionDuration) {
    if (animator) animator->crossFade(animationName, transitionDuration);
}

void Character::showGait(int gait) {
    if (animator) animator->setInteger(AnimationType::PARAMETERS_MOVESUBTYPE, gait);
}

void Character::onStep(int type) {
    if (type != CharacterMoveSubType::WALK && type != CharacterMoveSubType::RUN) return;
    const std::vector<const Sound*>& sounds = type == CharacterMoveSubType::RUN ? runStepSounds : walkStepSounds;
    if (sounds.size() > 1) playSound(rng().pick(sounds));
}

void Character::playSound(const Sound* sound) {
    if (!audioSource) return;
    audioSource->pitch = Time::scale();
    audioSource->playOnce(sound);
}

}  // namespace qv
