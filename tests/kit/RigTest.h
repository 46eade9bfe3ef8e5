#pragma once

#include "kit/camera/FirstPersonCamera.h"
#include "kit/input/Controls.h"
#include "kit/input/FirstPersonInput.h"
#include "kit/movement/FirstPersonController.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// The input of a rig in a test: the named controls, with or without the mouse.
class RigInput : public FirstPersonInput {
public:
    bool mouse = false;

protected:
    bool usesMouse() const override { return mouse; }
    void InputThrowable() override {}
    void InputRun() override { hold(Player().Run, Controls::held(Button::Run)); }
    void InputSetWeapon() override {}
    void InputZoom() override { hold(Player().Zoom, Controls::held(Button::Zoom)); }
};

/// Turns by the look input at the standard sensitivity.
class RigCamera : public FirstPersonCamera {
protected:
    void UpdateInput() override;
};

/// A level with a floor of 200 × 200 m at height 0, and a first-person rig to walk it.
class RigTest : public EngineTest {
protected:
    RigTest();

    void block(Vec3 center, Vec3 size, Vec3 angles = kZero);
    /// The rig at a place, facing along the yaw.
    void placeAt(Vec3 feet, float yaw = 0);
    /// Pushes the stick, and lets go afterwards.
    void walk(Vec2 stick, float seconds);
    void hold(Button button, bool down);
    Vec3 feet() const { return rig.position(); }

    SceneObject& rig;
    qx_FPPlayerEventHandler& hub;
    FirstPersonController& controller;
    RigInput& input;
    RigCamera& camera;
};

}  // namespace qv::test
