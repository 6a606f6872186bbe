// The framework's own version, the engine releases it supports, and the comparison of engine release strings
// ("2022.3.10f1": year, minor, patch, a release-type letter and a build number).
#pragma once

#include <string_view>

namespace VirovIvevez {

class VirovIvevezVersion {
public:
    static constexpr std::string_view Version = "4.0.2.2";
    static constexpr std::string_view MinEngineVersion = "2022.3.10f1";
    static constexpr std::string_view MaxEngineVersion = "2022.3.10f1";
    // The release our engine layer reports: the one the framework is written against.
    static constexpr std::string_view RunningEngineVersion = MinEngineVersion;

    static int CompareToCurrentEngineVersion(std::string_view target) {
        return CompareEngineVersions(RunningEngineVersion, target);
    }
    // -1, 0 or 1, at the first part (split at ".") that differs after lower-casing: integer parts by their
    // numbers (of any size; "07" against "7" gives 0), other parts such as "10b3" or "10rc12" run by run:
    // the numbers by value, the letters as text, and a part without a suffix or build number before one
    // with it ("10" < "10b" < "10b1"). lhs longer than rhs gives 1; rhs longer with all of lhs's parts
    // equal gives 0.
    static int CompareEngineVersions(std::string_view lhs, std::string_view rhs);
};

}  // namespace VirovIvevez
