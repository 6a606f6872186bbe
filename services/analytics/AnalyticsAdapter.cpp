/*
 * Turns a boxed event value into text with one visitor whose branch is picked at compile time.
 * Numbers take the last branch; bool is caught earlier because fmt would print it as lower-case
 * "true" or "false".
 */
#include "services/analytics/AnalyticsAdapter.h"

#include <fmt/format.h>

namespace VirovIvevez {

std::string ToText(const EventValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

}  // namespace VirovIvevez
