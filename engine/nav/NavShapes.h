// Footprints of boxes and cylinders on the ground plane, for cutting and marking the navigation mesh.
#pragma once

#include "engine/base/Math.h"

namespace NavShapes {
/// Convex hull (x/z; y of the points kept) of `count` points, in hull order; writes at most `count` points
/// and returns how many.
int ConvexHullXZ(const Vector3* points, int count, Vector3* out);
/// Footprint of a box given in local space under `localToWorld`: up to 8 hull corners, and the world
/// height range of the box.
int BoxFootprint(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size,
                 Vector3 (&out)[12], float& minY, float& maxY);
/// Footprint of an upright cylinder (radius scaled by the larger horizontal scale): a 12-gon around it.
int CylinderFootprint(const Matrix4x4& localToWorld, const Vector3& center, float radius, float height,
                      Vector3 (&out)[12], float& minY, float& maxY);
}  // namespace NavShapes
