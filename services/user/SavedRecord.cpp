/*
 * Reads an enciphered preference entry in stages: find it, decipher it, parse it and check that it
 * is an object. A failure after the entry is found goes to KeepAside, which renames the entry and
 * reports why, and the caller gets an empty result.
 */
#include "services/user/SavedRecord.h"

#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "engine/storage/Preferences.h"
#include "framework/Enc.h"
#include "framework/IOUtility.h"

namespace VirovIvevez::SavedRecord {

std::optional<nlohmann::json> LoadJson(std::string_view key, std::string_view owner) {
    const Enc* cipher = IOUtility::Prefs::enc();
    if (!cipher) return std::nullopt;
    // Entry names are enciphered as well, so the lookup relies on EncryptString giving the same
    // text for the same key each time.
    const std::string stored = engine::Preferences::GetString(cipher->EncryptString(key), "");
    if (stored.empty()) return std::nullopt;
    std::string fault;
    auto text = cipher->TryDecryptString(stored, &fault);
    if (!text) {
        KeepAside(key, owner, "it does not decipher: " + fault);
        return std::nullopt;
    }
    try {
        nlohmann::json json = engine::ParseSettingsText(*text);
        if (json.is_object()) return json;
        KeepAside(key, owner, std::string("it holds a JSON ") + json.type_name() + ", not an object");
    } catch (const std::exception& error) {
        KeepAside(key, owner, std::string("it is ") + error.what());
    }
    return std::nullopt;
}

std::string KeepAside(std::string_view key, std::string_view owner, std::string_view fault) {
    const Enc* cipher = IOUtility::Prefs::enc();
    if (!cipher) return {};
    const std::string name = cipher->EncryptString(key);
    std::string aside;
    // Takes the first free name: "key.damaged", then "key.damaged2", "key.damaged3" and so on.
    for (int number = 1;; ++number) {
        aside = std::string(key) + ".damaged" + (number == 1 ? std::string() : std::to_string(number));
        if (!engine::Preferences::HasKey(cipher->EncryptString(aside))) break;
    }
    // The copy is written before the original is deleted, since the text is still read from the
    // original here. Save then flushes both changes together.
    engine::Preferences::SetString(cipher->EncryptString(aside), engine::Preferences::GetString(name, ""));
    engine::Preferences::DeleteKey(name);
    engine::Preferences::Save();
    engine::Log::Warning(
        "{}: the saved record \"{}\" cannot be read ({}); it is kept as \"{}\" and a fresh "
        "record is used",
        owner, key, fault, aside);
    return aside;
}

}  // namespace VirovIvevez::SavedRecord
