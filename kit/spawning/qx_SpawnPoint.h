#pragma once

#include <optional>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "kit/spawning/Placement.h"

namespace qv {

/// A place to spawn at, chosen by its object's tag. An empty tag, or one that no point carries, means any point.
class qx_SpawnPoint : public Component {
public:
    /// Null in a scene without spawn points.
    static qx_SpawnPoint* randomPoint(std::string_view tag = {});
    /// On the ground at a random point. With a radius it prefers a place where nobody stands within that radius.
    static std::optional<Placement> randomPlacement(std::string_view tag = {}, float freeRadius = 0);
    /// Forgets every point; those that are enabled later are known again.
    static void clearAll();

    void onEnable() override;
    void onDisable() override;

    /// How far from the point a placement may lie.
    float radius = 0;

private:
    Placement drawPlacement() const;
};

}  // namespace qv
