/*
 * Copies vectors, quaternions and poses between engine and Bullet types part by part, with no
 * change of axes or units.
 */
#pragma once
// Private: engine math to Bullet math and back.
#include <btBulletDynamicsCommon.h>

#include "engine/math/quat.h"

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
// Both sides take the parts in x, y, z, w order.
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(Vec3 p, const Quat& q) {
    return btTransform(toBt(q), toBt(p));
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

} // namespace engine::physics_detail
