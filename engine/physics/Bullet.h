#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

/// For the sources of this folder only. Bullet's arithmetic is the same in either hand, so nothing is mirrored.
namespace qv {

inline btVector3 toBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}

inline btTransform toBullet(Vec3 position, Quat rotation) {
    return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, toBullet(position));
}

inline Vec3 fromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline Quat fromBullet(const btQuaternion& rotation) {
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

}  // namespace qv
