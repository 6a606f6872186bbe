#include "framework/Pbkdf2.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace VirovIvevez {
namespace {

constexpr std::size_t blockSize = 64;   // SHA-1's input block: the HMAC key is padded to it
constexpr std::size_t digestSize = 20;  // SHA-1's output: one PBKDF2 block

struct DigestDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Digest = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

// Fetched once for the process and never freed, so no derivation (on any thread, at any time before exit)
// repeats the provider look-up.
const EVP_MD* Sha1() {
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return md;
}

// Wipes the key material on every way out of the derivation.
template <std::size_t N>
struct Secret {
    std::array<unsigned char, N> bytes{};
    Secret() = default;
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    ~Secret() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    unsigned char* data() { return bytes.data(); }
};

bool Hash(EVP_MD_CTX* context, const void* data, std::size_t size, unsigned char* digest) {
    unsigned int written = 0;
    return EVP_DigestUpdate(context, data, size) == 1 && EVP_DigestFinal_ex(context, digest, &written) == 1 &&
           written == digestSize;
}

// The two keyed states of HMAC(key, ·): SHA-1 after the key XOR ipad block, and after the key XOR opad block.
bool KeyHmac(const EVP_MD* md, std::string_view pass, EVP_MD_CTX* inner, EVP_MD_CTX* outer,
             EVP_MD_CTX* work) {
    Secret<blockSize> key, pad;
    if (pass.size() > blockSize) {
        if (EVP_DigestInit_ex(work, md, nullptr) != 1 || !Hash(work, pass.data(), pass.size(), key.data()))
            return false;
    } else {
        std::copy(pass.begin(), pass.end(), key.bytes.begin());
    }
    for (std::size_t i = 0; i < blockSize; ++i) pad.bytes[i] = key.bytes[i] ^ 0x36;
    if (EVP_DigestInit_ex(inner, md, nullptr) != 1 || EVP_DigestUpdate(inner, pad.data(), blockSize) != 1)
        return false;
    for (std::size_t i = 0; i < blockSize; ++i) pad.bytes[i] = key.bytes[i] ^ 0x5c;
    return EVP_DigestInit_ex(outer, md, nullptr) == 1 && EVP_DigestUpdate(outer, pad.data(), blockSize) == 1;
}

// u = HMAC(key, message) from the keyed states; work is reused, so a round allocates nothing of ours.
bool Hmac(const EVP_MD_CTX* inner, const EVP_MD_CTX* outer, EVP_MD_CTX* work, const unsigned char* message,
          std::size_t size, unsigned char* u) {
    return EVP_MD_CTX_copy_ex(work, inner) == 1 && Hash(work, message, size, u) &&
           EVP_MD_CTX_copy_ex(work, outer) == 1 && Hash(work, u, digestSize, u);
}

void CheckArguments(int iterations, std::size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one round");
    // The block index is 32 bits wide.
    if (length / digestSize >= std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("PBKDF2 key length too large");
}

}  // namespace

namespace detail {

std::optional<std::vector<std::uint8_t>> FastPbkdf2HmacSha1(std::string_view pass, std::string_view salt,
                                                            int iterations, std::size_t length) {
    CheckArguments(iterations, length);
    const EVP_MD* md = Sha1();
    Digest inner(EVP_MD_CTX_new()), outer(EVP_MD_CTX_new()), work(EVP_MD_CTX_new());
    if (!md || !inner || !outer || !work || !KeyHmac(md, pass, inner.get(), outer.get(), work.get()))
        return std::nullopt;

    std::vector<std::uint8_t> derived(length);
    // The first round's message is salt || INT(block), so it needs the salt copied once per call.
    std::vector<unsigned char> first(salt.begin(), salt.end());
    first.resize(salt.size() + 4);
    Secret<digestSize> u, t;
    auto fail = [&derived] {
        OPENSSL_cleanse(derived.data(), derived.size());
        return std::nullopt;
    };
    for (std::size_t offset = 0, block = 1; offset < length; offset += digestSize, ++block) {
        for (int i = 0; i < 4; ++i)
            first[salt.size() + i] = static_cast<unsigned char>(block >> (24 - 8 * i));
        if (!Hmac(inner.get(), outer.get(), work.get(), first.data(), first.size(), u.data())) return fail();
        t.bytes = u.bytes;
        for (int round = 1; round < iterations; ++round) {
            if (!Hmac(inner.get(), outer.get(), work.get(), u.data(), digestSize, u.data())) return fail();
            for (std::size_t i = 0; i < digestSize; ++i) t.bytes[i] ^= u.bytes[i];
        }
        std::copy_n(t.bytes.begin(), std::min(digestSize, length - offset), derived.begin() + offset);
    }
    return derived;
}

}  // namespace detail

std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view pass, std::string_view salt, int iterations,
                                         std::size_t length) {
    if (auto derived = detail::FastPbkdf2HmacSha1(pass, salt, iterations, length)) return std::move(*derived);

    std::array<char, 256> reason{};
    ERR_error_string_n(ERR_get_error(), reason.data(), reason.size());
    ERR_clear_error();
    engine::Log::Warning(
        "Pbkdf2: the keyed SHA-1 derivation failed in OpenSSL ({}); using PKCS5_PBKDF2_HMAC_SHA1",
        reason.data());
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    std::vector<std::uint8_t> derived(length);
    if (pass.size() > most || salt.size() > most || length > most ||
        PKCS5_PBKDF2_HMAC_SHA1(
            pass.data(), static_cast<int>(pass.size()), reinterpret_cast<const unsigned char*>(salt.data()),
            static_cast<int>(salt.size()), iterations, static_cast<int>(length), derived.data()) != 1) {
        throw std::runtime_error("PBKDF2 key derivation failed in OpenSSL");
    }
    return derived;
}

}  // namespace VirovIvevez
