/*
 * Turns fingers away only while a battle has a hero who is dead; with no battle or no hero,
 * touches are still accepted.
 */
#include "game/player/qx_UITouchButton.h"

#include "engine/core/Fields.h"
#include "game/battle/SceneController.h"
#include "game/player/qx_FPController.h"

namespace qv {

QV_COMPONENT(qx_UITouchButton, TouchButton) {}

bool qx_UITouchButton::accepting() const {
    const SceneController* battle = SceneController::instance.get();
    return !battle || !battle->hero || !battle->hero->Player().Dead.active();
}

}  // namespace qv
