#include "framework/Pbkdf2.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

// SHA-1's own functions, which OpenSSL 3 marks deprecated in favour of EVP: an EVP digest starts the
// library's provider machinery, which touches over a megabyte of the library and costs a start more than
// the derivation itself. The digest is the same code either way, and these keep no state outside the
// context, which copies as a plain struct.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include "engine/core/Log.h"

namespace VirovIvevez {
namespace {

constexpr std::size_t blockSize = 64;   // SHA-1's input block: the HMAC key is padded to it
constexpr std::size_t digestSize = 20;  // SHA-1's output: one PBKDF2 block
static_assert(SHA_DIGEST_LENGTH == digestSize && SHA_CBLOCK == blockSize);

// Wipes the key material on every way out of the derivation.
template <typename T>
struct Secret {
    T value{};
    Secret() = default;
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    ~Secret() { OPENSSL_cleanse(&value, sizeof value); }
};
template <std::size_t N>
using SecretBytes = Secret<std::array<unsigned char, N>>;

bool Hash(SHA_CTX& context, const void* data, std::size_t size, unsigned char* digest) {
    return SHA1_Update(&context, data, size) == 1 && SHA1_Final(digest, &context) == 1;
}

// The two keyed states of HMAC(key, ·): SHA-1 after the key XOR ipad block, and after the key XOR opad block.
bool KeyHmac(std::string_view pass, SHA_CTX& inner, SHA_CTX& outer) {
    SecretBytes<blockSize> key, pad;
    if (pass.size() > blockSize) {
        Secret<SHA_CTX> work;
        if (SHA1_Init(&work.value) != 1 || !Hash(work.value, pass.data(), pass.size(), key.value.data()))
            return false;
    } else {
        std::copy(pass.begin(), pass.end(), key.value.begin());
    }
    for (std::size_t i = 0; i < blockSize; ++i) pad.value[i] = key.value[i] ^ 0x36;
    if (SHA1_Init(&inner) != 1 || SHA1_Update(&inner, pad.value.data(), blockSize) != 1) return false;
    for (std::size_t i = 0; i < blockSize; ++i) pad.value[i] = key.value[i] ^ 0x5c;
    return SHA1_Init(&outer) == 1 && SHA1_Update(&outer, pad.value.data(), blockSize) == 1;
}

// u = HMAC(key, message) from the keyed states; work is overwritten, so a round allocates nothing.
bool Hmac(const SHA_CTX& inner, const SHA_CTX& outer, SHA_CTX& work, const unsigned char* message,
          std::size_t size, unsigned char* u) {
    work = inner;
    if (!Hash(work, message, size, u)) return false;
    work = outer;
    return Hash(work, u, digestSize, u);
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
    Secret<SHA_CTX> inner, outer, work;
    if (!KeyHmac(pass, inner.value, outer.value)) return std::nullopt;

    std::vector<std::uint8_t> derived(length);
    // The first round's message is salt || INT(block), so it needs the salt copied once per call.
    std::vector<unsigned char> first(salt.begin(), salt.end());
    first.resize(salt.size() + 4);
    SecretBytes<digestSize> u, t;
    auto fail = [&derived] {
        OPENSSL_cleanse(derived.data(), derived.size());
        return std::nullopt;
    };
    for (std::size_t offset = 0, block = 1; offset < length; offset += digestSize, ++block) {
        for (int i = 0; i < 4; ++i)
            first[salt.size() + i] = static_cast<unsigned char>(block >> (24 - 8 * i));
        if (!Hmac(inner.value, outer.value, work.value, first.data(), first.size(), u.value.data()))
            return fail();
        t.value = u.value;
        for (int round = 1; round < iterations; ++round) {
            if (!Hmac(inner.value, outer.value, work.value, u.value.data(), digestSize, u.value.data()))
                return fail();
            for (std::size_t i = 0; i < digestSize; ++i) t.value[i] ^= u.value[i];
        }
        std::copy_n(t.value.begin(), std::min(digestSize, length - offset), derived.begin() + offset);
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
