#include "services/analytics/EventKeyValidator.h"

#include <utf8.h>

#include <algorithm>
#include <optional>

namespace VirovIvevez {

std::string EventKeyValidator::Validation::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (i > 0) text += '\n';
        text += errors[i];
    }
    return text;
}

const EventKeyValidator& EventKeyValidator::Shared() {
    static const EventKeyValidator validator;
    return validator;
}

EventKeyValidator::Validation EventKeyValidator::Validate(std::string_view name) {
    return Shared().ValidateName(name);
}

EventKeyValidator::Validation EventKeyValidator::ValidateWithoutAssertion(std::string_view name) {
    return Shared().ValidateName(name);
}

bool EventKeyValidator::IsValidChar(char32_t c) const {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
}

EventKeyValidator::Validation EventKeyValidator::ValidateName(std::string_view name) const {
    Validation validation;
    std::optional<std::string> copy;  // started at the first character that is not kept as it is
    const auto begin = name.begin();
    auto it = begin;
    while (it != name.end()) {
        const auto start = it;
        char32_t c = 0;
        std::string character;
        try {
            c = static_cast<char32_t>(utf8::next(it, name.end()));
            character.assign(start, it);
        } catch (const utf8::exception&) {
            // A byte that starts no valid sequence is one dropped character; the error shows U+FFFD, so
            // the error text stays valid UTF-8.
            it = start + 1;
            c = 0xFFFD;
            character = "\xEF\xBF\xBD";
        }
        const bool replaced =
            std::find(replaceToUnderScore.begin(), replaceToUnderScore.end(), c) != replaceToUnderScore.end();
        if (!replaced && IsValidChar(c)) {
            if (copy) copy->append(character);
            continue;
        }
        if (!copy) copy.emplace(begin, start);
        if (replaced) copy->push_back('_');
        validation.errors.push_back("Wrong char:" + character);
    }
    validation.validName = copy ? std::move(*copy) : std::string(name);

    for (const auto prefix : prohibitedPrefixes) {
        if (validation.validName.starts_with(prefix)) {
            // Built piece by piece: GCC 12's release build sees a false overlap in insert(0, "X").
            std::string prefixed;
            prefixed.reserve(validation.validName.size() + 1);
            prefixed += 'X';
            prefixed += validation.validName;
            validation.validName = std::move(prefixed);
            validation.errors.push_back("Invalid prefix:" + std::string(prefix));
        }
    }

    // Only ASCII is left by now, so bytes are characters.
    if (validation.validName.empty()) {
        validation.validName = "Invalid";
        validation.errors.emplace_back("Name is empty");
    } else if (validation.validName.size() > static_cast<std::size_t>(MaxLength)) {
        validation.validName.resize(MaxLength);
        validation.errors.emplace_back("Name is too long");
    }
    return validation;
}

}  // namespace VirovIvevez
