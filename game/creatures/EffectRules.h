#pragma once

namespace qv {

class SceneObject;

/// Which builds and devices do without which effects.
namespace effectRules {

/// The builds for these two stores show no blood and go easy on beginners.
bool isMildStore();
/// A phone below medium quality.
bool isWeakPhone();
/// On either of them, hits on this creature make no surface effects from now on.
void spareSurfaceEffects(SceneObject& creature);

}  // namespace effectRules
}  // namespace qv
