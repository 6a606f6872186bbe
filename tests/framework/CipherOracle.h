// An independent cipher for the byte-exact tests: the key and IV come from python3's hashlib.pbkdf2_hmac,
// the cipher text from the openssl command line. Nothing here uses the code under test.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace framework_test {

// The cipher settings as the asset file holds them, read without the code under test.
inline nlohmann::json CipherSettingsFile() {
    std::ifstream in(std::filesystem::path(SPRINGLINE_RESOURCE_DIR) / "Settings/CipherSettings.json");
    return nlohmann::json::parse(in);
}

class CipherOracle {
public:
    // Texts travel through files, never through a shell command line (the pass phrases hold quotes and '#').
    CipherOracle(const std::string& pass, const std::string& salt) {
        engine::testing::WriteFile(folder / "pass", pass);
        engine::testing::WriteFile(folder / "salt", salt);
        std::string derived =
            Run("python3 -c \"import hashlib,sys; print(hashlib.pbkdf2_hmac('sha1', "
                "open(sys.argv[1],'rb').read(), open(sys.argv[2],'rb').read(), 1000, 48).hex())\" '" +
                (folder / "pass").string() + "' '" + (folder / "salt").string() + "'");
        if (derived.size() < 96) throw std::runtime_error("python3 pbkdf2 failed: " + derived);
        keyHex = derived.substr(0, 64);
        ivHex = derived.substr(64, 32);
    }

    // Standard Base64 of AES-256-CBC with PKCS#7 over the bytes of plain.
    std::string Encrypt(const std::string& plain) const {
        engine::testing::WriteFile(folder / "plain", plain);
        std::string text = Run("openssl enc -aes-256-cbc -K " + keyHex + " -iv " + ivHex +
                               " -base64 -A -in '" + (folder / "plain").string() + "'");
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }

    // The same as openssl prints it by default: lines of 64 characters, each ending in a line break.
    std::string EncryptWrapped(const std::string& plain) const {
        engine::testing::WriteFile(folder / "plain", plain);
        Run("openssl enc -aes-256-cbc -K " + keyHex + " -iv " + ivHex + " -base64 -in '" +
            (folder / "plain").string() + "' -out '" + (folder / "wrapped").string() + "'");
        return engine::testing::ReadFile(folder / "wrapped");
    }

    const std::string& KeyHex() const { return keyHex; }

private:
    static std::string Run(const std::string& command) {
        std::FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) throw std::runtime_error("popen failed: " + command);
        std::string out;
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        if (pclose(pipe) != 0) throw std::runtime_error("command failed: " + command);
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    engine::testing::TempFolder folder;
    std::string keyHex;
    std::string ivHex;
};

}  // namespace framework_test
