/*
 * Writes the consent record as two whole numbers and reads it back strictly, throwing on a wrong
 * kind or range. A missing field leaves the target's value alone, which is Undefined in a fresh
 * record.
 */
#include "monetisation/consent/ConsentData.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace VirovIvevez {
namespace {

void ReadTernary(const nlohmann::json& json, const char* name, Ternary& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if (!it->is_number_integer()) throw std::invalid_argument(std::string(name) + " is not a whole number");
    const auto value = it->get<long long>();
    // Checked at full width before the cast, so 4294967297 is refused rather than cut down to 1 in
    // 32 bits.
    if (value < -1 || value > 1) throw std::out_of_range(std::string(name) + " is not -1, 0 or 1");
    field = static_cast<Ternary>(value);
}

}  // namespace

void to_json(nlohmann::ordered_json& json, const ConsentData& data) {
    json = nlohmann::ordered_json{
        {"IsSensitiveRegionForSorbel", static_cast<int>(data.IsSensitiveRegionForSorbel)},
        {"ConsentToSorbel", static_cast<int>(data.ConsentToSorbel)}};
}

void from_json(const nlohmann::json& json, ConsentData& data) {
    if (!json.is_object()) throw std::invalid_argument("the consent record is not an object");
    ReadTernary(json, "IsSensitiveRegionForSorbel", data.IsSensitiveRegionForSorbel);
    ReadTernary(json, "ConsentToSorbel", data.ConsentToSorbel);
}

}  // namespace VirovIvevez
