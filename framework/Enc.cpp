#include "framework/Enc.h"

#include <utf8.h>

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>
// AES's own functions, which OpenSSL 3 marks deprecated in favour of EVP: an EVP cipher starts the
// library's provider machinery, which touches over a megabyte of the library and a good part of a start.
// The block cipher is the library's either way; the padding is PKCS#7's, checked as EVP checks it.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/Pbkdf2.h"

namespace VirovIvevez {
namespace {

constexpr int iterations = 1000;

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Standard Base64 as the platform's decoder reads it: white space anywhere is skipped (a stored value
// with a line break at its end is still the entry); the rest must be whole quads of the alphabet with at
// most two "=" at the very end. OpenSSL's block decoder is lenient about all three, so the text is
// checked first.
std::optional<std::string> DecodeBase64(std::string_view encoded, std::string& fault) {
    std::string compact;
    compact.reserve(encoded.size());
    for (char c : encoded) {
        if (!IsBase64Space(c)) compact.push_back(c);
    }
    std::string_view text = compact;
    if (text.size() % 4 != 0) {
        fault = "not Base64 (its length is not a multiple of 4)";
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Letter(text[i])) {
            fault = "not Base64 (a character outside the alphabet)";
            return std::nullopt;
        }
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) {
        fault = "not Base64";
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

// One whole-message transform: AES-256-CBC with PKCS#7 padding, exactly as the library's EVP cipher
// pads and checks it. Empty on a padding failure (and for a decryption input that is not whole blocks).
std::optional<std::string> Transform(bool encrypt, const std::uint8_t* key, const std::uint8_t* iv,
                                     std::string_view input) {
    constexpr std::size_t block = AES_BLOCK_SIZE;
    if (!encrypt && (input.empty() || input.size() % block != 0)) return std::nullopt;
    // Encrypting pads to the next whole block, a whole block of padding when the text fills its last one.
    const std::size_t size = encrypt ? (input.size() / block + 1) * block : input.size();
    std::vector<unsigned char> buffer(size, static_cast<unsigned char>(size - input.size()));
    std::copy(input.begin(), input.end(), buffer.begin());
    AES_KEY schedule;
    if (encrypt) {
        AES_set_encrypt_key(key, 256, &schedule);
    } else {
        AES_set_decrypt_key(key, 256, &schedule);
    }
    std::array<unsigned char, block> chain;
    std::copy_n(iv, block, chain.begin());
    AES_cbc_encrypt(buffer.data(), buffer.data(), size, &schedule, chain.data(),
                    encrypt ? AES_ENCRYPT : AES_DECRYPT);
    OPENSSL_cleanse(&schedule, sizeof schedule);
    std::size_t kept = size;
    if (!encrypt) {
        const unsigned char padding = buffer.back();
        if (padding == 0 || padding > block ||
            !std::all_of(buffer.end() - padding, buffer.end(),
                         [padding](unsigned char b) { return b == padding; })) {
            OPENSSL_cleanse(buffer.data(), buffer.size());
            return std::nullopt;
        }
        kept -= padding;
    }
    std::string output(reinterpret_cast<const char*>(buffer.data()), kept);
    OPENSSL_cleanse(buffer.data(), buffer.size());
    return output;
}

using Derived = std::array<std::uint8_t, 48>;

Derived Derive(const std::string& pass, const std::string& salt) {
    Derived derived{};
    auto bytes = Pbkdf2HmacSha1(pass, salt, iterations, derived.size());
    std::copy(bytes.begin(), bytes.end(), derived.begin());
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return derived;
}

// The key and IV of a pass phrase and salt. Deriving them is the slow part of a cipher (3000 HMACs),
// and the preference entries, the saved records and the object files each make one from
// the same few phrases, so the last few derivations are kept. Ciphers may be made on any thread; one
// asking for a derivation still under way (Enc::Prepare's) waits for it rather than repeating it.
class Derivations {
public:
    static Derivations& Instance() {
        static Derivations instance;
        return instance;
    }

    Derived Get(const std::string& pass, const std::string& salt) {
        std::promise<Derived> made;
        std::shared_future<Derived> bytes;
        bool ours = false;
        {
            std::lock_guard lock(mutex);
            if (auto* found = Find(pass, salt)) {
                bytes = found->bytes;  // done, or under way on another thread: waited for outside the lock
            } else {
                bytes = made.get_future().share();
                Keep(pass, salt, bytes);
                ours = true;
            }
        }
        if (ours) {
            try {
                made.set_value(Derive(pass, salt));
            } catch (...) {
                made.set_exception(std::current_exception());
            }
        }
        return Wait(pass, salt, bytes);
    }

    void Prepare(std::string pass, std::string salt) {
        std::lock_guard lock(mutex);
        if (Find(pass, salt)) return;
        // The future of std::async waits for its thread when the last copy goes, so the worker is
        // joined whenever this entry leaves the list or the process ends.
        std::shared_future<Derived> future;
        try {
            future = std::async(std::launch::async, [pass, salt] { return Derive(pass, salt); }).share();
        } catch (const std::system_error&) {
            return;  // no thread to be had: the first cipher of the pair derives the key itself
        }
        Keep(std::move(pass), std::move(salt), std::move(future));
    }

private:
    struct Derivation {
        std::string pass, salt;
        std::shared_future<Derived> bytes;
    };
    static constexpr std::size_t kept = 4;

    Derivation* Find(const std::string& pass, const std::string& salt) {
        for (auto& d : recent) {
            if (d.pass == pass && d.salt == salt) return &d;
        }
        return nullptr;
    }

    void Keep(std::string pass, std::string salt, std::shared_future<Derived> bytes) {
        recent.push_front({std::move(pass), std::move(salt), std::move(bytes)});
        if (recent.size() > kept) recent.pop_back();
    }

    // A derivation that failed is not kept: the next cipher of the pair tries again.
    Derived Wait(const std::string& pass, const std::string& salt, const std::shared_future<Derived>& bytes) {
        try {
            return bytes.get();
        } catch (...) {
            std::lock_guard lock(mutex);
            std::erase_if(recent, [&](const Derivation& d) { return d.pass == pass && d.salt == salt; });
            throw;
        }
    }

    std::mutex mutex;
    std::deque<Derivation> recent;
};

}  // namespace

// Found by the settings loader through argument-dependent lookup.
void from_json(const nlohmann::json& json, CipherSettings& settings) {
    engine::ReadField(json, "preferencePassPhrase", settings.preferencePassPhrase);
    engine::ReadField(json, "preferenceSalt", settings.preferenceSalt);
    engine::ReadField(json, "storagePassPhrase", settings.storagePassPhrase);
}

Enc::Enc(std::string pass, std::string salt) : pass(std::move(pass)), salt(std::move(salt)) {
    const auto derived = Derivations::Instance().Get(this->pass, this->salt);
    std::copy(derived.begin(), derived.begin() + 32, key.begin());
    std::copy(derived.begin() + 32, derived.end(), iv.begin());
}

void Enc::Prepare(std::string pass, std::string salt) {
    Derivations::Instance().Prepare(std::move(pass), std::move(salt));
}

std::string Enc::EncryptString(std::string_view sourceString) const {
    auto cipherText = Transform(true, key.data(), iv.data(), sourceString);
    // Enciphering has no failure of its own: only decryption checks padding.
    return EncodeBase64(*cipherText);
}

std::optional<std::string> Enc::TryDecryptString(std::string_view sourceString, std::string* fault) const {
    std::string reason;
    std::optional<std::string> text;
    if (auto bytes = DecodeBase64(sourceString, reason)) {
        if (bytes->empty() || bytes->size() % 16 != 0) {
            reason = "not a whole number of cipher blocks";
        } else if (!(text = Transform(false, key.data(), iv.data(), *bytes))) {
            reason = "does not decipher (wrong padding: damaged, or written with another pass phrase)";
        } else if (!utf8::is_valid(text->begin(), text->end())) {
            reason = "deciphers to text that is not UTF-8";
            text.reset();
        }
    }
    if (!text && fault) *fault = reason;
    return text;
}

std::string Enc::DecryptString(std::string_view sourceString) const {
    std::string fault;
    auto text = TryDecryptString(sourceString, &fault);
    if (!text) throw EncError(fault);
    return std::move(*text);
}

namespace {

bool HasForm(const std::string& value, std::size_t length, std::string_view extra) {
    if (value.size() != length) return false;
    return std::all_of(value.begin(), value.end(), [extra](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               extra.find(c) != std::string_view::npos;
    });
}

// What is wrong with the settings, by field name only; empty when they are usable.
std::string Faults(const CipherSettings& settings) {
    std::string faults;
    auto check = [&faults](bool ok, const char* field, const char* form) {
        if (ok) return;
        if (!faults.empty()) faults += ", ";
        faults += fmt::format("{} is missing or not {}", field, form);
    };
    check(HasForm(settings.preferencePassPhrase, 24, ""), "preferencePassPhrase", "24 letters and digits");
    check(HasForm(settings.preferenceSalt, 24, ""), "preferenceSalt", "24 letters and digits");
    check(HasForm(settings.storagePassPhrase, 20, "_'#"), "storagePassPhrase",
          "20 letters, digits, underscores, apostrophes and number signs");
    return faults;
}

std::optional<CipherSettings>& Loaded() {
    static std::optional<CipherSettings> settings;
    static const engine::ResetWithHost resetWithHost{[] { settings.reset(); }};
    return settings;
}

}  // namespace

bool CipherSettings::IsValid() const { return Faults(*this).empty(); }

const CipherSettings& CipherSettings::Asset() {
    auto& settings = Loaded();
    if (settings) return *settings;
    const auto* asset = engine::Resources::LoadSettings<CipherSettings>(Path);
    settings = asset ? *asset : CipherSettings{};
    // A file that did not parse has had its own warning, and reads as empty values here.
    std::string faults = asset ? Faults(*settings) : "the file is missing";
    if (!faults.empty()) {
        engine::Log::Error(
            "CipherSettings: {}.json is unusable ({}); enciphered preferences and object files are neither "
            "read nor written this run, and those already saved are left as they are",
            Path, faults);
    }
    return *settings;
}

void CipherSettings::ReloadForTests() { Loaded().reset(); }

}  // namespace VirovIvevez
