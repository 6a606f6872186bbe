/*
 * Converts numbers and booleans to and from culture-independent text, and keeps an enciphered
 * preference store on top of that. The typed setters turn a value into text, SetEncryptedString
 * enciphers both name and value, and loading goes back through ReadEntry, whose result tells
 * missing, damaged and unreadable entries apart. Equal names encipher to equal text, so the
 * enciphered name serves as the lookup key. While the cipher settings are unusable enc() gives
 * null: loads then answer their defaults and no entry is written. LoadBytes stands apart and reads
 * a text asset's raw bytes.
 */
#include "framework/IOUtility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "framework/Enc.h"

namespace VirovIvevez::IOUtility {
namespace {

// NaN and the infinities get the very words ParseNumber looks for, so they survive being saved and
// loaded.
template <typename T>
std::string FloatText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest digits that read back as the same T, which is why float is not widened first:
    // 0.1f gives "0.1", but as a double it would give "0.10000000149011612".
    std::string text = fmt::format("{}", value);
    for (char& c : text) {
        if (c == 'e') c = 'E';  // the invariant culture's exponent letter
    }
    return text;
}

// The whole trimmed text must be one number: "12x", an empty text or a value outside T's range
// gives nullopt, never a partial or clamped result. The sign is taken off by hand because
// from_chars does not accept a leading '+'.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses a second sign. Without this, "+-5" would lose its '+' and parse as the integer -5.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (text == "Infinity")
            return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
        // from_chars would also take "inf" and "nan", which the invariant culture does not write or read.
        char first = text.front();
        if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    }
    T value{};
    std::string digits;
    std::string_view source = text;
    if constexpr (std::is_integral_v<T>) {
        // Negated in the text so the most negative value parses.
        // Built by appending: GCC 12 reports a false overlap for "-" + string at -O2.
        if (negative) digits.push_back('-');
        digits.append(text);
        source = digits;
    }
    auto [end, error] = std::from_chars(source.data(), source.data() + source.size(), value);
    if (error != std::errc() || end != source.data() + source.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // A float's range is symmetric, so the sign can wait until after parsing; "-0" becomes
        // negative zero.
        if (negative) value = -value;
    }
    return value;
}

}  // namespace

// The result is a view into the caller's characters and must not outlive them. Text of nothing but
// white space gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string InvariantText(float value) { return FloatText(value); }
std::string InvariantText(double value) { return FloatText(value); }
std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<std::int64_t> ParseLong(std::string_view text) { return ParseNumber<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

// " TRUE " reads as true; "1", "yes" and an empty text give nullopt rather than false.
std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto equalsIgnoringCase = [text](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   // tolower is undefined for negative values, which a plain char can hold for the
                   // bytes of non-ASCII text, hence the casts.
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

// The static keeps ownership, and a remake destroys the previous cipher, so callers ask again for
// each operation instead of storing the pointer.
const Enc* Prefs::enc() {
    // Remade when the settings change, which only tests do.
    static std::unique_ptr<Enc> cipher;
    static std::string pass, salt;
    const auto& settings = CipherSettings::Asset();
    // Checked ahead of the cached cipher, so one made from earlier settings is not handed out once
    // the settings stop being valid.
    if (!settings.IsValid()) return nullptr;
    if (!cipher || pass != settings.preferencePassPhrase || salt != settings.preferenceSalt) {
        pass = settings.preferencePassPhrase;
        salt = settings.preferenceSalt;
        cipher = std::make_unique<Enc>(pass, salt);
    }
    return cipher.get();
}

// Useful only ahead of the first enc() call, which then picks up this derivation or waits for the
// rest of it. The pass phrase and salt must be the same pair enc() uses, as derivations are found
// by both.
void Prefs::PrepareCipher() {
    const auto& settings = CipherSettings::Asset();
    if (settings.IsValid()) Enc::Prepare(settings.preferencePassPhrase, settings.preferenceSalt);
}

// A damaged entry stays for inspection, and one that cannot be read without a cipher stays for a build
// that has it: neither is replaced by a default.
bool Prefs::Writable(Read read) { return read == Read::Missing || read == Read::Found; }

void Prefs::ReportDamaged(std::string_view key, std::string_view fault) {
    engine::Log::Warning(
        "IOUtility.Prefs: the entry for \"{}\" {}; reading the default and leaving the entry as "
        "it is until it is saved again",
        key, fault);
}

// Assigns text only when the result is Found; for the other results the caller's string is left as
// it was and the caller supplies the default.
Prefs::Read Prefs::ReadEntry(std::string_view key, std::string& text) {
    const Enc* cipher = enc();
    if (!cipher) return Read::NoCipher;
    std::string stored = engine::Preferences::GetString(cipher->EncryptString(key), "");
    // A saved empty string is not mistaken for a missing entry: padding makes it one block of 16
    // bytes, stored as 24 Base64 characters.
    if (stored.empty()) return Read::Missing;
    std::string fault;
    auto deciphered = cipher->TryDecryptString(stored, &fault);
    if (!deciphered) {
        ReportDamaged(key, fault);
        return Read::Damaged;
    }
    text = std::move(*deciphered);
    return Read::Found;
}

void Prefs::SetEncryptedString(std::string_view key, std::string_view value) {
    // Refused without a cipher (CipherSettings said so once): keys nobody can read would replace the entry.
    const Enc* cipher = enc();
    if (!cipher) return;
    engine::Preferences::SetString(cipher->EncryptString(key), cipher->EncryptString(value));
}
void Prefs::SetEncryptedInt(std::string_view key, int value) {
    SetEncryptedString(key, std::to_string(value));
}
void Prefs::SetEncryptedFloat(std::string_view key, float value) {
    SetEncryptedString(key, InvariantText(value));
}
void Prefs::SetEncryptedBool(std::string_view key, bool value) {
    SetEncryptedString(key, value ? TrueString : FalseString);
}

void Prefs::SaveEncryptedString(std::string_view key, std::string_view value) {
    SetEncryptedString(key, value);
    Save();
}
void Prefs::SaveEncryptedInt(std::string_view key, int value) {
    SetEncryptedInt(key, value);
    Save();
}
void Prefs::SaveEncryptedFloat(std::string_view key, float value) {
    SetEncryptedFloat(key, value);
    Save();
}
void Prefs::SaveEncryptedBool(std::string_view key, bool value) {
    SetEncryptedBool(key, value);
    Save();
}
void Prefs::Save() { engine::Preferences::Save(); }

std::string Prefs::LoadEncryptedString(std::string_view key, std::string_view defaultValue) {
    std::string text;
    return ReadEntry(key, text) == Read::Found ? text : std::string(defaultValue);
}

int Prefs::LoadEncryptedInt(std::string_view key, int defaultValue) {
    // The default passes through as text when there is no readable entry. value_or covers the
    // other case, an entry that deciphers but is not an int, such as "abc".
    return ParseInt(LoadEncryptedString(key, std::to_string(defaultValue))).value_or(defaultValue);
}

float Prefs::LoadEncryptedFloat(std::string_view key, float defaultValue) {
    return ParseFloat(LoadEncryptedString(key, InvariantText(defaultValue))).value_or(defaultValue);
}

bool Prefs::LoadEncryptedBool(std::string_view key, bool defaultValue) {
    std::string text = LoadEncryptedString(key, defaultValue ? TrueString : FalseString);
    // An empty entry counts as unset. Other text is compared exactly with TrueString, not passed
    // to ParseBool, so whatever differs from it reads as false.
    if (text.empty()) return defaultValue;
    return text == TrueString;
}

std::string Prefs::LoadAndSaveEncryptedString(std::string_view key, std::string_view defaultValue) {
    std::string text;
    Read read = ReadEntry(key, text);
    if (read != Read::Found) text = defaultValue;
    // An empty text is not written, so a missing entry with an empty default stays missing.
    if (Writable(read) && !text.empty()) SaveEncryptedString(key, text);
    return text;
}

int Prefs::LoadAndSaveEncryptedInt(std::string_view key, int defaultValue) {
    std::string text;
    Read read = ReadEntry(key, text);
    // An entry that deciphers but does not parse is still Found, hence writable: "abc" with a
    // default of 5 returns 5 and is replaced by 5.
    int value = read == Read::Found ? ParseInt(text).value_or(defaultValue) : defaultValue;
    if (Writable(read)) SaveEncryptedInt(key, value);
    return value;
}

float Prefs::LoadAndSaveEncryptedFloat(std::string_view key, float defaultValue) {
    std::string text;
    Read read = ReadEntry(key, text);
    float value = read == Read::Found ? ParseFloat(text).value_or(defaultValue) : defaultValue;
    if (Writable(read)) SaveEncryptedFloat(key, value);
    return value;
}

bool Prefs::LoadAndSaveEncryptedBool(std::string_view key, bool defaultValue) {
    std::string text;
    Read read = ReadEntry(key, text);
    bool value = read == Read::Found ? (text.empty() ? defaultValue : text == TrueString) : defaultValue;
    if (Writable(read)) SaveEncryptedBool(key, value);
    return value;
}

// Needs only the enciphered name, so a damaged entry can be deleted as well.
void Prefs::DeleteEncryptedKey(std::string_view key) {
    if (const Enc* cipher = enc()) engine::Preferences::DeleteKey(cipher->EncryptString(key));
}
// The value is not deciphered: a damaged entry still answers true, though loading it gives the
// default. Without a cipher the answer is false.
bool Prefs::HasEncryptedKey(std::string_view key) {
    const Enc* cipher = enc();
    return cipher && engine::Preferences::HasKey(cipher->EncryptString(key));
}
void Prefs::DeleteAll() { engine::Preferences::DeleteAll(); }

std::optional<std::string> ResourceFiles::LoadBytes(std::string_view resourcesPath) {
    std::string path(resourcesPath);
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // Only a dot after the last slash starts an extension: "a/c.json" becomes "a/c", while "a.b/c"
    // stays whole. The extension given is dropped, not preferred, so "a/c.json" finds a ".txt" of
    // that name first.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    // The extensions a text asset may have.
    for (std::string_view extension :
         {".txt", ".bytes", ".json", ".xml", ".csv", ".yaml", ".html", ".htm", ".fnt"}) {
        if (auto file = engine::Resources::Resolve(path, extension)) {
            std::FILE* stream = std::fopen(file->c_str(), "rb");
            // A file that resolves but cannot be opened ends the search with nullopt; later
            // extensions are not tried. An empty file, in contrast, gives an empty string.
            if (!stream) break;
            std::string bytes;
            char buffer[4096];
            size_t got;
            while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) bytes.append(buffer, got);
            std::fclose(stream);
            return bytes;
        }
    }
    return std::nullopt;
}

}  // namespace VirovIvevez::IOUtility
