// EnumUtil: counts and draws the values of an enumeration. C++ can't list an enumeration's values, so
// each enumeration used here names them once by specialising EnumValues:
//   template <> struct TovariUtilities::EnumValues<Colour> {
//       static constexpr std::array values = {Colour::Red, Colour::Green};
//   };
#pragma once

#include <array>

#include "engine/random/Random.h"

namespace TovariUtilities {

template <typename T>
struct EnumValues;

class EnumUtil {
public:
    template <typename T>
    static constexpr int GetLength() {
        return static_cast<int>(EnumValues<T>::values.size());
    }
    // One of the declared values, drawn uniformly by the engine's source.
    template <typename T>
    static T Random() {
        static_assert(GetLength<T>() > 0, "EnumValues<T> must list at least one value");
        return EnumValues<T>::values[static_cast<std::size_t>(engine::Random::Range(0, GetLength<T>()))];
    }
};

}  // namespace TovariUtilities
