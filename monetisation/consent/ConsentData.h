// ConsentData: the player's stored consent, one enciphered JSON record ("consent") that survives restarts.
// Both fields are three-valued, saved as their integers (False -1, Undefined 0, True 1).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/Ternary.h"

namespace VirovIvevez {

struct ConsentData {
    // Whether the device's region requires the publisher's own consent; decided once per installation.
    Ternary IsSensitiveRegionForSorbel = Ternary::Undefined;
    // Whether the player accepted the publisher's consent dialog.
    Ternary ConsentToSorbel = Ternary::Undefined;

    // Settled unless the region is still open, or the region asks and the player has not answered.
    bool IsDecided() const {
        if (IsSensitiveRegionForSorbel == Ternary::Undefined) return false;
        return !(IsSensitiveRegionForSorbel == Ternary::True && ConsentToSorbel == Ternary::Undefined);
    }

    bool operator==(const ConsentData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ConsentData& data);
// A value other than -1, 0 or 1, or a field of the wrong kind, throws: the saved-record reader then keeps
// the entry aside and the player is asked again rather than taken to have answered.
void from_json(const nlohmann::json& json, ConsentData& data);

}  // namespace VirovIvevez
