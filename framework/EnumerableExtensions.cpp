#include "framework/EnumerableExtensions.h"

#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "framework/IOUtility.h"

namespace VirovIvevez::EnumerableExtensions {
namespace {

struct Source {
    std::mt19937 engine{std::random_device{}()};
    std::function<float()> value01;
    std::function<int(int, int)> range;
};

Source& TheSource() {
    static Source source;
    return source;
}

}  // namespace

void SetRandomSource(std::function<float()> value01, std::function<int(int, int)> range) {
    TheSource().value01 = std::move(value01);
    TheSource().range = std::move(range);
}

namespace detail {

float RandomValue() {
    Source& source = TheSource();
    if (source.value01) return source.value01();
    // 2^24 + 1 equally likely steps, so both 0 and 1 occur.
    constexpr std::uint32_t steps = 1u << 24;
    return static_cast<float>(std::uniform_int_distribution<std::uint32_t>(0, steps)(source.engine)) /
           static_cast<float>(steps);
}

int RandomRange(int minInclusive, int maxExclusive) {
    Source& source = TheSource();
    if (source.range) return source.range(minInclusive, maxExclusive);
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(source.engine);
}

void ReportNegative() { engine::Log::Error("配列の中に負の値が存在します。"); }
void ReportDuplicate() { engine::Log::Error("配列の中に同じ値が複数存在します。"); }
void ReportNotAscending() { engine::Log::Error("配列が昇順にソートされていません。"); }

std::string GroupNumber(float value) { return IOUtility::InvariantText(value); }

}  // namespace detail
}  // namespace VirovIvevez::EnumerableExtensions
