// A three-valued truth value: a test that has not been decided yet is Undefined.
#pragma once

namespace VirovIvevez {

enum class Ternary : int { False = -1, Undefined = 0, True = 1 };

}  // namespace VirovIvevez
