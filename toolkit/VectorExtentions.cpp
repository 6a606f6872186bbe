/*
 * Converts vectors to angles and angles to vectors. Callers work in degrees while the standard
 * functions work in radians, so the two factors below convert on the way out and in.
 */
#include "toolkit/VectorExtentions.h"

#include <cmath>

namespace TovariUtilities {
namespace {
constexpr float rad2Deg = 57.29578f;
constexpr float deg2Rad = 0.017453292f;
}  // namespace

float Vector3Extentions::GetAngleXY(engine::Vector3 v) { return std::atan2(v.y, v.x) * rad2Deg; }
float Vector3Extentions::GetAngleXZ(engine::Vector3 v) { return std::atan2(v.x, v.z) * rad2Deg; }

float VectorUtil::GetAngleY(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = b - a;
    // A climb straight up by 5 gives (5, 5, 0), which is 45 degrees from the x axis and doubles to
    // 90; a straight drop gives (5, -5, 0) and also 90, as the angle is unsigned.
    return engine::Vector3::Angle(engine::Vector3::right(), {d.magnitude(), d.y, 0}) * 2.0f;
}

engine::Vector3 VectorUtil::SphereCoordinate(float longitude, float latitude, float distance) {
    const float lon = longitude * deg2Rad;
    const float lat = latitude * deg2Rad;
    // cos(lat) * distance is the radius of the level circle at that latitude, so it shrinks to
    // nothing at 90 degrees.
    return {std::cos(lat) * distance * std::sin(lon), std::sin(lat) * distance,
            std::cos(lat) * distance * std::cos(lon)};
}

engine::Vector2 VectorUtil::AngleToVector2(float angle) {
    const float a = angle * deg2Rad;
    return {std::sin(a), std::cos(a)};
}

engine::Vector3 VectorUtil::AngleToXZVector3(float angle) {
    const float a = angle * deg2Rad;
    return {std::sin(a), 0, std::cos(a)};
}

}  // namespace TovariUtilities
