/*
 * Steps one shared index through the words and wraps at the end.
 */
#include "toolkit/PositiveWords.h"

namespace TovariUtilities {

std::string PositiveWords::GetWord() {
    if (currentIndex >= words.size()) currentIndex = 0;
    return std::string(words[currentIndex++]);
}

}  // namespace TovariUtilities
