// Small vector conversions and angles, in degrees and single precision.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TovariUtilities {

class Vector2Extentions {
public:
    static engine::Vector3 ToXYVector3(engine::Vector2 v) { return {v.x, v.y, 0}; }
    static engine::Vector3 ToXZVector3(engine::Vector2 v) { return {v.x, 0, v.y}; }
};

class Vector3Extentions {
public:
    // atan2(y, x) in degrees.
    static float GetAngleXY(engine::Vector3 v);
    // atan2(x, z) in degrees.
    static float GetAngleXZ(engine::Vector3 v);
};

class VectorUtil {
public:
    // Twice the angle between the x axis and (|b - a|, (b - a).y): 0 level, 90 straight up or down.
    static float GetAngleY(engine::Vector3 a, engine::Vector3 b);
    // Longitude turns about y from +z, latitude rises towards +y.
    static engine::Vector3 SphereCoordinate(float longitude, float latitude, float distance);
    // 0 degrees points up (+y), 90 right (+x).
    static engine::Vector2 AngleToVector2(float angle);
    // 0 degrees points along +z, 90 along +x.
    static engine::Vector3 AngleToXZVector3(float angle);
};

}  // namespace TovariUtilities
