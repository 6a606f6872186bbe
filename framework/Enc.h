// Enc: the string cipher under the encrypted preferences and the object files. Text in, standard Base64 out:
// AES-256-CBC with PKCS#7 padding, key and IV drawn from PBKDF2-HMAC-SHA1 (1000 rounds) over the pass phrase
// and salt. The IV is fixed per pair, so equal texts give equal cipher texts (entries are found by their
// enciphered names).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace VirovIvevez {

// Why a cipher text could not be read back. The message names the fault only, never the text or the key.
class EncError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Enc {
public:
    Enc(std::string pass, std::string salt);

    // Starts deriving the key of a pass phrase and salt on a worker thread: an Enc made from them later
    // takes it from there, waiting for it if it is not done, rather than deriving it again.
    static void Prepare(std::string pass, std::string salt);

    std::string EncryptString(std::string_view sourceString) const;
    // Throws EncError for text that is not Base64, does not decipher with this pass phrase and salt (wrong
    // padding), or does not decipher to UTF-8.
    std::string DecryptString(std::string_view sourceString) const;
    // The same, with the fault as a message instead of an exception.
    std::optional<std::string> TryDecryptString(std::string_view sourceString,
                                                std::string* fault = nullptr) const;

private:
    std::string pass;
    std::string salt;
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
};

// The pass phrases and salt of the build, from resources/Settings/CipherSettings.json. They must never change
// once data exists: saved entries and files can be read back only with the values that wrote them. No log
// line ever quotes one of them.
struct CipherSettings {
    static constexpr bool confidentialSettings = true;
    static constexpr const char* Path = "Settings/CipherSettings";

    std::string preferencePassPhrase;  // 24 letters and digits
    std::string preferenceSalt;        // 24 letters and digits
    std::string storagePassPhrase;     // 20 letters, digits, '_', '\'' and '#'

    // Whether every value has its form above. Without that, enciphering would use keys a correct build
    // cannot read, so nothing enciphered is written or read.
    bool IsValid() const;

    // The asset, loaded on first use. A missing or unusable asset gives one error line naming the file and
    // what is wrong (never a value), and settings that are not IsValid().
    static const CipherSettings& Asset();
    // The next Asset() reads the file again (clear the resource cache first); the end of each host does
    // this, with the cache.
    static void ReloadForTests();
};

}  // namespace VirovIvevez
