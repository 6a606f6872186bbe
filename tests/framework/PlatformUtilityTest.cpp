/*
 * Checks the OS version test for a platform and the comparison of engine version strings.
 * IsSameVersionOrHigher looks at the platform first and, if it matches, compares the version found
 * in the OS description with the threshold; unreadable text on either side ends in false and a
 * logged error. GetOSVersion, called directly, throws instead. Platform and OS text are
 * process-wide, so PlatformTest sets them back after each test, while the engine version tests
 * mostly work on plain strings.
 */
#include "framework/PlatformUtility.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/VirovIvevezVersion.h"

namespace {

using engine::Application;
using engine::LogCapture;
using engine::LogLevel;
using engine::RuntimePlatform;
using VirovIvevez::PlatformUtility;
using VirovIvevez::Version;
using VirovIvevez::VirovIvevezVersion;

// Puts the device's platform and OS text back after each test.
class PlatformTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application::SetPlatform(RuntimePlatform::Android);
        Application::SetOperatingSystem(savedOs);
    }
    std::string savedOs = Application::operatingSystem();
};

TEST_F(PlatformTest, AndroidUnlessSetOtherwise) {
    EXPECT_TRUE(PlatformUtility::IsTargetPlatform(RuntimePlatform::Android));
    EXPECT_FALSE(PlatformUtility::IsTargetPlatform(RuntimePlatform::IPhonePlayer));
    Application::SetOperatingSystem("iOS 14.2");
    LogCapture capture;
    // False on the numbers too, since 14.2 is below 14.5. The next line is the telling one: an
    // attempt to parse its threshold would log an error.
    EXPECT_FALSE(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::IPhonePlayer, "14.5"));
    EXPECT_FALSE(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::IPhonePlayer, "not a version"));
    EXPECT_EQ(capture.Entries().size(), 0u) << "another platform: the version is not looked at";
}

TEST_F(PlatformTest, OsVersionIsTheFirstDottedNumberOfTheDescription) {
    struct Case {
        const char* description;
        const char* version;  // nullptr: none found
    } cases[] = {
        {"iPhone OS 14.5.1", "14.5.1"},
        {"iOS 17.0", "17.0"},
        {"Android OS 13 / API-33 (TQ3A.230805.001/10316531)", "230805.1"},  // the build id is the first match
        {"Android OS 10.0.1.2 / API-29", "10.0.1"},
        {"Android OS 13 / API-33 (desktop)", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        Application::SetOperatingSystem(c.description);
        if (c.version) {
            EXPECT_EQ(PlatformUtility::GetOSVersion().ToString(), c.version) << c.description;
        } else {
            // Caught by hand because the message is compared too; ADD_FAILURE covers the case
            // where nothing is thrown.
            try {
                PlatformUtility::GetOSVersion();
                ADD_FAILURE() << "expected a format error for " << c.description;
            } catch (const VirovIvevez::FormatError& error) {
                EXPECT_EQ(std::string(error.what()),
                          std::string("Cannot extract OS version from string: ") + c.description);
            }
        }
    }
}

TEST_F(PlatformTest, SameVersionOrHigherComparesVersionValues) {
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    // Parts compare as numbers, so 14.10 is above 14.9. A missing third part ranks below a zero:
    // 14.5 does not reach 14.5.0. Spaces around the threshold's numbers are accepted.
    struct Case {
        const char* os;
        const char* threshold;
        bool result;
    } cases[] = {
        {"iOS 14.5", "14.5", true},  {"iOS 14.5.1", "14.5", true}, {"iOS 14.5", "14.5.0", false},
        {"iOS 14.10", "14.9", true}, {"iOS 13.7", "14.0", false},  {"iOS 15.0", " 14 . 5 ", true},
    };
    for (const auto& c : cases) {
        Application::SetOperatingSystem(c.os);
        EXPECT_EQ(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::IPhonePlayer, c.threshold),
                  c.result)
            << c.os << " >= " << c.threshold;
    }
    // The overload that takes a Version; the OS text is still "iOS 15.0" from the last case, so
    // 14.0 is reached.
    EXPECT_TRUE(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::IPhonePlayer, Version{14, 0}));

    // Each case must log the message of the part that failed and return false instead of throwing.
    // A threshold of one part or of five is refused, as is a number too large for an int on the OS
    // side.
    struct Failure {
        const char* os;
        const char* threshold;
        const char* message;
    } failures[] = {
        {"iOS", "14.5", "Cannot extract OS version from string: iOS"},
        {"iOS 14.5", "14", "Version string portion was too short or too long."},
        {"iOS 14.5", "14.x", "Input string was not in a correct format."},
        {"iOS 14.5", "14.-1", "Version's parameters must be greater than or equal to zero."},
        {"iOS 14.5", "1.2.3.4.5", "Version string portion was too short or too long."},
        {"iOS 99999999999.1", "14.5", "Input string was not in a correct format."},
    };
    for (const auto& f : failures) {
        Application::SetOperatingSystem(f.os);
        LogCapture capture;
        EXPECT_FALSE(PlatformUtility::IsSameVersionOrHigher(RuntimePlatform::IPhonePlayer, f.threshold));
        EXPECT_EQ(capture.Count(LogLevel::Error, f.message), 1) << f.os << " / " << f.threshold;
    }
}

// Results give the sign of lhs against rhs. Parts that only rhs has are ignored while extra parts
// of lhs count, so 5.2 against 5.2.10b3 is 0 but the reverse is 1; this first table is therefore
// checked one way round.
TEST(VirovIvevezVersion, EngineVersionComparisons) {
    struct Case {
        const char* lhs;
        const char* rhs;
        int result;
    } cases[] = {
        // Documented results.
        {"5.2.10b3", "5.2.10b3", 0},
        {"5.2.10b3", "5.2.9b3", 1},
        {"5.2", "5.2.10b3", 0},
        {"5.2.10b3", "5.2", 1},
        // Integers and release parts.
        {"2022.3.10f1", "2022.3.9f1", 1},
        {"2022.3.10f1", "2022.3.10F1", 0},
        {"2022.3.10f1", "2022.3.10f2", -1},
        {"2022.3.10b1", "2022.3.10f1", -1},
        {"2021.3", "2022.1", -1},
        {"5.07.1", "5.7.2", 0},                       // equal integers end the comparison
        {"5.2.99999999999", "5.2.100000000000", -1},  // beyond int
        {"", "", 0},
        {"1", "", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirovIvevezVersion::CompareEngineVersions(c.lhs, c.rhs), c.result)
            << c.lhs << " vs " << c.rhs;
    }

    // Release parts the pattern of one letter and one digit does not cover, in order, both ways round.
    struct Release {
        const char* lhs;
        const char* rhs;
        int result;
    } releases[] = {
        {"10rc3", "10rc1", 1},
        {"10f12", "10f3", 1},  // the build number as a whole number
        {"10", "10b3", -1},    // no suffix before a suffix
        {"10b", "10b3", -1},   // no build number before one
        {"10rc1", "10f2", 1},  // suffixes as text
        {"11a1", "10rc9", 1},  // the number first
        {"10b03", "10b3", 0},  // equal numbers: the part is equal
        {"100000000000b1", "99999999999b1", 1},
        {"abc", "abd", -1},  // no number at all
        {"1-b3", "1_b3", -1},
        {"1b", "b1", -1},  // a number before text
    };
    for (const auto& c : releases) {
        // The shared prefix leaves the third part to decide. Both sides have the same number of
        // parts, so swapping them must flip the sign.
        const std::string lhs = std::string("5.2.") + c.lhs, rhs = std::string("5.2.") + c.rhs;
        EXPECT_EQ(VirovIvevezVersion::CompareEngineVersions(lhs, rhs), c.result) << lhs << " vs " << rhs;
        EXPECT_EQ(VirovIvevezVersion::CompareEngineVersions(rhs, lhs), -c.result) << rhs << " vs " << lhs;
    }
    // The current engine version has to compare equal to the declared minimum, so a change to one
    // may need a change to the other.
    EXPECT_EQ(VirovIvevezVersion::CompareToCurrentEngineVersion(VirovIvevezVersion::MinEngineVersion), 0);
    EXPECT_EQ(VirovIvevezVersion::Version, "4.0.2.2");
}

}  // namespace
