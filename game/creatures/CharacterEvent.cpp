/*
 * Listens to the animator on its own object and forwards two clip events by name to the Character
 * among its parents: onStep with the gait as a number, and onHit if that character is a Monster.
 */
#include "game/creatures/CharacterEvent.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "game/creatures/Monster.h"

namespace qv {

QV_COMPONENT(CharacterEvent, Component) {}

void CharacterEvent::onStart() {
    character_ = object().getInParents<Character>();
    object().require<Animator>().addListener(character_, [this](const ClipEvent& event) {
        if (event.name == "onHit") onHit();
        if (event.name == "onStep") character_->onStep(static_cast<int>(event.value));
    });
}

void CharacterEvent::onHit() const {
    if (auto* monster = dynamic_cast<Monster*>(character_.get())) monster->onHit();
}

}  // namespace qv
