// DisplayMetricsUtil: the display's density and pixel size, and conversions between
// density-independent pixels and pixels. Read once, on first use.
#pragma once

namespace VirovIvevez {

class DisplayMetricsUtil {
public:
    // The rounding offset: a caller that truncates DpToPx gets the nearest whole pixel.
    static constexpr float Diff = 0.5f;

    static float Density();
    static int HeightPixel();
    static int WidthPixels();

    static float DpToPx(int dp) { return DpToPx(static_cast<float>(dp)); }
    static float DpToPx(float dp) { return Density() * dp + Diff; }
    static float PxToDp(int px) { return PxToDp(static_cast<float>(px)); }
    static float PxToDp(float px) { return (px - Diff) / Density(); }

    // The next query reads the display again; the end of each host does this.
    static void ResetForTests() { inited = false; }

private:
    static void Init();

    static inline float density = 1;
    static inline int heightPixel = 0;
    static inline int widthPixels = 0;
    static inline bool inited = false;
};

}  // namespace VirovIvevez
