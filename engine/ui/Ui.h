#pragma once

#include "engine/core/SceneObject.h"

/// The UI as a whole. Everything but `draw` works without a picture, and at any time scale.
namespace qv::ui {

/// Brings grids, stacks and controls beneath an object up to date; the frame does it whenever it needs them.
void arrange(SceneObject& root);
void arrangeAll();

/// The topmost object that stops the pointer at a pixel; null when the pointer would reach the 3D view.
SceneObject* objectAt(Vec2 pixel);

/// The frame loop's side: once input has been read, and once the cameras have drawn.
void routeInput();
void draw();

}  // namespace qv::ui
