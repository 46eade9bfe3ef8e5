#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace qv {

class SceneObject;

/// Geometry on the map plane, the world's x and z. A bearing is in degrees, 0 to 360, clockwise from +z.
class MapUtil {
public:
    /// The bearing from one point to another, y being the map's z; 90 when they coincide.
    static double getAngle(double x1, double y1, double x2, double y2);
    /// How far the target lies off the object's forward direction.
    static float getAngle(const SceneObject& trans, Vec3 targetPos);
    /// Whether a bearing lies in the sector `angelRange` wide around another. One narrower than 2 holds every bearing.
    static bool isInAngel(int angelRange, double skillerDirector, double toTargetDircector);
    static double getRange(double x1, double z1, double x2, double z2);
    /// The point `distance` from `target` in the direction of `from`.
    static Vec3 getNearVector(Vec3 from, Vec3 target, float distance);

    static Vec3 getTargetVectorByAngle(Vec3 form, float angle, float range);
    static Vec3 getOffsetAngleDir(Vec3 dir, float offsetAngle);
    /// Places around a target, fanning out by `index` from the side that faces `roleVec`.
    static Vec3 getAnglePosByIndex(Vec3 roleVec, Vec3 targetVec, int index, float range);
    static bool isPositionOutRadius(Vec2 anchor, Vec2 pos, float radius);

    /// The cross product of p1 - p0 and p2 - p0.
    static float Multiply(float p1x, float p1y, float p2x, float p2y, float p0x, float p0y);
    /// The corners are in order; the edges count as inside.
    static bool isInRect(Vec3 point, Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// The height of the first collider below a spot 20 m above the point, or -1.
    static float SampleHeight(Vec3 point);

    /// The whole-metre positions of a diamond around the point.
    static std::vector<Vec3> getItemPosList(int distance, Vec3 point);
    static float getTreasureDist(int itemNum);
};

}  // namespace qv
