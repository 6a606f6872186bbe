/*
 * Blends colours, alphas and plain numbers linearly between timed keys. One search, Sample, serves
 * them all and needs its keys in ascending time. Gradient sorts its keys whenever they are set,
 * while EvaluateKeys uses the caller's as they are, so those must arrive in order.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <typename Key, typename Value, typename Lerp>
Value Sample(const std::vector<Key>& keys, float time, Value whenEmpty, Value Key::*field, Lerp lerp) {
    if (keys.empty()) return whenEmpty;
    if (time <= keys.front().time) return keys.front().*field;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
            return lerp(keys[i - 1].*field, keys[i].*field, t);
        }
    }
    return keys.back().*field;
}

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, because two keys at one time make a hard step: the one given first holds up to that
    // time, the other applies just after it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Between(Color start, Color end) {
    return Gradient({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colors = std::move(colorKeys);
    alphas = std::move(alphaKeys);
    SortByTime(colors);
    SortByTime(alphas);
}

Color Gradient::Evaluate(float time) const {
    Color color = Sample(colors, time, Color::white(), &GradientColorKey::color,
                         [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); });
    // The alpha track replaces whatever alpha the colour keys carry, which is why Between passes
    // each alpha a second time.
    color.a = Sample(alphas, time, 1.0f, &GradientAlphaKey::alpha,
                     [](float a, float b, float t) { return a + (b - a) * t; });
    return color;
}

float EvaluateKeys(const std::vector<CurveKey>& keys, float time, float whenEmpty) {
    return Sample(keys, time, whenEmpty, &CurveKey::value,
                  [](float a, float b, float t) { return a + (b - a) * t; });
}

}  // namespace engine
