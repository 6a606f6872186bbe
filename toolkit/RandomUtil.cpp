/*
 * Draws weighted indices and forwards a set of samplers to one shared generator. Both weighted
 * draws add up the weights, pick a number from 1 to that sum and walk the shares until one holds
 * it. They differ in their random source and in what they return when no weight is positive. The
 * samplers all go through Urand, so they share one random sequence.
 */
#include "toolkit/RandomUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace TovariUtilities {
namespace {

// Weights below 0 count as 0. The sum is kept within int: the draws take int ranges.
int PositiveSum(std::span<const int> weights) {
    // Added up in 64 bits because two weights of 2,000,000,000 already exceed int; their sum of
    // 4,000,000,000 is then capped at 2,147,483,647.
    std::int64_t sum = 0;
    for (int w : weights) sum += std::max(w, 0);
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

// Walks to the index whose share holds r (1..sum); always inside the span while sum > 0.
int Walk(std::span<const int> weights, int r) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const int w = std::max(weights[i], 0);
        // With weights 2, 0, 3 and r = 3, the first share leaves r = 1, the zero fails 0 >= 1, and
        // index 2 is returned. Since r stays at least 1, a zero weight cannot match.
        if (w >= r) return static_cast<int>(i);
        r -= w;
    }
    // Only reached when the sum was capped: the last positive weight takes the rest.
    for (std::size_t i = weights.size(); i-- > 0;) {
        if (weights[i] > 0) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

// The draw is one of 0 to 99, so a probability of 30 passes for the 30 values 0 to 29.
bool RandomUtil::GetRandomBool(int probability) { return engine::Random::Range(0, 100) < probability; }

int RandomUtil::GetRandomIndexWithWeight(std::span<const int> weights) {
    const int sum = PositiveSum(weights);
    if (sum == 0) return -1;
    // The engine's Range leaves out its upper end, hence sum + 1. At the largest int that addition
    // would overflow, so the draw is made from 0 and shifted up by 1, giving the same range.
    const int r = sum == std::numeric_limits<int>::max() ? engine::Random::Range(0, sum) + 1
                                                         : engine::Random::Range(1, sum + 1);
    return Walk(weights, r);
}

int RandomUtil::GetRandomIndexWithWeight(engine::random::Generator& rand, std::span<const int> weights) {
    const int sum = PositiveSum(weights);
    // Here 0 can also be a normally drawn index, so a caller that must tell the cases apart has to
    // check the weights itself.
    if (sum <= 0) return 0;
    // This generator includes both ends, so the sum is passed without adding 1.
    return Walk(weights, rand.Range(1, sum));
}

engine::random::Generator& RandomUtil::Urand() {
    static std::unique_ptr<engine::random::Generator> urand;
    if (!urand) urand = std::make_unique<engine::random::Generator>();
    return *urand;
}

float RandomUtil::Value(Normalization normalization, float t) { return Urand().Value(normalization, t); }
// The draw is a whole number converted to float, which is exact only up to a magnitude of
// 16,777,216.
float RandomUtil::Range(int min, int max, Normalization normalization, float t) {
    return static_cast<float>(Urand().Range(min, max, normalization, t));
}
int RandomUtil::Possion(float lambda) { return Urand().Possion(lambda); }
float RandomUtil::Exponential(float lambda) { return Urand().Exponential(lambda); }
float RandomUtil::Gamma(int order) { return Urand().Gamma(order); }
engine::Vector2 RandomUtil::PointInASquare(Normalization normalization, float t) {
    return Urand().PointInASquare(normalization, t);
}
engine::Vector2 RandomUtil::PointInACircle(Normalization normalization, float t) {
    return Urand().PointInACircle(normalization, t);
}
engine::Vector2 RandomUtil::PointInADisk(Normalization normalization, float t) {
    return Urand().PointInADisk(normalization, t);
}
engine::Vector3 RandomUtil::PointInACube(Normalization normalization, float t) {
    return Urand().PointInACube(normalization, t);
}
engine::Vector3 RandomUtil::PointOnACube(Normalization normalization, float t) {
    return Urand().PointOnACube(normalization, t);
}
engine::Vector3 RandomUtil::PointOnASphere(Normalization normalization, float t) {
    return Urand().PointOnASphere(normalization, t);
}
engine::Vector3 RandomUtil::PointInASphere(Normalization normalization, float t) {
    return Urand().PointInASphere(normalization, t);
}
engine::Vector3 RandomUtil::PointOnCone(float spotAngle, Normalization normalization, float t) {
    return Urand().PointOnCap(spotAngle, normalization, t);
}
engine::Vector3 RandomUtil::PointOnRing(float innerAngle, float outerAngle, Normalization normalization,
                                        float t) {
    return Urand().PointOnRing(innerAngle, outerAngle, normalization, t);
}
engine::Color RandomUtil::Rainbow(Normalization normalization, float t) {
    return Urand().Rainbow(normalization, t);
}
std::vector<int> RandomUtil::RollDice(int size, engine::random::DiceType type) {
    return Urand().RollDice(size, type);
}
engine::random::ShuffleBag RandomUtil::ShuffleBag(std::vector<float> values) {
    return engine::random::ShuffleBag(Urand(), std::move(values));
}
// The map becomes (value, count) pairs in ascending order of value: {2: 1, 1: 3} is passed as (1,
// 3), (2, 1).
engine::random::ShuffleBag RandomUtil::ShuffleBag(const std::map<float, int>& valueCounts) {
    return engine::random::ShuffleBag(
        Urand(), std::vector<std::pair<float, int>>(valueCounts.begin(), valueCounts.end()));
}

}  // namespace TovariUtilities
