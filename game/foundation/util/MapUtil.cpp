/*
 * Computes bearings, sectors, offsets and ground heights for placing and testing things on the map
 * plane. Bearings come from getAngle and are turned back into positions by rotating the forward
 * vector, which is how getAnglePosByIndex chains the two. The functions keep no state between
 * calls; only SampleHeight consults the physics scene.
 */
#include "game/foundation/util/MapUtil.h"

#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "game/foundation/util/PhysicsUtil.h"

namespace qv {
namespace {

// Alternates sides in steps of 20 degrees, so consecutive indexes spread evenly around the facing
// side.
constexpr float kAngleList[] = {0,    20,  -20,  40,  -40,  60,  -60,  80,  -80, 100,
                                -100, 120, -120, 140, -140, 160, -160, 180, -180};
constexpr float kSampleLift = 20;

// Corrects by one turn at most, so the input must be within a turn of the range. Values between
// 359 and 360 come out just below 0: 359.5 becomes -0.5.
double wrapBearing(double bearing) {
    if (bearing < 0) bearing += 360;
    return bearing > 359 ? bearing - 360 : bearing;
}

float planeCross(Vec3 a, Vec3 b) {
    return a.x * b.z - b.x * a.z;
}

}  // namespace

// Absolute differences give an acute angle from the +y axis, which is then mirrored into the right
// quadrant. For dx = -1, dy = -1 it starts at 45, becomes 135 for the negative dy, then 225 for
// the negative dx.
double MapUtil::getAngle(double x1, double y1, double x2, double y2) {
    using std::numbers::pi;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double angle = pi / 2 - std::atan2(std::abs(dy), std::abs(dx));
    if (dy < 0) angle = pi - angle;
    if (dx < 0) angle = 2 * pi - angle;
    return angle / pi * 180;
}

float MapUtil::getAngle(const SceneObject& trans, Vec3 targetPos) {
    return angleBetween(trans.forward(), targetPos - trans.position());
}

bool MapUtil::isInAngel(int angelRange, double skillerDirector, double toTargetDircector) {
    // Integer division drops the odd degree: a range of 61 reaches 30 to each side.
    const int half = angelRange / 2;
    const double low = wrapBearing(skillerDirector - half);
    const double high = wrapBearing(skillerDirector + half);
    const double bearing = wrapBearing(toTargetDircector);
    // When the sector crosses north, low exceeds high and either side suffices. Facing 10 with a
    // range of 60 gives low 340 and high 40, so 350 is inside.
    return low < high ? low <= bearing && bearing <= high : bearing >= low || bearing <= high;
}

double MapUtil::getRange(double x1, double z1, double x2, double z2) {
    return glm::distance(glm::dvec2(x1, z1), glm::dvec2(x2, z2));
}

Vec3 MapUtil::getNearVector(Vec3 from, Vec3 target, float distance) {
    return target + normalized(from - target) * distance;
}

Vec3 MapUtil::getTargetVectorByAngle(Vec3 form, float angle, float range) {
    return form + getOffsetAngleDir(kForward * range, angle);
}

Vec3 MapUtil::getOffsetAngleDir(Vec3 dir, float offsetAngle) {
    return aroundAxis(kUp, offsetAngle) * dir;
}

Vec3 MapUtil::getAnglePosByIndex(Vec3 roleVec, Vec3 targetVec, int index, float range) {
    const auto bearing = static_cast<float>(getAngle(targetVec.x, targetVec.z, roleVec.x, roleVec.z));
    // An index outside the table adds no turn, which puts the place straight towards roleVec.
    const float turn = index >= 0 && index < std::ssize(kAngleList) ? kAngleList[index] : 0;
    return getTargetVectorByAngle(targetVec, bearing + turn, range);
}

bool MapUtil::isPositionOutRadius(Vec2 anchor, Vec2 pos, float radius) {
    return glm::distance(anchor, pos) > radius;
}

float MapUtil::Multiply(float p1x, float p1y, float p2x, float p2y, float p0x, float p0y) {
    return (p1x - p0x) * (p2y - p0y) - (p2x - p0x) * (p1y - p0y);
}

// A point between two opposite edges lies on different sides of them, so its two cross products
// differ in sign and their product is negative. On an edge the product is 0. Both pairs of edges
// must agree.
bool MapUtil::isInRect(Vec3 point, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    return planeCross(point - b, a - b) * planeCross(point - c, d - c) <= 0 &&
           planeCross(point - b, c - b) * planeCross(point - a, d - a) <= 0;
}

float MapUtil::SampleHeight(Vec3 point) {
    const auto hit = physics::castRay({point + kUp * kSampleLift, -kUp}, kInfinity, PhysicsUtil::defaultLayers);
    return hit ? hit->point.y : -1;
}

// Each row runs along z and widens towards the middle one. Distance 2 around (5, 5) gives x = 4
// and 6 with z = 5, and x = 5 with z = 5, 4 and 6. A distance below 1 gives an empty list.
std::vector<Vec3> MapUtil::getItemPosList(int distance, Vec3 point) {
    const int reach = distance - 1;
    const int left = static_cast<int>(point.x - static_cast<float>(reach));
    const int middle = static_cast<int>(point.z);
    std::vector<Vec3> positions;
    for (int row = 0; row <= 2 * reach; ++row) {
        for (int offset = 0; offset <= reach - std::abs(row - reach); ++offset) {
            positions.emplace_back(left + row, point.y, middle - offset);
            // Offset 0 is its own mirror image, so the second position is added only beyond it.
            if (offset > 0) positions.emplace_back(left + row, point.y, middle + offset);
        }
    }
    return positions;
}

float MapUtil::getTreasureDist(int itemNum) {
    // Up to four items other than one share the minimum of 2; six give 3.
    return itemNum == 1 ? 1 : std::max(2.f, static_cast<float>(itemNum) / 2);
}

}  // namespace qv
