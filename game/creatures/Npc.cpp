/*
 * Starts a companion idle, with following as its only other AI state, and puts it on the minimap
 * as a friend.
 */
#include "game/creatures/Npc.h"

#include "engine/core/Fields.h"
#include "kit/minimap/MapItem.h"

namespace qv {

QV_COMPONENT(Npc, Character) {}

void Npc::onWake() {
    Character::onWake();
    startAI({AIStateType::AI_ROLE_IDLE, AIStateType::AI_ROLE_FOLLOW}, AIStateType::AI_ROLE_IDLE);
}

void Npc::onStart() {
    Character::onStart();
    mapItem = MapItem::addTo(object(), MapItem::kFriend);
}

}  // namespace qv
