#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace qv::Vireon {

/// Spreads the bots beneath its object over their teams' spawn points as a scene begins, clear of each other and of
/// whoever is there already, and out of the middle of a player's view close up. So one set of bots serves every map.
class Squads : public Component {
public:
    /// The tag of the spawn points of team 1, team 2, and so on.
    std::vector<std::string> spawnTags;

    void onStart() override;

private:
    void deploy();
};

}  // namespace qv::Vireon
