/*
 * Turns the raw look input into camera rotation once per update, scaled by whichever sensitivity
 * the input class reports for the player's current aim.
 */
#include "game/player/qx_FPCamera.h"

#include "engine/core/Fields.h"
#include "game/player/qx_FPInput.h"

namespace qv {

QV_COMPONENT(qx_FPCamera, FirstPersonCamera) {}

namespace {

constexpr float kFactorPerStep = 0.125f;

}  // namespace

float qx_FPCamera::lookFactor(int sensitivity) {
    return static_cast<float>(sensitivity) * kFactorPerStep;
}

void qx_FPCamera::UpdateInput() {
    auto* player = dynamic_cast<qx_FPPlayerEventHandler*>(&Player());
    if (!player || player->Dead.active()) return;
    const Vec2 look = player->InputSmoothLook.get();
    if (look == Vec2(0, 0)) return;
    // Read afresh on each turn, so a change of zoom takes effect with the next look input; a
    // setting of 8 gives exactly 1.
    mouseSpeed = lookFactor(qx_FPInput::sensitivityInForce(*player));
    turn(look.x * mouseSpeed, look.y * mouseSpeed);
}

}  // namespace qv
