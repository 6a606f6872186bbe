// SavedRecord: reads the player's enciphered records (IOUtility::Prefs entries holding one JSON object) so
// that a damaged entry never costs the player the data in it nor the start of the game. An entry that does
// not decipher, is not a JSON object or does not fit the record is moved aside under "<key>.damaged" (then
// "<key>.damaged2", ...: an older kept entry is never overwritten) with one warning, and reads as missing,
// so the caller starts from a fresh record.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace VirovIvevez::SavedRecord {

// The entry's JSON object, or empty when there is none (or no cipher to read it with). owner names the
// reader in the warning.
std::optional<nlohmann::json> LoadJson(std::string_view key, std::string_view owner);
// Moves the stored entry aside as above and logs the one warning naming fault. Returns the kept entry's name.
std::string KeepAside(std::string_view key, std::string_view owner, std::string_view fault);

// T needs a default constructor and from_json(const nlohmann::json&, T&).
template <typename T>
std::optional<T> Load(std::string_view key, std::string_view owner) {
    auto json = LoadJson(key, owner);
    if (!json) return std::nullopt;
    try {
        T value{};
        json->get_to(value);
        return value;
    } catch (const std::exception& error) {
        KeepAside(key, owner, std::string("it does not fit the record: ") + error.what());
    }
    return std::nullopt;
}

}  // namespace VirovIvevez::SavedRecord
