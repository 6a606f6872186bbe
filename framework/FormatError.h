// FormatError: text that does not hold what it should (a version, a duration). The message says what was
// wrong; callers that cannot go on log it and use a safe default.
#pragma once

#include <stdexcept>

namespace VirovIvevez {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace VirovIvevez
