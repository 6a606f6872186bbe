// The keyed derivation against published vectors and against OpenSSL's own PKCS5_PBKDF2_HMAC_SHA1: the
// saved data can be read back only if every byte of the key and IV stays the same.
#include "framework/Pbkdf2.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "tests/framework/CipherOracle.h"

namespace {

using VirovIvevez::Pbkdf2HmacSha1;
using VirovIvevez::detail::FastPbkdf2HmacSha1;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string hex;
    for (auto b : bytes) hex += fmt::format("{:02x}", b);
    return hex;
}

std::vector<std::uint8_t> Library(const std::string& pass, const std::string& salt, int iterations,
                                  int length) {
    std::vector<std::uint8_t> derived(static_cast<size_t>(length));
    EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()),
                                     reinterpret_cast<const unsigned char*>(salt.data()),
                                     static_cast<int>(salt.size()), iterations, length, derived.data()),
              1);
    return derived;
}

// The derivation itself, without the fallback that would hide a fault in it.
std::string Fast(const std::string& pass, const std::string& salt, int iterations, size_t length) {
    auto derived = FastPbkdf2HmacSha1(pass, salt, iterations, length);
    EXPECT_TRUE(derived.has_value()) << "the keyed derivation fell back";
    return derived ? Hex(*derived) : "";
}

TEST(Pbkdf2, GivesThePublishedSha1Vectors) {
    using namespace std::string_literals;
    struct Case {
        std::string pass, salt;
        int iterations;
        std::string expected;
    } cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},  // 25 bytes: two blocks, the second cut
        {"pass\0word"s, "sa\0lt"s, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},  // NUL bytes are data
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass + " " + std::to_string(c.iterations));
        EXPECT_EQ(Fast(c.pass, c.salt, c.iterations, c.expected.size() / 2), c.expected);
        EXPECT_EQ(Hex(Pbkdf2HmacSha1(c.pass, c.salt, c.iterations, c.expected.size() / 2)), c.expected);
    }
}

// Keys at and around the digest block (longer ones are hashed first), empty inputs, lengths that end
// inside or just past a digest block, and the pass phrases and salts the build really uses.
TEST(Pbkdf2, MatchesTheLibraryForEveryShapeOfKeySaltAndLength) {
    const auto settings = framework_test::CipherSettingsFile();
    const std::string preferencePass = settings.at("preferencePassPhrase");
    const std::string preferenceSalt = settings.at("preferenceSalt");
    const std::string storagePass = settings.at("storagePassPhrase");
    struct Case {
        std::string pass, salt;
        int iterations, length;
    } cases[] = {
        {"", "salt", 1000, 48},
        {"password", "", 1000, 48},
        {"", "", 3, 48},
        {std::string(63, 'k'), "NaCl", 5, 48},
        {std::string(64, 'k'), "NaCl", 5, 48},
        {std::string(65, 'k'), "NaCl", 5, 48},
        {std::string(200, '\xa7'), "NaCl", 5, 48},
        {std::string(200, 'p'), std::string(300, 's'), 2, 48},  // a salt longer than a block too
        {"password", "salt", 7, 1},
        {"password", "salt", 7, 20},
        {"password", "salt", 7, 21},
        {"password", "salt", 7, 41},
        {preferencePass, preferenceSalt, 1000, 48},  // the preference entries
        {storagePass, "ObjectStorage", 1000, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("pass of {} bytes, salt of {}, {} rounds, {} bytes", c.pass.size(),
                                 c.salt.size(), c.iterations, c.length));
        const std::string expected = Hex(Library(c.pass, c.salt, c.iterations, c.length));
        EXPECT_EQ(Fast(c.pass, c.salt, c.iterations, static_cast<size_t>(c.length)), expected);
        EXPECT_EQ(Hex(Pbkdf2HmacSha1(c.pass, c.salt, c.iterations, static_cast<size_t>(c.length))), expected);
    }
}

TEST(Pbkdf2, EmptyLengthIsEmptyAndNoRoundsIsRefused) {
    EXPECT_EQ(Fast("password", "salt", 1, 0), "");
    EXPECT_THROW(Pbkdf2HmacSha1("password", "salt", 0, 20), std::invalid_argument);
    EXPECT_THROW(Pbkdf2HmacSha1("password", "salt", -1, 20), std::invalid_argument);
}

// Ciphers are made on any thread: derivations running at once must not share a digest state.
TEST(Pbkdf2, ConcurrentDerivationsAreEachCorrect) {
    const std::string expected = Hex(Library("Qm4rTz8LpW2cXv6NbY1kHs0d", "ObjectStorage", 1000, 48));
    std::vector<int> wrong(4);
    std::vector<std::thread> threads;
    for (auto& count : wrong) {
        threads.emplace_back([&count, &expected] {
            for (int i = 0; i < 3; ++i) {
                auto derived = FastPbkdf2HmacSha1("Qm4rTz8LpW2cXv6NbY1kHs0d", "ObjectStorage", 1000, 48);
                if (!derived || Hex(*derived) != expected) ++count;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int count : wrong) EXPECT_EQ(count, 0);
}

}  // namespace
