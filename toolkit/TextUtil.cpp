/*
 * Looks codes up in one table whose position is the anchor index.
 */
#include "toolkit/TextUtil.h"

namespace TovariUtilities {
namespace {
constexpr int codes[9] = {257, 258, 260, 513, 514, 516, 1025, 1026, 1028};
}

int TextUtil::TextOptionToTextAnchor(int code) {
    // Starts at 1, since index 0 is also the answer for unknown codes.
    for (int anchor = 1; anchor < 9; ++anchor) {
        if (codes[anchor] == code) return anchor;
    }
    return 0;
}

int TextUtil::TextAnchorToTextOption(int anchor) {
    return anchor >= 1 && anchor <= 8 ? codes[anchor] : upperLeftCode;
}

}  // namespace TovariUtilities
