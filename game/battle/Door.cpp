/*
 * Plays the object's first animation clip forward when a collider tagged "Player" enters the
 * trigger, and backward when one leaves.
 */
#include "game/battle/Door.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Model.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"

namespace qv {

QV_COMPONENT(Door, Component) {
    fields.add("AnimSpeed", &Door::AnimSpeed);
}

void Door::onStart() {
    anim_ = object().get<ClipPlayer>();
    // Without a clip the name stays empty, and answersTo then turns all colliders away.
    if (anim_ && anim_->clips && !anim_->clips->clips.empty()) animName_ = anim_->clips->clips.front().name;
}

bool Door::answersTo(const Collider& other) const {
    return anim_ && !animName_.empty() && other.object().tag() == "Player";
}

void Door::onTriggerEnter(Collider& other) {
    if (!answersTo(other)) return;
    // Set on each entry, because the last exit left the speed negated.
    anim_->setSpeed(animName_, AnimSpeed);
    anim_->restart(animName_);
}

void Door::onTriggerExit(Collider& other) {
    if (!answersTo(other)) return;
    anim_->setSpeed(animName_, -AnimSpeed);
    anim_->play(animName_);
}

}  // namespace qv
