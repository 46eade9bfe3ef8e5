/*
 * Sets a first-person rig on a flat floor and lets tests place it, walk it and hold its buttons.
 * Input goes through the static Controls, which the rig's input component reads as the engine
 * steps, while placing writes straight to the event handler.
 */
#include "tests/kit/RigTest.h"

#include "engine/core/Fields.h"
#include "kit/input/Controls.h"

namespace qv::test {

QV_COMPONENT(RigInput, FirstPersonInput) {}
QV_COMPONENT(RigCamera, FirstPersonCamera) {}

void RigCamera::UpdateInput() {
    // The cast to a reference throws std::bad_cast if the player's handler is not a
    // qx_FPPlayerEventHandler.
    const Vec2 look = dynamic_cast<qx_FPPlayerEventHandler&>(Player()).InputSmoothLook.get();
    turn(look.x, look.y);
}

// The rig is declared first in the class and so is built first; the other references are looked up
// in it.
RigTest::RigTest()
    : rig(build(R"({name: Player, layer: LocalPlayer, components: [
                      qx_FPPlayerEventHandler,
                      FirstPersonController: {states: {Run: {speed: 7}, Crouch: {speed: 2}}},
                      RigInput],
                    children: [{name: Eyes, components: [Camera, RigCamera]}]})")),
      hub(*rig.get<qx_FPPlayerEventHandler>()),
      controller(*rig.get<FirstPersonController>()),
      input(*rig.get<RigInput>()),
      camera(*rig.child("Eyes").get<RigCamera>()) {
    // The block is 1 m thick and centred at -0.5, which puts its top at height 0.
    block({0, -0.5f, 0}, {200, 1, 200});
    // Controls are static, so a button or stick left held by an earlier test would otherwise carry
    // over.
    Controls::releaseAll();
    step();
}

void RigTest::block(Vec3 center, Vec3 size, Vec3 angles) {
    build(
        fmt::format("{{position: [{}, {}, {}], rotation: [{}, {}, {}], "
                    "components: [BoxCollider: {{size: [{}, {}, {}], static: true}}]}}",
                    center.x, center.y, center.z, angles.x, angles.y, angles.z, size.x, size.y, size.z));
}

void RigTest::placeAt(Vec3 feet, float yaw) {
    hub.Position.set(feet);
    hub.Rotation.set({0, yaw});
    hub.Stop.send();
    step(10);
}

void RigTest::walk(Vec2 stick, float seconds) {
    Controls::setStick(stick);
    stepSeconds(seconds);
    // No step follows, so the rig meets the centred stick only when the caller steps again.
    Controls::setStick({0, 0});
}

void RigTest::hold(Button button, bool down) {
    if (down) {
        Controls::press(button);
    } else {
        Controls::release(button);
    }
}

}  // namespace qv::test
