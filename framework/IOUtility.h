// IOUtility: the enciphered preference entries of the framework's records (Prefs), raw bytes of resource
// files (ResourceFiles), and the invariant-culture text forms of numbers both are written with.
//
// Prefs stores both the name and the value of an entry enciphered with Enc: the name is EncryptString(key),
// the value a string entry holding EncryptString(text). A damaged entry (not Base64, wrong padding, not
// UTF-8, not JSON for an object) reads as the caller's default with one warning; the entry stays as it is
// for inspection until the next save of that key. Without valid cipher settings (CipherSettings) every
// entry reads as the default and nothing is written or deleted: entries saved by a correct build survive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace VirovIvevez {

class Enc;

namespace IOUtility {

// Shortest text that reads back to the same value; "NaN", "Infinity" and "-Infinity" for the rest.
std::string InvariantText(float value);
std::string InvariantText(double value);
// The text without the white space (space, tab, line breaks) around it.
std::string_view Trim(std::string_view text);
// Invariant-culture parsing: white space around, an optional sign, no thousands separators. Empty when the
// text is not a number of that kind or does not fit it.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "True" or "False" in any letter case, white space around allowed.
std::optional<bool> ParseBool(std::string_view text);

class Prefs {
public:
    static constexpr std::string_view TrueString = "1";
    static constexpr std::string_view FalseString = "0";

    // Set* write the entry; Save* also flush the preference store to disk.
    static void SetEncryptedString(std::string_view key, std::string_view value);
    static void SetEncryptedInt(std::string_view key, int value);
    static void SetEncryptedFloat(std::string_view key, float value);
    static void SetEncryptedBool(std::string_view key, bool value);
    // The record as compact JSON, members in declaration order: T needs to_json(nlohmann::ordered_json&, T).
    template <typename T>
    static void SetEncryptedObject(std::string_view key, const T& value) {
        SetEncryptedString(key, nlohmann::ordered_json(value).dump());
    }
    static void SaveEncryptedString(std::string_view key, std::string_view value);
    static void SaveEncryptedInt(std::string_view key, int value);
    static void SaveEncryptedFloat(std::string_view key, float value);
    static void SaveEncryptedBool(std::string_view key, bool value);
    template <typename T>
    static void SaveEncryptedObject(std::string_view key, const T& value) {
        SetEncryptedObject(key, value);
        Save();
    }
    static void Save();

    static std::string LoadEncryptedString(std::string_view key, std::string_view defaultValue);
    // Text that does not parse gives the default; a stored bool other than "1" is false.
    static int LoadEncryptedInt(std::string_view key, int defaultValue);
    static float LoadEncryptedFloat(std::string_view key, float defaultValue);
    static bool LoadEncryptedBool(std::string_view key, bool defaultValue);
    // Empty when there is no entry, or (with a warning) when it is damaged or does not fit T, which needs
    // a default constructor and from_json(const nlohmann::json&, T&) (engine::ReadField keeps the defaults of
    // missing members).
    template <typename T>
    static std::optional<T> LoadEncryptedObject(std::string_view key) {
        std::string text = LoadEncryptedString(key, "");
        if (text.empty()) return std::nullopt;
        try {
            T value{};
            nlohmann::json::parse(text).get_to(value);
            return value;
        } catch (const nlohmann::json::parse_error& error) {
            // The position only: the text is the player's record.
            ReportDamaged(key, "is not JSON (byte " + std::to_string(error.byte) + ")");
        } catch (const std::exception& error) {
            ReportDamaged(key, std::string("does not fit the record: ") + error.what());
        }
        return std::nullopt;
    }

    // Load, then save (with flush) the result so a missing entry is written with its default. The string
    // form saves only a non-empty result. A damaged entry is not replaced: it reads as the default and stays.
    static std::string LoadAndSaveEncryptedString(std::string_view key, std::string_view defaultValue);
    static int LoadAndSaveEncryptedInt(std::string_view key, int defaultValue);
    static float LoadAndSaveEncryptedFloat(std::string_view key, float defaultValue);
    static bool LoadAndSaveEncryptedBool(std::string_view key, bool defaultValue);

    static void DeleteEncryptedKey(std::string_view key);
    static bool HasEncryptedKey(std::string_view key);
    // Every entry of the preference store, enciphered or not, including other modules' plain entries.
    static void DeleteAll();

    // The cipher of the enciphered entries and their names; nullptr without valid cipher settings.
    static const Enc* enc();
    // Begins deriving that cipher's key on a worker thread, so the first read of an entry need not wait
    // the whole derivation. Does nothing without valid cipher settings.
    static void PrepareCipher();

private:
    enum class Read { Missing, Found, Damaged, NoCipher };
    static Read ReadEntry(std::string_view key, std::string& text);
    static bool Writable(Read read);
    static void ReportDamaged(std::string_view key, std::string_view fault);
};

class ResourceFiles {
public:
    // The bytes of the text asset at resourcesPath, its extension dropped ("Data/table.bytes" finds
    // Data/table with any text-asset extension); empty when there is none.
    static std::optional<std::string> LoadBytes(std::string_view resourcesPath);
};

}  // namespace IOUtility
}  // namespace VirovIvevez
