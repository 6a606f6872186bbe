// EnumerableExtensions: weighted random choice, score-group validation and names, sampling, shuffling, and
// filtering out destroyed engine objects. The random operations draw from the engine's global source,
// engine::Random (a float in [0, 1] with both ends possible, integers in [min, max)), so --seed and
// Random::InitState make them repeatable; tests may script them with SetRandomSource.
#pragma once

#include <algorithm>
#include <cassert>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace VirovIvevez::EnumerableExtensions {

namespace detail {
float RandomValue();
int RandomRange(int minInclusive, int maxExclusive);
void ReportNegative();
void ReportDuplicate();
void ReportNotAscending();
std::string GroupNumber(float value);
}  // namespace detail

// Replaces the random source (tests); empty functions return to engine::Random.
void SetRandomSource(std::function<float()> value01, std::function<int(int, int)> range);

// An index chosen with probability proportional to its rate; rates of 0 or below are never chosen.
// -1 when nothing can be chosen. Int rates are taken as floats.
template <std::ranges::input_range Rates>
int GetRandomIndex(const Rates& rates) {
    float total = 0;
    int n = 0;
    for (const auto& rate : rates) {
        total += std::max(0.0f, static_cast<float>(rate));
        ++n;
    }
    if (total <= 0 || n == 0) return -1;
    float threshold = total * detail::RandomValue();
    float sum = 0;
    int index = 0;
    for (const auto& rate : rates) {
        auto value = static_cast<float>(rate);
        if (value > 0) {
            sum += value;
            if (threshold <= sum) return index;
        }
        ++index;
    }
    return -1;  // rounding left the threshold above the sum
}

// False, with the error line "配列の中に負の値が存在します。", if any rate is negative.
template <std::ranges::input_range Rates>
bool IsValidRates(const Rates& rates) {
    for (const auto& rate : rates) {
        if (rate < 0) {
            detail::ReportNegative();
            return false;
        }
    }
    return true;
}

// Group bounds must be non-negative, distinct and strictly ascending; the first failing check logs its line.
template <std::ranges::input_range Groups>
bool IsValidGroups(const Groups& groups) {
    using Value = std::ranges::range_value_t<Groups>;
    std::vector<Value> values(std::ranges::begin(groups), std::ranges::end(groups));
    if (std::any_of(values.begin(), values.end(), [](Value v) { return v < 0; })) {
        detail::ReportNegative();
        return false;
    }
    std::vector<Value> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        detail::ReportDuplicate();
        return false;
    }
    for (size_t i = 1; i < values.size(); ++i) {
        if (!(values[i] > values[i - 1])) {
            detail::ReportNotAscending();
            return false;
        }
    }
    return true;
}

// The name of the group range holding value: bounds 10, 20, 50 name 15 "11~20" and 60 "51~".
inline std::string GetGroupName(const std::vector<int>& groups, int value) {
    int lower = 0;
    for (int bound : groups) {
        if (bound >= value) return std::to_string(lower) + "~" + std::to_string(bound);
        lower = bound + 1;
    }
    return std::to_string(lower) + "~";
}
// Float bounds: the next range starts at the bound itself (0.5 and 1 name 0.7 "0.5~1").
inline std::string GetGroupName(const std::vector<float>& groups, float value) {
    float lower = 0;
    for (float bound : groups) {
        if (bound >= value) return detail::GroupNumber(lower) + "~" + detail::GroupNumber(bound);
        lower = bound;
    }
    return detail::GroupNumber(lower) + "~";
}

template <std::ranges::sized_range Items>
auto Sample(const Items& items) -> std::ranges::range_value_t<Items> {
    assert(std::ranges::size(items) > 0 && "Sample of an empty sequence: use SampleOrDefault");
    auto index = detail::RandomRange(0, static_cast<int>(std::ranges::size(items)));
    return *std::next(std::ranges::begin(items), index);
}

template <std::ranges::sized_range Items>
auto SampleOrDefault(const Items& items) -> std::ranges::range_value_t<Items> {
    if (std::ranges::size(items) == 0) return {};
    return Sample(items);
}

// The elements ordered by one random key each (a stable sort: tied keys keep their order). Each call draws
// a new order.
template <std::ranges::input_range Items>
auto Shuffle(const Items& items) -> std::vector<std::ranges::range_value_t<Items>> {
    using Value = std::ranges::range_value_t<Items>;
    std::vector<std::pair<float, Value>> keyed;
    for (const auto& item : items) keyed.emplace_back(detail::RandomValue(), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Value> shuffled;
    shuffled.reserve(keyed.size());
    for (auto& entry : keyed) shuffled.push_back(std::move(entry.second));
    return shuffled;
}

// The handles whose objects still exist.
template <typename T>
std::vector<engine::Ref<T>> AliveObjects(const std::vector<engine::Ref<T>>& objects) {
    std::vector<engine::Ref<T>> alive;
    for (const auto& object : objects) {
        if (object.Get()) alive.push_back(object);
    }
    return alive;
}

// The components that still exist on scene objects that still exist.
template <typename T>
std::vector<engine::Ref<T>> Alives(const std::vector<engine::Ref<T>>& components) {
    std::vector<engine::Ref<T>> alive;
    for (const auto& component : components) {
        T* target = component.Get();
        if (target && engine::Ref<engine::SceneObject>(&target->gameObject()).Get())
            alive.push_back(component);
    }
    return alive;
}

}  // namespace VirovIvevez::EnumerableExtensions
