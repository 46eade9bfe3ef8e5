/*
 * Forwards questions about the ground to the mesh of the running area, and answers with nothing
 * when there is none. The frame's update goes to that area's crowd in the same way. No state is
 * kept here, so an answer depends on which area is current at the moment of the call.
 */
#include "engine/navigation/Navigation.h"

#include "engine/core/Time.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavArea.h"
#include "engine/navigation/WalkMesh.h"

namespace qv {

float NavPath::length() const {
    float total = 0;
    // Corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7; a lone corner gives 0.
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

namespace navigation {

std::optional<Vec3> nearestPoint(Vec3 position, float radius) {
    const NavArea* area = NavArea::current();
    // The radius becomes the half extents of a search box, so the point found can lie somewhat
    // further off.
    const auto spot = area ? area->mesh().locate(position, Vec3(radius)) : std::nullopt;
    return spot ? std::optional(spot->point) : std::nullopt;
}

std::optional<NavPath> findPath(Vec3 from, Vec3 to) {
    const NavArea* area = NavArea::current();
    return area ? area->mesh().findPath(from, to) : std::nullopt;
}

std::optional<Vec3> randomPoint(Vec3 reachableFrom) {
    const NavArea* area = NavArea::current();
    return area ? area->mesh().randomPoint(reachableFrom) : std::nullopt;
}

std::optional<Vec3> walkStraight(Vec3 from, Vec3 to) {
    const NavArea* area = NavArea::current();
    return area ? area->mesh().walkStraight(from, to) : std::nullopt;
}

std::vector<Vec3> reachableGround(Vec3 from) {
    const NavArea* area = NavArea::current();
    return area ? area->mesh().reachableGround(from) : std::vector<Vec3>{};
}

void update() {
    const NavArea* area = NavArea::current();
    // A frame in which no time passes does not step the crowd.
    if (area && Time::delta() > 0) area->crowd().update(Time::delta());
}

}  // namespace navigation
}  // namespace qv
