// Easing: curves that map a linear progress ratio t (usually 0..1) to an eased one. Pure float
// functions; no curve clamps t. EaseType names 22 of them for components that keep their curve as data.
#pragma once

#include <cstdint>

namespace TovariUtilities {

enum class EaseType : std::int32_t {
    Linear = 0,
    InQuad = 1,
    InCubic = 2,
    InQuart = 3,
    InQuint = 4,
    InExpo = 5,
    InBack = 6,
    InBounce = 7,
    OutQuad = 8,
    OutCubic = 9,
    OutQuart = 10,
    OutQuint = 11,
    OutExpo = 12,
    OutBack = 13,
    OutBounce = 14,
    InOutQuad = 15,
    InOutCubic = 16,
    InOutQuart = 17,
    InOutQuint = 18,
    InOutExpo = 19,
    InOutBack = 20,
    InOutBounce = 21,
};

class Easing {
public:
    static constexpr float defaultOvershoot = 1.70158f;  // s of the back curves
    static constexpr float bounceA = 2.75f;              // a of the bounce curves
    static constexpr float bounceS = 7.5625f;            // s of the bounce curves

    // Linear, and any value outside the enumeration, return t unchanged.
    static float GetEase(float t, EaseType ease);

    static float Linear(float t);
    static float InQuad(float t);
    static float InCubic(float t);
    static float InQuart(float t);
    static float InQuint(float t);
    static float InExpo(float t);
    static float InBack(float t, float s = defaultOvershoot);
    static float InBounce(float t);
    static float OutQuad(float t);
    static float OutCubic(float t);
    static float OutQuart(float t);
    static float OutQuint(float t);
    static float OutExpo(float t);
    static float OutBack(float t, float s = defaultOvershoot);
    static float OutBounce(float t, float a = bounceA, float s = bounceS);
    static float InOutQuad(float t);
    static float InOutCubic(float t);
    static float InOutQuart(float t);
    static float InOutQuint(float t);
    static float InOutExpo(float t);
    static float InOutBack(float t, float s = defaultOvershoot);
    static float InOutBounce(float t);
    // Rises to 1 at the middle and falls back to 0.
    static float Yoyo(float t);
};

}  // namespace TovariUtilities
