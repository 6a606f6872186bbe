#include "engine/random/ShuffleBag.h"

#include "engine/core/Log.h"

namespace engine::random {

ShuffleBag::ShuffleBag(Generator& source, std::vector<float> values)
    : rand(source.NextUInt()), values(std::move(values)), remaining(this->values.size()) {}

ShuffleBag::ShuffleBag(Generator& source, const std::vector<std::pair<float, int>>& valueCounts)
    : rand(source.NextUInt()) {
    for (const auto& [value, count] : valueCounts) Add(value, count);
}

void ShuffleBag::Add(float value, int count) {
    // A value added mid-round joins the current round: it goes to the undrawn front part.
    for (int i = 0; i < count; ++i) {
        values.push_back(value);
        std::swap(values.back(), values[remaining]);
        ++remaining;
    }
}

float ShuffleBag::Next() {
    if (values.empty()) {
        Log::Error("ShuffleBag.Next on an empty bag; giving 0");
        return 0.0f;
    }
    if (remaining == 0) remaining = values.size();
    // The not-yet-drawn values sit at the front; the drawn one moves behind them.
    const auto pick = static_cast<std::size_t>(rand.Range(0, static_cast<int>(remaining) - 1));
    --remaining;
    std::swap(values[pick], values[remaining]);
    return values[remaining];
}

}  // namespace engine::random
