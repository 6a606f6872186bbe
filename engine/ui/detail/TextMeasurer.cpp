#include "engine/ui/detail/TextMeasurer.h"

namespace engine {

float ApproximateTextMeasurer::Width(std::string_view text, float fontSize) const {
    int codePoints = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++codePoints;  // continuation bytes belong to the previous character
    }
    return static_cast<float>(codePoints) * 0.55f * fontSize;
}

}  // namespace engine
