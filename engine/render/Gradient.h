// Gradient: colour and alpha keys along 0..1, blended linearly, for lines, trails and particles.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // From one colour (alpha included) to another.
    static Gradient Between(Color start, Color end);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas; }
    // No keys: white, opaque. Before the first key and after the last the end keys hold.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
};

// A value along 0..1 given by (time, value) keys, blended linearly: line widths, particle sizes.
struct CurveKey {
    float time = 0;
    float value = 0;
};
float EvaluateKeys(const std::vector<CurveKey>& keys, float time, float whenEmpty);

}  // namespace engine
