#pragma once

#include <string>

#include "kit/bots/Combatant.h"

namespace qv {
class MapItem;
}

namespace qv::Vireon {

class BaseScript;

/// The record of a fighter in a battle with bots, the player included: team, names and weapon. A bot's also gives it
/// its name tag and its marker on the minimap, where an enemy shows only for a while after a shot or a hit.
class TargetScript : public Combatant {
public:
    /// Shown in the kill feed and the name tag.
    std::string roleNameReal;
    /// The key of its scoreboard row.
    std::string roleName;
    int roleIndex = 0;
    std::string weaponName = "M4";
    Handle<MapItem> mapItem;
    float mapLeftTime = 0;

    /// Null for the player.
    BaseScript* myAIBaseScript() const;
    bool isOnPlayersSide() const;
    /// Sets `roleNameReal`: online a person's name by its index, otherwise its role name in the player's language.
    void takeName();
    void setMapItemVisibel(bool isShow);

    void makeNoise() override;
    void onStart() override;
    void onLateUpdate() override;
    void onDestroy() override;

private:
    void addMarker();
    void addNameTag(SceneObject& head);
    void hearOwnShots();

    int heardShots_ = 0;
};

}  // namespace qv::Vireon
