/*
 * Reads an OS version out of the engine's operating-system text and compares it with a threshold.
 * The text goes through the regex in GetOSVersion and then Version::Parse, which is TryParse with
 * its fault turned into a FormatError. Both IsSameVersionOrHigher overloads catch that error, log
 * it and answer false.
 */
#include "framework/PlatformUtility.h"

#include <regex>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/IOUtility.h"

namespace VirovIvevez {

// Splits at the dots, then converts part by part and stops at the first bad one. "14.5.1" gives
// {14, 5, 1, -1}, while "14" fails as too short. fault is written only on failure and may be null.
std::optional<Version> Version::TryParse(std::string_view text, std::string* fault) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    auto fail = [fault](const char* reason) -> std::optional<Version> {
        if (fault) *fault = reason;
        return std::nullopt;
    };
    if (parts.size() < 2 || parts.size() > 4)
        return fail("Version string portion was too short or too long.");
    int numbers[4] = {0, 0, -1, -1};
    for (size_t i = 0; i < parts.size(); ++i) {
        auto number = IOUtility::ParseInt(parts[i]);
        if (!number) return fail("Input string was not in a correct format.");
        if (*number < 0) return fail("Version's parameters must be greater than or equal to zero.");
        numbers[i] = *number;
    }
    return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

Version Version::Parse(std::string_view text) {
    std::string fault;
    auto version = TryParse(text, &fault);
    if (!version) throw FormatError(fault);
    return *version;
}

std::string Version::ToString() const {
    std::string text = fmt::format("{}.{}", major, minor);
    if (build >= 0) text += fmt::format(".{}", build);
    // A revision without a build is left out: {1, 2, -1, 7} printed as "1.2.7" would read back as
    // build 7.
    if (build >= 0 && revision >= 0) text += fmt::format(".{}", revision);
    return text;
}

Version PlatformUtility::GetOSVersion() {
    // Static, so the pattern is compiled once, at the first call. It needs at least one dot, so a
    // bare "14" is no match.
    static const std::regex pattern(R"(([0-9]+\.){1}[0-9]+(\.[0-9]+)?)");
    const std::string& description = engine::Application::operatingSystem();
    std::smatch match;
    if (!std::regex_search(description, match, pattern)) {
        throw FormatError("Cannot extract OS version from string: " + description);
    }
    return Version::Parse(match.str(0));
}

bool PlatformUtility::IsSameVersionOrHigher(engine::RuntimePlatform platform, const Version& version) {
    if (!IsTargetPlatform(platform)) return false;
    try {
        return GetOSVersion() >= version;
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return false;
    }
}

bool PlatformUtility::IsSameVersionOrHigher(engine::RuntimePlatform platform, std::string_view version) {
    if (!IsTargetPlatform(platform)) return false;
    try {
        // Parsing inside the try means a malformed threshold is logged and answered with false
        // too, instead of throwing.
        return GetOSVersion() >= Version::Parse(version);
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return false;
    }
}

}  // namespace VirovIvevez
