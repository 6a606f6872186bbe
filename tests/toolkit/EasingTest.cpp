/*
 * Checks the easing functions against a table of known values, then covers what a table can't
 * show: exact end points, the overshoot of the back curve, inputs beyond 0 to 1 and enum values
 * that name no curve. GetEase is driven through the table, while the later tests call the single
 * curves directly.
 */
#include "toolkit/Easing.h"

#include <gtest/gtest.h>

using TovariUtilities::EaseType;
using TovariUtilities::Easing;

namespace {

// Values worked out from the curve formulas in double precision (s = 1.70158, a = 2.75, bounce s = 7.5625).
TEST(Easing, EveryCurveAtQuarterSteps) {
    struct Case {
        EaseType ease;
        const char* name;
        // The in-out rows can be checked by hand from the in rows: up to the middle they are half
        // the in curve at twice the time. InOutBack at 0.25 is InBack(0.5) / 2 = -0.0876975 / 2 =
        // -0.04384875.
        float values[5];  // at t = 0, 0.25, 0.5, 0.75, 1
    } cases[] = {
        {EaseType::Linear, "Linear", {0, 0.25, 0.5, 0.75, 1}},
        {EaseType::InQuad, "InQuad", {0, 0.0625, 0.25, 0.5625, 1}},
        {EaseType::InCubic, "InCubic", {0, 0.015625, 0.125, 0.421875, 1}},
        {EaseType::InQuart, "InQuart", {0, 0.00390625, 0.0625, 0.3164062, 1}},
        {EaseType::InQuint, "InQuint", {0, 0.0009765625, 0.03125, 0.2373047, 1}},
        {EaseType::InExpo, "InExpo", {0, 0.005524272, 0.03125, 0.1767767, 1}},
        {EaseType::InBack, "InBack", {0, -0.06413656, -0.0876975, 0.1825903, 1}},
        {EaseType::InBounce, "InBounce", {0, 0.02734375, 0.234375, 0.5273438, 1}},
        {EaseType::OutQuad, "OutQuad", {0, 0.4375, 0.75, 0.9375, 1}},
        {EaseType::OutCubic, "OutCubic", {0, 0.578125, 0.875, 0.984375, 1}},
        {EaseType::OutQuart, "OutQuart", {0, 0.6835938, 0.9375, 0.9960938, 1}},
        {EaseType::OutQuint, "OutQuint", {0, 0.7626953, 0.96875, 0.9990234, 1}},
        {EaseType::OutExpo, "OutExpo", {0, 0.8232233, 0.96875, 0.9944757, 1}},
        {EaseType::OutBack, "OutBack", {0, 0.8174097, 1.087697, 1.064137, 1}},
        {EaseType::OutBounce, "OutBounce", {0, 0.4726562, 0.765625, 0.9726562, 1}},
        {EaseType::InOutQuad, "InOutQuad", {0, 0.125, 0.5, 0.875, 1}},
        {EaseType::InOutCubic, "InOutCubic", {0, 0.0625, 0.5, 0.9375, 1}},
        {EaseType::InOutQuart, "InOutQuart", {0, 0.03125, 0.5, 0.96875, 1}},
        {EaseType::InOutQuint, "InOutQuint", {0, 0.015625, 0.5, 0.984375, 1}},
        {EaseType::InOutExpo, "InOutExpo", {0, 0.015625, 0.5, 0.984375, 1}},
        {EaseType::InOutBack, "InOutBack", {0, -0.04384875, 0.5, 1.043849, 1}},
        {EaseType::InOutBounce, "InOutBounce", {0, 0.1171875, 0.5, 0.8828125, 1}},
    };
    const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const auto& c : cases) {
        for (int i = 0; i < 5; ++i) {
            // The tolerance leaves room for float rounding, since the table holds rounded
            // decimals.
            EXPECT_NEAR(Easing::GetEase(ts[i], c.ease), c.values[i], 2e-6f) << c.name << " at t = " << ts[i];
        }
    }
}

TEST(Easing, ExpoEndsAreExactAndYoyoTurnsAtTheMiddle) {
    EXPECT_EQ(Easing::InExpo(0), 0.0f);  // the formula alone would give 2^-10
    EXPECT_EQ(Easing::OutExpo(1), 1.0f);
    EXPECT_EQ(Easing::InOutExpo(0), 0.0f);
    EXPECT_EQ(Easing::InOutExpo(1), 1.0f);
    EXPECT_EQ(Easing::Yoyo(0), 0.0f);
    // Rises as 2t and falls as 2(1 - t), so 0.25 and 0.75 both give 0.5. These inputs are exact in
    // binary, which is why plain equality works.
    EXPECT_EQ(Easing::Yoyo(0.25f), 0.5f);
    EXPECT_EQ(Easing::Yoyo(0.5f), 1.0f);
    EXPECT_EQ(Easing::Yoyo(0.75f), 0.5f);
    EXPECT_EQ(Easing::Yoyo(1), 0.0f);
}

TEST(Easing, BackOvershootsAndNothingClamps) {
    float peak = 0, peakAt = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        // The strict comparison keeps the first sample that reaches the highest value.
        if (Easing::OutBack(t) > peak) {
            peak = Easing::OutBack(t);
            peakAt = t;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 0.002f);
    EXPECT_NEAR(peakAt, 0.58f, 0.01f);
    // With u = 0.5 - 1 = -0.5 this is 1 + u * u * (4u + 3) = 1 + 0.25 * 1 = 1.25.
    EXPECT_NEAR(Easing::OutBack(0.5f, 3), 1.25f, 1e-6f);  // the larger overshoot some callers pass
    EXPECT_FLOAT_EQ(Easing::InQuad(2), 4.0f);
    // t * (2 - t) at -1 is -1 * 3 = -3, so a caller that needs a bounded result must limit t
    // itself.
    EXPECT_FLOAT_EQ(Easing::OutQuad(-1), -3.0f);
}

TEST(Easing, ValuesOutsideTheEnumerationReturnT) {
    // A number that matches no curve behaves like Linear and gives t back unchanged.
    EXPECT_EQ(Easing::GetEase(0.3f, static_cast<EaseType>(22)), 0.3f);
    EXPECT_EQ(Easing::GetEase(0.3f, static_cast<EaseType>(-1)), 0.3f);
}

}  // namespace
