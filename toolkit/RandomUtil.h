// RandomUtil: weighted index picks and percentage checks on the engine's global source or on a seeded
// generator, and the seeded package's samplers on one shared generator made on first use.
#pragma once

#include <cassert>
#include <map>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/random/Generator.h"
#include "engine/random/Random.h"
#include "engine/random/ShuffleBag.h"

namespace TovariUtilities {

class RandomUtil {
public:
    using Normalization = engine::random::Normalization;

    // True for `probability` percent of calls: 0 or less never, 100 or more always.
    static bool GetRandomBool(int probability);

    // An index drawn with probability weight / sum, by the engine's source; -1 when no weight is above 0.
    // A negative weight counts as 0, so it is never drawn and never pushes the walk past the end.
    static int GetRandomIndexWithWeight(std::span<const int> weights);
    // The same drawn by `rand`; 0 when no weight is above 0.
    static int GetRandomIndexWithWeight(engine::random::Generator& rand, std::span<const int> weights);

    // An element drawn uniformly by the engine's source.
    template <typename T>
    static const T& GetRandomValue(std::span<const T> values) {
        assert(!values.empty() && "GetRandomValue needs at least one value to draw from");
        return values[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
    }
    template <typename T>
    static const T& GetRandomValue(const std::vector<T>& values) {
        return GetRandomValue(std::span<const T>(values));
    }

    // The shared generator, seeded from the engine's source when first used.
    static engine::random::Generator& Urand();

    // The shared generator's samplers, results unchanged.
    static float Value(Normalization normalization = Normalization::None, float t = 0);
    // Both ends included.
    static float Range(int min, int max, Normalization normalization = Normalization::None, float t = 0);
    static int Possion(float lambda);
    static float Exponential(float lambda);
    static float Gamma(int order);
    static engine::Vector2 PointInASquare(Normalization normalization = Normalization::None, float t = 0);
    static engine::Vector2 PointInACircle(Normalization normalization = Normalization::None, float t = 0);
    static engine::Vector2 PointInADisk(Normalization normalization = Normalization::None, float t = 0);
    static engine::Vector3 PointInACube(Normalization normalization = Normalization::None, float t = 0);
    static engine::Vector3 PointOnACube(Normalization normalization = Normalization::None, float t = 0);
    static engine::Vector3 PointOnASphere(Normalization normalization = Normalization::None, float t = 0);
    static engine::Vector3 PointInASphere(Normalization normalization = Normalization::None, float t = 0);
    static engine::Vector3 PointOnCone(float spotAngle, Normalization normalization = Normalization::None,
                                       float t = 0);
    static engine::Vector3 PointOnRing(float innerAngle, float outerAngle,
                                       Normalization normalization = Normalization::None, float t = 0);
    static engine::Color Rainbow(Normalization normalization = Normalization::None, float t = 0);
    static std::vector<int> RollDice(int size, engine::random::DiceType type);
    static engine::random::ShuffleBag ShuffleBag(std::vector<float> values);
    static engine::random::ShuffleBag ShuffleBag(const std::map<float, int>& valueCounts);
};

}  // namespace TovariUtilities
