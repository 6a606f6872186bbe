/*
 * Supplies the parts of the header's helpers that are not templates: the random draws, the error
 * lines for failed validation and the number text in float group names. Each draw goes to a
 * scripted function if one is set, and to engine::Random otherwise.
 */
#include "framework/EnumerableExtensions.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "framework/IOUtility.h"

namespace VirovIvevez::EnumerableExtensions {
namespace {

// A scripted replacement for tests; empty means the engine's global source.
struct Override {
    std::function<float()> value01;
    std::function<int(int, int)> range;
};

Override& TheOverride() {
    static Override source;
    return source;
}

}  // namespace

// Both slots are replaced together but consulted separately: passing only value01 scripts
// RandomValue and leaves RandomRange on the engine's source.
void SetRandomSource(std::function<float()> value01, std::function<int(int, int)> range) {
    TheOverride().value01 = std::move(value01);
    TheOverride().range = std::move(range);
}

namespace detail {

float RandomValue() {
    if (TheOverride().value01) return TheOverride().value01();
    return engine::Random::value();
}

int RandomRange(int minInclusive, int maxExclusive) {
    if (TheOverride().range) return TheOverride().range(minInclusive, maxExclusive);
    return engine::Random::Range(minInclusive, maxExclusive);
}

void ReportNegative() { engine::Log::Error("配列の中に負の値が存在します。"); }
void ReportDuplicate() { engine::Log::Error("配列の中に同じ値が複数存在します。"); }
void ReportNotAscending() { engine::Log::Error("配列が昇順にソートされていません。"); }

std::string GroupNumber(float value) { return IOUtility::InvariantText(value); }

}  // namespace detail
}  // namespace VirovIvevez::EnumerableExtensions
