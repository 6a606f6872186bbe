// TextUtil: converts between the anchor index 0..8 of the UI parts and the alignment code of rich texts
// (a vertical flag 256 top, 512 middle, 1024 bottom plus a horizontal flag 1 left, 2 centre, 4 right).
#pragma once

namespace TovariUtilities {

class TextUtil {
public:
    static constexpr int upperLeftCode = 257;

    // 258..1028 give 1..8; every other code (upper left, justified and other modes) gives 0.
    static int TextOptionToTextAnchor(int code);
    // 1..8 give their codes; every other index (0 included) gives 257.
    static int TextAnchorToTextOption(int anchor);
};

}  // namespace TovariUtilities
