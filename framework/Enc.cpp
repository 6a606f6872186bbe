#include "framework/Enc.h"

#include <utf8.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/Pbkdf2.h"

namespace VirovIvevez {
namespace {

constexpr int iterations = 1000;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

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

// One whole-message transform, as a fresh cipher context each time. Empty on a padding failure.
std::optional<std::string> Transform(bool encrypt, const std::uint8_t* key, const std::uint8_t* iv,
                                     std::string_view input) {
    Context context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::string output(input.size() + 16, '\0');
    int length = 0;
    int finalLength = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &length, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + length, &finalLength) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(length + finalLength));
    return output;
}

// The key and IV of a pass phrase and salt. Deriving them is the slow part of a cipher (3000 HMACs),
// and the preference entries, the saved records and the object files each make one from
// the same few phrases, so the last few derivations are kept. Ciphers may be made on any thread.
std::array<std::uint8_t, 48> DeriveKey(const std::string& pass, const std::string& salt) {
    struct Derivation {
        std::string pass, salt;
        std::array<std::uint8_t, 48> bytes;
    };
    static std::mutex mutex;
    static std::deque<Derivation> recent;
    constexpr std::size_t kept = 4;
    {
        std::lock_guard lock(mutex);
        for (const auto& d : recent) {
            if (d.pass == pass && d.salt == salt) return d.bytes;
        }
    }
    std::array<std::uint8_t, 48> derived{};
    auto bytes = Pbkdf2HmacSha1(pass, salt, iterations, derived.size());
    std::copy(bytes.begin(), bytes.end(), derived.begin());
    OPENSSL_cleanse(bytes.data(), bytes.size());
    std::lock_guard lock(mutex);
    recent.push_front({pass, salt, derived});
    if (recent.size() > kept) recent.pop_back();
    return derived;
}

}  // namespace

// Found by the settings loader through argument-dependent lookup.
void from_json(const nlohmann::json& json, CipherSettings& settings) {
    engine::ReadField(json, "preferencePassPhrase", settings.preferencePassPhrase);
    engine::ReadField(json, "preferenceSalt", settings.preferenceSalt);
    engine::ReadField(json, "storagePassPhrase", settings.storagePassPhrase);
}

Enc::Enc(std::string pass, std::string salt) : pass(std::move(pass)), salt(std::move(salt)) {
    const auto derived = DeriveKey(this->pass, this->salt);
    std::copy(derived.begin(), derived.begin() + 32, key.begin());
    std::copy(derived.begin() + 32, derived.end(), iv.begin());
}

std::string Enc::EncryptString(std::string_view sourceString) const {
    auto cipherText = Transform(true, key.data(), iv.data(), sourceString);
    // Enciphering cannot fail for a valid key; an empty context means the process is out of memory.
    if (!cipherText) throw EncError("the cipher could not be set up");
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
    static const bool resetWithHost = [] {
        engine::HostState::OnHostEnd([] { settings.reset(); });
        return true;
    }();
    (void)resetWithHost;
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
