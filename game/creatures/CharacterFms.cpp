/*
 * Makes state objects from their codes and switches between them. A code is registered once, and
 * its object is kept until destory and entered again each time, so its fields carry over unless
 * enter resets them.
 */
#include "game/creatures/CharacterFms.h"

#include "engine/core/Log.h"
#include "game/creatures/AIStates.h"
#include "game/creatures/BodyStates.h"

namespace qv {
namespace {

template <class State>
std::unique_ptr<ICharacterState> make(Character& character) {
    return std::make_unique<State>(character);
}

// One table serves both the body and the AI machine, so their codes must not overlap, and a new
// state class needs an entry here before it can be registered.
const std::map<int, std::unique_ptr<ICharacterState> (*)(Character&)> kStateClasses{
    {CharacterStateType::IDLE, make<CharacterIdle>},         {CharacterStateType::MOVE, make<CharacterMove>},
    {CharacterStateType::HIT, make<CharacterHit>},           {CharacterStateType::DIE, make<CharacterDie>},
    {CharacterStateType::ATTACK, make<CharacterAttack>},     {AIStateType::AI_NOTHING, make<AINothing>},
    {AIStateType::AI_MONSTER_IDLE, make<AIMonsterIdle>},     {AIStateType::AI_MONSTER_CHASE, make<AIMonsterChase>},
    {AIStateType::AI_MONSTER_ATTACK, make<AIMonsterAttack>}, {AIStateType::AI_ROLE_IDLE, make<AIRoleIdle>},
    {AIStateType::AI_ROLE_FOLLOW, make<AIRoleFollow>},       {AIStateType::AI_INSECT_IDLE, make<AIInsectIdle>},
};

}  // namespace

void CharacterFms::registStatus(int type) {
    if (states_.contains(type)) return;
    if (const auto found = kStateClasses.find(type); found != kStateClasses.end()) {
        states_[type] = found->second(character_);
    } else {
        log::warning("CharacterFms.registStatus:注册的状态不存在：{}", type);
    }
}

void CharacterFms::changeStatus(int type, bool isReset, std::span<const int> param) {
    if (type == currentState_ && !isReset) return;
    ICharacterState* next = getStatus(type);
    // An unknown or refusing state returns before exit is called, so the present one carries on
    // undisturbed.
    if (!next || !next->isEnter(param)) return;
    // An AI machine starts at code 0, which is no AI state, so its first change finds nothing to
    // leave.
    if (ICharacterState* present = getStatus(currentState_)) present->exit();
    currentState_ = type;
    next->enter();
}

void CharacterFms::update() {
    // A state may change the machine from within its own update: changeStatus removes nothing from
    // states_, so the object stays alive until the call returns.
    if (ICharacterState* present = getStatus(currentState_)) present->update();
}

ICharacterState* CharacterFms::getStatus(int type) const {
    const auto found = states_.find(type);
    return found == states_.end() ? nullptr : found->second.get();
}

}  // namespace qv
