/*
 * Computes the easing curves, with GetEase choosing one by its enumerator. The Out curves are the
 * In curves turned around, 1 - In(1 - t), and the InOut curves run a half-size In up to t = 0.5
 * and its mirror image after it. Nothing is stored between calls, so a curve's result depends on
 * its arguments alone.
 */
#include "toolkit/Easing.h"

#include <cmath>

namespace TovariUtilities {

// The back and bounce curves run with their default parameters here; a caller who wants another
// overshoot calls the curve directly.
float Easing::GetEase(float t, EaseType ease) {
    switch (ease) {
        case EaseType::Linear: return Linear(t);
        case EaseType::InQuad: return InQuad(t);
        case EaseType::InCubic: return InCubic(t);
        case EaseType::InQuart: return InQuart(t);
        case EaseType::InQuint: return InQuint(t);
        case EaseType::InExpo: return InExpo(t);
        case EaseType::InBack: return InBack(t);
        case EaseType::InBounce: return InBounce(t);
        case EaseType::OutQuad: return OutQuad(t);
        case EaseType::OutCubic: return OutCubic(t);
        case EaseType::OutQuart: return OutQuart(t);
        case EaseType::OutQuint: return OutQuint(t);
        case EaseType::OutExpo: return OutExpo(t);
        case EaseType::OutBack: return OutBack(t);
        case EaseType::OutBounce: return OutBounce(t);
        case EaseType::InOutQuad: return InOutQuad(t);
        case EaseType::InOutCubic: return InOutCubic(t);
        case EaseType::InOutQuart: return InOutQuart(t);
        case EaseType::InOutQuint: return InOutQuint(t);
        case EaseType::InOutExpo: return InOutExpo(t);
        case EaseType::InOutBack: return InOutBack(t);
        case EaseType::InOutBounce: return InOutBounce(t);
    }
    return t;
}

float Easing::Linear(float t) { return t; }
float Easing::InQuad(float t) { return t * t; }
float Easing::InCubic(float t) { return t * t * t; }
float Easing::InQuart(float t) { return t * t * t * t; }
float Easing::InQuint(float t) { return t * t * t * t * t; }
// The power alone gives 2^-10, about 0.001, at t = 0, so the start is set to exactly 0. OutExpo
// does the same for its end at t = 1.
float Easing::InExpo(float t) { return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// Goes below 0 before rising: with the default s the lowest value is about -0.1, near t = 0.42.
// OutBack mirrors this and peaks at about 1.1, so callers must accept results outside 0..1.
float Easing::InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float Easing::InBounce(float t) { return 1.0f - OutBounce(1.0f - t, bounceA, bounceS); }

float Easing::OutQuad(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u;
}
float Easing::OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float Easing::OutQuart(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u;
}
float Easing::OutQuint(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u * u * u;
}
float Easing::OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float Easing::OutBack(float t, float s) {
    const float u = 1.0f - t;
    return 1.0f - u * u * ((s + 1.0f) * u - s);
}
// Four parabolas, the later ones centred on 1.5/a, 2.25/a and 2.625/a. They meet at height 1 only
// while s equals a * a, as 7.5625 = 2.75 * 2.75 does; change both together. At t = 0.5, d is about
// -0.045 and the result 0.7656.
float Easing::OutBounce(float t, float a, float s) {
    if (t < 1.0f / a) return s * t * t;
    if (t < 2.0f / a) {
        const float d = t - 1.5f / a;
        return s * d * d + 0.75f;
    }
    if (t < 2.5f / a) {
        const float d = t - 2.25f / a;
        return s * d * d + 0.9375f;
    }
    const float d = t - 2.625f / a;
    return s * d * d + 0.984375f;
}

// The factor 2 is 0.5 * 2^2, from half of InQuad(2t); the higher powers get 4, 8 and 16 the same
// way. Both branches give 0.5 at the middle, and t = 0.75 gives v = 0.5 and 0.875.
float Easing::InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    const float v = 2.0f - 2.0f * t;
    return 1.0f - 0.5f * v * v;
}
float Easing::InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    const float v = 2.0f - 2.0f * t;
    return 1.0f - 0.5f * v * v * v;
}
float Easing::InOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float v = 2.0f - 2.0f * t;
    return 1.0f - 0.5f * v * v * v * v;
}
float Easing::InOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float v = 2.0f - 2.0f * t;
    return 1.0f - 0.5f * v * v * v * v * v;
}
float Easing::InOutExpo(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
    return 0.5f * (2.0f - std::pow(2.0f, 10.0f - 20.0f * t));
}
// Each half is scaled by 0.5, so the overshoot is half that of InBack: about -0.05 and 1.05.
float Easing::InOutBack(float t, float s) {
    if (t < 0.5f) {
        const float w = 2.0f * t;
        return 0.5f * w * w * ((s + 1.0f) * w - s);
    }
    const float w = 2.0f - 2.0f * t;
    return 0.5f * (1.0f - w * w * ((s + 1.0f) * w - s)) + 0.5f;
}
float Easing::InOutBounce(float t) {
    if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t, bounceA, bounceS));
    return 0.5f * OutBounce(2.0f * t - 1.0f, bounceA, bounceS) + 0.5f;
}

// A straight rise and fall, so the caller eases t beforehand if it wants a curve. Outside 0..1 it
// goes negative: 1.2 gives -0.4.
float Easing::Yoyo(float t) { return t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t; }

}  // namespace TovariUtilities
