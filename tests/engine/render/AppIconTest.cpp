/*
 * Draws the app icon at three sizes and checks its size, corner, sky and hero colours and the
 * colour of its soft rim, at positions given as fractions so they fit each size.
 */
#include "engine/render/detail/AppIcon.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(AppIcon, RoundedBackdropWithTheHeroInFrontAtEverySize) {
    for (int size : {32, 128, 256}) {
        const auto icon = DrawAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        auto at = [&](float x, float yFromTop) {
            // GetPixel counts rows from the bottom: at size 32, 0.5 from the top is row 31 - 16 =
            // 15.
            return icon.GetPixel(static_cast<int>(x * size), size - 1 - static_cast<int>(yFromTop * size));
        };
        EXPECT_EQ(at(0, 0).a, 0) << size << ": a desktop shows the rounded corners";
        EXPECT_EQ(at(0.05f, 0.5f), (Color32{0x6e, 0xc6, 0xff, 255})) << size << ": the sky at the edge";
        EXPECT_EQ(at(0.45f, 0.55f), (Color32{0xff, 0xd8, 0x3d, 255})) << size << ": the hero's body";
        // The backdrop's soft rim fades out in the sky's colour: laid over nothing, it would darken.
        int softPixels = 0;
        for (int i = 0; i < size; ++i) {
            const auto rim = icon.GetPixel(i, 0);
            if (rim.a == 0 || rim.a == 255) continue;
            ++softPixels;
            EXPECT_EQ(rim.b, 0xff) << size << ": rim pixel " << i;
        }
        EXPECT_GT(softPixels, 0) << size;
    }
}

}  // namespace
