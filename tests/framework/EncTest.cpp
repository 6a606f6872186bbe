#include "framework/Enc.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/framework/CipherOracle.h"

namespace {

using VirovIvevez::Enc;
using VirovIvevez::EncError;

TEST(Enc, MatchesTheOpenSslOracleByteForByte) {
    const std::string pass = "Vt0iosYYWiyLtQLlxAwLIxJv", salt = "ObjectStorage";
    framework_test::CipherOracle oracle(pass, salt);
    Enc enc(pass, salt);
    struct Case {
        std::string plain;
        size_t base64Length;
    } cases[] = {
        {"", 24},  // one whole padding block
        {"a", 24},
        {"0123456789abcdef", 44},        // 16 bytes: PKCS#7 adds a whole block
        {"ünïcødé ✓ 鍵", 44},            // UTF-8 bytes, not characters
        {std::string(1000, 'x'), 1344},  // 1008 cipher bytes
        {"{\"keys\":[\"a\"],\"values\":[\"3\"]}", 44},
    };
    for (const auto& c : cases) {
        std::string cipherText = enc.EncryptString(c.plain);
        EXPECT_EQ(cipherText, oracle.Encrypt(c.plain)) << c.plain;
        EXPECT_EQ(cipherText.size(), c.base64Length) << c.plain;
        EXPECT_EQ(enc.EncryptString(c.plain), cipherText) << "a fixed IV gives the same text every time";
        EXPECT_EQ(enc.DecryptString(cipherText), c.plain);
    }
}

// The key derivation (kept per pass phrase and salt once made) gives the oracle's bytes for any pass
// phrase, short, empty, or longer than a digest block (then hashed first), and any salt.
TEST(Enc, DerivesTheLibrarysKeyForEveryPassPhraseAndSalt) {
    const std::string cases[][2] = {
        {"Qm4rTz8LpW2cXv6NbY1kHs0d", "ObjectStorage"},
        {"", ""},
        {"p", ""},
        {"", "salt"},
        {std::string(64, 'k'), "exactly one block"},
        {std::string(65, 'k'), "one past a block"},
        {std::string(300, 'q'), std::string(200, 's')},
        {"ünïcødé ✓ 鍵", "塩"},
    };
    for (const auto& [pass, salt] : cases) {
        SCOPED_TRACE(pass.size());
        SCOPED_TRACE(salt);
        EXPECT_EQ(Enc(pass, salt).EncryptString("0123456789abcdef0123"),
                  framework_test::CipherOracle(pass, salt).Encrypt("0123456789abcdef0123"));
    }
}

// A key prepared on a worker is the one a cipher derives itself: ciphers made while it is still under way,
// on several threads, wait for it and each get the oracle's bytes, as do ciphers of pairs never prepared.
TEST(Enc, PreparedKeysAreTheDerivedOnesOnEveryThread) {
    const std::string pass = "Zp3kLq8WmX2vR7tN5yB1cH4d", salt = "prepared salt";
    const std::string expected = framework_test::CipherOracle(pass, salt).Encrypt("prepared text");
    const std::string other = framework_test::CipherOracle(pass, "never prepared").Encrypt("prepared text");
    Enc::Prepare(pass, salt);
    Enc::Prepare(pass, salt);  // a second request for the same pair starts nothing new
    std::vector<std::string> texts(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        threads.emplace_back(
            [&, i] { texts[i] = Enc(pass, i % 2 ? salt : "never prepared").EncryptString("prepared text"); });
    }
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], i % 2 ? expected : other) << i;
}

// The platform's decoder skips white space, so entries stored with line breaks or a trailing newline read.
TEST(Enc, DecodesBase64WithWhiteSpaceAnywhere) {
    const std::string pass = "pass", salt = "salt";
    framework_test::CipherOracle oracle(pass, salt);
    Enc enc(pass, salt);
    const std::string plain = std::string(100, 'p') + " ünïcødé";
    const std::string wrapped = oracle.EncryptWrapped(plain);
    ASSERT_NE(wrapped.find('\n'), wrapped.size() - 1) << "openssl wraps at 64 characters: " << wrapped;
    ASSERT_EQ(wrapped.back(), '\n');
    const std::string oneLine = oracle.Encrypt(plain);
    const std::string cases[] = {
        wrapped,
        oneLine + "\n",
        oneLine + "\r\n",
        " \t" + oneLine.substr(0, 5) + " \r\n\t " + oneLine.substr(5) + "\n\n",
        oracle.Encrypt("") + " ",
    };
    for (const auto& text : cases) {
        std::string fault;
        auto deciphered = enc.TryDecryptString(text, &fault);
        ASSERT_TRUE(deciphered) << testing::PrintToString(text) << ": " << fault;
        EXPECT_EQ(*deciphered, text == cases[4] ? "" : plain);
    }
    EXPECT_FALSE(enc.TryDecryptString(oneLine + "\v")) << "only space, tab, CR and LF are skipped";
    EXPECT_FALSE(enc.TryDecryptString(" \n ")) << "white space alone is no cipher text";
}

TEST(Enc, RefusesDamagedCipherTextWithAReason) {
    const std::string pass = "pass", salt = "salt";
    framework_test::CipherOracle oracle(pass, salt);
    Enc enc(pass, salt);
    struct Case {
        std::string cipherText;
        std::string fault;
    } cases[] = {
        {"abc", "not Base64"},                            // length not a multiple of 4
        {"ab$d", "not Base64"},                           // outside the alphabet
        {"A=AA", "not Base64"},                           // padding inside
        {"QUJD", "not a whole number of cipher blocks"},  // three bytes
        {Enc("other", "salt").EncryptString("hello"), "wrong padding"},
        {oracle.Encrypt("\xff\xfe bytes"), "not UTF-8"},
    };
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_FALSE(enc.TryDecryptString(c.cipherText, &fault)) << c.cipherText;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.cipherText << ": " << fault;
        EXPECT_THROW(enc.DecryptString(c.cipherText), EncError);
    }
}

}  // namespace
