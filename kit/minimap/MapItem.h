#pragma once

#include <vector>

#include "engine/core/SceneObject.h"

namespace qv {

/// Puts its object on the minimap while it runs: as an icon, or beyond the map's edge as an arrow towards it.
class MapItem : public Component {
public:
    /// The types that the HUD's minimap has markers for.
    static constexpr int kEnemy = 2;
    static constexpr int kFriend = 6;

    static const std::vector<MapItem*>& all();
    static MapItem& addTo(SceneObject& object, int type);

    int type = kEnemy;
    /// Icon and arrow alike.
    bool shown = true;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace qv
