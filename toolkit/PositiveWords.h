// PositiveWords: praise words handed out in a fixed rotation shared by every caller.
// PositiveWordDisplayer reserves a scene place for showing them; it has no behaviour of its own.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "toolkit/SingletonComponent.h"

namespace TovariUtilities {

class PositiveWords {
public:
    static constexpr std::array<std::string_view, 5> words = {"nice!", "wonderful", "fantastic", "marvelous",
                                                              "perfect"};
    // "nice!", "wonderful", … "perfect", then "nice!" again.
    static std::string GetWord();

private:
    inline static std::size_t currentIndex = 0;
};

class PositiveWordDisplayer : public SingletonComponent<PositiveWordDisplayer> {
public:
    static constexpr std::string_view singletonName = "PositiveWordDisplayer";
};

}  // namespace TovariUtilities
