// EventKeyValidator: repairs any name into one the analytics services accept: letters a-z and A-Z, digits
// and "_", at most 40 characters, no reserved prefix. A name is read as UTF-8 code points; every problem is
// repaired (replaced or dropped characters, an "X" before a reserved prefix, "Invalid" for nothing left, cut
// to 40) and listed in the result, so a key never fails to build.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace VirovIvevez {

class EventKeyValidator {
public:
    struct Validation {
        std::vector<std::string> errors;  // in the order found; empty when the name was valid
        std::string validName;

        bool HasError() const { return !errors.empty(); }
        // The errors, one a line.
        std::string ToString() const;
    };

    static constexpr int MaxLength = 40;

    // Both validate with the shared validator and give the same result.
    static Validation Validate(std::string_view name);
    static Validation ValidateWithoutAssertion(std::string_view name);

    Validation ValidateName(std::string_view name) const;

private:
    EventKeyValidator() = default;
    static const EventKeyValidator& Shared();
    bool IsValidChar(char32_t c) const;

    // The last is the engine analytics service's own.
    const std::array<std::string_view, 4> prohibitedPrefixes{"firebase_", "google_", "ga_", "engine_"};
    const std::array<char32_t, 4> replaceToUnderScore{U'.', U'-', U'+', U' '};
};

}  // namespace VirovIvevez
