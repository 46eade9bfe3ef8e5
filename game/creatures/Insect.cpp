/*
 * Gives an insect its single wandering state on waking and its scripted mover on start, each after
 * Character's own step.
 */
#include "game/creatures/Insect.h"

#include "engine/core/Fields.h"
#include "game/creatures/MovableComp.h"

namespace qv {

QV_COMPONENT(Insect, Character) {}

void Insect::onWake() {
    Character::onWake();
    startAI({AIStateType::AI_INSECT_IDLE}, AIStateType::AI_INSECT_IDLE);
}

void Insect::onStart() {
    Character::onStart();
    movableComp = object().add<MovableComp>();
}

}  // namespace qv
