#pragma once

#include "engine/core/Component.h"

namespace qv {

enum class SceneItemRootType { Monster, Player, Particle, Sound, Item };

/// Makes the empty objects under which code keeps what it creates in a scene, one for each kind. They go with the
/// scene.
class SceneItemRootController : public Component {
public:
    static inline Handle<SceneObject> monsterRoot;
    static inline Handle<SceneObject> playerRoot;
    static inline Handle<SceneObject> particleRoot;
    static inline Handle<SceneObject> soundRoot;
    static inline Handle<SceneObject> itemRoot;

    /// Null for a value that is no kind, and while no scene has roots.
    static SceneObject* getRootByType(SceneItemRootType rootType);

    void onWake() override;
};

}  // namespace qv
