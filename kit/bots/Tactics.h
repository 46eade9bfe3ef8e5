#pragma once

#include <optional>

#include "kit/bots/Combatant.h"

/// Chooses places on the navigation mesh. Maps need no marks for it: places are drawn by chance and then judged.
namespace qv::Vireon::tactics {

/// The nearest place, a short run away, at which someone crouching is hidden from the threat's eye.
std::optional<Vec3> findCover(Vec3 from, Vec3 threat);

/// A few steps to one side with the enemy still in sight, closing in or backing off towards the range wanted.
std::optional<Vec3> findSidestep(Vec3 from, Vec3 enemy, float wantedRange);

/// A place on some roundabout way towards an enemy's part of the map, so that bots come by every route.
std::optional<Vec3> findWaypoint(const Combatant& self);

}  // namespace qv::Vireon::tactics
