#pragma once

#include "engine/core/Component.h"

namespace qv {

class Template;

/// Lets an online map be tried on its own: at start it turns the scene into an offline game with one local player.
/// In a real match it stands aside.
class qx_MPSinglePlayerTest : public Component {
public:
    enum class SpawnMode { Scene, Prefab };

    void onStart() override;

    /// The scene's own player for `Scene`; for `Prefab`, the template to make one from.
    Handle<SceneObject> LocalPlayer;
    const Template* LocalPlayerPrefab = nullptr;
    SpawnMode m_SpawnMode = SpawnMode::Prefab;
};

}  // namespace qv
